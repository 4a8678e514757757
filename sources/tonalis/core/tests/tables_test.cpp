// The row and drum definitions: kinds, defaults, enabled flags per
// standard and the texts shown for values.
#include <gtest/gtest.h>
#include "tables.h"

namespace tonalis {
namespace {

TEST(ControllerRows, GsDiffersOnlyInTheVariationSendAndTheBankNames) {
    for (int row = 0; row < kRows; ++row) {
        // The first argument selects XG: false gives the GS definition.
        const ControllerRowDef &gs = rowDef(false, row), &xg = rowDef(true, row);
        EXPECT_EQ(gs.kind, xg.kind);
        EXPECT_EQ(gs.number, xg.number);
        EXPECT_EQ(gs.msbNumber, xg.msbNumber);
        EXPECT_EQ(gs.valueTextId, 300 + row);
        EXPECT_EQ(gs.defaultValue, xg.defaultValue);
        // Only row 14 scales its value, by 64, which is why a stored 1 reaches the device as 64.
        EXPECT_EQ(gs.multiplier, row == 14 ? 64 : 1);
        // GS disables row 3 alone, while XG enables every row.
        EXPECT_EQ(gs.enabled != 0, row != 3) << row;
        EXPECT_NE(xg.enabled, 0u) << row;
    }
    // Row 9 defaults to 127 only on channel 9, and only in XG.
    EXPECT_EQ(rowDefault(true, 9, 9), 127);
    EXPECT_EQ(rowDefault(true, 9, 8), 0);
    EXPECT_EQ(rowDefault(false, 9, 9), 0);
}

TEST(ControllerRows, ValueTexts) {
    struct Case {
        bool xg;
        int row, value;
        const char *text;
    };
    // In GS, row 9 names 0 and 127 and shows other values as numbers. In XG it names 0, 64 to 126
    // and 127, while 1 stays numeric. Row 4 shows value - 64, and row 14 shows the stored 1, not
    // the multiplied 64.
    for (const Case &c : {Case{false, 9, 0, "CAP"}, Case{false, 9, 127, "MT"}, Case{false, 9, 64, "64"},
                          Case{true, 9, 0, "MEL"}, Case{true, 9, 64, "SFX"}, Case{true, 9, 126, "SFX"},
                          Case{true, 9, 127, "DRM"}, Case{true, 9, 1, "1"}, Case{true, 4, 64, "0"},
                          Case{true, 4, 0, "-64"}, Case{true, 1, 40, "40"}, Case{true, 14, 1, "1"}})
        EXPECT_EQ(rowValueText(c.xg, c.row, c.value), c.text) << c.row << " " << c.value;
}

TEST(DrumParameters, GsEnablesFiveOfEleven) {
    const char *const labels[kDrumParams] = {"CUTOFF", "RESON.", "ATTACK", "DECAY",  "COARSE", "FINE",
                                             "LEVEL",  "PAN",    "REVERB", "CHORUS", "VAR"};
    // GS enables index 4 and indices 6 to 9.
    const bool gs[kDrumParams] = {false, false, false, false, true, false, true, true, true, true, false};
    for (int p = 0; p < kDrumParams; ++p) {
        EXPECT_STREQ(drumParamDef(true, p).label, labels[p]);
        EXPECT_EQ(drumParamDef(false, p).enabled != 0, gs[p]) << p;
        EXPECT_NE(drumParamDef(true, p).enabled, 0u) << p;
        EXPECT_EQ(drumParamDef(true, p).maximum, 127);
    }
    // This is the same MSB the sender test expects for drum parameter 7.
    EXPECT_EQ(kDrumNrpnMsb[7], 0x1C);
    EXPECT_EQ(kDefaultDrumNote.value[6], 127);
    EXPECT_EQ(kDefaultDrumNote.enabled, 0);
}

TEST(DrumParameters, ValueTexts) {
    struct Case {
        int parameter, value;
        const char *text;
    };
    // Parameter 7 names 0, 1, 64 and 127 and shows other values as signed offsets from 64: 2 gives
    // -62 and 65 gives +1. 200 falls outside these ranges and prints as plain 200. Parameter 4
    // shows value - 64.
    for (const Case &c : {Case{7, 0, "RAND"}, Case{7, 1, "LEFT"}, Case{7, 2, "-62"}, Case{7, 63, "-1"},
                          Case{7, 64, "CENTER"}, Case{7, 65, "+1"}, Case{7, 126, "+62"}, Case{7, 127, "RIGHT"},
                          Case{4, 64, "0"}, Case{4, 70, "6"}, Case{6, 127, "127"}, Case{7, 200, "200"}})
        EXPECT_EQ(drumValueText(false, c.parameter, c.value), c.text) << c.parameter << " " << c.value;
}

} // namespace
} // namespace tonalis
