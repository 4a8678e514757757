/*
 * Encodes all of a module's sets into one RIFF form and decodes such bytes back. It also holds the
 * clamping and initial-value helpers that the profile form shares. Encoding writes the RIFF header
 * and form id, then one chunk per set in set order. Decoding walks the chunks that follow the form
 * id and applies only those whose id and size match the module and whose set number is in range.
 * Words are written and read little-endian through byte shifts, so the bytes do not depend on the
 * machine's byte order.
 */
#include "kxm_riff.h"
#include <algorithm>
#include <cstring>

namespace {

constexpr char kRiff[4] = {'R', 'I', 'F', 'F'};
constexpr char kForm[4] = {'K', 'X', 'M', 'S'};
constexpr size_t kHeader = 8; // id and size of a chunk

void putWord(std::vector<uint8_t> &bytes, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(word >> shift));
}

void putId(std::vector<uint8_t> &bytes, const char id[4]) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(id[i]));
}

// The top byte is widened to uint32_t before the 24-bit shift so that bit 31 is never shifted into
// a signed int; callers keep at + 3 inside bytes.
uint32_t wordAt(const std::vector<uint8_t> &bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The set number plus one word per parameter: a module with 2 parameters gets 12-byte chunks, 20
// bytes with the header.
uint32_t chunkSize(const KxmDescription &module) { return 4 + 4 * module.parameterCount; }

} // namespace

// Takes 64 bits so callers can pass numbers beyond int32 and still get a bound; e.g. 5000 with
// range 1..1000 gives 1000, and -256 with range -10..100 gives -10.
int32_t kxmClamp(const KxmParameter &parameter, int64_t value) {
    if (value < parameter.minimum)
        return parameter.minimum;
    if (value > parameter.maximum)
        return parameter.maximum;
    return static_cast<int32_t>(value);
}

void kxmInitialValues(const KxmDescription &module, KxmValues *sets) {
    for (uint32_t set = 0; set < module.setCount; ++set) {
        for (uint32_t i = 0; i < module.parameterCount; ++i)
            sets[set].value[i] = module.parameters[i].initial;
    }
}

std::vector<uint8_t> kxmEncodeRiff(const KxmDescription &module, const KxmValues *sets) {
    std::vector<uint8_t> bytes;
    putId(bytes, kRiff);
    // The form size counts the form id and each chunk with its header: 3 sets of 2 parameters give
    // 4 + 3 * 20 = 64, so the file is 72 bytes. Chunk sizes are multiples of 4, so no padding byte
    // is written.
    putWord(bytes, 4 + module.setCount * (kHeader + chunkSize(module)));
    putId(bytes, kForm);
    for (uint32_t set = 0; set < module.setCount; ++set) {
        putId(bytes, module.chunkId);
        putWord(bytes, chunkSize(module));
        putWord(bytes, set);
        for (uint32_t i = 0; i < module.parameterCount; ++i)
            putWord(bytes, static_cast<uint32_t>(sets[set].value[i]));
    }
    return bytes;
}

bool kxmDecodeRiff(const KxmDescription &module, const std::vector<uint8_t> &bytes, KxmValues *sets) {
    // Fewer than 12 bytes, or a wrong RIFF or form id, returns false before anything is written to
    // sets.
    if (bytes.size() < kHeader + 4 || std::memcmp(bytes.data(), kRiff, 4) != 0 ||
        std::memcmp(bytes.data() + kHeader, kForm, 4) != 0)
        return false;
    // The form's own size may not reach beyond the file.
    const size_t end = std::min<size_t>(bytes.size(), kHeader + static_cast<size_t>(wordAt(bytes, 4)));
    size_t at = kHeader + 4;
    // The at <= end test keeps end - at from wrapping when a padding byte steps one past end; the
    // loop stops once fewer than 8 header bytes remain.
    while (at <= end && end - at >= kHeader) {
        const uint32_t size = wordAt(bytes, at + 4);
        const size_t body = at + kHeader;
        if (size > end - body)
            break; // a cut chunk ends the file
        // A chunk of another id or another size is skipped whole, using its own size to find the
        // next one.
        if (std::memcmp(bytes.data() + at, module.chunkId, 4) == 0 && size == chunkSize(module)) {
            const uint32_t set = wordAt(bytes, body);
            // A set number out of range, such as 3 of 3 sets or 0xFFFFFFFF, makes this loop run
            // zero times.
            for (uint32_t i = 0; set < module.setCount && i < module.parameterCount; ++i)
                sets[set].value[i] =
                    kxmClamp(module.parameters[i], static_cast<int32_t>(wordAt(bytes, body + 4 + 4 * i)));
        }
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    return true;
}
