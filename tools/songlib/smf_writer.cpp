/*
 * Serialises a File back into Standard MIDI File bytes. write emits the MThd header with a fixed
 * length of 6. For each track it builds the event bytes with trackBytes first, since the MTrk
 * chunk header needs their length. Every event gets its own status byte; running status is not
 * used.
 */
#include <fstream>
#include "smf.h"

namespace smf {
namespace {

void putBigEndian(std::vector<uint8_t> &out, uint32_t value, unsigned count) {
    for (unsigned i = count; i-- > 0;)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Collects 7-bit groups least significant first, then emits them in reverse with the high bit on
// all but the last: 128 gives 0x81 0x00. Five groups cover 32 bits.
void putVariableLength(std::vector<uint8_t> &out, uint32_t value) {
    uint8_t groups[5];
    unsigned count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value);
    while (count-- > 0)
        out.push_back(static_cast<uint8_t>(groups[count] | (count ? 0x80 : 0)));
}

std::vector<uint8_t> trackBytes(const Track &track) {
    std::vector<uint8_t> out;
    uint32_t previous = 0;
    for (const Event &event : track.events) {
        if (event.status == META && event.metaType == META_END_OF_TRACK)
            continue;
        // Deltas assume the events are in non-decreasing tick order.
        putVariableLength(out, event.tick - previous);
        previous = event.tick;
        out.push_back(event.status);
        if (event.status == META)
            out.push_back(event.metaType);
        // F0, F7 and FF events carry a variable-length byte count; channel messages do not.
        if (event.status >= SYSEX)
            putVariableLength(out, static_cast<uint32_t>(event.data.size()));
        out.insert(out.end(), event.data.begin(), event.data.end());
    }
    // Stored end-of-track events were skipped above, so exactly one ends the chunk, at delta 0.
    out.insert(out.end(), {0x00, META, META_END_OF_TRACK, 0x00});
    return out;
}

} // namespace

std::vector<uint8_t> write(const File &file) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    putBigEndian(out, 6, 4);
    putBigEndian(out, file.format, 2);
    putBigEndian(out, static_cast<uint32_t>(file.tracks.size()), 2);
    putBigEndian(out, file.division, 2);
    for (const Track &track : file.tracks) {
        const std::vector<uint8_t> bytes = trackBytes(track);
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        putBigEndian(out, static_cast<uint32_t>(bytes.size()), 4);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

void writeFile(const std::string &path, const File &file) {
    const std::vector<uint8_t> bytes = write(file);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw Error("cannot write " + path);
}

} // namespace smf
