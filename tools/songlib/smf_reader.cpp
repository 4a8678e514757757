/*
 * Parses a Standard MIDI File held in memory into a File of absolute-tick events. read validates
 * the MThd header and walks the chunks, handing each MTrk chunk's byte range to readTrack through
 * a Cursor. The Cursor bounds every read to that chunk and prefixes errors with the track number
 * and file offset. readTrack turns delta times into absolute ticks, resolves running status and
 * decodes channel, system-exclusive and meta events up to end-of-track. readFile only loads the
 * bytes for read.
 */
#include <cstdio>
#include <fstream>
#include <iterator>
#include "smf.h"

namespace smf {
namespace {

constexpr size_t CHUNK_HEADER = 8;
constexpr size_t FILE_HEADER_LENGTH = 6;
constexpr unsigned MAX_VARIABLE_LENGTH_BYTES = 4;
// The top bit of the division word marks a time-code division.
constexpr uint16_t SMPTE_DIVISION = 0x8000;

std::string hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Reads one chunk's bytes, telling each error with the track and the file offset.
class Cursor {
public:
    // The cursor keeps only a reference to bytes. begin and end are offsets into the whole file,
    // so the offsets in errors are file offsets.
    Cursor(const std::vector<uint8_t> &bytes, size_t begin, size_t end, std::string where)
        : bytes_(bytes), at_(begin), end_(end), where_(std::move(where)) {}

    bool atEnd() const { return at_ >= end_; }
    size_t offset() const { return at_; }
    [[noreturn]] void fail(const std::string &what) const {
        throw Error(where_ + ", byte " + std::to_string(at_) + ": " + what);
    }
    uint8_t byte() {
        if (at_ >= end_)
            fail("truncated: the data ends in the middle of an event");
        return bytes_[at_++];
    }
    // Seven bits per byte, most significant first, with the high bit set on all but the last: 0x81
    // 0x00 gives 128. A fourth byte with its high bit set fails, which caps values at 28 bits.
    uint32_t variableLength() {
        uint32_t value = 0;
        for (unsigned count = 0; count < MAX_VARIABLE_LENGTH_BYTES; ++count) {
            const uint8_t next = byte();
            value = (value << 7) | (next & 0x7F);
            if (!(next & 0x80))
                return value;
        }
        fail("a variable-length number is longer than 4 bytes");
    }
    std::vector<uint8_t> block(uint32_t length) {
        // Measures length against the bytes left in the chunk, so an announced length larger than
        // the chunk is refused before at_ moves.
        if (length > end_ - at_)
            fail("truncated: " + std::to_string(length) + " bytes announced, " + std::to_string(end_ - at_) +
                 " left");
        std::vector<uint8_t> data(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                                  bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
        at_ += length;
        return data;
    }

private:
    const std::vector<uint8_t> &bytes_;
    size_t at_, end_;
    std::string where_;
};

uint32_t bigEndian(const std::vector<uint8_t> &bytes, size_t at, unsigned count) {
    uint32_t value = 0;
    for (unsigned i = 0; i < count; ++i)
        value = (value << 8) | bytes[at + i];
    return value;
}

void checkMetaLength(const Cursor &cursor, uint8_t type, size_t length) {
    // Only tempo (3 bytes) and time signature (4 bytes) have a checked length; other meta types
    // pass with any length.
    const size_t required = type == META_TEMPO ? 3 : type == META_TIME_SIGNATURE ? 4 : 0;
    if (required && length != required)
        cursor.fail("meta event " + hex(type) + " has " + std::to_string(length) + " bytes instead of " +
                    std::to_string(required));
}

Track readTrack(Cursor cursor) {
    Track track;
    // The tick is summed in 64 bits, so a delta that pushes past 2^32 - 1 is caught instead of
    // wrapping.
    uint64_t tick = 0;
    uint8_t running = 0;
    while (!cursor.atEnd()) {
        tick += cursor.variableLength();
        if (tick > UINT32_MAX)
            cursor.fail("the track is longer than 2^32 ticks");
        Event event;
        event.tick = static_cast<uint32_t>(tick);
        uint8_t first = cursor.byte();
        // A byte below 0x80 is the first data byte of a message that reuses the last channel
        // status. It is kept as data so the loop below reads only the remaining bytes.
        if (first < 0x80) {
            if (!running)
                cursor.fail("a data byte (" + hex(first) + ") without a status");
            event.status = running;
            event.data.push_back(first);
        } else {
            event.status = first;
        }

        if (event.status < 0xF0) {
            // Only channel messages set running status. System-exclusive and meta events clear it,
            // so a bare data byte after them is an error.
            running = event.status;
            while (event.data.size() < channelDataBytes(event.status))
                event.data.push_back(cursor.byte());
            for (uint8_t data : event.data) {
                if (data >= 0x80)
                    cursor.fail("a status byte (" + hex(data) + ") where a data byte belongs");
            }
        } else if (event.status == SYSEX || event.status == SYSEX_ESCAPE) {
            running = 0;
            event.data = cursor.block(cursor.variableLength());
        } else if (event.status == META) {
            running = 0;
            event.metaType = cursor.byte();
            event.data = cursor.block(cursor.variableLength());
            checkMetaLength(cursor, event.metaType, event.data.size());
            // The end-of-track event itself is not stored.
            if (event.metaType == META_END_OF_TRACK)
                return track; // anything after it is not part of the track
        } else {
            // Statuses F1-F6 and F8-FE reach this branch.
            cursor.fail("status " + hex(event.status) + " cannot appear in a file");
        }
        track.events.push_back(std::move(event));
    }
    return track; // a track without its end-of-track event ends with its chunk
}

} // namespace

File read(const std::vector<uint8_t> &bytes) {
    if (bytes.size() < CHUNK_HEADER + FILE_HEADER_LENGTH || bigEndian(bytes, 0, 4) != 0x4D546864) // "MThd"
        throw Error("not a Standard MIDI File: no MThd header");
    const uint32_t headerLength = bigEndian(bytes, 4, 4);
    // Header lengths above 6 are allowed; the extra bytes are skipped because the first chunk is
    // looked for at 8 + headerLength.
    if (headerLength < FILE_HEADER_LENGTH || headerLength > bytes.size() - CHUNK_HEADER)
        throw Error("the MThd header announces " + std::to_string(headerLength) + " bytes");
    File file;
    file.format = static_cast<uint16_t>(bigEndian(bytes, 8, 2));
    const uint32_t trackCount = bigEndian(bytes, 10, 2);
    file.division = static_cast<uint16_t>(bigEndian(bytes, 12, 2));
    if (file.format > 1)
        throw Error("format " + std::to_string(file.format) + " is not supported (only formats 0 and 1)");
    if (file.format == 0 && trackCount != 1)
        throw Error("a format 0 file has one track, this one announces " + std::to_string(trackCount));
    if (file.division & SMPTE_DIVISION)
        throw Error("time-code divisions are not supported (only ticks per quarter note)");
    if (file.division == 0)
        throw Error("a division of 0 ticks per quarter note");

    size_t at = CHUNK_HEADER + headerLength;
    // Loops until the announced number of MTrk chunks has been read. Other chunks do not count
    // towards it, and bytes after the last track are ignored.
    while (file.tracks.size() < trackCount) {
        const std::string where = "track " + std::to_string(file.tracks.size() + 1);
        if (bytes.size() - at < CHUNK_HEADER)
            throw Error(where + ": truncated: the file ends after " + std::to_string(file.tracks.size()) + " of " +
                        std::to_string(trackCount) + " tracks");
        const uint32_t id = bigEndian(bytes, at, 4);
        const uint32_t length = bigEndian(bytes, at + 4, 4);
        at += CHUNK_HEADER;
        // The chunk must fit in the file as a whole. An event cut short inside the chunk is still
        // reported by readTrack's cursor.
        if (length > bytes.size() - at)
            throw Error(where + ": truncated: its chunk announces " + std::to_string(length) + " bytes, the file has " +
                        std::to_string(bytes.size() - at));
        if (id == 0x4D54726B) // "MTrk"; other chunks are skipped
            file.tracks.push_back(readTrack(Cursor(bytes, at, at + length, where)));
        at += length;
    }
    return file;
}

File readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error("cannot open " + path);
    return read(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

} // namespace smf
