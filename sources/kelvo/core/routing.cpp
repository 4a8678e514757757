#include "routing.h"
#include <cstring>
#include "library.h"
#include "processing.h"

namespace kelvo {
namespace {

// A module has at most this many sets (0-254): a module that answers more
// without the wanted one is misbehaving, and the search stops there.
constexpr uint32_t kMaxReservations = kHighestSet + 1;

// A count argument, taken as at most one byte per track.
uint32_t trackCount(uint32_t count) {
    const uint32_t n = lowWord(count);
    return n < kTracks ? n : kTracks;
}

// KELVOLOCK's answer; a set the track tables cannot hold goes straight back.
uint16_t lockSet(FxModule &m) {
    m.lock();
    const uint16_t set = m.params.wSet;
    if (set == kNone || set <= kHighestSet)
        return set;
    m.reset(set);
    return kNone;
}

// Reserves the wanted set: every set handed out on the way is given back,
// first reserved first. Returns the wanted set or kNone.
uint16_t reserveSet(FxModule &m, uint16_t wanted) {
    if (wanted > kHighestSet)
        return kNone;
    uint16_t onTheWay[kMaxReservations];
    uint32_t reserved = 0;
    uint16_t set;
    for (;;) {
        m.lock();
        set = m.params.wSet;
        if (set == wanted || set == kNone)
            break;
        onTheWay[reserved++] = set;
        if (reserved == kMaxReservations) {
            set = kNone;
            break;
        }
    }
    for (uint32_t i = 0; i < reserved; ++i)
        m.reset(onTheWay[i]);
    return set;
}

// Gives the track's set back; a set started for the track is stopped first,
// so that it is never run or left running on a set the module took back.
void releaseSet(FxModule &m, int track, bool closeDialog) {
    const uint8_t set = m.params.rgbTrackSet[track];
    stopIfStarted(m, track);
    m.reset(set);
    if (closeDialog)
        m.dialogClose(set);
    m.params.rgbTrackSet[track] = kNoSet;
}

// kelvoConnect and kelvoConnectToSet: a connected track keeps its set;
// otherwise `reserve` asks the module for one.
template <typename Reserve> uint16_t connectTrack(uint32_t track, uint32_t module, Reserve reserve) {
    FxModule *m = moduleAt(module);
    const int t = trackOf(track);
    if (!m || t < 0)
        return kNone;
    uint8_t &set = m->params.rgbTrackSet[t];
    if (set != kNoSet)
        return set;
    const uint16_t got = reserve(*m);
    if (got != kNone)
        set = static_cast<uint8_t>(got);
    return got;
}

using TrackBytes = uint8_t (FXPARAMS::*)[kTracks];

// kelvoGetConnect and kelvoGetOrder: the first count bytes of a per-track
// table, or `none` bytes for no module.
void copyTrackBytes(uint32_t module, TrackBytes field, uint8_t none, uint8_t *dest, uint32_t count) {
    if (!dest)
        return;
    const FxModule *m = moduleAt(module);
    const uint32_t n = trackCount(count);
    if (m)
        std::memcpy(dest, m->params.*field, n);
    else
        std::memset(dest, none, n);
}

} // namespace

FxModule *connectedModule(uint32_t track, uint32_t module) noexcept {
    FxModule *m = moduleAt(module);
    const int t = trackOf(track);
    return m && t >= 0 && m->params.rgbTrackSet[t] != kNoSet ? m : nullptr;
}

uint16_t connect(uint32_t track, uint32_t module) noexcept { return connectTrack(track, module, lockSet); }

uint16_t connectToSet(uint32_t track, uint32_t module, uint32_t wanted) noexcept {
    return connectTrack(track, module, [wanted](FxModule &m) { return reserveSet(m, lowWord(wanted)); });
}

void disconnect(uint32_t track, uint32_t module) noexcept {
    if (FxModule *m = connectedModule(track, module))
        releaseSet(*m, trackOf(track), true);
}

uint32_t isTrackConnected(uint32_t track, uint32_t module) noexcept {
    return connectedModule(track, module) ? 1 : 0;
}

uint16_t getSet(uint32_t track, uint32_t module) noexcept {
    const FxModule *m = moduleAt(module);
    const int t = trackOf(track);
    return m && t >= 0 ? m->params.rgbTrackSet[t] : kNone;
}

void getConnect(uint32_t module, uint8_t *dest, uint32_t count) noexcept {
    copyTrackBytes(module, &FXPARAMS::rgbTrackSet, kNoSet, dest, count);
}

void setConnect(uint32_t module, const uint8_t *source, uint32_t count) noexcept {
    FxModule *m = moduleAt(module);
    const uint32_t n = trackCount(count);
    if (!m || (!source && n > 0))
        return;
    for (uint32_t t = 0; t < kTracks; ++t) {
        if (m->params.rgbTrackSet[t] != kNoSet)
            releaseSet(*m, static_cast<int>(t), false);
    }
    for (uint32_t t = 0; t < n; ++t) {
        if (source[t] == kNoSet)
            continue;
        const uint16_t got = reserveSet(*m, source[t]);
        if (got != kNone)
            m->params.rgbTrackSet[t] = static_cast<uint8_t>(got);
    }
}

void getOrder(uint32_t module, uint8_t *dest, uint32_t count) noexcept {
    copyTrackBytes(module, &FXPARAMS::rgbTrackOrder, kNotPlaced, dest, count);
}

void setOrder(uint32_t module, const uint8_t *source, uint32_t count) noexcept {
    FxModule *m = moduleAt(module);
    if (m && source)
        std::memcpy(m->params.rgbTrackOrder, source, trackCount(count));
}

void getTrackOrder(uint32_t track, uint8_t *dest) noexcept {
    if (!dest)
        return;
    const int t = trackOf(track);
    for (uint16_t i = 0; i < kMaxModules; ++i)
        dest[i] = i < library.count && t >= 0 ? library.modules[i]->params.rgbTrackOrder[t] : kNotPlaced;
}

void setTrackOrder(uint32_t track, const uint8_t *source) noexcept {
    const int t = trackOf(track);
    if (t < 0 || !source)
        return;
    for (uint16_t i = 0; i < library.count; ++i)
        library.modules[i]->params.rgbTrackOrder[t] = source[i];
}

uint32_t getTrackStatus(uint32_t module, uint32_t track) noexcept {
    const FxModule *m = moduleAt(module);
    const int t = trackOf(track);
    return m && t >= 0 ? m->params.rgbTrackStatus[t] : 0;
}

void setTrackStatus(uint32_t module, uint32_t track, uint32_t status) noexcept {
    FxModule *m = moduleAt(module);
    const int t = trackOf(track);
    if (m && t >= 0)
        m->params.rgbTrackStatus[t] = static_cast<uint8_t>(status & 0xFF);
}

} // namespace kelvo
