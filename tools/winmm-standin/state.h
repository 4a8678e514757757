// Shared state of the MIDI stand-in, guarded by one lock.
#pragma once
#define _WINMM_
#include <windows.h>
#include <mmsystem.h>
#include <deque>
#include <mutex>
#include <vector>
#include "standin.h"

namespace standin {

struct Client {           // an open MIDI or wave device and its callback
    bool open = false;
    DWORD_PTR callback = 0;
    DWORD_PTR instance = 0;
    DWORD flags = 0;
};

struct HeldMessage {      // a long message kept in flight
    int output;
    HMIDIOUT handle;
    LPMIDIHDR header;
};

struct State {
    std::mutex lock;
    std::vector<StandinEntry> entries;
    std::vector<std::vector<uint8_t>> data; // long message bytes, one per entry
    bool timeFrozen = false;
    uint32_t frozenMs = 0;
    Client outputs[STANDIN_MIDI_OUTPUTS];
    Client input;
    bool inputStarted = false;
    Client wave;
    DWORD waveRate = 0;
    double waveOpenedUs = 0;
    bool wavePositionFixed = false;
    uint32_t wavePosition = 0;
    bool holdLongMessages = false;
    std::deque<HeldMessage> held;
};

State &state();
double counterMicroseconds();
uint32_t currentMs(); // timeGetTime as the stand-in answers it

// Calls a device's callback the way the multimedia services do.
void notifyClient(const Client &client, HANDLE device, UINT message, DWORD_PTR p1, DWORD_PTR p2);

} // namespace standin
