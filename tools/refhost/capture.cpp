/*
 * Records every midiOutShortMsg, midiOutLongMsg and PostMessageA call a loaded library makes, by
 * rewriting the matching slots of its import address table to point at recorder functions. The
 * constructor patches the three imports and keeps their previous targets in file-level pointers.
 * Each recorder logs through the single active capture and then forwards to the saved target; the
 * MIDI recorders skip forwarding for capture-only handles. record reserves its entry slot and byte
 * range with atomic counters, so concurrent recorders get distinct slots. The destructor writes
 * the saved targets back and clears the active capture.
 */
#include "capture.h"
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Fixed capacities are allocated once in the constructor: 262144 entries and 1 MiB of long-message
// bytes. Calls beyond them are counted in dropped_, and the buffers do not grow.
constexpr size_t MAX_ENTRIES = 1 << 18;
constexpr size_t MAX_DATA = 1 << 20;
// Base of the handles made by captureOnlyOutput; only the base and base+1 are treated as
// capture-only.
constexpr uintptr_t CAPTURE_ONLY_BASE = 0xC0DE0000;

// The one capture the recorders write to; they dereference it directly, so they may only run while
// a SendCapture exists.
SendCapture *active = nullptr;

using ShortMsg = MMRESULT(WINAPI *)(HMIDIOUT, DWORD);
using LongMsg = MMRESULT(WINAPI *)(HMIDIOUT, LPMIDIHDR, UINT);
using PostMsg = BOOL(WINAPI *)(HWND, UINT, WPARAM, LPARAM);
// What each import pointed at before patching; the recorders forward to these, and the destructor
// writes them back.
ShortMsg realShortMsg = nullptr;
LongMsg realLongMsg = nullptr;
PostMsg realPostMessage = nullptr;

// True for exactly the two values captureOnlyOutput can return: base for port 0 and base+1 for any
// other port.
bool isCaptureOnly(HMIDIOUT output) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(output);
    return value >= CAPTURE_ONLY_BASE && value < CAPTURE_ONLY_BASE + 2;
}

MMRESULT WINAPI recordShortMsg(HMIDIOUT output, DWORD message) {
    active->record(SendCapture::Short, output, message, 0, nullptr, 0);
    // Capture-only handles get success without reaching winmm, since no device was opened for
    // them.
    return isCaptureOnly(output) ? MMSYSERR_NOERROR : realShortMsg(output, message);
}

MMRESULT WINAPI recordLongMsg(HMIDIOUT output, LPMIDIHDR header, UINT size) {
    // The bytes are recorded from the header before the call is forwarded.
    active->record(SendCapture::Long, output, 0, 0, header->lpData, header->dwBufferLength);
    if (!isCaptureOnly(output))
        return realLongMsg(output, header, size);
    header->dwFlags |= MHDR_DONE; // as a device does once the data is out
    return MMSYSERR_NOERROR;
}

BOOL WINAPI recordPostMessage(HWND window, UINT message, WPARAM code, LPARAM value) {
    // Only wParam and lParam are kept, each truncated to 32 bits; the window and the message
    // number are passed on but not recorded.
    active->record(SendCapture::Post, nullptr, static_cast<uint32_t>(code), static_cast<uint32_t>(value), nullptr, 0);
    return realPostMessage(window, message, code, value);
}

// Points the import `function` from `dll` of `module` at `replacement`;
// returns what it pointed at, or nullptr when there is no such import.
void *patchImport(HMODULE module, const char *dll, const char *function, void *replacement) {
    auto *base = reinterpret_cast<BYTE *>(module);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // Walks the import descriptors up to the one with a zero Name that ends the table, matching
    // the DLL name case-insensitively. Descriptors without OriginalFirstThunk are skipped, because
    // their name table is needed to find the function.
    for (auto *import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(base + directory.VirtualAddress);
         import->Name; ++import) {
        if (_stricmp(reinterpret_cast<const char *>(base + import->Name), dll) != 0 || !import->OriginalFirstThunk)
            continue;
        auto *names = reinterpret_cast<const IMAGE_THUNK_DATA *>(base + import->OriginalFirstThunk);
        auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + import->FirstThunk);
        // The name table and the address table run in parallel, so names and slots advance
        // together; imports by ordinal cannot match a name and are skipped.
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto *byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char *>(byName->Name), function) != 0)
                continue;
            DWORD protection;
            // The address table may lie in read-only pages, so the slot is made writable for the
            // swap and its old protection is restored afterwards.
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
            void *previous = reinterpret_cast<void *>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<uintptr_t>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
            return previous;
        }
    }
    return nullptr;
}

// Typed wrapper that turns a missing import into std::runtime_error naming the function.
template <typename F> F patch(HMODULE module, const char *dll, const char *function, F replacement) {
    void *previous = patchImport(module, dll, function, reinterpret_cast<void *>(replacement));
    if (!previous)
        throw std::runtime_error(std::string("cannot record the library's calls of ") + function);
    return reinterpret_cast<F>(previous);
}

} // namespace

// active is set before patching, so a recorder that fires right after its slot is swapped already
// finds the capture.
SendCapture::SendCapture(HMODULE library) : library_(library), entries_(MAX_ENTRIES), data_(MAX_DATA) {
    if (active)
        throw std::logic_error("one capture at a time");
    active = this;
    realShortMsg = patch<ShortMsg>(library, "winmm.dll", "midiOutShortMsg", recordShortMsg);
    realLongMsg = patch<LongMsg>(library, "winmm.dll", "midiOutLongMsg", recordLongMsg);
    realPostMessage = patch<PostMsg>(library, "user32.dll", "PostMessageA", recordPostMessage);
}

SendCapture::~SendCapture() {
    // Only imports whose previous target was saved are written back.
    if (realShortMsg)
        patchImport(library_, "winmm.dll", "midiOutShortMsg", reinterpret_cast<void *>(realShortMsg));
    if (realLongMsg)
        patchImport(library_, "winmm.dll", "midiOutLongMsg", reinterpret_cast<void *>(realLongMsg));
    if (realPostMessage)
        patchImport(library_, "user32.dll", "PostMessageA", reinterpret_cast<void *>(realPostMessage));
    active = nullptr;
}

HMIDIOUT SendCapture::captureOnlyOutput(unsigned port) {
    // Port 0 maps to the base value; every other port maps to base+1.
    return reinterpret_cast<HMIDIOUT>(CAPTURE_ONLY_BASE + (port ? 1 : 0));
}

void SendCapture::record(Kind kind, HMIDIOUT output, uint32_t message, uint32_t value, const void *bytes,
                         size_t length) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // An index is reserved even when the entries are full, so used_ can run past the capacity;
    // entries() clamps it.
    const size_t index = used_.fetch_add(1);
    // Zero-length calls reserve no bytes and get offset 0.
    const size_t offset = length ? dataUsed_.fetch_add(length) : 0;
    if (index >= entries_.size()) {
        ++dropped_;
        return;
    }
    // Example: with 10 bytes left and a 20-byte message, the entry is kept with length 0 and
    // dropped_ rises, while the byte counter has still moved past the end.
    if (offset + length > data_.size()) {
        ++dropped_; // recorded without its bytes
        length = 0;
    }
    if (length)
        std::memcpy(data_.data() + offset, bytes, length);
    entries_[index] = {kind, output, message, value, offset, length, now.QuadPart};
}

std::vector<SendCapture::Entry> SendCapture::entries() const {
    // Clamped because used_ also counts calls that found no free slot.
    const size_t count = used_.load() < entries_.size() ? used_.load() : entries_.size();
    return std::vector<Entry>(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
}
