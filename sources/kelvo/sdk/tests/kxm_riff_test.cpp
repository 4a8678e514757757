/*
 * Tests the RIFF codec natively against a module with three sets and two parameters. It covers a
 * round trip, hand-built files that are foreign, malformed or partly valid, and every prefix of an
 * encoded file. Each case starts from the initial values, so the six flattened numbers show
 * exactly which sets a file changed.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "kxm_riff.h"

namespace {

// The ranges make clamping visible at both ends: Delay runs 1..1000, Mix -10..100, and the initial
// values are 250 and 50.
const KxmParameter kParameters[] = {{"Delay", 1, 1000, 250}, {"Mix", -10, 100, 50}};
// Three sets, two parameters and chunk id TEST, so each encoded set takes 8 + 12 bytes.
const KxmDescription kModule = {"Test", {}, false, 3, kParameters, 2, {'T', 'E', 'S', 'T'}};

struct Sets {
    // All kxmMaxSets entries are zeroed first, then the constructor gives the module's three sets
    // their initial values.
    KxmValues sets[kxmMaxSets]{};
    Sets() { kxmInitialValues(kModule, sets); }
    // Set 0's values, then set 1's, then set 2's; with the initial values this is 250, 50, 250,
    // 50, 250, 50.
    std::vector<int32_t> flat() const {
        std::vector<int32_t> all;
        for (uint32_t s = 0; s < kModule.setCount; ++s)
            all.insert(all.end(), sets[s].value, sets[s].value + kModule.parameterCount);
        return all;
    }
};

void appendWord(std::vector<uint8_t> &bytes, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(word >> shift));
}

// A settings file whose chunks are given as (id, payload words).
std::vector<uint8_t> file(const std::vector<std::pair<std::string, std::vector<uint32_t>>> &chunks) {
    std::vector<uint8_t> body = {'K', 'X', 'M', 'S'};
    for (const auto &[id, words] : chunks) {
        body.insert(body.end(), id.begin(), id.end());
        // The chunk size comes from the payload and no padding byte is added, so an odd-sized
        // chunk has to be patched in by hand, as the odd case does.
        appendWord(body, static_cast<uint32_t>(4 * words.size()));
        for (uint32_t word : words)
            appendWord(body, word);
    }
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F'};
    // The form size counts everything after the RIFF size word: the form id and all chunks.
    appendWord(bytes, static_cast<uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

TEST(KxmRiff, SettingsSurviveARoundTrip) {
    Sets saved;
    saved.sets[0].value[0] = 10;
    saved.sets[2].value[1] = -3;
    const std::vector<uint8_t> bytes = kxmEncodeRiff(kModule, saved.sets);
    // 12 bytes of RIFF header and form id, then 3 chunks of 8 header bytes and 12 payload bytes.
    EXPECT_EQ(bytes.size(), 12u + 3 * (8 + 12));
    Sets loaded;
    EXPECT_TRUE(kxmDecodeRiff(kModule, bytes, loaded.sets));
    EXPECT_EQ(loaded.flat(), saved.flat());
}

TEST(KxmRiff, WhatAFileChanges) {
    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
        bool isSettings;
        std::vector<int32_t> values;
    };
    const std::vector<int32_t> initial = {250, 50, 250, 50, 250, 50};
    std::vector<uint8_t> cut = file({{"TEST", {1, 7, 8}}, {"TEST", {2, 9, 9}}});
    // Dropping 3 bytes cuts the last value of the second chunk, so only the first chunk, for set
    // 1, is applied.
    cut.resize(cut.size() - 3);
    std::vector<uint8_t> odd = file({{"ODD!", {}}});
    // Byte 16 is the low byte of the ODD! chunk's size: 8 bytes of RIFF header, 4 of form id, then
    // 4 of chunk id.
    odd[16] = 1; // a 1-byte chunk, padded to 2
    odd.insert(odd.end(), {0x55, 0});
    const std::vector<uint8_t> next = file({{"TEST", {0, 5, 6}}});
    // Skipping next's 12-byte RIFF header and form id appends only its TEST chunk after the padded
    // byte.
    odd.insert(odd.end(), next.begin() + 12, next.end());
    // The new form size fits in one byte here, so only the low byte is rewritten.
    odd[4] = static_cast<uint8_t>(odd.size() - 8);
    std::vector<uint8_t> longForm = file({{"TEST", {0, 5, 6}}});
    // With bytes 4 and 7 patched, the form size reads 0x7F0000FF, far past the file, and the
    // decoder has to bound it by the file's length.
    longForm[4] = 0xFF;
    longForm[7] = 0x7F;
    // In "values are clamped", 5000 is held to 1000 and 0xFFFFFF00, read as -256, to -10. In "a
    // chunk of the wrong size" the 8-byte payload misses the 12 bytes the module needs.
    const Case cases[] = {
        {"empty", {}, false, initial},
        {"another form", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, initial},
        {"another chunk id is skipped", file({{"GAIN", {0, 1, 2}}, {"TEST", {1, 7, 8}}}), true,
         {250, 50, 7, 8, 250, 50}},
        {"a set the module does not have", file({{"TEST", {3, 7, 8}}, {"TEST", {0xFFFFFFFF, 7, 8}}}), true, initial},
        {"a chunk of the wrong size", file({{"TEST", {0, 7}}}), true, initial},
        {"values are clamped", file({{"TEST", {0, 5000, 0xFFFFFF00}}}), true, {1000, -10, 250, 50, 250, 50}},
        {"a cut chunk ends the file", cut, true, {250, 50, 7, 8, 250, 50}},
        {"odd chunks are padded", odd, true, {5, 6, 250, 50, 250, 50}},
        {"a form size beyond the file", longForm, true, {5, 6, 250, 50, 250, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Sets sets;
        EXPECT_EQ(kxmDecodeRiff(kModule, c.bytes, sets.sets), c.isSettings);
        EXPECT_EQ(sets.flat(), c.values);
    }
}

TEST(KxmRiff, EveryCutOfAFileIsReadSafely) {
    Sets saved;
    saved.sets[1].value[0] = 99;
    const std::vector<uint8_t> whole = kxmEncodeRiff(kModule, saved.sets);
    // Lengths run from 0 to the whole 72 bytes, so the cut lands on every header, id and chunk
    // boundary.
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        Sets sets;
        kxmDecodeRiff(kModule, std::vector<uint8_t>(whole.begin(), whole.begin() + length), sets.sets);
        // Set 1's chunk ends at byte 12 + 2 * 20: only then is it applied.
        EXPECT_EQ(sets.sets[1].value[0], length >= 52 ? 99 : 250);
    }
}

} // namespace
