// The filter base on its own, through a line's own filters in Wine's
// filter graph: COM rules and reference counts, pins and media types,
// connections, the allocator and samples, the push path, and rewiring a
// stopped graph in place around a real plug-in.
#include <gtest/gtest.h>
#include <dshow.h>
#include <cstring>
#include <vector>
#include "dshow/allocator.h"
#include "dshow/com.h"
#include "line_filters.h"
#include "test_plugins.h"

namespace {

using dshow::ComRef;
using lindra::win32::connectionType;
using lindra::win32::LineSinkFilter;
using lindra::win32::LineSourceFilter;

// The rate the source pin is configured with, and the rate expected back in its offered format and
// in the connection type.
constexpr uint32_t kRate = 44100;
// 16384 bytes is 8192 sixteen-bit samples, the size pushed in the running-graph test.
constexpr uint32_t kBufferSize = 16384;

// Reads an object's reference count and leaves it unchanged. AddRef raises the count by one and
// Release returns the lowered value, so an object held once reads 1.
ULONG refs(IUnknown *object) {
    object->AddRef();
    return object->Release();
}

// Each test gets a new COM apartment, a filter graph and a fresh source and sink. The filters are
// held only by the fixture until a test adds them to the graph.
class FilterBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph,
                                   graph.putVoid()),
                  S_OK);
        *source.put() = new LineSourceFilter();
        *sink.put() = new LineSinkFilter();
        // Configures the source pin before any test looks at its offered type or connects it.
        source->sourcePin().configure(kRate, kBufferSize);
    }
    // Releases the media control and the graph before the filters, and everything before
    // CoUninitialize. COM objects have to go while COM is still initialised on the thread.
    void TearDown() override {
        mediaControl.reset();
        graph.reset();
        source.reset();
        sink.reset();
        CoUninitialize();
    }
    IPin *out() { return &source->sourcePin(); }
    IPin *in() { return &sink->sinkPin(); }
    // Builds a connection type with the fixture's 18-byte block, the size of a WAVEFORMATEX, for
    // its format. Tests edit that format through pbFormat and never free the returned type.
    AM_MEDIA_TYPE type(uint32_t rate = kRate) { return connectionType(rate, block); }
    void addBoth() {
        ASSERT_EQ(graph->AddFilter(source.get(), L"lindraOut"), S_OK);
        ASSERT_EQ(graph->AddFilter(sink.get(), L"lindraIn"), S_OK);
    }
    // Queries IMediaControl on first use and caches it. TearDown releases it before the graph.
    IMediaControl *control() {
        if (!mediaControl)
            graph->QueryInterface(IID_IMediaControl, mediaControl.putVoid());
        return mediaControl.get();
    }
    // Pushes `samples` through the graph and back into them.
    HRESULT pushThrough(std::vector<int16_t> &samples) {
        // Two bytes per int16_t sample.
        const auto bytes = static_cast<uint32_t>(samples.size() * 2);
        auto *data = reinterpret_cast<uint8_t *>(samples.data());
        // The sink writes what reaches it into the same memory the source pushes from. The cursor
        // is disarmed right after the push, so nothing later writes into the caller's vector.
        sink->sinkPin().cursor().arm(data, bytes);
        const lindra::PushAnswer answer = source->sourcePin().push(data, bytes);
        sink->sinkPin().cursor().disarm();
        // Every answer other than delivered becomes E_FAIL.
        return answer == lindra::PushAnswer::delivered ? S_OK : E_FAIL;
    }

    ComRef<IFilterGraph> graph;
    ComRef<IMediaControl> mediaControl;
    ComRef<LineSourceFilter> source;
    ComRef<LineSinkFilter> sink;
    // Format storage for type(): 18 bytes, one WAVEFORMATEX.
    uint8_t block[18];
};

TEST_F(FilterBase, QueryInterfaceAndReferenceCounts) {
    // A fresh filter has one reference, the fixture's.
    EXPECT_EQ(refs(source.get()), 1u);
    // A non-null sentinel, so the test can see the refused call reset the out-pointer to null.
    void *refused = reinterpret_cast<void *>(1);
    EXPECT_EQ(source->QueryInterface(IID_IMediaSeeking, &refused), E_NOINTERFACE);
    EXPECT_EQ(refused, nullptr) << "a refused interface clears the out-pointer";
    EXPECT_EQ(source->QueryInterface(IID_IBaseFilter, nullptr), E_POINTER);
    for (const IID *iid : {&IID_IUnknown, &IID_IPersist, &IID_IMediaFilter, &IID_IBaseFilter}) {
        ComRef<IUnknown> iface;
        EXPECT_EQ(source->QueryInterface(*iid, iface.putVoid()), S_OK);
        // Each successful query adds one reference. iface releases it at the end of the loop body,
        // so every round reads 2.
        EXPECT_EQ(refs(source.get()), 2u);
    }
    // Pins share their filter's count.
    ComRef<IMemInputPin> memInput;
    EXPECT_EQ(in()->QueryInterface(IID_IMemInputPin, memInput.putVoid()), S_OK);
    // Querying the sink's pin raises the sink's own count, because a pin counts its references on
    // its filter.
    EXPECT_EQ(refs(sink.get()), 2u);
    EXPECT_EQ(out()->QueryInterface(IID_IMemInputPin, &refused), E_NOINTERFACE);
    EXPECT_EQ(refused, nullptr);

    CLSID classId;
    EXPECT_EQ(source->GetClassID(&classId), S_OK);
    EXPECT_EQ(classId, lindra::win32::kSourceClassId);
    EXPECT_EQ(sink->GetClassID(&classId), S_OK);
    EXPECT_EQ(classId, lindra::win32::kSinkClassId);
}

TEST_F(FilterBase, PinsAndTheirEnumeration) {
    ComRef<IEnumPins> pins;
    ASSERT_EQ(source->EnumPins(pins.put()), S_OK);
    IPin *pin[2] = {};
    // Starts at 7 so the test can see Next overwrite it.
    ULONG fetched = 7;
    // Asking for more than one pin with a null count is refused with E_POINTER.
    EXPECT_EQ(pins->Next(2, pin, nullptr), E_POINTER);
    // The source has one pin, so a request for two fetches one and answers S_FALSE.
    EXPECT_EQ(pins->Next(2, pin, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(pin[0], out());
    // Next hands out an added reference, which is released here.
    pin[0]->Release();
    EXPECT_EQ(pins->Next(1, pin, &fetched), S_FALSE);
    EXPECT_EQ(pins->Reset(), S_OK);
    EXPECT_EQ(pins->Skip(2), S_FALSE);
    ComRef<IEnumPins> clone;
    EXPECT_EQ(pins->Clone(clone.put()), S_OK);

    struct Case {
        IPin *pin;
        const wchar_t *name;
        PIN_DIRECTION direction;
        IBaseFilter *filter;
    };
    // Each pin's name is also its id and its key for FindPin. The two names are spelled as they
    // stand, with different capitals.
    for (const Case &c : {Case{out(), L"lindraOut Stream", PINDIR_OUTPUT, source.get()},
                          Case{in(), L"LindraIn Pin", PINDIR_INPUT, sink.get()}}) {
        PIN_INFO info;
        ASSERT_EQ(c.pin->QueryPinInfo(&info), S_OK);
        EXPECT_STREQ(info.achName, c.name);
        EXPECT_EQ(info.dir, c.direction);
        EXPECT_EQ(info.pFilter, c.filter);
        // QueryPinInfo adds a reference to the filter it returns, so the test releases it.
        info.pFilter->Release();
        LPWSTR id = nullptr;
        ASSERT_EQ(c.pin->QueryId(&id), S_OK);
        EXPECT_STREQ(id, c.name);
        // QueryId allocates the string with the COM task allocator, so CoTaskMemFree frees it.
        CoTaskMemFree(id);
        IPin *found = nullptr;
        EXPECT_EQ(c.filter->FindPin(c.name, &found), S_OK);
        EXPECT_EQ(found, c.pin);
        found->Release();
        // On a miss FindPin answers VFW_E_NOT_FOUND and clears the out-pointer.
        EXPECT_EQ(c.filter->FindPin(L"Other", &found), VFW_E_NOT_FOUND);
        EXPECT_EQ(found, nullptr);
    }

    // The filter knows its name and graph only after it has been added to the graph.
    addBoth();
    FILTER_INFO info;
    ASSERT_EQ(source->QueryFilterInfo(&info), S_OK);
    EXPECT_STREQ(info.achName, L"lindraOut");
    EXPECT_EQ(info.pGraph, graph.get());
    info.pGraph->Release();
}

TEST_F(FilterBase, OwnPinsOfferAndAcceptSixteenBitStereo) {
    ComRef<IEnumMediaTypes> types;
    ASSERT_EQ(out()->EnumMediaTypes(types.put()), S_OK);
    AM_MEDIA_TYPE *offered = nullptr;
    ASSERT_EQ(types->Next(1, &offered, nullptr), S_OK);
    EXPECT_EQ(offered->majortype, MEDIATYPE_Audio);
    EXPECT_EQ(offered->subtype, GUID_NULL);
    EXPECT_EQ(offered->formattype, FORMAT_WaveFormatEx);
    ASSERT_EQ(offered->cbFormat, 18u);
    EXPECT_EQ(reinterpret_cast<WAVEFORMATEX *>(offered->pbFormat)->nSamplesPerSec, kRate);
    // The enumerator allocated the type, so deleteMediaType frees both the struct and its format.
    dshow::deleteMediaType(offered);
    EXPECT_EQ(types->Next(1, &offered, nullptr), S_FALSE);

    AM_MEDIA_TYPE accepted = type(48000);
    // The sink takes a type at 48000 Hz even though the source is set to 44100 Hz.
    EXPECT_EQ(in()->QueryAccept(&accepted), S_OK) << "any rate";
    auto *format = reinterpret_cast<WAVEFORMATEX *>(accepted.pbFormat);
    // With one channel both pins refuse the type with S_FALSE rather than with an error code.
    format->nChannels = 1;
    EXPECT_EQ(in()->QueryAccept(&accepted), S_FALSE);
    EXPECT_EQ(out()->QueryAccept(&accepted), S_FALSE);
}

TEST_F(FilterBase, ConnectionsFollowTheStateAndDirectionRules) {
    addBoth();
    AM_MEDIA_TYPE mono = type();
    reinterpret_cast<WAVEFORMATEX *>(mono.pbFormat)->nChannels = 1;
    // The graph hands the mono type to the pins, and the input refuses it.
    EXPECT_EQ(graph->ConnectDirect(out(), in(), &mono), VFW_E_TYPE_NOT_ACCEPTED);
    EXPECT_EQ(in()->Disconnect(), S_FALSE) << "not connected";
    // The sink's pin is offered a connection from itself. An input cannot receive from an input,
    // so it answers VFW_E_INVALID_DIRECTION.
    EXPECT_EQ(in()->ReceiveConnection(in(), &mono), VFW_E_INVALID_DIRECTION);

    // Without a type the output offers its own.
    ASSERT_EQ(graph->ConnectDirect(out(), in(), nullptr), S_OK);
    IPin *peer = nullptr;
    EXPECT_EQ(out()->ConnectedTo(&peer), S_OK);
    EXPECT_EQ(peer, in());
    // ConnectedTo adds a reference to the peer.
    peer->Release();
    AM_MEDIA_TYPE connected;
    ASSERT_EQ(in()->ConnectionMediaType(&connected), S_OK);
    EXPECT_EQ(reinterpret_cast<WAVEFORMATEX *>(connected.pbFormat)->nSamplesPerSec, kRate);
    // ConnectionMediaType fills the caller's struct. clearMediaType frees only the format block
    // inside it.
    dshow::clearMediaType(connected);
    AM_MEDIA_TYPE full = type();
    // A pin that is already connected refuses a second connection.
    EXPECT_EQ(out()->Connect(in(), &full), VFW_E_ALREADY_CONNECTED);

    ASSERT_EQ(control()->Run(), S_OK);
    // While the graph runs, disconnecting is refused both directly on a pin and through the graph.
    EXPECT_EQ(out()->Disconnect(), VFW_E_NOT_STOPPED);
    EXPECT_EQ(graph->Disconnect(in()), VFW_E_NOT_STOPPED);
    ASSERT_EQ(control()->Stop(), S_OK);
    // The graph disconnects one pin per call, so each end is disconnected in turn.
    EXPECT_EQ(graph->Disconnect(out()), S_OK);
    EXPECT_EQ(graph->Disconnect(in()), S_OK);
    EXPECT_EQ(out()->ConnectedTo(&peer), VFW_E_NOT_CONNECTED);
    EXPECT_EQ(peer, nullptr);
}

TEST_F(FilterBase, ABufferGoesThroughOnlyARunningGraph) {
    addBoth();
    AM_MEDIA_TYPE full = type();
    ASSERT_EQ(graph->ConnectDirect(out(), in(), &full), S_OK);
    // 8192 samples is 16384 bytes, exactly kBufferSize.
    std::vector<int16_t> samples(8192, 5);
    EXPECT_EQ(pushThrough(samples), S_OK) << "a stopped source pushes nothing and answers success";

    ASSERT_EQ(control()->Run(), S_OK);
    for (int16_t &s : samples)
        s = 9;
    EXPECT_EQ(pushThrough(samples), S_OK);
    EXPECT_EQ(samples, std::vector<int16_t>(8192, 9));
    ASSERT_EQ(control()->Stop(), S_OK);
}

TEST_F(FilterBase, AStoppedGraphIsRewiredInPlaceAroundAPlugIn) {
    ComRef<IBaseFilter> plugin;
    ASSERT_EQ(CoCreateInstance(test_plugins::kInvert.classId, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                               plugin.putVoid()),
              S_OK)
        << "the test plug-ins are not registered";
    ComRef<IPin> pluginIn, pluginOut;
    ASSERT_EQ(plugin->FindPin(L"In", pluginIn.put()), S_OK);
    ASSERT_EQ(plugin->FindPin(L"Out", pluginOut.put()), S_OK);
    addBoth();
    // The plug-in joins the graph under its own name and is wired between the two line filters.
    ASSERT_EQ(graph->AddFilter(plugin.get(), L"lindraF0"), S_OK);
    AM_MEDIA_TYPE full = type();
    ASSERT_EQ(graph->ConnectDirect(out(), pluginIn.get(), &full), S_OK);
    ASSERT_EQ(graph->ConnectDirect(pluginOut.get(), in(), &full), S_OK);

    // Out of the chain: every step answers exactly success.
    for (IPin *pin : {out(), pluginIn.get(), pluginOut.get(), in()})
        EXPECT_EQ(graph->Disconnect(pin), S_OK);
    // The plug-in stays in the graph but unconnected, so the values come back unchanged.
    EXPECT_EQ(graph->ConnectDirect(out(), in(), &full), S_OK);
    ASSERT_EQ(control()->Run(), S_OK);
    std::vector<int16_t> samples = {1, 2, 3, 4};
    EXPECT_EQ(pushThrough(samples), S_OK);
    EXPECT_EQ(samples, (std::vector<int16_t>{1, 2, 3, 4}));
    ASSERT_EQ(control()->Stop(), S_OK);

    // Back in.
    EXPECT_EQ(graph->Disconnect(out()), S_OK);
    EXPECT_EQ(graph->Disconnect(in()), S_OK);
    EXPECT_EQ(graph->ConnectDirect(out(), pluginIn.get(), &full), S_OK);
    EXPECT_EQ(graph->ConnectDirect(pluginOut.get(), in(), &full), S_OK);
    ASSERT_EQ(control()->Run(), S_OK);
    EXPECT_EQ(pushThrough(samples), S_OK);
    // kInvert flips every bit of each sample; for example ~1 is -2 in two's complement.
    EXPECT_EQ(samples, (std::vector<int16_t>{~1, ~2, ~3, ~4}));
    ASSERT_EQ(control()->Stop(), S_OK);
}

TEST(SampleAllocator, PropertiesCommitAndSamples) {
    ComRef<IMemAllocator> allocator;
    ASSERT_EQ(dshow::SampleAllocator::create(allocator.put()), S_OK);
    // The fields are one buffer of 1024 bytes with alignment 3 and no prefix. Alignment 3 is
    // refused with VFW_E_BADALIGN, and 16 is then accepted.
    ALLOCATOR_PROPERTIES request{1, 1024, 3, 0}, actual{};
    EXPECT_EQ(allocator->SetProperties(&request, &actual), VFW_E_BADALIGN);
    request.cbAlign = 16;
    EXPECT_EQ(allocator->SetProperties(&request, &actual), S_OK);
    EXPECT_EQ(actual.cbBuffer, 1024);

    IMediaSample *sample = nullptr;
    // No buffer is handed out before Commit.
    EXPECT_EQ(allocator->GetBuffer(&sample, nullptr, nullptr, 0), VFW_E_NOT_COMMITTED);
    ASSERT_EQ(allocator->Commit(), S_OK);
    // Once committed, the properties can no longer change.
    EXPECT_EQ(allocator->SetProperties(&request, &actual), VFW_E_ALREADY_COMMITTED);
    ASSERT_EQ(allocator->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
    IMediaSample *second = nullptr;
    // The only buffer is held, so a no-wait request answers VFW_E_TIMEOUT instead of blocking.
    EXPECT_EQ(allocator->GetBuffer(&second, nullptr, nullptr, AM_GBF_NOWAIT), VFW_E_TIMEOUT) << "one buffer only";

    BYTE *data = nullptr;
    ASSERT_EQ(sample->GetPointer(&data), S_OK);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 16, 0u);
    EXPECT_EQ(sample->GetSize(), 1024);
    // A length one byte past the buffer is refused, and 100 is accepted.
    EXPECT_EQ(sample->SetActualDataLength(1025), VFW_E_BUFFER_OVERFLOW);
    EXPECT_EQ(sample->SetActualDataLength(100), S_OK);
    EXPECT_EQ(sample->GetActualDataLength(), 100);
    REFERENCE_TIME start = 0, end = 0;
    EXPECT_EQ(sample->GetTime(&start, &end), VFW_E_SAMPLE_TIME_NOT_SET);
    start = 920000;
    EXPECT_EQ(sample->SetTime(&start, nullptr), S_OK);
    // With only a start set, GetTime answers VFW_S_NO_STOP_TIME and reports the end as start plus
    // one: 920000 gives 920001.
    EXPECT_EQ(sample->GetTime(&start, &end), VFW_S_NO_STOP_TIME);
    EXPECT_EQ(end, 920001);

    // The sample keeps its allocator; returning it frees the buffer again.
    EXPECT_EQ(refs(allocator.get()), 2u);
    sample->Release();
    EXPECT_EQ(refs(allocator.get()), 1u);
    ASSERT_EQ(allocator->GetBuffer(&sample, nullptr, nullptr, AM_GBF_NOWAIT), S_OK);
    EXPECT_EQ(sample->GetTime(&start, &end), VFW_E_SAMPLE_TIME_NOT_SET) << "a taken sample starts fresh";
    // A fresh sample's actual length is the full 1024, not the 100 set before.
    EXPECT_EQ(sample->GetActualDataLength(), 1024);
    // detach takes the pointer out of the ComRef so the test can release it before the sample. The
    // allocator then lives on through the sample alone.
    IMemAllocator *last = allocator.detach();
    last->Release();
    sample->Release(); // the last reference to the allocator goes with it
}

// Thread routine that waits in GetBuffer (flags 0 blocks) and returns the HRESULT as the thread's
// exit code.
DWORD WINAPI waitForBuffer(void *allocator) {
    IMediaSample *sample = nullptr;
    return static_cast<DWORD>(static_cast<IMemAllocator *>(allocator)->GetBuffer(&sample, nullptr, nullptr, 0));
}

TEST(SampleAllocator, DecommitEndsAWaitForABuffer) {
    ComRef<IMemAllocator> allocator;
    ASSERT_EQ(dshow::SampleAllocator::create(allocator.put()), S_OK);
    // A single 64-byte buffer with alignment 1.
    ALLOCATOR_PROPERTIES request{1, 64, 1, 0}, actual{};
    ASSERT_EQ(allocator->SetProperties(&request, &actual), S_OK);
    ASSERT_EQ(allocator->Commit(), S_OK);
    IMediaSample *held = nullptr;
    ASSERT_EQ(allocator->GetBuffer(&held, nullptr, nullptr, 0), S_OK);
    // The thread uses the allocator without a reference of its own. The test's ComRef keeps the
    // allocator alive until the thread has ended.
    HANDLE waiter = CreateThread(nullptr, 0, waitForBuffer, allocator.get(), 0, nullptr);
    // Whether the waiter is already waiting or not, it ends the same way.
    EXPECT_EQ(allocator->Decommit(), S_OK);
    // The thread is joined before its exit code is read.
    ASSERT_EQ(WaitForSingleObject(waiter, INFINITE), WAIT_OBJECT_0);
    DWORD answer = 0;
    GetExitCodeThread(waiter, &answer);
    CloseHandle(waiter);
    EXPECT_EQ(static_cast<HRESULT>(answer), VFW_E_NOT_COMMITTED);
    // The held buffer goes back only after the waiter has ended, so the waiter could not have been
    // woken by a free buffer.
    held->Release();
}

} // namespace
