// Both MIDI output ports of a PlayerRecord for the reference host's
// commands: the first output device when there is one, otherwise handles
// that only a SendCapture records; both system-exclusive headers prepared.
#pragma once
#include <windows.h>
#include <mmsystem.h>
#include <string>
#include "tempra.h"

class Outputs {
public:
    explicit Outputs(PlayerRecord &record);
    ~Outputs();
    Outputs(const Outputs &) = delete;
    Outputs &operator=(const Outputs &) = delete;
    std::string describe() const { return device_ ? "\"" + name_ + "\"" : "none (the messages are only recorded)"; }
    // Sends the note-offs still waiting in the record's slots (the engine
    // leaves them to the host when playback stops).
    void endPendingNotes();

private:
    MIDIHDR &header(unsigned port) { return *reinterpret_cast<MIDIHDR *>(record_.sysexHeader[port]); }
    PlayerRecord &record_;
    HMIDIOUT device_ = nullptr;
    std::string name_;
};
