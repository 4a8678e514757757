// An example DirectX audio plug-in for lindra, built on the plug-in kit: a
// gain in percent (50 % unless loaded otherwise), applied in place to 16-bit
// stereo. Its setting is kept through stream persistence, which the host
// uses for presets and instance records: 4 bytes, the percentage as a
// little-endian 32-bit integer.
#include <windows.h>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include "gain.h"
#include "kit/in_place_filter.h"
#include "kit/module.h"

namespace {

using namespace example_gain;

class Gain final : public plugin_kit::InPlaceFilter, public IPersistStream {
public:
    Gain() : InPlaceFilter(kClassId) {}

    STDMETHODIMP QueryInterface(REFIID iid, void **out) override { return InPlaceFilter::QueryInterface(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return InPlaceFilter::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return InPlaceFilter::Release(); }
    STDMETHODIMP GetClassID(CLSID *classId) override { return InPlaceFilter::GetClassID(classId); }

    STDMETHODIMP IsDirty() override { return dirty_ ? S_OK : S_FALSE; }

    STDMETHODIMP Load(IStream *stream) override {
        if (!stream)
            return E_POINTER;
        int32_t percent = 0;
        ULONG read = 0;
        if (FAILED(stream->Read(&percent, kSettingsSize, &read)) || read != kSettingsSize)
            return E_FAIL;
        if (percent < 0 || percent > kMaxPercent)
            return E_INVALIDARG;
        percent_ = percent;
        dirty_ = false;
        return S_OK;
    }

    STDMETHODIMP Save(IStream *stream, WINBOOL clearDirty) override {
        if (!stream)
            return E_POINTER;
        const int32_t percent = percent_;
        ULONG written = 0;
        if (FAILED(stream->Write(&percent, kSettingsSize, &written)) || written != kSettingsSize)
            return STG_E_CANTSAVE;
        if (clearDirty)
            dirty_ = false;
        return S_OK;
    }

    STDMETHODIMP GetSizeMax(ULARGE_INTEGER *size) override {
        if (!size)
            return E_POINTER;
        size->QuadPart = kSettingsSize;
        return S_OK;
    }

protected:
    HRESULT queryOtherInterface(REFIID iid, void **out) override {
        if (iid == IID_IPersistStream)
            return dshow::handOut(out, static_cast<IPersistStream *>(this));
        return InPlaceFilter::queryOtherInterface(iid, out);
    }

    uint32_t process(int16_t *samples, uint32_t bytes) override {
        const int32_t percent = percent_;
        for (uint32_t i = 0; i < bytes / 2; ++i)
            samples[i] = static_cast<int16_t>(std::clamp(samples[i] * percent / 100, -32768, 32767));
        return bytes;
    }

private:
    std::atomic<int32_t> percent_{kDefaultPercent}; // loaded on the interface thread, read on the audio thread
    bool dirty_ = false;
};

const plugin_kit::PluginClass kClasses[] = {
    {&kClassId, kName, plugin_kit::createFilter<Gain>},
};

} // namespace

plugin_kit::PluginClasses plugin_kit::moduleClasses() { return {kClasses, std::size(kClasses)}; }
