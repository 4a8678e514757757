// The effect catalogue's tables checked against each other: counts, ranges
// against defaults, display lists against the ranges that index them.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#include "effect_catalogue.h"

namespace tonalis {
namespace {

// A display list paired with the entry count it must have; the label names the list in a failure
// message.
struct ListCase {
    const DisplayList *list;
    const char *label;
    int count;
};
// The expected counts of every display list. A list that gains or loses an entry in the catalogue
// needs its number changed here as well.
const ListCase kLists[] = {
    {&kListRT, "RT", 70},  {&kListDS, "DS", 64},  {&kListFQ, "FQ", 61},  {&kListDW, "DW", 127}, {&kListER, "ER", 127},
    {&kListDO, "DO", 128}, {&kListSG, "SG", 127}, {&kListRS, "RS", 105}, {&kListLF, "LF", 128}, {&kListEG, "EG", 25},
    {&kListWD, "WD", 111}, {&kListMS, "MS", 2},   {&kListPH, "PH", 121}, {&kListIS, "IS", 3},   {&kListET, "ET", 6},
    {&kListSZ, "SZ", 45},  {&kListAB, "AB", 2},   {&kListDL, "DL", 128}, {&kListPD, "PD", 6},   {&kListAT, "AT", 4},
    {&kListPT, "PT", 49},  {&kListFN, "FN", 101}, {&kListPN, "PN", 127}, {&kListAK, "AK", 20},  {&kListRL, "RL", 16},
    {&kListTH, "TH", 43},  {&kListTL, "TL", 43},  {&kListRA, "RA", 8},   {&kListCONNECT, "CONNECT", 2},
    {&kListPART, "PART", 128},
};

TEST(DisplayLists, HaveTheirCounts) {
    for (const ListCase &c : kLists)
        EXPECT_EQ(c.list->count, c.count) << c.label;
}

// The number in a text such as "-1.7 ms", "+12 dB" or "D<W05".
double leadingNumber(const char *text) {
    // Skips to the first sign or digit. "D<W05" skips "D<W" and reads 5, and "-1.7 ms" starts at
    // the minus and reads -1.7. A text with no sign or digit runs to its terminator, and strtod
    // then gives 0.
    while (*text && !std::strchr("+-0123456789", *text))
        ++text;
    // A null end pointer lets strtod stop at the unit text without reporting where it stopped.
    return std::strtod(text, nullptr);
}

// Lists of measured values grow strictly from entry to entry; a
// transcription slip (a repeated or swapped entry) breaks the order.
TEST(DisplayLists, MeasuredValuesGrowStrictly) {
    // Each list named here is held to a strict rise. The frequency list is checked separately
    // below because its units change part way through.
    for (const DisplayList *list : {&kListRT, &kListDS, &kListDO, &kListSG, &kListRS, &kListLF, &kListEG, &kListWD,
                                    &kListPH, &kListSZ, &kListDL, &kListPT, &kListFN, &kListAK, &kListRL, &kListTH,
                                    &kListTL, &kListRA}) {
        // Each entry is compared with the one before it. Less-than rather than less-or-equal makes
        // a repeated entry fail as well as a swapped one.
        for (int i = 1; i < list->count; ++i)
            EXPECT_LT(leadingNumber(list->texts[i - 1]), leadingNumber(list->texts[i]))
                << list->texts[i - 1] << " then " << list->texts[i];
    }
    // The frequency list: "THRU", hertz 1-33, then kilohertz 34-60.
    auto hertz = [](int i) { return leadingNumber(kListFQ.texts[i]) * (i >= 34 ? 1000.0 : 1.0); };
    // Entry 0 has no number, so the rise is checked from the pair (1, 2) onward. The lambda scales
    // entries from 34 on by 1000, so that a kilohertz entry compares above the last hertz entry.
    EXPECT_STREQ(kListFQ.texts[0], "THRU");
    for (int i = 2; i < kListFQ.count; ++i)
        EXPECT_LT(hertz(i - 1), hertz(i)) << kListFQ.texts[i];
}

// Balance lists run from 63 on one side through the centre to 63 on the other.
TEST(DisplayLists, BalancesAreSymmetric) {
    struct Case {
        const DisplayList *list;
        const char *first, *centre, *last;
    };
    // Each balance list has 127 entries, with the centre text at index 63 and the two ends at 0
    // and 126.
    for (const Case &c : {Case{&kListDW, "D63>W", "D=W", "D<W63"}, Case{&kListER, "E63>R", "E=R", "E<R63"},
                          Case{&kListPN, "L63", "L=R", "R63"}}) {
        EXPECT_STREQ(c.list->texts[0], c.first);
        EXPECT_STREQ(c.list->texts[63], c.centre);
        EXPECT_STREQ(c.list->texts[126], c.last);
        // Entry i and its mirror 126 - i must both read 63 - i. For i = 0, "D63>W" and "D<W63"
        // both read 63. For i = 62, entries 62 and 64 both read 1.
        for (int i = 0; i < 63; ++i) {
            EXPECT_EQ(leadingNumber(c.list->texts[i]), 63 - i) << c.list->texts[i];
            EXPECT_EQ(leadingNumber(c.list->texts[126 - i]), 63 - i) << c.list->texts[126 - i];
        }
    }
}

// Counts entries up to the first one whose name is empty, so each list must end with such an
// entry.
int listedTypes(const EffectTypeDef *list) {
    int count = 0;
    while (list[count].name[0])
        ++count;
    return count;
}

TEST(XgTypeLists, CountsAndEndings) {
    EXPECT_EQ(listedTypes(kXgReverbTypes), 13);
    EXPECT_EQ(listedTypes(kXgChorusTypes), 14);
    EXPECT_EQ(listedTypes(kXgVariationTypes), 49);
    for (int block = 0; block < kXgBlocks; ++block) {
        // The entry just past the counted types closes the list and has no parameter table.
        const EffectTypeDef &end = xgTypeList(block)[xgTypeCount(block)];
        EXPECT_EQ(end.params, nullptr);
        // Positions equal to the count, and negative positions, give no type rather than a
        // terminator or a stray entry.
        EXPECT_EQ(xgType(block, xgTypeCount(block)), nullptr);
        EXPECT_EQ(xgType(block, -1), nullptr);
        EXPECT_EQ(xgType(block, 0)->code, 0x0000);
    }
    // Block 7 is outside the three blocks and still yields the variation list.
    EXPECT_EQ(xgTypeList(7), kXgVariationTypes); // any other block is the variation list
}

// Every type has a unique code within its list and a name of at most 15
// characters; a type listed in two blocks has the same slots in both.
TEST(XgTypeLists, CodesAndNamesAreConsistentAcrossBlocks) {
    // The codes of one block are gathered in a set. An insert that returns false means the code is
    // a duplicate within that block.
    for (int block = 0; block < kXgBlocks; ++block) {
        std::set<uint16_t> codes;
        for (int p = 0; p < xgTypeCount(block); ++p) {
            const EffectTypeDef &type = xgTypeList(block)[p];
            EXPECT_TRUE(codes.insert(type.code).second) << type.name;
            EXPECT_LE(std::strlen(type.name), 15u) << type.name;
            // Every entry of every block is searched, its own entry included, which matches
            // trivially. An entry with the same code elsewhere must carry the same name and point
            // at the very same parameter table, not merely an equal one.
            for (int other = 0; other < kXgBlocks; ++other)
                for (int q = 0; q < xgTypeCount(other); ++q)
                    if (xgTypeList(other)[q].code == type.code) {
                        EXPECT_STREQ(xgTypeList(other)[q].name, type.name);
                        EXPECT_EQ(xgTypeList(other)[q].params, type.params) << type.name;
                    }
        }
    }
    // Variation positions 21-32 are the chorus entries 1-12.
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(kXgVariationTypes[20 + i].code, kXgChorusTypes[i].code) << i;
}

TEST(XgTypeLists, NoEffectAndThruHaveNoNamedSlots) {
    // Reverb entry 0 and variation entry 20 must leave every slot unnamed, with the range 0 to 1.
    for (const EffectTypeDef *type : {&kXgReverbTypes[0], &kXgVariationTypes[20]})
        for (int s = 0; s < kEffectSlots; ++s) {
            EXPECT_STREQ(type->params[s].name, "");
            EXPECT_EQ(type->params[s].minimum, 0);
            EXPECT_EQ(type->params[s].maximum, 1);
        }
    EXPECT_STREQ(kXgVariationTypes[20].name, "THRU");
}

// The types of all three lists, each once.
std::vector<const EffectTypeDef *> allTypes() {
    std::vector<const EffectTypeDef *> types;
    std::set<const EffectParamDef *> seen;
    for (int block = 0; block < kXgBlocks; ++block)
        for (int p = 0; p < xgTypeCount(block); ++p)
            if (seen.insert(xgTypeList(block)[p].params).second)
                types.push_back(&xgTypeList(block)[p]);
    return types;
}

bool isEcho2Level(const EffectTypeDef &type, int slot) { return std::strcmp(type.name, "ECHO") == 0 && slot == 7; }

// Every slot of every type: a default within its range, a name that fits,
// and a display list that covers every value of the range. The one default
// below its range is ECHO's "DEL2 LEV" (1-127, default 0), kept as the
// catalogue gives it: modules take 0 there, and the text shows "0".
TEST(XgTypeLists, SlotsFitTheirRangesAndLists) {
    EXPECT_EQ(allTypes().size(), 52u); // 53 names; "NO EFFECT" and "THRU" share their slots
    for (const EffectTypeDef *type : allTypes()) {
        for (int s = 0; s < kEffectSlots; ++s) {
            const EffectParamDef &slot = type->params[s];
            // Each failure inside the loop carries the type name, the slot index and the slot
            // name.
            SCOPED_TRACE(std::string(type->name) + " slot " + std::to_string(s) + " " + slot.name);
            EXPECT_LE(std::strlen(slot.name), 15u);
            // The upper bound holds for every slot. The lower bound is waived only for ECHO slot
            // 7, whose default must instead display as "0".
            EXPECT_LE(slot.defaultValue, slot.maximum);
            if (isEcho2Level(*type, s)) {
                EXPECT_EQ(valueText(slot, slot.defaultValue), "0");
            } else {
                EXPECT_LE(slot.minimum, slot.defaultValue);
            }
            // An unnamed slot must have no list and a default of 0. The continue skips the
            // list-size checks for it.
            if (!slot.name[0]) {
                EXPECT_EQ(slot.valueNames, nullptr);
                EXPECT_EQ(slot.defaultValue, 0);
                continue;
            }
            // In a list indexed by value, entry v shows value v, so the maximum must be below the
            // count: a range ending at 60 needs 61 entries. In any other list, entries start at
            // the minimum, so the list needs max - min + 1 entries: 0 to 69 needs 70.
            if (const DisplayList *list = slot.valueNames) {
                if (list->indexedByValue)
                    EXPECT_LT(slot.maximum, list->count);
                else
                    EXPECT_LE(slot.maximum - slot.minimum + 1, list->count);
            }
        }
    }
}

TEST(XgTypeLists, NamedSlotCounts) {
    struct Case {
        const char *type;
        int named;
    };
    // Counts the slots whose name is non-empty.
    auto named = [](const EffectTypeDef &type) {
        int n = 0;
        for (int s = 0; s < kEffectSlots; ++s)
            n += type.params[s].name[0] != '\0';
        return n;
    };
    for (const Case &c : {Case{"HALL1", 11}, Case{"WHITE ROOM", 15}, Case{"CHORUS1", 14}, Case{"FLANGER1", 13},
                          Case{"SYMPHONIC", 11}, Case{"PHASER1", 12}, Case{"DELAY L,C,R", 14}, Case{"ECHO", 15},
                          Case{"ER1", 11}, Case{"KARAOKE 1", 5}, Case{"3-BAND EQ", 7}, Case{"COMPRESSOR", 5},
                          Case{"NOISE GATE", 5}, Case{"PITCH CHANGE", 10}}) {
        // The found flag makes a misspelled type name fail instead of passing without any check.
        bool found = false;
        for (const EffectTypeDef *type : allTypes())
            if (std::strcmp(type->name, c.type) == 0) {
                EXPECT_EQ(named(*type), c.named) << c.type;
                found = true;
            }
        EXPECT_TRUE(found) << c.type;
    }
}

TEST(VariationCategories, CoverEveryPositionButTheFlangersOnce) {
    // A multiset counts how many categories list each variation position.
    std::multiset<int> covered;
    for (const VariationCategory &category : kVariationCategoryList) {
        EXPECT_LE(category.count, 8) << category.name;
        for (int i = 0; i < category.count; ++i)
            covered.insert(category.positions[i]);
    }
    // Positions 29 to 31 must belong to no category. Every other position must belong to exactly
    // one.
    for (int p = 0; p < xgTypeCount(kVariation); ++p)
        EXPECT_EQ(covered.count(p), (p >= 29 && p <= 31) ? 0u : 1u) << "position " << p;
    EXPECT_STREQ(kVariationCategoryList[0].name, "No Effect");
    EXPECT_STREQ(kVariationCategoryList[kVariationCategories - 1].name, "Misc");
}

TEST(ValueText, ShowsTheListEntryOfTheValue) {
    const EffectParamDef *hall1 = kXgReverbTypes[1].params;
    const EffectParamDef *gate = kXgVariationTypes[15].params;
    const EffectParamDef *chorus1 = kXgChorusTypes[1].params;
    const EffectParamDef *delayLcr = kXgVariationTypes[9].params;
    struct Case {
        const EffectParamDef &def;
        int value;
        const char *text;
    };
    // Each case gives a slot, a value and the exact text that valueText must return. Value 49 of a
    // slot that uses the frequency list lands in the kilohertz part of that list. Value 3333 shows
    // as its plain number.
    for (const Case &c : {Case{hall1[4], 49, "5.6  kHz"}, Case{hall1[3], 0, "THRU"}, Case{gate[6], 44, "3.2  kHz"},
                          Case{chorus1[5], 28, "500 Hz"}, Case{hall1[13], 1, "0.0"}, Case{hall1[13], 10, "0.9"},
                          Case{hall1[9], 64, "D=W"}, Case{kXgBlockParams[0][1], 64, "L=R"},
                          Case{delayLcr[0], 3333, "3333"}, Case{hall1[0], 0, "0.3 s"}, Case{hall1[0], 69, "25.0 s"},
                          Case{kXgBlockParams[2][5], 0, "01"}, Case{kXgBlockParams[2][5], 64, "AD01"},
                          Case{kXgBlockParams[2][5], 127, "OFF"}, Case{kXgBlockParams[2][4], 1, "SYS"}}) {
        EXPECT_EQ(valueText(c.def, c.value), c.text) << c.def.name << " " << c.value;
    }
}

TEST(ValueText, ValuesOutsideTheListShowTheirNumber) {
    // Values outside the list fall back to their decimal number: 70 and -1 for a range of 0 to 69.
    // For the value-indexed list of 61 entries, 60 still shows entry 60, while 61 shows "61".
    const EffectParamDef &revTime = kXgReverbTypes[1].params[0]; // 0-69, list of 70
    const EffectParamDef &lpf = kXgReverbTypes[1].params[4];     // indexed by value, 61 entries
    EXPECT_EQ(valueText(revTime, 70), "70");
    EXPECT_EQ(valueText(revTime, -1), "-1");
    EXPECT_EQ(valueText(lpf, 61), "61");
    EXPECT_EQ(valueText(lpf, 60), "20.0  kHz");
}

TEST(GsDefinitions, TypesAndParameters) {
    EXPECT_STREQ(kGsReverbTypeNames[7], "Pan Delay");
    // An empty name follows the last GS type in each name list.
    EXPECT_STREQ(kGsReverbTypeNames[8], "");
    EXPECT_STREQ(kGsChorusTypeNames[4], "FeedBack Chorus");
    EXPECT_STREQ(kGsChorusTypeNames[8], "");
    EXPECT_EQ(gsParamCount(kReverb), 6);
    EXPECT_EQ(gsParamCount(kChorus), 7);
    // The variation block has no GS parameters.
    EXPECT_EQ(gsParamCount(kVariation), 0);
    EXPECT_STREQ(kGsReverbParams[5].name, "->CHO");
    EXPECT_STREQ(kGsReverbParams[6].name, "");
    EXPECT_STREQ(kGsChorusParams[6].name, "->REV");
    // Both GS tables must keep every slot's default within its range, with no exception like the
    // XG ECHO slot.
    for (const EffectParamDef *table : {kGsReverbParams, kGsChorusParams})
        for (int s = 0; s < kEffectSlots; ++s) {
            EXPECT_LE(table[s].minimum, table[s].defaultValue);
            EXPECT_LE(table[s].defaultValue, table[s].maximum);
        }
}

TEST(XgBlockParameters, NamedSlotsPerBlock) {
    // Named slots in each block come first and have no gaps: slot j is named exactly when j is
    // below that block's count.
    const int named[kXgBlocks] = {2, 3, 6};
    for (int block = 0; block < kXgBlocks; ++block)
        for (int j = 0; j < kBlockSlots; ++j)
            EXPECT_EQ(kXgBlockParams[block][j].name[0] != '\0', j < named[block]) << block << "/" << j;
    // This default of 127 is the value that the value-text test shows as "OFF".
    EXPECT_EQ(kXgBlockParams[2][5].defaultValue, 127);
}

} // namespace
} // namespace tonalis
