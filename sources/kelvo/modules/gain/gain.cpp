// Gain: scales the left and right channel by a percentage each.
//   out = in * percent / 100, truncated toward zero, held to 16 bits.
#include "kxm_module.h"

namespace {
enum Parameter { Left, Right };
const KxmParameter parameters[] = {
    {"Left", 0, 400, 100},  // percent
    {"Right", 0, 400, 100}, // percent
};
} // namespace

const KxmDescription kxmDescription = {
    "Gain", {'K', 'X', 'M', ' ', 'G', 'a', 'i', 'n', 0, 0, 0, 0, 0, 0, 0, 1},
    false, 16, parameters, 2, {'G', 'A', 'I', 'N'},
};

bool kxmStart(uint32_t, const KxmValues &, uint32_t) { return true; }
void kxmStop(uint32_t) {}

void kxmProcess(uint32_t, const KxmValues &values, uint32_t, int16_t *samples, uint32_t frames) {
    const int32_t left = values.value[Left], right = values.value[Right];
    for (uint32_t frame = 0; frame < frames; ++frame, samples += 2) {
        samples[0] = kxmSaturate(samples[0] * left / kxmPercent);
        samples[1] = kxmSaturate(samples[1] * right / kxmPercent);
    }
}
