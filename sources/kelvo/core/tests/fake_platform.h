// A platform for the module host's native tests: a fake profile, registry,
// file system and module loader whose libraries are the fake modules.
#pragma once
#include <gtest/gtest.h>
#include <strings.h>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "discovery.h"
#include "fake_modules.h"
#include "library.h"
#include "platform.h"

namespace kelvo::test {

// A module file: which fake module it holds and what it lacks.
struct FakeLibrary {
    int slot = 0;
    std::set<std::string> missing; // entry points it does not export
    bool dialog = true;            // carries dialog resource 100
    bool loads = true;             // false: not a library at all
};

class FakePlatform : public Platform {
public:
    std::string profile;                                     // [KELVO] FXPATH
    std::map<std::string, std::string> registry;             // FxPack<i>Path values
    std::map<std::string, std::vector<std::string>> folders; // pattern -> file names
    std::map<std::string, FakeLibrary> files;                // full path -> module file
    std::map<void *, std::string> moduleFiles;               // module handle -> file name
    bool memoryShort = false;
    int recordsHeld = 0;
    std::vector<std::string> registryReads;
    std::vector<std::string> patterns;
    // The file dialog: what it was asked and what it answers.
    std::vector<FileRequest> requests;
    std::vector<bool> requestWasSave;
    std::string chosenFile;
    void *focus = nullptr;
    std::vector<void *> focusSet;

    std::string getProfileString(const char *section, const char *key) override {
        EXPECT_STREQ(section, "KELVO");
        EXPECT_STREQ(key, "FXPATH");
        return profile;
    }
    bool readRegistryString(const char *key, const char *value, std::string &text) override {
        EXPECT_STREQ(key, "SOFTWARE\\VESTIK");
        registryReads.push_back(value);
        const auto found = registry.find(value);
        if (found == registry.end())
            return false;
        text = found->second;
        return true;
    }
    std::string getModuleFileName(void *module) override {
        const auto found = moduleFiles.find(module);
        return found == moduleFiles.end() ? "" : found->second;
    }
    std::vector<std::string> findFiles(const std::string &pattern) override {
        patterns.push_back(pattern);
        const auto found = folders.find(pattern);
        return found == folders.end() ? std::vector<std::string>{} : found->second;
    }
    void upperCase(std::string &text) override {
        for (char &c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    int compareNoCase(const char *a, const char *b) override { return strcasecmp(a, b); }

    void *allocateRecord(size_t size, void *&memory) override {
        if (memoryShort)
            return nullptr;
        memory = calloc(1, size);
        ++recordsHeld;
        return memory;
    }
    void freeRecord(void *memory) override {
        free(memory);
        --recordsHeld;
    }

    void *loadLibrary(const std::string &path) override {
        events().push_back("load " + path);
        const auto found = files.find(path);
        if (found == files.end() || !found->second.loads)
            return nullptr;
        return &found->second;
    }
    void *getProcAddress(void *library, const char *name) override {
        const auto *file = static_cast<FakeLibrary *>(library);
        return file->missing.count(name) ? nullptr : fakeEntryPoint(file->slot, name);
    }
    bool hasDialogResource(void *library, uint32_t id) override {
        EXPECT_EQ(id, 100u);
        return static_cast<FakeLibrary *>(library)->dialog;
    }
    void freeLibrary(void *library) override { events().push_back("unload " + labelOf(library)); }
    void destroyInitWindow(void *library) override { events().push_back("ZFX " + labelOf(library)); }

    void *getFocus() override { return focus; }
    void setFocus(void *window) override { focusSet.push_back(window); }
    uint32_t getOpenFileName(const FileRequest &request) override { return answer(request, false); }
    uint32_t getSaveFileName(const FileRequest &request) override { return answer(request, true); }

    // Adds a module file `name` in `folder` (which ends with a backslash).
    FakeLibrary &addFile(const std::string &folder, const std::string &name, int slot) {
        folders[folder + "*.KXM"].push_back(name);
        std::string upper = name;
        upperCase(upper);
        FakeLibrary &file = files[folder + upper];
        file.slot = slot;
        return file;
    }

private:
    static std::string labelOf(void *library) { return fakeModule(static_cast<FakeLibrary *>(library)->slot).label; }
    uint32_t answer(const FileRequest &request, bool save) {
        requests.push_back(request);
        requestWasSave.push_back(save);
        if (chosenFile.empty())
            return 0;
        std::strcpy(request.file, chosenFile.c_str());
        return 1;
    }
};

// Installs a fresh fake platform, fresh fake modules and an empty library.
class KelvoTest : public ::testing::Test {
protected:
    KelvoTest() {
        installPlatform(&fake);
        resetFakeModules();
        library = Library{};
    }
    ~KelvoTest() override {
        freeModules();
        EXPECT_EQ(fake.recordsHeld, 0) << "every record is freed";
    }

    static uint32_t KELVO_CALL fileSelStub(KELVO_HWND, uint32_t, const char *, const char *, char *, uint32_t) {
        return 0;
    }
    static InitArguments arguments(char tag = '4') {
        return {kHostModule, kOwner, 3, 4, 5, 6, static_cast<uint32_t>(tag), fileSelStub};
    }
    // Loads fake modules 0 .. n-1 named as given (in sorted order, so that
    // table index = fake module slot) and clears the event list.
    void loadModules(const std::vector<std::string> &names) {
        fake.profile = "C:\\FX\\";
        for (size_t i = 0; i < names.size(); ++i) {
            fakeModule(static_cast<int>(i)).name = names[i];
            fake.addFile("C:\\FX\\", "M" + std::to_string(100 + i) + "4.KXM", static_cast<int>(i));
        }
        initModules(arguments());
        ASSERT_EQ(library.count, names.size());
        events().clear();
    }
    FXPARAMS &params(int index) { return library.modules[index]->params; }

    static inline void *const kHostModule = reinterpret_cast<void *>(0x400000);
    static inline KELVO_HWND const kOwner = reinterpret_cast<KELVO_HWND>(0x1234);
    FakePlatform fake;
};

} // namespace kelvo::test
