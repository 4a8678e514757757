// The operations of the platform that the host's portable logic needs:
// COM objects and DirectShow graphs, the profile file, resources and the
// message box. The Win32 binding implements them with the real calls and
// catches a structured exception raised by a plug-in inside any of them,
// answering that operation's failure. Native tests plug in a fake graph.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include "types.h"

namespace lindra {

enum class PluginCreation {
    created,
    objectFailed, // the class could not be created as a filter
    noPinPair,    // no input and output pin among the first two, or no base interface
};

enum class ControlAnswer {
    done,      // exactly success
    refused,   // the graph has no media-control interface
    failed,    // any other answer
};

enum class PushAnswer {
    delivered, // the push and every delivery answered success
    failed,    // the allocator, a plug-in or the sink answered a failure
    raised,    // a plug-in raised a structured exception during the delivery
};

class Platform {
public:
    virtual ~Platform() = default;

    // COM for the calling thread: true only when it was initialised by this
    // call (an already initialised thread gives false).
    virtual bool coInitialize() = 0;
    virtual void coUninitialize() = 0;

    // A plug-in object created by class id, with its pins and base interface.
    // On failure `objects` holds nothing.
    virtual PluginCreation createPlugin(const Guid &classId, PluginObjects &objects) = 0;
    // Releases output pin, input pin, base interface and filter, in that order.
    virtual void releasePlugin(PluginObjects &objects) = 0;

    // The line's own filters: 0, 4 (creation failed) or 5 (an interface was
    // refused). What was created is in `filters` even on failure.
    virtual int createOwnFilters(OwnFilters &filters) = 0;
    // Releases the sink's pin and filter, then the source's; null parts are skipped.
    virtual void releaseOwnFilters(OwnFilters &filters) = 0;
    // Hands the sample rate and maximum buffer size to the source before a build.
    virtual void configureSource(const OwnFilters &filters, uint32_t sampleRate, uint32_t maxBufferSize) = 0;
    // Where the sink copies the chain's output; (nullptr, 0) disarms it.
    virtual void armSink(const OwnFilters &filters, uint8_t *target, uint32_t bytes) = 0;
    // Pushes the buffer as one sample from the source into the chain.
    virtual PushAnswer push(const OwnFilters &filters, const uint8_t *buffer, uint32_t bytes) = 0;

    // Filter graphs. Connections are direct, with the line's audio type at
    // the given rate; disconnect is true only for exactly success.
    virtual Graph *createGraph() = 0;
    virtual void releaseGraph(Graph *graph) = 0;
    virtual bool addFilter(Graph *graph, Filter *filter, const char *name) = 0;
    virtual bool connectDirect(Graph *graph, Pin *output, Pin *input, uint32_t sampleRate) = 0;
    virtual bool disconnect(Graph *graph, Pin *pin) = 0;
    virtual ControlAnswer run(Graph *graph) = 0;
    virtual ControlAnswer stop(Graph *graph) = 0;

    // Every registered filter with a PCM audio input and output, in the
    // registry's order, with its class id and ANSI name, until `visit`
    // answers false. False if the enumeration could not start.
    using FilterVisitor = std::function<bool(const Guid &classId, const std::string &name)>;
    virtual bool enumerateAudioFilters(const FilterVisitor &visit) = 0;

    // lindra.ini beside the library. A null value deletes the key.
    virtual int32_t profileInt(const char *section, const char *key, int32_t fallback) = 0;
    virtual std::string profileString(const char *section, const char *key) = 0;
    virtual void writeProfileString(const char *section, const char *key, const char *value) = 0;

    // The string resource `id` in exactly that language, converted to ANSI;
    // false when there is none.
    virtual bool loadString(uint16_t language, uint32_t id, std::string &text) = 0;
    // The warning box: exclamation icon, caption "DirectX", owned by `owner`.
    virtual int warningBox(void *owner, const std::string &text) = 0;
    virtual void sleep(uint32_t milliseconds) = 0;
};

} // namespace lindra
