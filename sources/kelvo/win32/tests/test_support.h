// Helpers of the Wine tests: kelvo.dll loaded as a host loads it, module
// folders under the temp folder, and the search places of the test prefix
// (win.ini key and registry values) cleared for a test and restored after.
#pragma once
#include <windows.h>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "kelvo.h"

// kelvo.dll, loaded for one test and freed after it (kelvoFree first), so
// that every test starts with an empty module table.
class KelvoLibrary {
public:
    KelvoLibrary();
    ~KelvoLibrary();
    KelvoLibrary(const KelvoLibrary &) = delete;
    KelvoLibrary &operator=(const KelvoLibrary &) = delete;

    HMODULE module() const { return module_; }
    template <typename F> F get(const char *name) const {
        return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
};
#define KELVO_EXPORT(library, name) (library).get<decltype(&name)>(#name)

// A folder under the temp folder, removed with its files at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    // The folder with a trailing backslash.
    const std::string &path() const { return path_; }
    // A subfolder (created), with a trailing backslash.
    std::string folder(const std::string &name) const;

private:
    std::string path_;
};

// The full path of a file beside the test program (the build's bin folder).
std::string besideProgram(const std::string &name);
// Copies a built module file into a folder under a new name.
void copyModule(const std::string &built, const std::string &folder, const std::string &name);
void writeTextFile(const std::string &path, const std::string &text);

// The profile key FXPATH and the registry values FxPack1Path..FxPack9Path,
// all cleared at construction and restored at destruction.
class SearchPlaces {
public:
    SearchPlaces();
    ~SearchPlaces();
    SearchPlaces(const SearchPlaces &) = delete;
    SearchPlaces &operator=(const SearchPlaces &) = delete;
    void setProfile(const std::string &folder);
    void setRegistry(int index, const std::string &folder);

private:
    std::optional<std::string> profile_;
    bool sectionHadKeys_ = false;
    std::map<int, std::string> registry_;
    bool keyExisted_ = false;
};
