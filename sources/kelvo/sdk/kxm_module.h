// The suite's module SDK. A module describes itself (kxmDescription) and
// supplies its sound processing (the three functions below); kxm_module.cpp
// implements the fifteen entry points of the contract in kelvo.h on top:
// sets handed out by KELVOLOCK, dialog 100 per set with Apply, Close,
// Load... and Save..., settings files in profile form (KELVOLOAD/KELVOSAVE)
// and RIFF form (KELVOLOADRIFF/KELVOSAVERIFF), KELVOSET/KELVOGET as
// parameter accessors. See docs/kelvo.md, "Writing a module".
#pragma once
#define KELVO_MODULE
#include "kelvo.h"
#include "kxm_description.h"

// Supplied by the module.
extern const KxmDescription kxmDescription;
// Prepares a set for a run at `rate` Hz; false keeps it out of the run.
bool kxmStart(uint32_t set, const KxmValues &values, uint32_t rate);
// Ends the set's run.
void kxmStop(uint32_t set);
// Processes `frames` interleaved 16-bit stereo frames in place.
void kxmProcess(uint32_t set, const KxmValues &values, uint32_t rate, int16_t *samples, uint32_t frames);

constexpr int32_t kxmPercent = 100; // parameters given in percent are divided by this

// A sample value held to the 16-bit range.
inline int16_t kxmSaturate(int32_t value) {
    return static_cast<int16_t>(value > 32767 ? 32767 : value < -32768 ? -32768 : value);
}
