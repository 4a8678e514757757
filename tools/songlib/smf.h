// Standard MIDI Files: reading formats 0 and 1 (running status, meta
// events, system exclusive) into absolute-tick events, and writing them.
// Malformed or truncated files are refused with smf::Error, whose message
// says what is wrong and where.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace smf {

constexpr uint8_t META = 0xFF;
constexpr uint8_t SYSEX = 0xF0;
constexpr uint8_t SYSEX_ESCAPE = 0xF7; // bytes sent as they stand
constexpr uint8_t META_TRACK_NAME = 0x03;
constexpr uint8_t META_END_OF_TRACK = 0x2F;
constexpr uint8_t META_TEMPO = 0x51;          // 3 bytes: microseconds per quarter note
constexpr uint8_t META_TIME_SIGNATURE = 0x58; // 4 bytes: numerator, denominator power, clocks, 32nds

struct Event {
    uint32_t tick = 0;    // absolute, in the file's division
    uint8_t status = 0;   // 0x80-0xEF channel message, SYSEX, SYSEX_ESCAPE or META
    uint8_t metaType = 0; // for META
    // Channel message: its one or two data bytes. SYSEX: the bytes after
    // F0 (normally ending in F7). SYSEX_ESCAPE and META: their bytes.
    std::vector<uint8_t> data;

    bool operator==(const Event &) const = default;
};

struct Track {
    std::vector<Event> events; // in file order; the end-of-track event is not kept
};

struct File {
    uint16_t format = 1;
    uint16_t division = 480; // ticks per quarter note
    std::vector<Track> tracks;
};

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number of data bytes of a channel message status (0x80-0xEF).
inline unsigned channelDataBytes(uint8_t status) { return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2; }

File read(const std::vector<uint8_t> &bytes);
// Writes every track with an end-of-track event after its last event.
std::vector<uint8_t> write(const File &file);

File readFile(const std::string &path);
void writeFile(const std::string &path, const File &file);

} // namespace smf
