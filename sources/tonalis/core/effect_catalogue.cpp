// The effect definitions that are not per XG type: list lookup, variation
// menu categories, XG block parameters and the GS definitions.
#include "effect_catalogue.h"

namespace tonalis {

// Any block other than reverb and chorus, including an out-of-range one, gets the variation list;
// xgType range-checks before calling this.
const EffectTypeDef *xgTypeList(int block) {
    switch (block) {
    case kReverb:
        return kXgReverbTypes;
    case kChorus:
        return kXgChorusTypes;
    default:
        return kXgVariationTypes;
    }
}

// Counts entries up to the first one whose name starts with a null character, so every type list
// must end with such an entry or the scan runs past it. The count is recomputed on each call.
int xgTypeCount(int block) {
    const EffectTypeDef *list = xgTypeList(block);
    int count = 0;
    while (list[count].name[0] != '\0')
        ++count;
    return count;
}

// Returns null for a bad block or position, so callers must check the result.
const EffectTypeDef *xgType(int block, int position) {
    if (block < 0 || block >= kXgBlocks || position < 0 || position >= xgTypeCount(block))
        return nullptr;
    return &xgTypeList(block)[position];
}

// Positions 29-31 (FLANGER1-3) belong to no category, as in the XG menu.
const VariationCategory kVariationCategoryList[kVariationCategories] = {
    {"No Effect", 2, {0, 20}},
    {"Reverb", 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    {"Delay", 4, {9, 10, 11, 12}},
    {"Er/Gate", 4, {13, 14, 15, 16}},
    {"Karaoke", 3, {17, 18, 19}},
    {"Chorus", 4, {21, 22, 23, 24}},
    {"Celeste", 4, {25, 26, 27, 28}},
    {"Phaser", 2, {36, 37}},
    {"Distortion", 3, {38, 39, 40}},
    {"Equalizer", 2, {41, 42}},
    {"Wah", 3, {43, 45, 46}},
    {"Dynamics", 2, {47, 48}},
    {"Misc", 5, {32, 33, 34, 35, 44}},
};

namespace {
// Slot definitions shared by the rows of kXgBlockParams below.
constexpr EffectParamDef kReturn{"RETURN", 0, 127, 64, nullptr};
constexpr EffectParamDef kPan{"PAN", 1, 127, 64, &kListPN};
constexpr EffectParamDef kToReverb{"->REV", 0, 127, 0, nullptr};
} // namespace

// One row per XG block. The first row fills two slots, the second three and the third all six; the
// rest are kUnusedSlot.
const EffectParamDef kXgBlockParams[kXgBlocks][kBlockSlots] = {
    {kReturn, kPan, kUnusedSlot, kUnusedSlot, kUnusedSlot, kUnusedSlot},
    {kReturn, kPan, kToReverb, kUnusedSlot, kUnusedSlot, kUnusedSlot},
    {kReturn, kPan, kToReverb, {"->CHO", 0, 127, 0, nullptr}, {"CONNECT", 0, 1, 0, &kListCONNECT},
     {"PART", 0, 127, 127, &kListPART}},
};

// Each GS name array ends with an empty string after the names, the same end marker that
// xgTypeCount looks for.
const char *const kGsReverbTypeNames[kGsTypes + 1] = {"Room 1", "Room 2", "Room 3", "Hall 1", "Hall 2",
                                                      "Plate",  "Delay",  "Pan Delay", ""};
const char *const kGsChorusTypeNames[kGsTypes + 1] = {
    "Chorus 1", "Chorus 2", "Chorus 3", "Chorus 4", "FeedBack Chorus", "Flanger", "Short Delay", "Short Delay FB", ""};

// Only the first six entries are real; the padding keeps the array kEffectSlots long. gsParamCount
// must agree with these six.
const EffectParamDef kGsReverbParams[kEffectSlots] = {
    {"CHARACT", 0, 7, 4, nullptr},   {"PRE-LPF", 0, 7, 0, nullptr},  {"LEVEL", 0, 127, 64, nullptr},
    {"TIME", 0, 127, 64, nullptr},   {"DEL FB", 0, 127, 0, nullptr}, {"->CHO", 0, 127, 0, nullptr},
    kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot,
    kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot};

// Seven real entries followed by padding, matching kGsChorusParamCount.
const EffectParamDef kGsChorusParams[kEffectSlots] = {
    {"PRE-LPF", 0, 7, 0, nullptr},   {"LEVEL", 0, 127, 64, nullptr}, {"FEEDBCK", 0, 127, 8, nullptr},
    {"DELAY", 0, 127, 80, nullptr},  {"RATE", 0, 127, 3, nullptr},   {"DEPTH", 0, 127, 19, nullptr},
    {"->REV", 0, 127, 0, nullptr},   kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot,
    kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot,
    kUnusedSwitchSlot};

namespace {
constexpr int kGsReverbParamCount = 6;
constexpr int kGsChorusParamCount = 7;
} // namespace

// GS has no parameters for any block but reverb and chorus.
int gsParamCount(int block) {
    switch (block) {
    case kReverb:
        return kGsReverbParamCount;
    case kChorus:
        return kGsChorusParamCount;
    default:
        return 0;
    }
}

// Returns null for an XG position that xgType rejects or for a GS block other than reverb and
// chorus. On GS, typePosition is ignored: all types of a block share one set.
const EffectParamDef *typeParamDefs(bool xg, int block, int typePosition) {
    if (xg) {
        const EffectTypeDef *type = xgType(block, typePosition);
        return type ? type->params : nullptr;
    }
    switch (block) {
    case kReverb:
        return kGsReverbParams;
    case kChorus:
        return kGsChorusParams;
    default:
        return nullptr;
    }
}

// On XG every slot counts, unused ones included; on GS only the real entries do. Out-of-range
// blocks give 0.
int typeParamCount(bool xg, int block) {
    if (block < 0 || block >= (xg ? kXgBlocks : kGsBlocks))
        return 0;
    return xg ? kEffectSlots : gsParamCount(block);
}

std::string valueText(const EffectParamDef &def, int value) {
    if (const DisplayList *list = def.valueNames) {
        // Example: kListFQ maps value 14 straight to 100 Hz, while a non-indexed list with slot
        // minimum 1 shows entry 0 at value 1.
        const int index = list->indexedByValue ? value : value - def.minimum;
        if (index >= 0 && index < list->count)
            return list->texts[index];
    }
    // Used when there is no list or the index falls outside it.
    return std::to_string(value);
}

} // namespace tonalis
