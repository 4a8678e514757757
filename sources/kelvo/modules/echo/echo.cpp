// Stereo Echo: four sets, each a stereo delay line with feedback.
// For every frame, with d the delay in frames (delay ms * rate / 1000, at
// least 1) and e[] the delay line's frames:
//   out     = in + e[n - d] * mix / 100
//   e[n]    = in + e'[n - d] * feedback / 100
// where e' is the same channel, or the other one with ping-pong on. Every
// product is truncated toward zero and held to 16 bits. The line is
// allocated at start, silent, long enough for 1 s at any 16-bit rate, and
// freed at stop; a new delay takes effect at once.
#include "kxm_module.h"
#include <cstdlib>

namespace {
enum Parameter { Delay, Feedback, Mix, PingPong };
const KxmParameter parameters[] = {
    {"Delay", 1, 1000, 250},  // ms
    {"Feedback", 0, 95, 40},  // percent
    {"Mix", 0, 100, 50},      // percent
    {"PingPong", 0, 1, 0},    // 1: each channel echoes into the other
};
constexpr uint32_t kSets = 4;
constexpr uint32_t kLineFrames = 65536; // > 1000 ms at 65535 Hz; a power of two
constexpr uint32_t kLineMask = kLineFrames - 1;
constexpr uint32_t kMsPerSecond = 1000;

struct Line {
    int16_t *frames; // kLineFrames stereo frames
    uint32_t write;
};
Line lines[kSets];
} // namespace

const KxmDescription kxmDescription = {
    "Stereo Echo", {'K', 'X', 'M', ' ', 'E', 'c', 'h', 'o', 0, 0, 0, 0, 0, 0, 0, 1},
    false, kSets, parameters, 4, {'E', 'C', 'H', 'O'},
};

bool kxmStart(uint32_t set, const KxmValues &, uint32_t) {
    lines[set].frames = static_cast<int16_t *>(std::calloc(kLineFrames, 2 * sizeof(int16_t)));
    lines[set].write = 0;
    return lines[set].frames != nullptr;
}

void kxmStop(uint32_t set) {
    std::free(lines[set].frames);
    lines[set].frames = nullptr;
}

void kxmProcess(uint32_t set, const KxmValues &values, uint32_t rate, int16_t *samples, uint32_t frames) {
    Line &line = lines[set];
    uint32_t delay = static_cast<uint32_t>(values.value[Delay]) * rate / kMsPerSecond;
    if (delay == 0)
        delay = 1;
    const int32_t feedback = values.value[Feedback], mix = values.value[Mix];
    const bool pingPong = values.value[PingPong] != 0;
    for (uint32_t frame = 0; frame < frames; ++frame, samples += 2) {
        const int16_t *echo = line.frames + 2 * ((line.write - delay) & kLineMask);
        const int32_t echoLeft = echo[0], echoRight = echo[1];
        const int32_t inLeft = samples[0], inRight = samples[1];
        samples[0] = kxmSaturate(inLeft + echoLeft * mix / kxmPercent);
        samples[1] = kxmSaturate(inRight + echoRight * mix / kxmPercent);
        int16_t *into = line.frames + 2 * line.write;
        into[0] = kxmSaturate(inLeft + (pingPong ? echoRight : echoLeft) * feedback / kxmPercent);
        into[1] = kxmSaturate(inRight + (pingPong ? echoLeft : echoRight) * feedback / kxmPercent);
        line.write = (line.write + 1) & kLineMask;
    }
}
