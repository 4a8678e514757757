// MIDI outputs that record what is sent, and one MIDI input fed by tests.
#include <cstring>
#include "state.h"

using namespace standin;

namespace {

// This is the only MIDI input handle value; it lies outside the output handles 0x10001 and
// 0x10002, so the two kinds never collide.
const uintptr_t inputHandle = 0x20001;

// Output index of a handle, or -1 when the handle is not an open output.
int outputOf(HMIDIOUT handle) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    // Handles are BASE + index + 1, so 0x10001 gives output 0 and 0x10002 gives output 1; a null
    // or foreign handle gives a negative or too-large index.
    const intptr_t index = static_cast<intptr_t>(value) - STANDIN_OUT_HANDLE_BASE - 1;
    if (index < 0 || index >= STANDIN_MIDI_OUTPUTS || !state().outputs[index].open)
        return -1;
    return static_cast<int>(index);
}

HMIDIOUT handleOf(int output) { return reinterpret_cast<HMIDIOUT>(uintptr_t(STANDIN_OUT_HANDLE_BASE + output + 1)); }

void record(uint32_t kind, int output, uint32_t message, const uint8_t *bytes) {
    State &s = state();
    // currentMs takes the same non-recursive lock, so it must be read before the guard below is
    // taken.
    const uint32_t ms = currentMs();
    std::lock_guard<std::mutex> guard(s.lock);
    s.entries.push_back({kind, output, message, ms, counterMicroseconds(), GetCurrentThreadId()});
    // A data entry is pushed for every log entry so the indexes stay aligned. It is empty for
    // short messages, whose bytes pointer is null, and holds the buffer for long ones, where
    // message is the byte count.
    s.data.emplace_back(bytes, bytes + (bytes ? message : 0));
}

// The driver is done with a long message: log its bytes, mark it done, tell the owner.
void complete(const HeldMessage &message) {
    LPMIDIHDR header = message.header;
    // Bytes are read from the buffer now, so a held message is logged with whatever its buffer
    // holds at completion. The caller must not hold the state lock, because record takes it.
    record(STANDIN_LONG, message.output, header->dwBufferLength, reinterpret_cast<const uint8_t *>(header->lpData));
    // INQUEUE is cleared and DONE set before MOM_DONE, so the owner can unprepare the header from
    // its callback.
    header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    notifyClient(state().outputs[message.output], message.handle, MOM_DONE, reinterpret_cast<DWORD_PTR>(header), 0);
}

// The caps struct is zeroed first and at most MAXPNAMELEN - 1 characters are copied, so the last
// byte stays a terminator.
void fillCaps(char *name, const char *text) { std::strncpy(name, text, MAXPNAMELEN - 1); }

} // namespace

extern "C" {

UINT WINAPI midiOutGetNumDevs(void) { return STANDIN_MIDI_OUTPUTS; }

MMRESULT WINAPI midiOutGetDevCapsA(UINT_PTR device, LPMIDIOUTCAPSA caps, UINT size) {
    if (device >= STANDIN_MIDI_OUTPUTS && device != MIDI_MAPPER)
        return MMSYSERR_BADDEVICEID;
    if (!caps || size < sizeof(MIDIOUTCAPSA))
        return MMSYSERR_INVALPARAM;
    std::memset(caps, 0, sizeof *caps);
    caps->wMid = 0xFFFF; // no registered manufacturer
    caps->vDriverVersion = 0x0100;
    // Device 0 is named A; every other accepted id, including the mapper, is named B.
    fillCaps(caps->szPname, device == 0 ? "Stand-in MIDI Out A" : "Stand-in MIDI Out B");
    caps->wTechnology = MOD_MIDIPORT;
    caps->wChannelMask = 0xFFFF;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutOpen(LPHMIDIOUT out, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
    if (!out)
        return MMSYSERR_INVALPARAM;
    if (device == MIDI_MAPPER)
        device = 0;
    if (device >= STANDIN_MIDI_OUTPUTS)
        return MMSYSERR_BADDEVICEID;
    Client &client = state().outputs[device];
    if (client.open)
        return MMSYSERR_ALLOCATED;
    // Opening overwrites the slot's earlier callback and flags; MOM_OPEN then goes to the new
    // client before the call returns.
    client = {true, callback, instance, flags};
    *out = handleOf(static_cast<int>(device));
    notifyClient(client, *out, MOM_OPEN, 0, 0);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutClose(HMIDIOUT handle) {
    const int output = outputOf(handle);
    if (output < 0)
        return MMSYSERR_INVALHANDLE;
    Client &client = state().outputs[output];
    // MOM_CLOSE is sent while the output is still marked open, and only then is the slot freed for
    // the next open.
    notifyClient(client, handle, MOM_CLOSE, 0, 0);
    client.open = false;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutShortMsg(HMIDIOUT handle, DWORD message) {
    const int output = outputOf(handle);
    // The message is logged even when the handle is not an open output, with output -1, so tests
    // can see stray sends; the error is still returned.
    record(STANDIN_SHORT, output, message, nullptr);
    return output < 0 ? MMSYSERR_INVALHANDLE : MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutPrepareHeader(HMIDIOUT handle, LPMIDIHDR header, UINT size) {
    if (outputOf(handle) < 0)
        return MMSYSERR_INVALHANDLE;
    if (!header || size < sizeof(MIDIHDR))
        return MMSYSERR_INVALPARAM;
    header->dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutUnprepareHeader(HMIDIOUT handle, LPMIDIHDR header, UINT size) {
    if (outputOf(handle) < 0)
        return MMSYSERR_INVALHANDLE;
    if (!header || size < sizeof(MIDIHDR))
        return MMSYSERR_INVALPARAM;
    // A held message's header is still INQUEUE, so it cannot be unprepared until a test completes
    // it.
    if (header->dwFlags & MHDR_INQUEUE)
        return MIDIERR_STILLPLAYING;
    header->dwFlags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

// The whole buffer is "sent" at once: it is logged, marked done and the
// owner is told with MOM_DONE; or, while long messages are held, it stays
// in flight until a test completes it.
MMRESULT WINAPI midiOutLongMsg(HMIDIOUT handle, LPMIDIHDR header, UINT size) {
    const int output = outputOf(handle);
    if (output < 0)
        return MMSYSERR_INVALHANDLE;
    if (!header || size < sizeof(MIDIHDR))
        return MMSYSERR_INVALPARAM;
    if (!(header->dwFlags & MHDR_PREPARED))
        return MIDIERR_UNPREPARED;
    {
        State &s = state();
        // The lock guards only the hold check and the queue; it is released before complete, which
        // takes it again through record.
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.holdLongMessages) {
            // DONE is cleared and INQUEUE set, so an owner that polls the flags sees the buffer as
            // in flight until completion.
            header->dwFlags = (header->dwFlags & ~MHDR_DONE) | MHDR_INQUEUE;
            s.held.push_back({output, handle, header});
            return MMSYSERR_NOERROR;
        }
    }
    // Without hold, logging and MOM_DONE happen on the caller's thread before midiOutLongMsg
    // returns.
    complete({output, handle, header});
    return MMSYSERR_NOERROR;
}

void WINAPI standinHoldLongMessages(BOOL hold) {
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.holdLongMessages = hold != FALSE;
}

BOOL WINAPI standinCompleteLongMessage(void) {
    HeldMessage message;
    {
        State &s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.held.empty())
            return FALSE;
        // Messages complete oldest first: the front of the queue is removed under the lock and
        // completed after the lock is released.
        message = s.held.front();
        s.held.pop_front();
    }
    complete(message);
    return TRUE;
}

uint32_t WINAPI standinLongMessagesInFlight(void) {
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return static_cast<uint32_t>(s.held.size());
}

MMRESULT WINAPI midiOutReset(HMIDIOUT handle) { return outputOf(handle) < 0 ? MMSYSERR_INVALHANDLE : MMSYSERR_NOERROR; }

UINT WINAPI midiInGetNumDevs(void) { return 1; }

MMRESULT WINAPI midiInGetDevCapsA(UINT_PTR device, LPMIDIINCAPSA caps, UINT size) {
    if (device != 0)
        return MMSYSERR_BADDEVICEID;
    if (!caps || size < sizeof(MIDIINCAPSA))
        return MMSYSERR_INVALPARAM;
    std::memset(caps, 0, sizeof *caps);
    caps->wMid = 0xFFFF; // no registered manufacturer
    caps->vDriverVersion = 0x0100;
    fillCaps(caps->szPname, "Stand-in MIDI In");
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiInOpen(LPHMIDIIN in, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
    if (!in)
        return MMSYSERR_INVALPARAM;
    if (device != 0)
        return MMSYSERR_BADDEVICEID;
    Client &client = state().input;
    if (client.open)
        return MMSYSERR_ALLOCATED;
    client = {true, callback, instance, flags};
    *in = reinterpret_cast<HMIDIIN>(inputHandle);
    notifyClient(client, *in, MIM_OPEN, 0, 0);
    return MMSYSERR_NOERROR;
}

// The action runs only when the handle is the single input handle and the input is open; otherwise
// the result is MMSYSERR_INVALHANDLE and the action is skipped.
static MMRESULT withInput(HMIDIIN handle, void (*action)(State &)) {
    State &s = state();
    if (reinterpret_cast<uintptr_t>(handle) != inputHandle || !s.input.open)
        return MMSYSERR_INVALHANDLE;
    action(s);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiInClose(HMIDIIN handle) {
    return withInput(handle, [](State &s) {
        notifyClient(s.input, reinterpret_cast<HANDLE>(inputHandle), MIM_CLOSE, 0, 0);
        s.input.open = false;
        // Closing also stops the input, so after a reopen injection stays off until midiInStart.
        s.inputStarted = false;
    });
}
MMRESULT WINAPI midiInStart(HMIDIIN handle) { return withInput(handle, [](State &s) { s.inputStarted = true; }); }
MMRESULT WINAPI midiInStop(HMIDIIN handle) { return withInput(handle, [](State &s) { s.inputStarted = false; }); }
MMRESULT WINAPI midiInReset(HMIDIIN handle) { return withInput(handle, [](State &s) { s.inputStarted = false; }); }

MMRESULT WINAPI midiInPrepareHeader(HMIDIIN handle, LPMIDIHDR header, UINT) {
    if (!header)
        return MMSYSERR_INVALPARAM;
    // An empty action reuses only the handle check; the flag is set only when that check passes.
    const MMRESULT result = withInput(handle, [](State &) {});
    if (result == MMSYSERR_NOERROR)
        header->dwFlags |= MHDR_PREPARED;
    return result;
}
MMRESULT WINAPI midiInUnprepareHeader(HMIDIIN handle, LPMIDIHDR header, UINT) {
    if (!header)
        return MMSYSERR_INVALPARAM;
    const MMRESULT result = withInput(handle, [](State &) {});
    if (result == MMSYSERR_NOERROR)
        header->dwFlags &= ~MHDR_PREPARED;
    return result;
}
MMRESULT WINAPI midiInAddBuffer(HMIDIIN handle, LPMIDIHDR header, UINT) {
    // Buffers are accepted but never filled; the input delivers only short messages through
    // MIM_DATA.
    return header ? withInput(handle, [](State &) {}) : MMSYSERR_INVALPARAM;
}

// Delivers a short message to the open, started input on the caller's thread.
void WINAPI standinInject(uint32_t message, uint32_t timestamp) {
    State &s = state();
    // The message is dropped silently unless the input is both open and started; the timestamp
    // reaches the callback as its second parameter.
    if (s.input.open && s.inputStarted)
        notifyClient(s.input, reinterpret_cast<HANDLE>(inputHandle), MIM_DATA, message, timestamp);
}

} // extern "C"
