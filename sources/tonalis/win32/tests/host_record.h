// A host's side of tonalis for the Wine tests: the edited values, one
// EditorRecord pointing at them and callbacks that record what they see.
#pragma once
#include <windows.h>
#include <mmsystem.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "tonalis.h"

namespace host {

struct Report {
    std::string kind;  // "short", "sysex", "program", "controller", "nrpn"
    int32_t port;
    uint32_t a, b, c;  // short: message; sysex: header user, byte count, first byte; others: channel, number, value
    bool operator==(const Report &) const = default;
};

std::vector<Report> &reports();

// loadBitmapCallback: loads with LoadBitmapA and counts the calls; fails
// for `failingBitmap` (0 = none).
extern int bitmapLoads;
extern uint32_t failingBitmap;
void *TONALIS_CALL loadBitmap(void *instance, uint32_t id);

struct Values {
    uint16_t rows[TONALIS_ROWS][TONALIS_CHANNELS] = {};
    uint16_t programs[TONALIS_CHANNELS] = {};
    EffectData effects = {};
    DrumData drums = {};
};

// A record on `out` for `port`, with every callback set.
class HostRecord {
public:
    HostRecord(int16_t standard, int16_t port, HMIDIOUT out, uint32_t deviceId);
    EditorRecord record{};
    std::unique_ptr<Values> values = std::make_unique<Values>();
};

} // namespace host
