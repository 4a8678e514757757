// The effect definitions: the XG type lists with their parameter slots,
// the XG block parameters, the GS types and parameters, and the text shown
// for a parameter value.
#pragma once
#include <cstdint>
#include <string>
#include "display_lists.h"

namespace tonalis {

constexpr int kEffectSlots = 16;   // type parameter slots of every type
constexpr int kBlockSlots = 6;     // XG block parameter slots of every block
constexpr int kXgBlocks = 3;       // reverb, chorus, variation
constexpr int kGsBlocks = 2;       // reverb, chorus
constexpr int kNameLength = 16;    // names are at most 15 characters

enum EffectBlock { kReverb = 0, kChorus = 1, kVariation = 2 };

// One parameter slot. An empty name means the slot has no parameter.
struct EffectParamDef {
    char name[kNameLength];
    int16_t minimum;
    int16_t maximum;
    int16_t defaultValue;
    const DisplayList *valueNames; // null: the value is shown as a number
};

// Slots that no type of a list names.
constexpr EffectParamDef kUnusedSlot{"", 0, 0, 0, nullptr};
constexpr EffectParamDef kUnusedSwitchSlot{"", 0, 1, 0, nullptr}; // of "NO EFFECT", "THRU" and GS

// One XG effect type: code = type MSB << 8 | type LSB.
struct EffectTypeDef {
    uint16_t code;
    char name[kNameLength];
    const EffectParamDef *params; // kEffectSlots slots
};

// The XG type lists, each ended by an entry with an empty name.
extern const EffectTypeDef kXgReverbTypes[];
extern const EffectTypeDef kXgChorusTypes[];
extern const EffectTypeDef kXgVariationTypes[];

// The list of a block: 0 reverb, 1 chorus, any other the variation list.
const EffectTypeDef *xgTypeList(int block);
// Number of types in the list of a block (without the ending entry).
int xgTypeCount(int block);
// The type at a position of a block's list; null outside the list.
const EffectTypeDef *xgType(int block, int position);

// The menu categories of the variation types, in menu order.
struct VariationCategory {
    const char *name;
    uint8_t count;
    uint8_t positions[8];
};
constexpr int kVariationCategories = 13;
extern const VariationCategory kVariationCategoryList[kVariationCategories];

// The XG block parameters of each block (EffectData.blockParameter).
extern const EffectParamDef kXgBlockParams[kXgBlocks][kBlockSlots];

// GS: the type names of a block (reverb or chorus), ended by an empty name,
// and its parameter table, which serves every type of the block.
constexpr int kGsTypes = 8;
extern const char *const kGsReverbTypeNames[kGsTypes + 1];
extern const char *const kGsChorusTypeNames[kGsTypes + 1];
extern const EffectParamDef kGsReverbParams[kEffectSlots];
extern const EffectParamDef kGsChorusParams[kEffectSlots];
// Parameters of a GS block: 6 reverb, 7 chorus, 0 for any other block.
int gsParamCount(int block);

// The type parameter slots of a block with its current type position, for
// one standard; null when the block or the position is outside the tables.
const EffectParamDef *typeParamDefs(bool xg, int block, int typePosition);

// Number of type parameters that a block sends and initialises: 16 on XG,
// gsParamCount on GS.
int typeParamCount(bool xg, int block);

// The text of a value: its display list entry, or the number itself when
// the slot has no list or the value falls outside the list.
std::string valueText(const EffectParamDef &def, int value);

} // namespace tonalis
