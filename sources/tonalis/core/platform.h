// The operations of the platform that the editor's portable logic needs.
// The Win32 binding implements them with the real calls; native tests plug
// in a fake that records what is sent, shown and written.
#pragma once
#include <cstdint>
#include <string>
#include "tonalis.h"

namespace tonalis {

// The platform's MIDI header (MIDIHDR) as the 32-bit platform lays it out.
struct MidiHeader {
    uint8_t *data;
    uint32_t bufferLength;
    uint32_t bytesRecorded;
    uint32_t user;
    uint32_t flags;
    MidiHeader *next;
    uint32_t reserved;
    uint32_t offset;
    uint32_t reservedWords[8];
};
static_assert(sizeof(MidiHeader) == 64, "MIDIHDR of the 32-bit platform");

constexpr uint32_t kHeaderDone = 0x1;     // MHDR_DONE: the driver has finished with it
constexpr uint32_t kHeaderPrepared = 0x2; // MHDR_PREPARED

// The shared system-exclusive block: the header, whose data pointer points
// at the second half, which holds the one message in flight.
struct SysExBlock {
    MidiHeader header;
    uint8_t data[TONALIS_SYSEX_MAX];
};
static_assert(sizeof(SysExBlock) == 128, "the shared SysEx block is 128 bytes");

// Window messages the library posts.
constexpr uint32_t kWmClose = 0x0010;     // WM_CLOSE

// Resource strings the portable logic shows.
constexpr uint32_t kNotEnoughMemoryText = 467;

class Platform {
public:
    virtual ~Platform() = default;

    // MIDI output; results are the platform's (0 = success).
    virtual void midiOutShortMsg(void *out, uint32_t message) = 0;
    virtual uint32_t midiOutPrepareHeader(void *out, MidiHeader *header) = 0;
    virtual uint32_t midiOutUnprepareHeader(void *out, MidiHeader *header) = 0;
    virtual uint32_t midiOutLongMsg(void *out, MidiHeader *header) = 0;

    // Waits `ms` milliseconds.
    virtual void sleep(uint32_t ms) = 0;
    // Gives up the rest of the time slice (while the SysEx header is busy).
    virtual void yield() = 0;
    // Milliseconds of a free-running system clock.
    virtual uint32_t timeGetTime() = 0;

    // Profile files: the value of a key, at most size - 1 characters, empty
    // when the key is missing; writing a null value deletes the key.
    virtual std::string getPrivateProfileString(const char *section, const char *key, uint32_t size,
                                                const char *path) = 0;
    virtual void writePrivateProfileString(const char *section, const char *key, const char *value,
                                           const char *path) = 0;

    // The 14 bitmaps, loaded at most once per process; false while any
    // load fails.
    virtual bool ensureBitmaps(const EditorRecord &record) = 0;
    // A message box with a resource string, the record's caption and host
    // window as owner, and an OK button.
    virtual void messageBox(const EditorRecord &record, uint32_t textId) = 0;
    // Creates the modeless editor dialog `templateId`, parent the host
    // window, creation parameter the record.
    virtual void createEditorDialog(EditorRecord *record, int16_t templateId) = 0;
    // Shows a window normally and brings it to the top.
    virtual void showAndRaise(void *window) = 0;
    virtual void postMessage(void *window, uint32_t message) = 0;
};

// The platform the library runs on; installed once at library attach (or by a test).
Platform &platform();
void installPlatform(Platform *platform);

} // namespace tonalis
