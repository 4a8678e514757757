// One wave output whose position runs in real time at the opened rate,
// or stands where a test put it.
#include <cstring>
#include "state.h"

using namespace standin;

namespace {
const uintptr_t waveHandle = 0x30001;

// Only the single fixed handle counts, and only while the device is open.
bool isOpen(HWAVEOUT handle) { return reinterpret_cast<uintptr_t>(handle) == waveHandle && state().wave.open; }
} // namespace

extern "C" {

UINT WINAPI waveOutGetNumDevs(void) { return 1; }

MMRESULT WINAPI waveOutGetDevCapsA(UINT_PTR device, LPWAVEOUTCAPSA caps, UINT size) {
    if (device != 0 && device != WAVE_MAPPER)
        return MMSYSERR_BADDEVICEID;
    if (!caps || size < sizeof(WAVEOUTCAPSA))
        return MMSYSERR_INVALPARAM;
    std::memset(caps, 0, sizeof *caps);
    std::strncpy(caps->szPname, "Stand-in Wave Out", MAXPNAMELEN - 1);
    caps->dwFormats = WAVE_FORMAT_4S16;
    caps->wChannels = 2;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutOpen(LPHWAVEOUT out, UINT device, LPCWAVEFORMATEX format, DWORD_PTR callback,
                            DWORD_PTR instance, DWORD flags) {
    if (device != 0 && device != WAVE_MAPPER)
        return MMSYSERR_BADDEVICEID;
    if (!format || format->wFormatTag != WAVE_FORMAT_PCM || format->nSamplesPerSec == 0)
        return WAVERR_BADFORMAT;
    if (flags & WAVE_FORMAT_QUERY)
        return MMSYSERR_NOERROR;
    State &s = state();
    if (!out)
        return MMSYSERR_INVALPARAM;
    if (s.wave.open)
        return MMSYSERR_ALLOCATED;
    // Opening replaces any earlier callback and flags in the single wave slot.
    s.wave = {true, callback, instance, flags};
    s.waveRate = format->nSamplesPerSec;
    // The position restarts from this moment on each open.
    s.waveOpenedUs = counterMicroseconds();
    *out = reinterpret_cast<HWAVEOUT>(waveHandle);
    notifyClient(s.wave, *out, WOM_OPEN, 0, 0);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutClose(HWAVEOUT handle) {
    if (!isOpen(handle))
        return MMSYSERR_INVALHANDLE;
    notifyClient(state().wave, handle, WOM_CLOSE, 0, 0);
    state().wave.open = false;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutGetPosition(HWAVEOUT handle, LPMMTIME time, UINT size) {
    if (!isOpen(handle))
        return MMSYSERR_INVALHANDLE;
    if (!time || size < sizeof(MMTIME))
        return MMSYSERR_INVALPARAM;
    State &s = state();
    uint32_t samples;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        // The position is elapsed counter time times the rate: 0.5 s at 44100 Hz gives 22050
        // samples. A position set by a test wins until standinReset clears it.
        samples = s.wavePositionFixed
                      ? s.wavePosition
                      : static_cast<uint32_t>((counterMicroseconds() - s.waveOpenedUs) * s.waveRate / 1e6);
    }
    // The result is always in samples, whatever format the caller asked for in wType.
    time->wType = TIME_SAMPLES;
    time->u.sample = samples;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutPrepareHeader(HWAVEOUT handle, LPWAVEHDR header, UINT) {
    if (!isOpen(handle))
        return MMSYSERR_INVALHANDLE;
    if (!header)
        return MMSYSERR_INVALPARAM;
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutUnprepareHeader(HWAVEOUT handle, LPWAVEHDR header, UINT) {
    if (!isOpen(handle))
        return MMSYSERR_INVALHANDLE;
    if (!header)
        return MMSYSERR_INVALPARAM;
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

// Buffers are played at once: marked done and returned.
MMRESULT WINAPI waveOutWrite(HWAVEOUT handle, LPWAVEHDR header, UINT) {
    if (!isOpen(handle))
        return MMSYSERR_INVALHANDLE;
    // A null header returns WAVERR_UNPREPARED rather than MMSYSERR_INVALPARAM.
    if (!header || !(header->dwFlags & WHDR_PREPARED))
        return WAVERR_UNPREPARED;
    // Nothing is played or queued: DONE and WOM_DONE happen on the caller's thread before the call
    // returns, and the position is not affected.
    header->dwFlags |= WHDR_DONE;
    notifyClient(state().wave, handle, WOM_DONE, reinterpret_cast<DWORD_PTR>(header), 0);
    return MMSYSERR_NOERROR;
}

// Only the handle is checked; since buffers are returned at once, there is nothing to flush.
MMRESULT WINAPI waveOutReset(HWAVEOUT handle) { return isOpen(handle) ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE; }

} // extern "C"
