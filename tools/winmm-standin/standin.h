/*
 * The MIDI stand-in: our own winmm.dll, loaded beside a test program instead
 * of the platform's (Wine tests marked STANDIN). It offers two MIDI outputs,
 * one MIDI input and one wave output, records every MIDI message sent with
 * its time, lets tests freeze the clock that timeGetTime reads and set the
 * wave output's position, and feeds injected messages to MIDI input
 * callbacks. Its timeSetEvent timers are real.
 *
 * Tests reach the control functions below through StandinControl, which
 * looks them up in the loaded winmm.dll.
 */
#ifndef STANDIN_H
#define STANDIN_H

#include <stdint.h>
#include <windows.h>

#define STANDIN_MIDI_OUTPUTS 2
#define STANDIN_OUT_HANDLE_BASE 0x10000 /* handle of output n is BASE + n + 1 */

enum StandinKind { STANDIN_SHORT = 1, STANDIN_LONG = 2 };

typedef struct StandinEntry {
    uint32_t kind;       /* StandinKind */
    int32_t output;      /* output device index; -1 = a handle that is not open */
    uint32_t message;    /* short message; for long messages the byte count */
    uint32_t timeMs;     /* timeGetTime() when it was sent */
    double timeUs;       /* counter time in microseconds when it was sent */
    uint32_t threadId;   /* thread that sent it */
} StandinEntry;

#ifdef __cplusplus
extern "C" {
#endif
void WINAPI standinReset(void);                 /* clears the log, real clock again */
uint32_t WINAPI standinLogCount(void);
BOOL WINAPI standinLogEntry(uint32_t index, StandinEntry *entry);
uint32_t WINAPI standinLogData(uint32_t index, uint8_t *buffer, uint32_t size); /* long message bytes */
void WINAPI standinFreezeTime(uint32_t ms);     /* timeGetTime returns ms until reset */
void WINAPI standinSetWavePosition(uint32_t samples); /* fixes the wave output's position */
void WINAPI standinInject(uint32_t message, uint32_t timestamp); /* MIM_DATA to open inputs */
/* While held, long messages stay in flight (MHDR_INQUEUE) until completed
 * one by one, oldest first; a completed message is logged with the bytes
 * its buffer holds at that moment, marked MHDR_DONE and reported with
 * MOM_DONE. Completing returns FALSE when none is in flight. */
void WINAPI standinHoldLongMessages(BOOL hold);
BOOL WINAPI standinCompleteLongMessage(void);
uint32_t WINAPI standinLongMessagesInFlight(void);
#ifdef __cplusplus
}

#include <string>
#include <vector>

/* Typed access for C++ tests: looks the control functions up in the
 * process's winmm.dll, which must be the stand-in. */
class StandinControl {
public:
    StandinControl() : module_(GetModuleHandleA("winmm.dll")) {}
    bool loaded() const { return find<void *>("standinReset") != nullptr; }
    void reset() const { find<void(WINAPI *)()>("standinReset")(); }
    void freezeTime(uint32_t ms) const { find<void(WINAPI *)(uint32_t)>("standinFreezeTime")(ms); }
    void setWavePosition(uint32_t samples) const {
        find<void(WINAPI *)(uint32_t)>("standinSetWavePosition")(samples);
    }
    void inject(uint32_t message, uint32_t timestamp) const {
        find<void(WINAPI *)(uint32_t, uint32_t)>("standinInject")(message, timestamp);
    }
    std::vector<StandinEntry> log() const {
        std::vector<StandinEntry> entries(find<uint32_t(WINAPI *)()>("standinLogCount")());
        auto entryAt = find<BOOL(WINAPI *)(uint32_t, StandinEntry *)>("standinLogEntry");
        for (uint32_t i = 0; i < entries.size(); ++i)
            entryAt(i, &entries[i]);
        return entries;
    }
    /* Short messages only, in the order sent. */
    std::vector<uint32_t> shortMessages() const {
        std::vector<uint32_t> messages;
        for (const StandinEntry &entry : log())
            if (entry.kind == STANDIN_SHORT)
                messages.push_back(entry.message);
        return messages;
    }
    void holdLongMessages(bool hold) const { find<void(WINAPI *)(BOOL)>("standinHoldLongMessages")(hold); }
    bool completeLongMessage() const { return find<BOOL(WINAPI *)()>("standinCompleteLongMessage")() != FALSE; }
    uint32_t longMessagesInFlight() const { return find<uint32_t(WINAPI *)()>("standinLongMessagesInFlight")(); }
    std::vector<uint8_t> data(uint32_t index) const {
        auto dataAt = find<uint32_t(WINAPI *)(uint32_t, uint8_t *, uint32_t)>("standinLogData");
        std::vector<uint8_t> bytes(dataAt(index, nullptr, 0));
        dataAt(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
        return bytes;
    }

private:
    template <typename F> F find(const char *name) const {
        return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module_, name)));
    }
    HMODULE module_;
};
#endif

#endif /* STANDIN_H */
