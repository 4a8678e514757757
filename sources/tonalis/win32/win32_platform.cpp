// The editor's platform operations on the real Win32 calls.
#include <windows.h>
#include <mmsystem.h>
#include <cstddef>
#include <vector>
#include "module.h"
#include "platform.h"

namespace tonalis {
namespace {

// MidiHeader must match MIDIHDR in size and in each field's offset, so header() can reinterpret
// the caller's struct and the MIDI calls, given sizeof(MIDIHDR), read and write it in place; a
// layout change stops the build instead of misplacing fields.
static_assert(sizeof(MIDIHDR) == sizeof(MidiHeader));
static_assert(offsetof(MIDIHDR, lpData) == offsetof(MidiHeader, data));
static_assert(offsetof(MIDIHDR, dwBufferLength) == offsetof(MidiHeader, bufferLength));
static_assert(offsetof(MIDIHDR, dwUser) == offsetof(MidiHeader, user));
static_assert(offsetof(MIDIHDR, dwFlags) == offsetof(MidiHeader, flags));
// Portable code tests header flags and posts close messages with its own constants, which must
// equal the system values to mean the same thing.
static_assert(MHDR_DONE == kHeaderDone && MHDR_PREPARED == kHeaderPrepared);
static_assert(WM_CLOSE == kWmClose);

HMIDIOUT out(void *handle) { return static_cast<HMIDIOUT>(handle); }
MIDIHDR *header(MidiHeader *h) { return reinterpret_cast<MIDIHDR *>(h); }

// Controller editor templates get CCDlgProc, both effect editor templates share FXDlgProc, and
// every other template id falls to DRDlgProc.
DLGPROC procedureOf(int16_t templateId) {
    switch (templateId) {
    case kControllerEditor:
        return CCDlgProc;
    case kEffectEditorXg:
    case kEffectEditorGs:
        return FXDlgProc;
    default:
        return DRDlgProc;
    }
}

class Win32Platform final : public Platform {
public:
    void midiOutShortMsg(void *o, uint32_t message) override { ::midiOutShortMsg(out(o), message); }
    // The header-based MIDI forwarders pass the system result code back unchanged, while
    // midiOutShortMsg drops it.
    uint32_t midiOutPrepareHeader(void *o, MidiHeader *h) override {
        return ::midiOutPrepareHeader(out(o), header(h), sizeof(MIDIHDR));
    }
    uint32_t midiOutUnprepareHeader(void *o, MidiHeader *h) override {
        return ::midiOutUnprepareHeader(out(o), header(h), sizeof(MIDIHDR));
    }
    uint32_t midiOutLongMsg(void *o, MidiHeader *h) override {
        return ::midiOutLongMsg(out(o), header(h), sizeof(MIDIHDR));
    }
    void sleep(uint32_t ms) override { Sleep(ms); }
    void yield() override { Sleep(0); }
    uint32_t timeGetTime() override { return ::timeGetTime(); }

    std::string getPrivateProfileString(const char *section, const char *key, uint32_t size,
                                        const char *path) override {
        // One byte more than the size given to the call keeps the text zero-terminated even when
        // it fills all size bytes; a missing key comes back as an empty string because the default
        // passed is empty.
        std::vector<char> buffer(size + 1, '\0');
        GetPrivateProfileStringA(section, key, "", buffer.data(), size, path);
        return buffer.data();
    }
    void writePrivateProfileString(const char *section, const char *key, const char *value,
                                   const char *path) override {
        WritePrivateProfileStringA(section, key, value, path);
    }

    bool ensureBitmaps(const EditorRecord &record) override { return loadBitmaps(record); }
    void messageBox(const EditorRecord &record, uint32_t textId) override { showMessage(record, textId); }
    void createEditorDialog(EditorRecord *record, int16_t templateId) override {
        // The record pointer rides in lParam so the dialog procedure receives it with
        // WM_INITDIALOG; the dialog is modeless and owned by the host window, and its handle is
        // not kept here.
        CreateDialogParamA(instance(), MAKEINTRESOURCEA(templateId), static_cast<HWND>(record->hostWindow),
                           procedureOf(templateId), reinterpret_cast<LPARAM>(record));
    }
    void showAndRaise(void *window) override {
        ShowWindow(static_cast<HWND>(window), SW_SHOWNORMAL);
        // Showing first and then raising brings a hidden or covered window to the front.
        BringWindowToTop(static_cast<HWND>(window));
    }
    void postMessage(void *window, uint32_t message) override {
        PostMessageA(static_cast<HWND>(window), message, 0, 0);
    }
};

// One instance with static storage, so the address handed to installPlatform stays valid for the
// whole program.
Win32Platform win32Platform;

} // namespace

void installWin32Platform() { installPlatform(&win32Platform); }

} // namespace tonalis
