// The operations of the platform that the module host's portable logic
// needs. The Win32 binding implements them with the real calls; native tests
// plug in a fake file system, registry and module loader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

// One file dialog request: the fields of the platform's OPENFILENAME that
// the library sets (every other field is zero).
struct FileRequest {
    void *owner;
    void *instance;
    const char *filter;
    uint32_t filterIndex;
    char *file;
    uint32_t maxFile;
    const char *title;
    uint32_t flags;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Key of a section of the user's main profile (win.ini); "" when absent.
    virtual std::string getProfileString(const char *section, const char *key) = 0;
    // String value under the local-machine registry key; false when the key
    // or the value is missing or is not a string that fits 512 bytes.
    virtual bool readRegistryString(const char *key, const char *value, std::string &text) = 0;
    // Full file name of a loaded module; "" when the handle names none.
    virtual std::string getModuleFileName(void *module) = 0;
    // Names (without folder) of the files, not folders, matching a pattern.
    virtual std::vector<std::string> findFiles(const std::string &pattern) = 0;
    // Upper-cases text in place in the platform's character set.
    virtual void upperCase(std::string &text) = 0;
    // Locale-aware case-insensitive comparison: <0, 0, >0.
    virtual int compareNoCase(const char *a, const char *b) = 0;

    // A zero-filled, locked block of `size` bytes and the handle that frees
    // it; null when memory is short.
    virtual void *allocateRecord(size_t size, void *&memory) = 0;
    virtual void freeRecord(void *memory) = 0;

    virtual void *loadLibrary(const std::string &path) = 0;
    virtual void *getProcAddress(void *library, const char *name) = 0;
    virtual bool hasDialogResource(void *library, uint32_t id) = 0;
    virtual void freeLibrary(void *library) = 0;
    // If a top-level window of class "ZFX" exists, destroys it and
    // unregisters the class for the library's instance.
    virtual void destroyInitWindow(void *library) = 0;

    virtual void *getFocus() = 0;
    virtual void setFocus(void *window) = 0;
    // The platform's open and save dialogs; nonzero when a file was chosen.
    virtual uint32_t getOpenFileName(const FileRequest &request) = 0;
    virtual uint32_t getSaveFileName(const FileRequest &request) = 0;
};

// The platform the library runs on; installed once at attach (or by a test).
Platform &platform();
void installPlatform(Platform *platform);

} // namespace kelvo
