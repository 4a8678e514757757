// The platform's 64-byte MIDI long-message header (MIDIHDR on 32-bit
// Windows), as the engine reads and writes the two in the record.
#pragma once
#include <cstdint>
#include "tempra.h"

namespace tempra {

#pragma pack(push, 1)
struct MidiHeader {
    uint8_t *data;          //  0 lpData
    uint32_t bufferLength;  //  4 dwBufferLength: bytes to send
    uint32_t bytesRecorded; //  8
    uint32_t user;          // 12
    uint32_t flags;         // 16 MIDI_HEADER_* bits
    MidiHeader *next;       // 20
    uint32_t reserved;      // 24
    uint32_t offset;        // 28
    uint32_t driverReserved[8];
};
#pragma pack(pop)
static_assert(sizeof(MidiHeader) == TEMPRA_MIDIHDR_SIZE, "MIDIHDR is 64 bytes on 32-bit Windows");

constexpr uint32_t MIDI_HEADER_DONE = 0x1;     // MHDR_DONE: the platform has finished with it
constexpr uint32_t MIDI_HEADER_PREPARED = 0x2; // MHDR_PREPARED
constexpr uint32_t MIDI_HEADER_IN_QUEUE = 0x4; // MHDR_INQUEUE: still being sent

inline MidiHeader &sysexHeaderOf(PlayerRecord &record, unsigned port) {
    return *reinterpret_cast<MidiHeader *>(record.sysexHeader[port]);
}

} // namespace tempra
