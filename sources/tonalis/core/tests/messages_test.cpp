// Message building: packed short messages, GS data sets with their
// checksums, XG parameter changes and the effect messages of both standards.
#include <gtest/gtest.h>
#include <vector>
#include "fake_platform.h"
#include "messages.h"

namespace tonalis::test {
namespace {

// Copies exactly length bytes from the buffer, so a comparison also fails when a builder writes
// the right bytes but reports the wrong length.
std::vector<uint8_t> toBytes(const SysEx &message) {
    return std::vector<uint8_t>(message.bytes, message.bytes + message.length);
}

// The packed form puts the status in the low byte, data1 in the next byte and data2 above that:
// 0xB3 with 32 and 5 gives 0x05 << 16 | 0x20 << 8 | 0xB3 = 0x0520B3.
TEST(ShortMessages, PackStatusAndSevenBitData) {
    struct Case {
        uint8_t status;
        uint32_t data1, data2, packed;
        int length;
    };
    for (const Case &c : {Case{0xB3, 32, 5, 0x0520B3, 3}, Case{0xC9, 25, 0, 0x19C9, 2}, Case{0xB0, 65, 64, 0x4041B0, 3},
                          Case{0xB0, 91, 200, 0x485BB0, 3}, // 200 & 0x7F = 72: never a status byte
                          Case{0xD2, 0x7F, 0, 0x7FD2, 2}}) {
        EXPECT_EQ(shortMessage(c.status, c.data1, c.data2), c.packed);
        // In these cases the length follows from the status alone: 0xC9 and 0xD2 give 2, and the
        // 0xB_ statuses give 3.
        EXPECT_EQ(shortMessageLength(c.packed), c.length);
    }
}

TEST(SystemMessages, ResetMessages) {
    EXPECT_EQ(toBytes(gmSystemOn()), (std::vector<uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    // The GS reset is a data set at 40 00 7F with data 0, so its checksum follows the rule of the
    // next test: 0x40 + 0x7F = 191, 191 mod 128 = 63, and 128 - 63 = 65 = 0x41.
    EXPECT_EQ(toBytes(gsReset()),
              (std::vector<uint8_t>{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}));
    EXPECT_EQ(toBytes(xgSystemOn()), (std::vector<uint8_t>{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}));
}

// Checksums computed by hand: (128 - (a1 + a2 + a3 + d) mod 128) mod 128.
TEST(GsDataSet, ChecksumMakesTheSumAMultipleOf128) {
    struct Case {
        uint8_t a1, a2, a3;
        uint32_t value;
        uint8_t data, sum;
    };
    // Worked row: 0x40 + 0x01 + 0x34 + 0x64 = 217, 217 mod 128 = 89, and 128 - 89 = 39 = 0x27. The
    // all-zero case needs the outer mod 128, which turns 128 into 0. The value 0x1C0 shows that
    // only its low seven bits, 0x40, become the data byte, and the checksum 0x4C is computed from
    // that byte.
    for (const Case &c : {Case{0x40, 0x01, 0x34, 100, 0x64, 0x27}, Case{0x40, 0x00, 0x7F, 0, 0x00, 0x41},
                          Case{0x40, 0x01, 0x30, 4, 0x04, 0x0B}, Case{0x40, 0x01, 0x38, 0, 0x00, 0x07},
                          Case{0x40, 0x01, 0x3F, 127, 0x7F, 0x01}, Case{0x40, 0x01, 0x31, 0x7F, 0x7F, 0x0F},
                          Case{0x00, 0x00, 0x00, 0, 0x00, 0x00}, Case{0x40, 0x01, 0x33, 0x1C0, 0x40, 0x4C}}) {
        const std::vector<uint8_t> expected{0xF0, 0x41, 0x10, 0x42, 0x12, c.a1, c.a2, c.a3, c.data, c.sum, 0xF7};
        // The streamed a3 and value name the failing case, because the loop alone would not say
        // which case broke.
        EXPECT_EQ(toBytes(gsDataSet(c.a1, c.a2, c.a3, c.value)), expected) << std::hex << int(c.a3) << " " << c.value;
    }
}

TEST(XgParameterChange, OneAndTwoDataBytes) {
    EXPECT_EQ(toBytes(xgParameterChange(0x02, 0x01, 0x22, 100, false)),
              (std::vector<uint8_t>{0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x22, 0x64, 0xF7}));
    // 3333 = 26 * 128 + 5, so the high seven bits go first as 0x1A and the low seven bits follow
    // as 0x05.
    EXPECT_EQ(toBytes(xgParameterChange(0x02, 0x01, 0x42, 3333, true)),
              (std::vector<uint8_t>{0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x42, 0x1A, 0x05, 0xF7}));
    // Both data bytes stay 7-bit even for a value beyond 14 bits.
    EXPECT_EQ(toBytes(xgParameterChange(0x02, 0x01, 0x42, 0xFFFF, true)),
              (std::vector<uint8_t>{0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x42, 0x7F, 0x7F, 0xF7}));
}

using EffectMessages = EditorTest;

TEST_F(EffectMessages, XgTypeMessagesCarryTheTypeCode) {
    struct Case {
        int block;
        uint16_t position;
        uint8_t address, msb, lsb;
    };
    // The position is looked up per block: position 1 gives 0x01 0x00 in block 0 but 0x41 0x00 in
    // block 1. The address byte is 0x00, 0x20 or 0x40 by block. The last case is the only one here
    // with a nonzero second code byte.
    for (const Case &c : {Case{0, 1, 0x00, 0x01, 0x00}, Case{1, 1, 0x20, 0x41, 0x00}, Case{2, 21, 0x40, 0x41, 0x00},
                          Case{2, 9, 0x40, 0x05, 0x00}, Case{1, 13, 0x20, 0x48, 0x00}, Case{2, 48, 0x40, 0x54, 0x00},
                          Case{2, 37, 0x40, 0x48, 0x08}}) {
        // record reads its effect types from values, so writing the type here changes what
        // effectTypeMessage builds.
        values.effects.type[c.block] = c.position;
        SysEx message;
        ASSERT_TRUE(effectTypeMessage(record, c.block, message));
        EXPECT_EQ(toBytes(message),
                  (std::vector<uint8_t>{0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, c.address, c.msb, c.lsb, 0xF7}));
    }
}

TEST_F(EffectMessages, GsTypeMessagesCarryTheTypeNumber) {
    record.standard = TONALIS_GS;
    // GS sends the stored type number itself as the data byte. Checksums: 0x40 + 0x01 + 0x30 +
    // 0x03 = 116 gives 128 - 116 = 0x0C, and 0x40 + 0x01 + 0x38 + 0x05 = 126 gives 0x02.
    values.effects.type[0] = 3;
    values.effects.type[1] = 5;
    SysEx message;
    ASSERT_TRUE(effectTypeMessage(record, 0, message));
    EXPECT_EQ(toBytes(message), bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x30, 0x03, 0x0C, 0xF7}));
    ASSERT_TRUE(effectTypeMessage(record, 1, message));
    EXPECT_EQ(toBytes(message), bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x38, 0x05, 0x02, 0xF7}));
}

TEST_F(EffectMessages, NoTypeMessageOutsideTheTables) {
    SysEx message;
    values.effects.type[0] = 13; // the ending entry of the reverb list
    EXPECT_FALSE(effectTypeMessage(record, 0, message));
    // Restores a valid type so that the next two failures come from the block index alone.
    values.effects.type[0] = 1;
    EXPECT_FALSE(effectTypeMessage(record, 3, message));
    EXPECT_FALSE(effectTypeMessage(record, -1, message));
    record.standard = TONALIS_GS;
    EXPECT_FALSE(effectTypeMessage(record, 2, message)); // GS has no variation block
    // With a type that would otherwise build, the absent effect data alone makes the call fail.
    record.effectData = nullptr;
    EXPECT_FALSE(effectTypeMessage(record, 0, message));
}

// The XG address of every parameter of every block, and its data form.
TEST_F(EffectMessages, XgParameterAddressesPerBlock) {
    const int kNone = -1;
    const int addresses[3][22] = {
        {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15,
         0x0C, 0x0D, kNone, kNone, kNone, kNone},
        {0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35,
         0x2C, 0x2D, 0x2E, kNone, kNone, kNone},
        {0x42, 0x44, 0x46, 0x48, 0x4A, 0x4C, 0x4E, 0x50, 0x52, 0x54, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75,
         0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B}};
    for (int block = 0; block < 3; ++block) {
        for (int index = 0; index < 22; ++index) {
            SCOPED_TRACE(std::to_string(block) + "/" + std::to_string(index));
            // Values above 127 show whether a one-byte parameter is cut to seven bits and whether
            // a two-byte one carries the high part. For example, index 3 of block 2 stores 203 = 1
            // * 128 + 75 and is sent as 0x01 0x4B at 0x48.
            const uint16_t value = static_cast<uint16_t>(200 + index); // 1 << 7 | (72 + index)
            // Indices 0 to 15 are the type parameters and 16 to 21 are the block parameters, all
            // addressed through one table.
            if (index < 16)
                values.effects.typeParameter[block][index] = value;
            else
                values.effects.blockParameter[block][index - 16] = value;
            SysEx message;
            const bool built = effectParameterMessage(record, block, index, message);
            // kNone slots must build no message, and every other slot must build one.
            ASSERT_EQ(built, addresses[block][index] != kNone);
            if (!built)
                continue;
            const auto a3 = static_cast<uint8_t>(addresses[block][index]);
            // Only the first ten type parameters of block 2 take two data bytes, which is why
            // their addresses in the table step by two.
            if (block == 2 && index < 10)
                EXPECT_EQ(toBytes(message), bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, a3, 0x01, (value & 0x7F), 0xF7}));
            else
                EXPECT_EQ(toBytes(message), bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, a3, (value & 0x7F), 0xF7}));
        }
    }
    SysEx message;
    // Indices just past either end of 0 to 21 build nothing.
    EXPECT_FALSE(effectParameterMessage(record, 0, 22, message));
    EXPECT_FALSE(effectParameterMessage(record, 0, -1, message));
}

TEST_F(EffectMessages, GsParameterAddressesFollowTheType) {
    record.standard = TONALIS_GS;
    values.effects.typeParameter[0][3] = 100;
    values.effects.typeParameter[1][6] = 5;
    SysEx message;
    // Block 0 parameters start at 0x31, so index 3 lands on 0x34. Block 1 parameters start at
    // 0x39, so index 6 lands on 0x3F. Checksum for the second: 0x40 + 0x01 + 0x3F + 0x05 = 133,
    // 133 mod 128 = 5, and 128 - 5 = 123 = 0x7B.
    ASSERT_TRUE(effectParameterMessage(record, 0, 3, message));
    EXPECT_EQ(toBytes(message), bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x34, 0x64, 0x27, 0xF7}));
    ASSERT_TRUE(effectParameterMessage(record, 1, 6, message));
    EXPECT_EQ(toBytes(message), bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x3F, 0x05, 0x7B, 0xF7}));
    // Beyond the block's parameters the addresses belong to other data
    // (40 01 38 is the chorus type): nothing is built there.
    EXPECT_FALSE(effectParameterMessage(record, 0, 6, message));
    // Block 0 has six GS parameters (0 to 5) and block 1 has seven (0 to 6), the counts the
    // effect-block test expects after the type message.
    EXPECT_FALSE(effectParameterMessage(record, 0, 7, message));
    EXPECT_FALSE(effectParameterMessage(record, 1, 7, message));
    // Block-parameter indices, from 16 on, build nothing in GS.
    EXPECT_FALSE(effectParameterMessage(record, 0, 16, message));
}

} // namespace
} // namespace tonalis::test
