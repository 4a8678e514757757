// The module host's platform operations on the real Win32 calls.
#include <windows.h>
#include <commdlg.h>
#include <cstddef>
#include "kelvo.h"
#include "platform.h"

namespace kelvo {
namespace {

// One buffer size serves both the profile read and the registry read, so at most 511 bytes of text
// come back from either.
constexpr DWORD kTextBuffer = 512; // profile key and registry values

class Win32Platform final : public Platform {
public:
    // An empty default means a missing section or key yields an empty string; longer text is cut
    // by the call and still ends in a zero.
    std::string getProfileString(const char *section, const char *key) override {
        char text[kTextBuffer];
        GetProfileStringA(section, key, "", text, sizeof text);
        return text;
    }

    bool readRegistryString(const char *key, const char *value, std::string &text) override {
        HKEY opened = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
            return false;
        char data[kTextBuffer];
        DWORD type = 0;
        DWORD size = sizeof data - 1; // room for a zero the value may lack
        const LONG result = RegQueryValueExA(opened, value, nullptr, &type, reinterpret_cast<BYTE *>(data), &size);
        // The key is closed before the result is checked, so every path below leaves it closed.
        RegCloseKey(opened);
        // A value longer than the buffer would be cut to another folder's name.
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            return false;
        // Size is at most 511 here, so the zero always lands inside the buffer; a value stored
        // with its own zero gets a second one and the string stops at the first.
        data[size] = '\0';
        text = data;
        return true;
    }

    std::string getModuleFileName(void *module) override {
        char name[MAX_PATH];
        const DWORD length = GetModuleFileNameA(static_cast<HMODULE>(module), name, sizeof name);
        // The call returns the full buffer size when the path is cut, so a length of MAX_PATH
        // counts as failure and gives an empty string, as 0 does.
        return length > 0 && length < sizeof name ? std::string(name, length) : std::string();
    }

    std::vector<std::string> findFiles(const std::string &pattern) override {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(pattern.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            // Folder matches, "." and ".." among them, are left out; the names come back without
            // their folder.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }

    void upperCase(std::string &text) override {
        // Works in place over the string's own length, so an embedded zero does not stop it; the
        // system code page decides which bytes are letters.
        CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    }

    int compareNoCase(const char *a, const char *b) override { return lstrcmpiA(a, b); }

    // The locked pointer is for use, and the HGLOBAL goes back through memory; freeRecord must get
    // that handle, not the pointer. GHND makes the block movable and zero-filled.
    void *allocateRecord(size_t size, void *&memory) override {
        HGLOBAL block = GlobalAlloc(GHND, size);
        if (!block)
            return nullptr;
        void *record = GlobalLock(block);
        if (!record) {
            GlobalFree(block);
            return nullptr;
        }
        // Memory is written only on success, so after a failure the caller's value stays as it
        // was.
        memory = block;
        return record;
    }

    void freeRecord(void *memory) override {
        GlobalUnlock(memory);
        GlobalFree(memory);
    }

    void *loadLibrary(const std::string &path) override {
        // A broken file must not stop the host with a system error box.
        DWORD previous = 0;
        SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
        HMODULE library = LoadLibraryA(path.c_str());
        // The previous mode is put back right after the load, so the boxes are off only for this
        // thread and this one call.
        SetThreadErrorMode(previous, nullptr);
        return library;
    }

    void *getProcAddress(void *library, const char *name) override {
        return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(library), name));
    }

    bool hasDialogResource(void *library, uint32_t id) override {
        return FindResourceA(static_cast<HMODULE>(library), MAKEINTRESOURCEA(id), RT_DIALOG) !=
               nullptr;
    }

    void freeLibrary(void *library) override { FreeLibrary(static_cast<HMODULE>(library)); }

    void destroyInitWindow(void *library) override {
        // The window is found by class name alone; the class is unregistered only when such a
        // window was found.
        HWND window = FindWindowA(KELVO_INIT_WINDOW_CLASS, nullptr);
        if (!window)
            return;
        DestroyWindow(window);
        UnregisterClassA(KELVO_INIT_WINDOW_CLASS, static_cast<HINSTANCE>(library));
    }

    void *getFocus() override { return GetFocus(); }
    void setFocus(void *window) override { SetFocus(static_cast<HWND>(window)); }

    uint32_t getOpenFileName(const FileRequest &request) override {
        OPENFILENAMEA dialog = fromRequest(request);
        // A fresh record is built for each call; the chosen path is written into request.file,
        // which the record only points to.
        return GetOpenFileNameA(&dialog) ? 1 : 0;
    }
    uint32_t getSaveFileName(const FileRequest &request) override {
        OPENFILENAMEA dialog = fromRequest(request);
        return GetSaveFileNameA(&dialog) ? 1 : 0;
    }

private:
    // The 76-byte form of the record: the fields after it stay zero.
    static OPENFILENAMEA fromRequest(const FileRequest &request) {
        // Zero-initialising first leaves every field not taken from the request at zero, hooks and
        // template included.
        OPENFILENAMEA dialog{};
        dialog.lStructSize = KELVO_OPENFILENAME_SIZE;
        dialog.hwndOwner = static_cast<HWND>(request.owner);
        dialog.hInstance = static_cast<HINSTANCE>(request.instance);
        dialog.lpstrFilter = request.filter;
        dialog.nFilterIndex = request.filterIndex;
        dialog.lpstrFile = request.file;
        dialog.nMaxFile = request.maxFile;
        dialog.lpstrTitle = request.title;
        dialog.Flags = request.flags;
        return dialog;
    }
};

// The build fails unless lpTemplateName ends exactly at KELVO_OPENFILENAME_SIZE bytes in the
// header's layout.
static_assert(KELVO_OPENFILENAME_SIZE == offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR),
              "the 76-byte record ends after lpTemplateName");

Win32Platform win32Platform;

} // namespace

// Hands the one namespace-scope object to installPlatform; it lives until static destruction.
void installWin32Platform() { installPlatform(&win32Platform); }

} // namespace kelvo
