/*
 * Does the engine's fixed-point time arithmetic. It builds tempo words, with whole beats in the
 * low byte and hundredths in the high byte, from floats and from tempo events. It derives
 * microseconds per tick from a tempo word and resolution, converts between ticks and song
 * milliseconds through mulDiv, applies time signatures from the record's beat tables, and tests
 * for MIDI clock ticks and song position messages.
 */
#include "time_math.h"
#include <cmath>

namespace tempra {

int32_t mulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0)
        return -1;
    int64_t product = static_cast<int64_t>(a) * b;
    int64_t divisor = c;
    // Flipping both signs keeps the divisor positive, so the direction of rounding follows the
    // product's sign alone.
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    // Move away from zero by half the divisor, then truncate.
    product += (product < 0) ? -(divisor / 2) : divisor / 2;
    const int64_t result = product / divisor;
    if (result > 2147483647 || result < -2147483647)
        return -1;
    return static_cast<int32_t>(result);
}

uint16_t floatTempoToWord(float bpm) {
    const double x = bpm;
    // Outside what a 32-bit integer holds (or NaN) there is no tempo word.
    if (!(x > -2147483648.0 && x < 2147483648.0))
        return 0;
    const int32_t whole = static_cast<int32_t>(x);
    // The hundredths are truncated here, and the remainder below 0.01 decides the round-up.
    // Example: 99.996 gives 99 here and 100 after the round-up, stored in the high byte while the
    // whole stays 99.
    int32_t hundredths = static_cast<int32_t>(std::fmod(x, 1.0) * 100.0);
    const float rest = static_cast<float>(std::fmod(x, 0.01));
    // A multiple of 0.01 leaves a remainder a hair below 0.01: not rounded up.
    if (rest != 0.01f && rest >= 0.005f)
        ++hundredths;
    return static_cast<uint16_t>((static_cast<uint32_t>(hundredths) << 8) | static_cast<uint32_t>(whole));
}

uint16_t tempoWordFromEvent(const uint32_t *event) {
    const auto *bytes = reinterpret_cast<const uint8_t *>(event);
    // Bytes 5-7 form a 24-bit big-endian value. Example: 500000 us per quarter gives 60000000 /
    // 500000 = 120 bpm.
    const uint32_t usPerQuarter = (bytes[5] << 16) | (bytes[6] << 8) | bytes[7];
    if (usPerQuarter == 0)
        return 0; // no tempo; the word 0 means "no tempo" everywhere
    return floatTempoToWord(static_cast<float>(60000000.0 / usPerQuarter));
}

double delayFromTempoAndRes(uint16_t tempo, uint32_t resolution) {
    // Example: word 0x1978 is 120 whole beats plus 25 hundredths, 120.25 bpm; at resolution 96
    // that is 11544 ticks per minute, about 5197.6 us per tick.
    const long double bpm = static_cast<double>(static_cast<long double>(tempo & 0xFF) +
                                                static_cast<long double>((tempo >> 8) & 0xFF) * 0.01);
    const long double ticksPerMinute = bpm * static_cast<long double>(resolution);
    if (ticksPerMinute == 0)
        return 0.0;
    return static_cast<double>(60000000.0L / ticksPerMinute);
}

int32_t targetTick(const PlayerRecord &record) {
    // Tick = songMs * whole tempo / tempoDivisor, rounded; only the tempo's low byte, its whole
    // beats, takes part.
    return mulDiv(static_cast<int32_t>(record.songMs), record.tempo & 0xFF,
                  static_cast<int32_t>(record.tempoDivisor));
}

uint32_t songMsOfTick(const PlayerRecord &record) {
    // A negative tick maps to song time 0.
    const int32_t tick = record.tick > 0 ? record.tick : 0;
    return static_cast<uint32_t>(mulDiv(tick, static_cast<int32_t>(record.tempoDivisor), record.tempo & 0xFF));
}

void applyTimeSignature(PlayerRecord &record, uint16_t signature) {
    const unsigned numerator = signature & 0xFF;
    const unsigned code = signature >> 8;
    // Numerator 3, or any numerator not a multiple of 3, counts as simple time, with code indexing
    // beatTicksSimple. Numerators 6, 9, 12 and so on are compound time, three units to a beat,
    // with codes 1-8 indexing beatTicksCompound from 0.
    if (numerator == 3 || numerator % 3 != 0) {
        if (code >= 8)
            return;
        record.beatsPerBar = static_cast<uint16_t>(numerator);
        record.ticksPerBeat = record.beatTicksSimple[code];
    } else {
        if (code == 0 || code > 8)
            return;
        record.beatsPerBar = static_cast<uint16_t>(numerator / 3);
        record.ticksPerBeat = record.beatTicksCompound[code - 1];
    }
}

bool isCoarseClockTick(int32_t tick) { return tick % 2 == 0; }

bool isAccurateClockTick(int32_t tick, uint16_t resolution) {
    // Example: resolution 96 gives a spacing of 4; resolution 12 gives a spacing of 0, so every
    // tick is due.
    const int32_t spacing = resolution / 24;
    return spacing == 0 || tick % spacing == 0;
}

uint32_t songPositionMessage(int32_t tick) {
    // Adding 1 before dividing by 12 counts tick 11 as sixteenth 1; the count is split into two
    // 7-bit data bytes, low byte first.
    const uint32_t sixteenths = static_cast<uint32_t>((static_cast<int64_t>(tick) + 1) / 12);
    return 0xF2u | ((sixteenths & 0x7F) << 8) | (((sixteenths >> 7) & 0x7F) << 16);
}

} // namespace tempra
