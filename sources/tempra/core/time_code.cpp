/*
 * Produces MIDI time code for the current record. msToTimeCode splits a millisecond time into
 * hours, minutes, seconds and frames, and quarterFramePhase gives which of the eight quarter-frame
 * pieces is due. sendQuarterFrame sends that piece when its phase comes up, with mtcPiece carrying
 * the next piece between calls. Piece 0 latches a fresh time, which pieces 1-7 then send.
 */
#include "time_code.h"
#include "engine.h"
#include "platform.h"

namespace tempra {

TimeCode msToTimeCode(int32_t ms, uint8_t fps) {
    const int32_t hours = ms / 3600000;
    const int32_t inHour = ms % 3600000;
    const int32_t minutes = inHour / 60000;
    const int32_t inMinute = inHour % 60000;
    const int32_t seconds = inMinute / 1000;
    const int32_t inSecond = inMinute % 1000;
    int32_t frames = 0;
    if (fps != 0) {
        // Example: at fps 30 a frame lasts 33 ms, so 999 ms gives frame 30, which is clamped to
        // 29.
        frames = inSecond / (1000 / fps);
        if (frames >= fps)
            frames = fps - 1;
    }
    return {static_cast<uint8_t>(hours), static_cast<uint8_t>(minutes), static_cast<uint8_t>(seconds),
            static_cast<uint8_t>(frames)};
}

uint32_t quarterFramePhase(uint32_t ms, uint8_t fps) {
    const uint32_t quarterFrames = ms * fps * 4u; // truncated to 32 bits
    // Example: 1000 ms at 25 fps is 100 quarter frames, so the phase is 4.
    return (quarterFrames / 1000u) % 8u;
}

void sendQuarterFrame() {
    PlayerRecord &record = current();
    if (record.mtcRestart) {
        record.mtcPiece = 0;
        record.mtcRestart = 0;
    }
    const uint32_t ms = platform().timeGetTime() - record.mtcStartMs + record.mtcOffsetMs;
    // A piece goes out only when the clock's phase matches it; if that phase is missed, the piece
    // waits for the next cycle.
    if (quarterFramePhase(ms, record.mtcFps) != record.mtcPiece)
        return;
    if (record.mtcPiece == 0) {
        // The eight pieces that follow all describe this time.
        const TimeCode code = msToTimeCode(static_cast<int32_t>(ms), record.mtcFps);
        record.mtcHours = code.hours;
        record.mtcMinutes = code.minutes;
        record.mtcSeconds = code.seconds;
        record.mtcFrames = code.frames;
    }
    const uint8_t fields[4] = {record.mtcFrames, record.mtcSeconds, record.mtcMinutes, record.mtcHours};
    const unsigned piece = record.mtcPiece;
    const uint8_t field = fields[piece / 2];
    const unsigned nibble = (piece % 2 == 0) ? (field & 0x0F) : (field >> 4);
    // The data byte holds the piece number in its high nibble and one nibble of a field in its low
    // nibble; piece 7 also ORs in the rate code shifted up one bit.
    unsigned data = (piece << 4) + nibble;
    if (piece == 7) {
        data |= record.mtcRateCode * 2u;
        record.mtcPiece = 0;
    } else {
        record.mtcPiece = static_cast<uint16_t>(piece + 1);
    }
    platform().midiOutShortMsg(record.syncOut, 0xF1u | (data << 8));
}

} // namespace tempra
