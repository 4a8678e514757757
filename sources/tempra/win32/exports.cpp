// The DLL's exports: thin forwarders to the portable engine.
#include <windows.h>
#include <mmsystem.h>
#include "tempra.h"
#include "echo.h"
#include "engine.h"
#include "metronome.h"
#include "note_off.h"
#include "play_proc.h"
#include "rec_proc.h"
#include "send_queue.h"
#include "time_code.h"
#include "time_math.h"
#include "accurate_play.h"
#include "external_play.h"
#include "float_guard.h"
#include "timer_service.h"

namespace tempra {
void installWin32Platform();
void installWin32TimerPlatform();
}

using namespace tempra;

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        installWin32Platform();
        installWin32TimerPlatform();
        startUp();
    }
    return TRUE;
}

static PlayerRecord *recordOf(DWORD_PTR user) { return reinterpret_cast<PlayerRecord *>(user); }

// The coarse play procedure, on the host's periodic timer.
extern "C" void WINAPI PlayProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) { playProc(recordOf(user)); }

// The per-tick play procedure, on the engine timer event `id`.
extern "C" void WINAPI AccuratePlayProc(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    accuratePlayProc(id, recordOf(user));
}
// Time code on a timer of the host's: one quarter frame when one is due.
extern "C" void WINAPI AccurateMtcProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    accurateMtcProc(recordOf(user));
}
// External sync: the host has moved `tick`.
extern "C" void WINAPI ExtPlayProc(PlayerRecord *record) { extPlayProc(record); }
// The MIDI input callback; the host may call it too (time stamp all bits set).
extern "C" void WINAPI RecProc(HMIDIIN input, UINT msg, DWORD_PTR instance, DWORD_PTR p1, DWORD_PTR p2) {
    recProc(input, msg, recordOf(instance), p1, static_cast<uint32_t>(p2));
}

// Ends a metronome click: user value = the record (MIDI click) or 0 (speaker).
extern "C" void WINAPI NoteOffProc(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) { noteOffProc(id, user); }
extern "C" void WINAPI DelayedNoteOffProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    delayedNoteOffProc(reinterpret_cast<DelayedNoteOff *>(user));
}
extern "C" void WINAPI QueueMidiMessage(BYTE port, DWORD msg, PlayerRecord *record) {
    queueMidiMessage(port, msg, record);
}
extern "C" void WINAPI mepFree(void) { tempra::mepFree(); }

extern "C" WORD WINAPI ZLibVersion(void) { return TEMPRA_VERSION; }

extern "C" LONG WINAPI LongMulDiv(LONG number, LONG numerator, LONG denominator) {
    return mulDiv(number, numerator, denominator);
}

extern "C" WORD WINAPI zFloatTempoToWord(float bpm) { return floatTempoToWord(bpm); }

extern "C" double WINAPI ztimerGetDelayFromTempoAndRes(WORD tempo, DWORD resolution) {
    return delayFromTempoAndRes(tempo, resolution);
}

// Timer service. The period arithmetic runs with the floating-point
// exceptions masked: a host that unmasks them gets a refusal for a bad
// delay, not an exception.
extern "C" UINT WINAPI ztimerPrepareEvent(double delayUs, LPTIMECALLBACK callback, DWORD_PTR user, DWORD flags,
                                          HWAVEOUT waveOut, DWORD sampleRate) {
    FloatGuard guard;
    return prepareTimerEvent(delayUs, reinterpret_cast<TimerCallback>(callback), user, flags, waveOut, sampleRate);
}
// The counter is read first: the base time is the moment of the call.
extern "C" UINT WINAPI ztimerStartEvent(UINT id) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return startTimerEvent(id, static_cast<uint64_t>(now.QuadPart));
}
extern "C" UINT WINAPI ztimerKillEvent(UINT id) { return killTimerEvent(id); }
extern "C" UINT WINAPI ztimerChangeEventDelay(UINT id, double delayUs) {
    FloatGuard guard;
    return changeTimerEventDelay(id, delayUs);
}
extern "C" DWORD WINAPI ztimerGetMinDelay(void) { return globals.minDelayUs; }
extern "C" UINT WINAPI ztimerIsAvail(void) { return globals.counterAvailable; }
