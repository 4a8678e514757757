// The host's platform on real Win32 calls: COM, the DirectShow graph and
// filter mapper, lindra.ini beside the library, the library's resources and
// the message box. Every call into a plug-in runs under a recovery point;
// a plug-in that raises makes that operation fail.
#pragma once
#include <windows.h>
#include <string>
#include "platform.h"

namespace lindra::win32 {

class Win32Platform final : public Platform {
public:
    // The library's module: its resources, and the folder of lindra.ini.
    void attach(HMODULE module);

    bool coInitialize() override;
    void coUninitialize() override;
    PluginCreation createPlugin(const Guid &classId, PluginObjects &objects) override;
    void releasePlugin(PluginObjects &objects) override;
    int createOwnFilters(OwnFilters &filters) override;
    void releaseOwnFilters(OwnFilters &filters) override;
    void configureSource(const OwnFilters &filters, uint32_t sampleRate, uint32_t maxBufferSize) override;
    void armSink(const OwnFilters &filters, uint8_t *target, uint32_t bytes) override;
    PushAnswer push(const OwnFilters &filters, const uint8_t *buffer, uint32_t bytes) override;
    Graph *createGraph() override;
    void releaseGraph(Graph *graph) override;
    bool addFilter(Graph *graph, Filter *filter, const char *name) override;
    bool connectDirect(Graph *graph, Pin *output, Pin *input, uint32_t sampleRate) override;
    bool disconnect(Graph *graph, Pin *pin) override;
    ControlAnswer run(Graph *graph) override;
    ControlAnswer stop(Graph *graph) override;
    bool enumerateAudioFilters(const FilterVisitor &visit) override;
    int32_t profileInt(const char *section, const char *key, int32_t fallback) override;
    std::string profileString(const char *section, const char *key) override;
    void writeProfileString(const char *section, const char *key, const char *value) override;
    bool loadString(uint16_t language, uint32_t id, std::string &text) override;
    int warningBox(void *owner, const std::string &text) override;
    void sleep(uint32_t milliseconds) override;

private:
    HMODULE module_ = nullptr;
    std::string profilePath_;
};

// UTF-16 text in the ANSI code page.
std::string toAnsi(const wchar_t *text, int length = -1);

} // namespace lindra::win32
