// refhost tempo: the engine's version and its tempo and time arithmetic.
#include <cstdio>
#include <exception>
#include "commands.h"
#include "library.h"
#include "tempra.h"

int runTempo(int, char **) try {
    Library tempra("tempra.dll");
    auto version = EXPORT_OF(tempra, ZLibVersion);
    auto tempoToWord = EXPORT_OF(tempra, zFloatTempoToWord);
    auto delay = EXPORT_OF(tempra, ztimerGetDelayFromTempoAndRes);
    auto mulDiv = EXPORT_OF(tempra, LongMulDiv);
    auto counter = EXPORT_OF(tempra, ztimerIsAvail);
    auto minDelay = EXPORT_OF(tempra, ztimerGetMinDelay);

    const WORD v = version();
    std::printf("tempra.dll version %u.%02u\n", v >> 8, v & 0xFF);
    std::printf("high-resolution counter: %s, smallest timer delay %lu us\n", counter() ? "yes" : "no",
                static_cast<unsigned long>(minDelay()));

    std::printf("\n%10s %8s %14s %14s\n", "BPM", "word", "us/tick @96", "us/tick @480");
    for (float bpm : {60.0f, 97.125f, 120.0f, 120.5f, 133.33f, 99.999f}) {
        const WORD word = tempoToWord(bpm);
        std::printf("%10.3f   0x%04X %14.3f %14.3f\n", bpm, word, delay(word, 96), delay(word, 480));
    }

    // The coarse song clock: ticks reached after some milliseconds at 120 BPM
    // and 96 ticks per quarter note (tempo divisor 60000 / 96 = 625).
    std::printf("\n%10s %12s\n", "song ms", "tick @120");
    for (LONG ms : {5L, 100L, 1000L, 60000L})
        std::printf("%10ld %12ld\n", static_cast<long>(ms), static_cast<long>(mulDiv(ms, 120, 625)));
    return 0;
} catch (const std::exception &error) {
    std::fprintf(stderr, "refhost: %s\n", error.what());
    return 1;
}
