// Sending: every message goes out on the record's output, followed by the
// record's callbacks. Nothing is sent and no callback runs while the
// record has no output.
#pragma once
#include <cstddef>
#include <cstdint>
#include "messages.h"
#include "tonalis.h"

namespace tonalis {

// How long a SysEx send waits for the driver to give the shared header
// back before it drops its message (a 64-byte message takes about 20 ms
// on a MIDI cable).
constexpr uint32_t kSysExWaitLimitMs = 2000;

void sendShortMessage(const EditorRecord &record, uint32_t message);
// Through the one shared header: waits while the previous message is in
// flight. At most TONALIS_SYSEX_MAX bytes; a longer message is not sent.
void sendSysEx(const EditorRecord &record, const uint8_t *bytes, size_t length);
void sendSysEx(const EditorRecord &record, const SysEx &message);
// At unload: waits (within the limit) for the message in flight and
// unprepares the header. False while the driver still holds it: the block
// must then stay allocated, since the driver will still write to it.
bool releaseSysEx();

void sendController(const EditorRecord &record, bool notify, uint32_t value, uint8_t number, uint8_t channel);
// value >> 7 on the MSB controller, then value & 0x7F on the LSB one, both notified.
void sendControllerPair(const EditorRecord &record, uint32_t value, uint8_t lsbNumber, uint8_t msbNumber,
                        uint8_t channel);
void sendNrpn(const EditorRecord &record, uint32_t value, uint8_t lsb, uint8_t msb, uint8_t channel);
// The channel's program; nothing without `programs`.
void sendProgram(const EditorRecord &record, uint8_t channel);
// Note-on on the record's channel, straight to the output, no callbacks.
void sendNoteOn(const EditorRecord &record, uint8_t velocity, uint8_t note);

// One row's message(s) for a channel, without the program change.
void sendRowValue(const EditorRecord &record, int row, uint8_t channel);
// A row for the record's channel; after rows 0 and 9 the program follows.
void sendRow(const EditorRecord &record, int row);

void sendEffectType(const EditorRecord &record, int block);
// index 0-15 type, 16-21 XG block parameter; only under the send mask.
void sendEffectParameter(const EditorRecord &record, int block, int index);
// The type, every type parameter, then on XG the block's block parameters.
void sendEffectBlock(const EditorRecord &record, int block);
// The NRPN of one drum parameter of a note, only when the note is enabled.
void sendDrumNoteParameter(const EditorRecord &record, int parameter, int note, uint8_t channel);

} // namespace tonalis
