/*
 * Runs a test's private copy of lindra.dll. The constructor prepares lindra-tests\<folder>, writes
 * the profile, copies and loads the library and binds each export, and the destructor ends and
 * unloads it. Init must go through initialise for End to run at teardown. ramp and through build
 * and transform test signals.
 */
#include "private_lindra.h"
#include <fstream>

PrivateLindra::PrivateLindra(const std::string &folder, const std::string &profile) {
    const std::string root = "lindra-tests";
    const std::string path = root + "\\" + folder;
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA(path.c_str(), nullptr);
    profilePath_ = path + "\\lindra.ini";
    // Only the old lindra.ini is deleted, so an empty profile leaves the library with no ini file
    // at all.
    DeleteFileA(profilePath_.c_str());
    if (!profile.empty())
        std::ofstream(profilePath_, std::ios::binary) << profile;
    const std::string copy = path + "\\lindra.dll";
    // If the copy or the load fails, the module stays null and every export pointer stays nullptr,
    // so tests must check module() first.
    if (!CopyFileA("lindra.dll", copy.c_str(), FALSE))
        return;
    module_ = LoadLibraryA(copy.c_str());
    if (!module_)
        return;
// Each export is looked up as lindra_ followed by its member name; an export the library lacks
// leaves that pointer nullptr.
#define LINDRA_LOAD(name)                                                                                            \
    name = reinterpret_cast<decltype(name)>(reinterpret_cast<void *>(GetProcAddress(module_, "lindra_" #name)));
    LINDRA_EXPORT_NAMES(LINDRA_LOAD)
#undef LINDRA_LOAD
}

PrivateLindra::~PrivateLindra() {
    if (initialised_)
        End();
    if (module_)
        FreeLibrary(module_);
}

LONG PrivateLindra::initialise(LONG language) {
    const LONG result = Init(language);
    initialised_ = result == 1;
    return result;
}

LONG PrivateLindra::filterIndex(const char *name) const {
    for (LONG i = 0; i < GetFilterNumber(); ++i)
        if (std::string(GetFilterName(i)) == name)
            return i;
    return -1;
}

std::vector<std::string> PrivateLindra::filterNames() const {
    std::vector<std::string> names;
    for (LONG i = 0; i < GetFilterNumber(); ++i)
        names.emplace_back(GetFilterName(i));
    return names;
}

std::string PrivateLindra::profileValue(const char *section, const char *key) const {
    char value[256] = {};
    // The ".\\" prefix anchors the relative profile path at the working folder.
    GetPrivateProfileStringA(section, key, "", value, sizeof value, (".\\" + profilePath_).c_str());
    return value;
}

std::vector<int16_t> ramp(size_t frames, int16_t first) {
    std::vector<int16_t> samples(frames * 2);
    // Samples climb by 7 each: ramp(2, -500) gives -500, -493, -486, -479.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(first + static_cast<int>(i) * 7);
    return samples;
}

std::vector<int16_t> through(std::vector<int16_t> samples, std::initializer_list<int16_t (*)(int16_t)> chain) {
    for (int16_t &sample : samples)
        for (auto change : chain)
            sample = change(sample);
    return samples;
}
