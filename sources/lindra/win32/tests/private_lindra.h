// A private copy of lindra.dll for one test program: its own folder and its
// own lindra.ini, loaded with LoadLibrary and called through GetProcAddress
// as a host does. Tests running in parallel never share a profile.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>
#include "lindra.h"

#define LINDRA_EXPORT_NAMES(X)                                                                                       \
    X(GetFilterNumber) X(GetFilterName) X(SetSampleRate) X(ProcessStart) X(ProcessStop) X(ProcessBuffer)          \
    X(LineBypass) X(IsLineBypass) X(IsLine) X(InstBypass) X(IsInstBypass) X(GetFilterNumberInLine)                 \
    X(GetFilterIndexOfLineFilter) X(AddFilterToLine) X(RemoveFilterFromLine) X(MoveFilterInLine) X(FilterDialog)  \
    X(GetDialog) X(Init) X(End) X(SetCallbackWindow) X(SaveInst) X(LoadInst) X(Reset) X(ErrorMsg) X(SetLineName)  \
    X(Exclude) X(SetMaxBufferSize) X(GetFilterCat) X(SetFilterCat) X(GetCatName) X(MoveCat) X(AddCat) X(ChangeCat) \
    X(DelCat) X(GetCatNumber) X(SetProcessSilence) X(GetProcessSilence) X(IsLineProcessSilence)

class PrivateLindra {
public:
    // Copies lindra.dll from the working folder into `folder` (emptied
    // first), writes `profile` as its lindra.ini and loads it.
    explicit PrivateLindra(const std::string &folder, const std::string &profile = {});
    // lindra_End if lindra_Init succeeded, then unloads.
    ~PrivateLindra();
    PrivateLindra(const PrivateLindra &) = delete;
    PrivateLindra &operator=(const PrivateLindra &) = delete;

    // lindra_Init, remembered for the end.
    LONG initialise(LONG language);

#define LINDRA_MEMBER(name) decltype(&lindra_##name) name = nullptr;
    LINDRA_EXPORT_NAMES(LINDRA_MEMBER)
#undef LINDRA_MEMBER

    HMODULE module() const { return module_; }
    // The filter index of the plug-in named `name`; -1 if it is not in the table.
    LONG filterIndex(const char *name) const;
    std::vector<std::string> filterNames() const;
    // A value of lindra.ini; "" when absent.
    std::string profileValue(const char *section, const char *key) const;

private:
    HMODULE module_ = nullptr;
    std::string profilePath_;
    bool initialised_ = false;
};

// Interleaved 16-bit stereo test signal: `frames` frames of a ramp.
std::vector<int16_t> ramp(size_t frames, int16_t first = -500);
// Each sample through the transforms, in order.
std::vector<int16_t> through(std::vector<int16_t> samples, std::initializer_list<int16_t (*)(int16_t)> chain);
