// A line's filter graph: building it from the instances, rewiring it for
// bypass, running and stopping it, and pushing the host's buffers through.
#include <cstdio>
#include "host.h"

namespace lindra {

namespace {
constexpr const char *kSourceName = "lindraOut";
constexpr const char *kSinkName = "lindraIn";
constexpr const char *kInstanceNameFormat = "lindraF%i"; // with the instance's position
constexpr size_t kGraphNameSize = 64;

// The code of a run or stop command.
int32_t commandResult(ControlAnswer answer, int32_t failure) {
    // done maps to success, refused to a memory error, and failed to the caller's code,
    // LINDRA_ERR_RUN or LINDRA_ERR_STOP.
    switch (answer) {
    case ControlAnswer::done:
        return LINDRA_OK;
    case ControlAnswer::refused:
        return LINDRA_ERR_MEMORY;
    case ControlAnswer::failed:
        break;
    }
    return failure;
}
} // namespace

// Chains the source, each non-bypassed instance in order and the sink, connecting each output pin
// directly to the next input pin. On failure the partial graph is released, every inGraph mark is
// cleared and line.graph is left untouched, so callers discard the old graph first.
int32_t Host::buildGraph(Line &line) {
    platform_.configureSource(line.filters, settings_.sampleRate, settings_.maxBufferSize);
    Graph *graph = platform_.createGraph();
    if (!graph)
        return LINDRA_ERR_MEMORY;
    // A fresh graph clears the fault left by a plug-in that raised during a buffer.
    line.faulted = false;
    const uint32_t rate = settings_.sampleRate;
    auto fail = [&](int32_t code) {
        platform_.releaseGraph(graph);
        for (const auto &instance : line.instances)
            instance->inGraph = false;
        return code;
    };

    if (!platform_.addFilter(graph, line.filters.source, kSourceName))
        return fail(LINDRA_ERR_ADD_SOURCE);
    Pin *up = line.filters.sourcePin;
    int position = 0;
    for (const auto &instance : line.instances) {
        char name[kGraphNameSize];
        // Positions count bypassed instances too, so with instance 0 bypassed the first plug-in
        // added is named lindraF1.
        std::snprintf(name, sizeof name, kInstanceNameFormat, position++);
        // When an instance is skipped, up stays on the previous pin and bridges the gap. For
        // example, with source, bypassed 0, then 1, the source pin connects to instance 1's input.
        if (instance->bypass)
            continue;
        if (!platform_.addFilter(graph, instance->objects.filter, name))
            return fail(filterCode(instance->filterIndex, LINDRA_ERR_ADD_FILTER));
        // Marked as soon as the graph holds it, before its connection is tried.
        instance->inGraph = true;
        if (!platform_.connectDirect(graph, up, instance->objects.inputPin, rate))
            return fail(filterCode(instance->filterIndex, LINDRA_ERR_CONNECT_FILTER));
        up = instance->objects.outputPin;
    }
    if (!platform_.addFilter(graph, line.filters.sink, kSinkName) ||
        !platform_.connectDirect(graph, up, line.filters.sinkPin, rate))
        return fail(LINDRA_ERR_CONNECT_SINK);
    line.graph = graph;
    return LINDRA_OK;
}

void Host::discardGraph(Line &line) {
    if (!line.graph)
        return;
    platform_.releaseGraph(line.graph);
    line.graph = nullptr;
    for (const auto &instance : line.instances)
        instance->inGraph = false;
}

int32_t Host::startLine(Line &line, uint32_t startValue) {
    if (line.running)
        return LINDRA_ERR_RUNNING;
    if (!line.graph)
        return LINDRA_ERR_MEMORY; // a failed rebuild left no graph to run
    const int32_t result = commandResult(platform_.run(line.graph), LINDRA_ERR_RUN);
    if (result == LINDRA_OK) {
        line.running = true;
        // The start value is kept only when the graph actually ran.
        line.startValue = startValue;
    }
    return result;
}

int32_t Host::stopLine(Line &line) {
    if (!line.running)
        return LINDRA_ERR_NOT_RUNNING;
    if (!line.graph)
        return LINDRA_ERR_MEMORY;
    const int32_t result = commandResult(platform_.stop(line.graph), LINDRA_ERR_STOP);
    if (result == LINDRA_OK)
        line.running = false;
    return result;
}

// Answers true when the graph was rewired without a rebuild. A plug-in bypassed later stays in the
// graph and is only bridged, so inGraph is false only for one bypassed at build time. Steps stop
// at the first failure, and the caller then builds the graph again from scratch.
bool Host::rewireInPlace(Line &line, size_t position, int32_t flag) {
    Instance &instance = *line.instances[position];
    // A plug-in left out when the graph was built is not in it.
    if (!line.graph || !instance.inGraph)
        return false;
    Graph *graph = line.graph;
    // Neighbours count whatever their own bypass state.
    Pin *before = position == 0 ? line.filters.sourcePin : line.instances[position - 1]->objects.outputPin;
    Pin *after = position + 1 == line.instances.size() ? line.filters.sinkPin
                                                       : line.instances[position + 1]->objects.inputPin;
    Pin *input = instance.objects.inputPin;
    Pin *output = instance.objects.outputPin;
    const uint32_t rate = settings_.sampleRate;
    // Bypass: cut both links around the instance and join its neighbours directly.
    if (flag)
        return platform_.disconnect(graph, before) && platform_.disconnect(graph, input) &&
               platform_.disconnect(graph, output) && platform_.disconnect(graph, after) &&
               platform_.connectDirect(graph, before, after, rate);
    // Un-bypass: cut the bridge at both ends and route the chain through the instance again.
    return platform_.disconnect(graph, before) && platform_.disconnect(graph, after) &&
           platform_.connectDirect(graph, before, input, rate) && platform_.connectDirect(graph, output, after, rate);
}

int32_t Host::processStart(int32_t group, int32_t key, uint32_t startValue) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return LINDRA_ERR_NO_LINE;
    return startLine(*line, startValue);
}

int32_t Host::processStop(int32_t group, int32_t key) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return LINDRA_ERR_NO_LINE;
    return stopLine(*line);
}

// Works in place: the sink is armed with the same buffer that is pushed, so the chain's output
// overwrites the input. A missing, stopped or bypassed line, or a null buffer, answers success and
// leaves the buffer untouched.
int32_t Host::processBuffer(int32_t group, int32_t key, uint8_t *buffer, uint32_t bytes) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return LINDRA_OK;
    if (!line->running || line->bypass || !buffer)
        return LINDRA_OK;
    // A faulted line fails at once without entering its plug-ins.
    if (line->faulted)
        return LINDRA_PROCESS_ERROR(group, key);
    platform_.armSink(line->filters, buffer, bytes);
    const PushAnswer answer = platform_.push(line->filters, buffer, bytes);
    // The host's buffer is valid only during this call.
    platform_.armSink(line->filters, nullptr, 0);
    if (answer == PushAnswer::delivered)
        return LINDRA_OK;
    // Only a raised exception marks the line as faulted; a plain failure reports an error for this
    // buffer alone.
    line->faulted = answer == PushAnswer::raised;
    return LINDRA_PROCESS_ERROR(group, key);
}

} // namespace lindra
