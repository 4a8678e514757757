/*
 * Runs a track's buffers through the chain of modules. begProcess starts the set each connected
 * module holds for the track. processBuf orders the started modules by their chain position for
 * that track and calls each one's fx on the same buffer. endProcess stops the sets again. All
 * three read the shared library table (count, modules, processed) and each module's per-track
 * FXPARAMS tables, so processBuf only runs sets that begProcess marked started.
 */
#include "processing.h"
#include <bit>
#include "library.h"

namespace kelvo {
namespace {

// True when any loaded module still has a started set on the track; stopIfStarted uses it to
// recompute the track's processed flag.
bool anyStarted(int track) {
    for (uint16_t i = 0; i < library.count; ++i) {
        if (library.modules[i]->params.rgbTrackStarted[track])
            return true;
    }
    return false;
}

// One slot of the run list: a chain position's module call.
struct RunSlot {
    KELVOFXPROC fx;
    uint16_t set;
};

} // namespace

// Skips modules with no set on the track or a set already started. Started and processed are set
// only when the module's start answers nonzero. The result is 1 even for a track trackOf rejects.
uint32_t begProcess(uint32_t track) noexcept {
    const int t = trackOf(track);
    if (t < 0)
        return 1;
    for (uint16_t i = 0; i < library.count; ++i) {
        FXPARAMS &p = library.modules[i]->params;
        if (p.rgbTrackSet[t] == kNoSet || p.rgbTrackStarted[t])
            continue;
        if (library.modules[i]->start(p.rgbTrackSet[t])) {
            p.rgbTrackStarted[t] = 1;
            library.processed[t] = 1;
        }
    }
    return 1;
}

// Each stop clears processed; when no module was started, processed keeps its old value.
void endProcess(uint32_t track) noexcept {
    const int t = trackOf(track);
    if (t < 0)
        return;
    for (uint16_t i = 0; i < library.count; ++i) {
        FXPARAMS &p = library.modules[i]->params;
        if (p.rgbTrackSet[t] == kNoSet || !p.rgbTrackStarted[t])
            continue;
        library.modules[i]->stop(p.rgbTrackSet[t]);
        p.rgbTrackStarted[t] = 0;
        library.processed[t] = 0;
    }
}

// The processed flag is recomputed after this module's flag is cleared, so it stays 1 while
// another module is still started on the track.
void stopIfStarted(FxModule &module, int track) noexcept {
    FXPARAMS &p = module.params;
    if (!p.rgbTrackStarted[track])
        return;
    module.stop(p.rgbTrackSet[track]);
    p.rgbTrackStarted[track] = 0;
    library.processed[track] = anyStarted(track) ? 1 : 0;
}

uint32_t processBuf(uint32_t track, void *buffer, uint32_t length, uint32_t silence, uint32_t status) noexcept {
    const int t = trackOf(track);
    if (t < 0)
        return 0;
    // The run list lives on the stack; `filled` marks its used slots, so it
    // needs no clearing. Positions at or beyond the module count never run.
    RunSlot slots[kPositions];
    uint64_t filled = 0;
    const uint16_t count = library.count;
    for (uint16_t i = 0; i < count; ++i) {
        const FxModule &m = *library.modules[i];
        const FXPARAMS &p = m.params;
        // A module runs only when started, when it accepts silence on a silent buffer, and when
        // its status byte for the track equals the caller's status.
        if (!p.rgbTrackStarted[t] || (silence && !p.fProcessSilence) || p.rgbTrackStatus[t] != status)
            continue;
        const uint8_t position = p.rgbTrackOrder[t];
        // Keeps the slot index inside the run list. Two modules with the same position share one
        // slot, and the later module in the table overwrites the earlier one.
        if (position >= count)
            continue;
        slots[position] = {m.fx, p.rgbTrackSet[t]};
        filled |= uint64_t{1} << position;
    }
    // 0 tells the caller that no module touched the buffer.
    if (!filled)
        return 0;
    const uint32_t length16 = lowWord(length);
    while (filled) {
        // Positions run from lowest to highest. For example, with filled 0b1010, position 1 runs
        // first, then the bit is cleared and position 3 runs.
        const int position = std::countr_zero(filled);
        filled &= filled - 1;
        slots[position].fx(slots[position].set, buffer, length16);
    }
    return 1;
}

uint32_t isTrackProcessed(uint32_t track) noexcept {
    const int t = trackOf(track);
    return t >= 0 && library.processed[t] ? 1 : 0;
}

// 1 only when the track is processed and at least one started module on it has fProcessSilence
// set.
uint32_t isTrackProcessSilence(uint32_t track) noexcept {
    const int t = trackOf(track);
    if (t < 0 || !library.processed[t])
        return 0;
    for (uint16_t i = 0; i < library.count; ++i) {
        const FXPARAMS &p = library.modules[i]->params;
        if (p.rgbTrackStarted[t] && p.fProcessSilence)
            return 1;
    }
    return 0;
}

} // namespace kelvo
