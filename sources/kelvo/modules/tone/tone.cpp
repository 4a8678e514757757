// Test Tone: adds a square wave to both channels, on silent buffers too.
// A phase counter p runs from 0 to rate-1 and advances by the frequency
// each frame (wrapping at the rate); the wave is +level while 2p < rate and
// -level after, so its period averages exactly rate / frequency frames.
// Each start begins the wave at phase 0.
#include "kxm_module.h"

namespace {
enum Parameter { Frequency, Level };
const KxmParameter parameters[] = {
    {"Frequency", 1, 20000, 1000}, // Hz
    {"Level", 0, 32767, 1000},     // sample value
};
uint32_t phase[kxmMaxSets];
} // namespace

const KxmDescription kxmDescription = {
    "Test Tone", {'K', 'X', 'M', ' ', 'T', 'o', 'n', 'e', 0, 0, 0, 0, 0, 0, 0, 1},
    true, 8, parameters, 2, {'T', 'O', 'N', 'E'},
};

bool kxmStart(uint32_t set, const KxmValues &, uint32_t rate) {
    phase[set] = 0;
    return rate > 0;
}

void kxmStop(uint32_t) {}

void kxmProcess(uint32_t set, const KxmValues &values, uint32_t rate, int16_t *samples, uint32_t frames) {
    if (rate == 0)
        return;
    const uint32_t step = static_cast<uint32_t>(values.value[Frequency]) % rate;
    const int32_t level = values.value[Level];
    uint32_t p = phase[set];
    for (uint32_t frame = 0; frame < frames; ++frame, samples += 2) {
        const int32_t wave = 2 * p < rate ? level : -level;
        samples[0] = kxmSaturate(samples[0] + wave);
        samples[1] = kxmSaturate(samples[1] + wave);
        p += step;
        if (p >= rate)
            p -= rate;
    }
    phase[set] = p;
}
