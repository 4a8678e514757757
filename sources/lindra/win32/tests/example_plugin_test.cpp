// The example plug-in as a host meets it: in a line it halves the signal,
// and its setting goes through stream persistence.
#include <gtest/gtest.h>
#include <objidl.h>
#include <strmif.h>
#include <vector>
#include "dshow/com.h"
#include "gain.h"
#include "private_lindra.h"

namespace {

using dshow::ComRef;

// Scales one sample by the plug-in's default percentage. The integer division truncates toward
// zero, so a product that is not a multiple of 100 loses its remainder exactly as an integer
// filter would.
int16_t half(int16_t v) { return static_cast<int16_t>(v * example_gain::kDefaultPercent / 100); }

TEST(ExamplePlugIn, InALineItAppliesItsDefaultGain) {
    PrivateLindra lindra("example");
    ASSERT_EQ(lindra.initialise(LINDRA_LANGUAGE_ENGLISH), 1);
    const LONG gain = lindra.filterIndex("Lindra Example Gain");
    ASSERT_GE(gain, 0) << "the example is not registered";
    // Puts the example into group 0, key 1 as the line's only filter. The line calls answer 0 on
    // success, while initialise answers 1.
    ASSERT_EQ(lindra.AddFilterToLine(gain, 0, 1), 0);
    ASSERT_EQ(lindra.ProcessStart(0, 1, 0), 0);
    std::vector<int16_t> samples = ramp(1000);
    // 4000 bytes is the full length of the ramp, since the check that follows expects every sample
    // to be scaled.
    EXPECT_EQ(lindra.ProcessBuffer(0, 1, samples.data(), 4000), 0);
    EXPECT_EQ(samples, through(ramp(1000), {half}));
}

// A stream holding `bytes`, read from the start.
ComRef<IStream> streamOf(const std::vector<BYTE> &bytes) {
    ComRef<IStream> stream;
    // Creates a stream backed by its own HGLOBAL. TRUE frees that memory when the last reference
    // to the stream goes.
    CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    // Rewinds after the write so that Load reads from the first byte. Without it the read would
    // start at the end and find nothing.
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    return stream;
}

// Saves into a fresh stream, then uses Stat to size the vector from the stream's byte count. It
// rewinds and reads everything back, so the result is exactly what Save wrote.
std::vector<BYTE> saved(IPersistStream *persist) {
    ComRef<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    EXPECT_EQ(persist->Save(stream.get(), TRUE), S_OK);
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::vector<BYTE> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    return bytes;
}

TEST(ExamplePlugIn, ItsSettingGoesThroughStreamPersistence) {
    // The inner scope ends before CoUninitialize, so the plug-in's last reference is released
    // while COM is still initialised on this thread.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    {
        ComRef<IPersistStream> persist;
        ASSERT_EQ(CoCreateInstance(example_gain::kClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistStream,
                                   persist.putVoid()),
                  S_OK);
        ULARGE_INTEGER size{};
        EXPECT_EQ(persist->GetSizeMax(&size), S_OK);
        EXPECT_EQ(size.QuadPart, example_gain::kSettingsSize);
        EXPECT_EQ(saved(persist.get()), (std::vector<BYTE>{50, 0, 0, 0}));

        struct Case {
            std::vector<BYTE> bytes;
            HRESULT answer;
            std::vector<BYTE> after;
        };
        // Each case loads its bytes and then reads the setting back. Both rejected loads still
        // read back the 200 set by the first case, so a failed Load must leave the setting as it
        // was.
        for (const Case &c : {Case{{200, 0, 0, 0}, S_OK, {200, 0, 0, 0}},
                              Case{{0x91, 0x01, 0, 0}, E_INVALIDARG, {200, 0, 0, 0}}, // 401 %
                              Case{{7, 0}, E_FAIL, {200, 0, 0, 0}}}) {                // cut short
            EXPECT_EQ(persist->Load(streamOf(c.bytes).get()), c.answer);
            EXPECT_EQ(saved(persist.get()), c.after);
        }
        // GetClassID must report the same class the object was created from.
        CLSID classId{};
        EXPECT_EQ(persist->GetClassID(&classId), S_OK);
        EXPECT_EQ(classId, example_gain::kClassId);
    }
    CoUninitialize();
}

} // namespace
