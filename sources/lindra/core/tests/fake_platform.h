// A platform for the host's native tests: a small fake of the DirectShow
// graph with plug-in types whose behaviour each test chooses, a profile in
// memory, string resources and a recorded message box.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "cursors.h"
#include "host.h"
#include "platform.h"

namespace lindra::test {

// What a fake plug-in type does with each sample value, and how it fails.
struct PluginType {
    std::function<int16_t(int16_t)> transform = [](int16_t v) { return v; };
    bool creatable = true;
    bool pinPair = true;          // false: fewer than two pins, or both of one direction
    bool rejectsFormat = false;   // its input refuses every connection
    uint32_t onlyRate = 0;        // its input accepts only this rate; 0 = any
    bool refusesGraph = false;    // adding it to a graph fails
    bool failsDelivery = false;   // answers a failure to every sample
    bool raises = false;          // raises a structured exception on every sample
    uint32_t keepsBytes = 0;      // delivers at most this many bytes; 0 = all
};

struct FakeGraph;

struct FakePin {
    struct FakeFilter *filter = nullptr;
    bool output = false;
    FakePin *peer = nullptr;
};

struct FakeFilter {
    enum class Kind { source, sink, plugin } kind;
    const PluginType *type = nullptr;
    FakeGraph *graph = nullptr;
    std::string graphName;
    FakePin input, output;
    SourceCursor source; // kind source
    std::vector<uint8_t> sample; // the source's one sample, sized at configuration
    SinkCursor sink;     // kind sink
    bool released = false;

    explicit FakeFilter(Kind kind, const PluginType *type = nullptr) : kind(kind), type(type) {
        input.filter = output.filter = this;
        output.output = true;
    }
};

struct FakeGraph {
    std::vector<FakeFilter *> filters;
    bool running = false;
    bool released = false;
};

inline Pin *pinOf(FakePin &pin) { return reinterpret_cast<Pin *>(&pin); }
inline FakePin *fake(Pin *pin) { return reinterpret_cast<FakePin *>(pin); }
inline Filter *filterOf(FakeFilter &filter) { return reinterpret_cast<Filter *>(&filter); }
inline FakeFilter *fake(Filter *filter) { return reinterpret_cast<FakeFilter *>(filter); }
inline FakeGraph *fake(Graph *graph) { return reinterpret_cast<FakeGraph *>(graph); }

class FakePlatform : public Platform {
public:
    // Plug-in types by class id; registered filters in enumeration order.
    std::map<uint32_t, PluginType> types;
    std::vector<std::pair<Guid, std::string>> registered;
    bool enumerationFails = false;
    bool comInitializes = true;
    int ownFiltersResult = 0;
    bool graphCreationFails = false;
    ControlAnswer runAnswer = ControlAnswer::done;
    ControlAnswer stopAnswer = ControlAnswer::done;

    std::map<std::string, std::map<std::string, std::string>> profile;
    std::map<std::pair<uint16_t, uint32_t>, std::string> strings;
    std::vector<std::string> boxes;
    uint32_t sleptMs = 0;
    int runs = 0, stops = 0, coUninitializes = 0;
    int livePlugins = 0, liveOwnFilters = 0, liveGraphs = 0;
    int graphsCreated = 0;
    // Stamps of the last sample pushed, and the sink it went to.
    int64_t lastStart = -1, lastEnd = -1;
    SinkCursor *lastSink = nullptr;

    // A plug-in type under a new class id, registered under `name` unless empty.
    Guid addType(const std::string &name, PluginType type = {}) {
        const Guid id{static_cast<uint32_t>(types.size() + 1), 0, 0, {}};
        types[id.data1] = std::move(type);
        if (!name.empty())
            registered.emplace_back(id, name);
        return id;
    }

    bool coInitialize() override { return comInitializes; }
    void coUninitialize() override { ++coUninitializes; }

    PluginCreation createPlugin(const Guid &classId, PluginObjects &objects) override {
        auto found = types.find(classId.data1);
        if (found == types.end() || !found->second.creatable)
            return PluginCreation::objectFailed;
        if (!found->second.pinPair)
            return PluginCreation::noPinPair;
        FakeFilter &filter = make(FakeFilter::Kind::plugin, &found->second);
        ++livePlugins;
        objects = {filterOf(filter), reinterpret_cast<Unknown *>(&filter), pinOf(filter.input), pinOf(filter.output)};
        return PluginCreation::created;
    }
    void releasePlugin(PluginObjects &objects) override {
        release(fake(objects.filter));
        --livePlugins;
        objects = {};
    }

    int createOwnFilters(OwnFilters &filters) override {
        if (ownFiltersResult != 0)
            return ownFiltersResult;
        FakeFilter &source = make(FakeFilter::Kind::source);
        FakeFilter &sink = make(FakeFilter::Kind::sink);
        filters = {filterOf(source), pinOf(source.output), filterOf(sink), pinOf(sink.input)};
        ++liveOwnFilters;
        return 0;
    }
    void releaseOwnFilters(OwnFilters &filters) override {
        if (!filters.source)
            return;
        release(fake(filters.sink));
        release(fake(filters.source));
        --liveOwnFilters;
        filters = {};
    }
    void configureSource(const OwnFilters &filters, uint32_t rate, uint32_t maxBufferSize) override {
        fake(filters.source)->source.configure(rate, maxBufferSize);
        fake(filters.source)->sample.resize(maxBufferSize);
    }
    void armSink(const OwnFilters &filters, uint8_t *target, uint32_t bytes) override {
        fake(filters.sink)->sink.arm(target, bytes);
    }

    // The chain runs synchronously: each plug-in transforms the sample in
    // place and hands it on, and the sink copies it back.
    PushAnswer push(const OwnFilters &filters, const uint8_t *buffer, uint32_t bytes) override {
        FakeFilter &source = *fake(filters.source);
        lastSink = &fake(filters.sink)->sink;
        if (!source.graph || !source.graph->running || !source.output.peer)
            return PushAnswer::delivered;
        source.source.begin(buffer, bytes);
        if (bytes == 0)
            return PushAnswer::delivered;
        std::vector<uint8_t> &sample = source.sample;
        const SourceCursor::Filled filled = source.source.fill(sample.data(), static_cast<uint32_t>(sample.size()));
        lastStart = filled.start;
        lastEnd = filled.end;
        uint32_t length = filled.bytes;
        for (FakePin *pin = source.output.peer; pin; pin = pin->filter->output.peer) {
            FakeFilter &next = *pin->filter;
            if (next.kind == FakeFilter::Kind::sink) {
                next.sink.receive(sample.data(), length);
                return PushAnswer::delivered;
            }
            if (next.type->raises)
                return PushAnswer::raised;
            if (next.type->failsDelivery)
                return PushAnswer::failed;
            for (uint32_t i = 0; i + 1 < length; i += 2) {
                int16_t value;
                std::memcpy(&value, &sample[i], 2);
                value = next.type->transform(value);
                std::memcpy(&sample[i], &value, 2);
            }
            if (next.type->keepsBytes)
                length = std::min(length, next.type->keepsBytes);
        }
        return PushAnswer::failed; // the chain ends in an unconnected pin
    }

    Graph *createGraph() override {
        if (graphCreationFails)
            return nullptr;
        graphs_.push_back(std::make_unique<FakeGraph>());
        ++liveGraphs;
        ++graphsCreated;
        return reinterpret_cast<Graph *>(graphs_.back().get());
    }
    void releaseGraph(Graph *graph) override {
        FakeGraph &g = *fake(graph);
        for (FakeFilter *filter : g.filters) {
            filter->graph = nullptr;
            filter->input.peer = filter->output.peer = nullptr;
        }
        g.filters.clear();
        g.running = false;
        g.released = true;
        --liveGraphs;
    }
    bool addFilter(Graph *graph, Filter *filter, const char *name) override {
        FakeFilter &f = *fake(filter);
        if (f.graph || (f.type && f.type->refusesGraph))
            return false;
        f.graph = fake(graph);
        f.graphName = name;
        fake(graph)->filters.push_back(&f);
        return true;
    }
    bool connectDirect(Graph *graph, Pin *output, Pin *input, uint32_t rate) override {
        FakePin &out = *fake(output), &in = *fake(input);
        if (fake(graph)->running || out.peer || in.peer || out.filter->graph != fake(graph) ||
            in.filter->graph != fake(graph))
            return false;
        if (const PluginType *type = in.filter->type)
            if (type->rejectsFormat || (type->onlyRate && type->onlyRate != rate))
                return false;
        out.peer = &in;
        in.peer = &out;
        return true;
    }
    // Like a real pin, a disconnected pin forgets its peer; the peer does not.
    bool disconnect(Graph *graph, Pin *pin) override {
        if (fake(graph)->running || !fake(pin)->peer)
            return false;
        fake(pin)->peer = nullptr;
        return true;
    }
    ControlAnswer run(Graph *graph) override {
        ++runs;
        if (runAnswer == ControlAnswer::done)
            fake(graph)->running = true;
        return runAnswer;
    }
    ControlAnswer stop(Graph *graph) override {
        ++stops;
        if (stopAnswer == ControlAnswer::done)
            fake(graph)->running = false;
        return stopAnswer;
    }

    bool enumerateAudioFilters(const FilterVisitor &visit) override {
        if (enumerationFails)
            return false;
        for (const auto &[id, name] : registered)
            if (!visit(id, name))
                break;
        return true;
    }

    int32_t profileInt(const char *section, const char *key, int32_t fallback) override {
        const std::string text = profileString(section, key);
        if (text.empty())
            return fallback;
        return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
    }
    std::string profileString(const char *section, const char *key) override {
        auto s = profile.find(section);
        if (s == profile.end())
            return {};
        auto k = s->second.find(key);
        return k == s->second.end() ? std::string() : k->second;
    }
    void writeProfileString(const char *section, const char *key, const char *value) override {
        if (value)
            profile[section][key] = value;
        else
            profile[section].erase(key);
    }

    bool loadString(uint16_t language, uint32_t id, std::string &text) override {
        auto found = strings.find({language, id});
        if (found == strings.end())
            return false;
        text = found->second;
        return true;
    }
    int warningBox(void *, const std::string &text) override {
        boxes.push_back(text);
        return 1;
    }
    void sleep(uint32_t ms) override { sleptMs += ms; }

private:
    FakeFilter &make(FakeFilter::Kind kind, const PluginType *type = nullptr) {
        filters_.push_back(std::make_unique<FakeFilter>(kind, type));
        return *filters_.back();
    }
    static void release(FakeFilter *filter) {
        EXPECT_FALSE(filter->released) << "released twice";
        EXPECT_EQ(filter->graph, nullptr) << "released while in a graph";
        filter->released = true;
    }
    std::deque<std::unique_ptr<FakeFilter>> filters_;
    std::deque<std::unique_ptr<FakeGraph>> graphs_;
};

// Transforms of the test plug-ins; no two of them commute, so the output
// shows the order of a chain.
inline int16_t offset(int16_t v) { return static_cast<int16_t>(v + 1000); }
inline int16_t twice(int16_t v) { return static_cast<int16_t>(v * 2); }
inline int16_t invert(int16_t v) { return static_cast<int16_t>(~v); }

// A host on the fake platform whose filter table holds the given types
// after lindra_Init. Rows are sorted by name, so names decide indices.
class HostTest : public ::testing::Test {
protected:
    void initHost() { ASSERT_EQ(host.init(LINDRA_LANGUAGE_ENGLISH), 1); }
    // Indices of the standard test types after initHost().
    static constexpr int32_t kDouble = 0, kInvert = 1, kOffset = 2;
    void addStandardTypes() {
        fake.addType("Offset", {.transform = offset});
        fake.addType("Double", {.transform = twice});
        fake.addType("Invert", {.transform = invert});
    }
    // A buffer of `frames` frames with ramp values.
    static std::vector<int16_t> ramp(size_t frames) {
        std::vector<int16_t> values(frames * 2);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<int16_t>(i * 3 - 500);
        return values;
    }
    // The expected output of a line: the input through the transforms in order.
    using Transform = int16_t (*)(int16_t);
    static std::vector<int16_t> through(std::vector<int16_t> values, std::initializer_list<Transform> chain) {
        for (int16_t &v : values)
            for (Transform t : chain)
                v = t(v);
        return values;
    }
    int32_t process(int32_t group, int32_t key, std::vector<int16_t> &values, uint32_t bytes) {
        return host.processBuffer(group, key, reinterpret_cast<uint8_t *>(values.data()), bytes);
    }
    int32_t process(int32_t group, int32_t key, std::vector<int16_t> &values) {
        return process(group, key, values, static_cast<uint32_t>(values.size() * 2));
    }

    FakePlatform fake;
    Host host{fake};
};

} // namespace lindra::test
