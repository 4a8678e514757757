// The library's state and every operation of its exports: the filter
// table, the line groups, the settings, discovery and the error texts.
// One Host lives per loaded library; tests make their own on a fake platform.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "filter_table.h"
#include "line.h"
#include "platform.h"

namespace lindra {

// A status code that carries a filter index: filter << 8 | kind.
inline int32_t filterCode(uint32_t filter, int32_t kind) { return static_cast<int32_t>(filter << 8 | kind); }

struct Settings {
    uint32_t sampleRate = LINDRA_DEFAULT_RATE;
    uint32_t maxBufferSize = LINDRA_MIN_BUFFER_SIZE;
    uint16_t language = 0;
};

class Host {
public:
    explicit Host(Platform &platform) : platform_(platform) {}
    Host(const Host &) = delete;
    Host &operator=(const Host &) = delete;

    // Library
    int32_t init(int32_t language);
    void end();
    int32_t reset();
    int32_t setSampleRate(uint32_t rate);
    int32_t setMaxBufferSize(uint32_t bytes);
    void setCallbackWindow(void *window);
    // The window an instance notifies after a bypass toggle in its dialog.
    void *callbackWindow(int32_t group, int32_t key, int32_t position);
    const Settings &settings() const { return settings_; }

    // Filter table
    const FilterTable &filters() const { return table_; }
    const char *filterName(int32_t filter) const;
    void setProcessSilence(int32_t filter, int32_t flag);
    int32_t processSilence(int32_t filter) const;
    int32_t isLineProcessSilence(int32_t group, int32_t key);
    int32_t categoryName(int32_t category, char *buffer, int32_t size) const;
    int32_t filterCategory(int32_t filter) const;

    // Lines and instances
    int32_t addFilterToLine(uint32_t filter, int32_t group, int32_t key);
    int32_t removeFilterFromLine(int32_t group, int32_t key, int32_t position);
    int32_t moveFilterInLine(int32_t group, int32_t key, int32_t position, int32_t direction);
    int32_t isLine(int32_t group, int32_t key);
    int32_t filterNumberInLine(int32_t group, int32_t key);
    int32_t filterIndexOfLineFilter(int32_t group, int32_t key, int32_t position);
    int32_t setLineName(int32_t group, int32_t key, const char *name);
    int32_t lineBypass(int32_t group, int32_t key, int32_t flag);
    int32_t isLineBypass(int32_t group, int32_t key);
    int32_t instBypass(int32_t group, int32_t key, int32_t position, int32_t flag);
    int32_t isInstBypass(int32_t group, int32_t key, int32_t position);

    // Processing
    int32_t processStart(int32_t group, int32_t key, uint32_t startValue);
    int32_t processStop(int32_t group, int32_t key);
    int32_t processBuffer(int32_t group, int32_t key, uint8_t *buffer, uint32_t bytes);

    // The text lindra_ErrorMsg shows for a code, and showing it.
    std::string errorText(int32_t code);
    int32_t errorMessage(void *parent, int32_t code);

private:
    LockedLine lockLine(int32_t group, int32_t key) { return LockedLine(lines_.find(group, key)); }
    // Lines (line_edit.cpp)
    int32_t createLine(uint32_t filter, int32_t group, int32_t key);
    // Own filters, the first instance and the graph; destroys the line on failure.
    int32_t populateLine(Line &line, uint32_t filter);
    int32_t createInstance(Line &line, uint32_t filter);
    void removeInstance(Line &line, size_t position);
    void destroyLine(Line &line);
    int32_t rebuildAll();
    // A structural change stops a running line and restarts it afterwards
    // with the start value it had.
    struct RunState {
        bool wasRunning;
        uint32_t startValue;
    };
    RunState stopForChange(Line &line);
    void restartAfterChange(Line &line, const RunState &state);
    // Graphs (line_graph.cpp)
    int32_t buildGraph(Line &line);
    void discardGraph(Line &line);
    int32_t startLine(Line &line, uint32_t startValue);
    int32_t stopLine(Line &line);
    bool rewireInPlace(Line &line, size_t position, int32_t flag);
    // Discovery (discovery.cpp)
    void discover();
    void readCategories();
    void considerPlugin(const Guid &classId, const std::string &name);
    std::shared_ptr<Line> testLine(uint32_t row, int32_t &code);

    Platform &platform_;
    Settings settings_;
    FilterTable table_;
    LineGroups lines_;
    bool discovered_ = false;
};

} // namespace lindra
