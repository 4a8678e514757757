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

namespace tempra {
void installWin32Platform();
}

using namespace tempra;

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        installWin32Platform();
        startUp();
    }
    return TRUE;
}

static PlayerRecord *recordOf(DWORD_PTR user) { return reinterpret_cast<PlayerRecord *>(user); }

// The coarse play procedure, on the host's periodic timer.
extern "C" void WINAPI PlayProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) { playProc(recordOf(user)); }

// The drivers below only record the record they were given; their work is
// not part of this build yet.
extern "C" void WINAPI AccuratePlayProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    enter(recordOf(user));
}
// Time code on a timer of the host's: one quarter frame when one is due.
extern "C" void WINAPI AccurateMtcProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    enter(recordOf(user));
    sendQuarterFrame();
}
extern "C" void WINAPI ExtPlayProc(PlayerRecord *record) { enter(record); }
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

// Timer service: no events can be prepared in this build, so every id is unknown.
extern "C" UINT WINAPI ztimerPrepareEvent(double, LPTIMECALLBACK, DWORD_PTR, DWORD, HWAVEOUT, DWORD) { return 0; }
extern "C" UINT WINAPI ztimerStartEvent(UINT) { return 0; }
extern "C" UINT WINAPI ztimerKillEvent(UINT) { return 0; }
extern "C" UINT WINAPI ztimerChangeEventDelay(UINT, double) { return 0; }
extern "C" DWORD WINAPI ztimerGetMinDelay(void) { return globals.minDelayUs; }
extern "C" UINT WINAPI ztimerIsAvail(void) { return globals.counterAvailable; }
