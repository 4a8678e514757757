// The parameter slots of every XG effect type and the three type lists.
// Checked against each other and against the display lists by
// tests/catalogue_test.cpp.
#include "effect_catalogue.h"
#include "display_lists.h"

namespace tonalis {
namespace {

// "NO EFFECT" and "THRU": no named slot, every slot 0-1.
constexpr EffectParamDef kNoParameters[kEffectSlots] = {
    kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot,
    kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot,
    kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot,
    kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot, kUnusedSwitchSlot};

// HALL1
constexpr EffectParamDef kHall1[kEffectSlots] = {
    {"REV TIME", 0, 69, 18, &kListRT},
    {"DIFFUS", 0, 10, 10, nullptr},
    {"INIT DEL", 0, 63, 8, &kListDS},
    {"HPF CUT", 0, 52, 13, &kListFQ},
    {"LPF CUT", 34, 60, 49, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"REV DEL", 0, 63, 0, &kListDS},
    {"DENSITY", 0, 4, 3, nullptr},
    {"ER/REV", 1, 127, 50, &kListER},
    {"HI DAMP", 1, 10, 8, &kListDO},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    kUnusedSlot};

// HALL2
constexpr EffectParamDef kHall2[kEffectSlots] = {
    {"REV TIME", 0, 69, 25, &kListRT},
    {"DIFFUS", 0, 10, 10, nullptr},
    {"INIT DEL", 0, 63, 28, &kListDS},
    {"HPF CUT", 0, 52, 6, &kListFQ},
    {"LPF CUT", 34, 60, 46, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"REV DEL", 0, 63, 13, &kListDS},
    {"DENSITY", 0, 4, 3, nullptr},
    {"ER/REV", 1, 127, 74, &kListER},
    {"HI DAMP", 1, 10, 7, &kListDO},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    kUnusedSlot};

// ROOM1
constexpr EffectParamDef kRoom1[kEffectSlots] = {
    {"REV TIME", 0, 69, 5, &kListRT},
    {"DIFFUS", 0, 10, 10, nullptr},
    {"INIT DEL", 0, 63, 16, &kListDS},
    {"HPF CUT", 0, 52, 4, &kListFQ},
    {"LPF CUT", 34, 60, 49, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"REV DEL", 0, 63, 5, &kListDS},
    {"DENSITY", 0, 4, 3, nullptr},
    {"ER/REV", 1, 127, 64, &kListER},
    {"HI DAMP", 1, 10, 8, &kListDO},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    kUnusedSlot};

// ROOM2
constexpr EffectParamDef kRoom2[kEffectSlots] = {
    {"REV TIME", 0, 69, 12, &kListRT},
    {"DIFFUS", 0, 10, 10, nullptr},
    {"INIT DEL", 0, 63, 5, &kListDS},
    {"HPF CUT", 0, 52, 4, &kListFQ},
    {"LPF CUT", 34, 60, 38, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"REV DEL", 0, 63, 0, &kListDS},
    {"DENSITY", 0, 4, 3, nullptr},
    {"ER/REV", 1, 127, 50, &kListER},
    {"HI DAMP", 1, 10, 8, &kListDO},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    kUnusedSlot};

// ROOM3
constexpr EffectParamDef kRoom3[kEffectSlots] = {
    {"REV TIME", 0, 69, 9, &kListRT},
    {"DIFFUS", 0, 10, 10, nullptr},
    {"INIT DEL", 0, 63, 47, &kListDS},
    {"HPF CUT", 0, 52, 5, &kListFQ},
    {"LPF CUT", 34, 60, 36, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"REV DEL", 0, 63, 0, &kListDS},
    {"DENSITY", 0, 4, 3, nullptr},
    {"ER/REV", 1, 127, 60, &kListER},
    {"HI DAMP", 1, 10, 8, &kListDO},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    kUnusedSlot};

// STAGE1
constexpr EffectParamDef kStage1[kEffectSlots] = {
    {"REV TIME", 0, 69, 19, &kListRT},
    {"DIFFUS", 0, 10, 10, nullptr},
    {"INIT DEL", 0, 63, 16, &kListDS},
    {"HPF CUT", 0, 52, 7, &kListFQ},
    {"LPF CUT", 34, 60, 54, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"REV DEL", 0, 63, 0, &kListDS},
    {"DENSITY", 0, 4, 3, nullptr},
    {"ER/REV", 1, 127, 64, &kListER},
    {"HI DAMP", 1, 10, 6, &kListDO},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    kUnusedSlot};

// STAGE2
constexpr EffectParamDef kStage2[kEffectSlots] = {
    {"REV TIME", 0, 69, 11, &kListRT},
    {"DIFFUS", 0, 10, 10, nullptr},
    {"INIT DEL", 0, 63, 16, &kListDS},
    {"HPF CUT", 0, 52, 7, &kListFQ},
    {"LPF CUT", 34, 60, 51, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"REV DEL", 0, 63, 2, &kListDS},
    {"DENSITY", 0, 4, 2, nullptr},
    {"ER/REV", 1, 127, 64, &kListER},
    {"HI DAMP", 1, 10, 6, &kListDO},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    kUnusedSlot};

// PLATE
constexpr EffectParamDef kPlate[kEffectSlots] = {
    {"REV TIME", 0, 69, 25, &kListRT},
    {"DIFFUS", 0, 10, 10, nullptr},
    {"INIT DEL", 0, 63, 6, &kListDS},
    {"HPF CUT", 0, 52, 8, &kListFQ},
    {"LPF CUT", 34, 60, 49, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"REV DEL", 0, 63, 2, &kListDS},
    {"DENSITY", 0, 4, 3, nullptr},
    {"ER/REV", 1, 127, 64, &kListER},
    {"HI DAMP", 1, 10, 5, &kListDO},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    kUnusedSlot};

// WHITE ROOM
constexpr EffectParamDef kWhiteRoom[kEffectSlots] = {
    {"REV TIME", 0, 69, 9, &kListRT},
    {"DIFFUS", 0, 10, 5, nullptr},
    {"INIT DEL", 0, 63, 11, &kListDS},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 46, &kListFQ},
    {"WIDTH", 0, 37, 30, &kListRS},
    {"HEIGHT", 0, 73, 50, &kListRS},
    {"DEPTH", 0, 104, 70, &kListRS},
    {"WALL VAR", 0, 30, 7, nullptr},
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"REV DEL", 0, 63, 34, &kListDS},
    {"DENSITY", 0, 4, 3, nullptr},
    {"ER/REV", 1, 127, 64, &kListER},
    {"HI DAMP", 1, 10, 7, &kListDO},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    kUnusedSlot};

// TUNNEL
constexpr EffectParamDef kTunnel[kEffectSlots] = {
    {"REV TIME", 0, 69, 48, &kListRT},
    {"DIFFUS", 0, 10, 6, nullptr},
    {"INIT DEL", 0, 63, 19, &kListDS},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 44, &kListFQ},
    {"WIDTH", 0, 37, 33, &kListRS},
    {"HEIGHT", 0, 73, 52, &kListRS},
    {"DEPTH", 0, 104, 70, &kListRS},
    {"WALL VAR", 0, 30, 16, nullptr},
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"REV DEL", 0, 63, 20, &kListDS},
    {"DENSITY", 0, 4, 3, nullptr},
    {"ER/REV", 1, 127, 64, &kListER},
    {"HI DAMP", 1, 10, 7, &kListDO},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    kUnusedSlot};

// CANYON
constexpr EffectParamDef kCanyon[kEffectSlots] = {
    {"REV TIME", 0, 69, 59, &kListRT},
    {"DIFFUS", 0, 10, 6, nullptr},
    {"INIT DEL", 0, 63, 63, &kListDS},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 45, &kListFQ},
    {"WIDTH", 0, 37, 34, &kListRS},
    {"HEIGHT", 0, 73, 62, &kListRS},
    {"DEPTH", 0, 104, 91, &kListRS},
    {"WALL VAR", 0, 30, 13, nullptr},
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"REV DEL", 0, 63, 25, &kListDS},
    {"DENSITY", 0, 4, 4, nullptr},
    {"ER/REV", 1, 127, 64, &kListER},
    {"HI DAMP", 1, 10, 4, &kListDO},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    kUnusedSlot};

// BASEMENT
constexpr EffectParamDef kBasement[kEffectSlots] = {
    {"REV TIME", 0, 69, 3, &kListRT},
    {"DIFFUS", 0, 10, 6, nullptr},
    {"INIT DEL", 0, 63, 3, &kListDS},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 34, &kListFQ},
    {"WIDTH", 0, 37, 26, &kListRS},
    {"HEIGHT", 0, 73, 29, &kListRS},
    {"DEPTH", 0, 104, 59, &kListRS},
    {"WALL VAR", 0, 30, 15, nullptr},
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"REV DEL", 0, 63, 32, &kListDS},
    {"DENSITY", 0, 4, 3, nullptr},
    {"ER/REV", 1, 127, 64, &kListER},
    {"HI DAMP", 1, 10, 8, &kListDO},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    kUnusedSlot};

// CHORUS1
constexpr EffectParamDef kChorus1[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 6, &kListLF},
    {"LFO PM D", 0, 127, 54, nullptr},
    {"FDBK LEV", 1, 127, 77, &kListSG},
    {"D OFFSET", 0, 127, 106, &kListDO},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG},
    {"DRY/WET", 1, 127, 64, &kListDW},
    {"EQ M F", 14, 54, 46, &kListFQ},
    {"EQ M G", 52, 76, 64, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"LFO AM D", 0, 127, 0, nullptr},
    {"INP MODE", 0, 1, 0, &kListMS},
    kUnusedSlot};

// CHORUS2
constexpr EffectParamDef kChorus2[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 8, &kListLF},
    {"LFO PM D", 0, 127, 63, nullptr},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    {"D OFFSET", 0, 127, 30, &kListDO},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 62, &kListEG},
    {"EQ H F", 28, 58, 42, &kListFQ},
    {"EQ H G", 52, 76, 58, &kListEG},
    {"DRY/WET", 1, 127, 64, &kListDW},
    {"EQ M F", 14, 54, 46, &kListFQ},
    {"EQ M G", 52, 76, 64, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"LFO AM D", 0, 127, 0, nullptr},
    {"INP MODE", 0, 1, 0, &kListMS},
    kUnusedSlot};

// CHORUS3
constexpr EffectParamDef kChorus3[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 4, &kListLF},
    {"LFO PM D", 0, 127, 44, nullptr},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    {"D OFFSET", 0, 127, 110, &kListDO},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 66, &kListEG},
    {"DRY/WET", 1, 127, 64, &kListDW},
    {"EQ M F", 14, 54, 46, &kListFQ},
    {"EQ M G", 52, 76, 64, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"LFO AM D", 0, 127, 0, nullptr},
    {"INP MODE", 0, 1, 0, &kListMS},
    kUnusedSlot};

// CHORUS4
constexpr EffectParamDef kChorus4[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 9, &kListLF},
    {"LFO PM D", 0, 127, 32, nullptr},
    {"FDBK LEV", 1, 127, 69, &kListSG},
    {"D OFFSET", 0, 127, 104, &kListDO},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 66, &kListEG},
    {"DRY/WET", 1, 127, 64, &kListDW},
    {"EQ M F", 14, 54, 46, &kListFQ},
    {"EQ M G", 52, 76, 64, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"LFO AM D", 0, 127, 0, nullptr},
    {"INP MODE", 0, 1, 0, &kListMS},
    kUnusedSlot};

// CELESTE1
constexpr EffectParamDef kCeleste1[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 12, &kListLF},
    {"LFO PM D", 0, 127, 32, nullptr},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    {"D OFFSET", 0, 127, 0, &kListDO},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG},
    {"DRY/WET", 1, 127, 127, &kListDW},
    {"EQ M F", 14, 54, 40, &kListFQ},
    {"EQ M G", 52, 76, 68, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"LFO AM D", 0, 127, 0, nullptr},
    {"INP MODE", 0, 1, 0, &kListMS},
    kUnusedSlot};

// CELESTE2
constexpr EffectParamDef kCeleste2[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 28, &kListLF},
    {"LFO PM D", 0, 127, 18, nullptr},
    {"FDBK LEV", 1, 127, 90, &kListSG},
    {"D OFFSET", 0, 127, 2, &kListDO},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 62, &kListEG},
    {"EQ H F", 28, 58, 42, &kListFQ},
    {"EQ H G", 52, 76, 60, &kListEG},
    {"DRY/WET", 1, 127, 84, &kListDW},
    {"EQ M F", 14, 54, 40, &kListFQ},
    {"EQ M G", 52, 76, 68, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"LFO AM D", 0, 127, 0, nullptr},
    {"INP MODE", 0, 1, 0, &kListMS},
    kUnusedSlot};

// CELESTE3
constexpr EffectParamDef kCeleste3[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 4, &kListLF},
    {"LFO PM D", 0, 127, 63, nullptr},
    {"FDBK LEV", 1, 127, 44, &kListSG},
    {"D OFFSET", 0, 127, 2, &kListDO},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 68, &kListEG},
    {"DRY/WET", 1, 127, 127, &kListDW},
    {"EQ M F", 14, 54, 40, &kListFQ},
    {"EQ M G", 52, 76, 68, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"LFO AM D", 0, 127, 0, nullptr},
    {"INP MODE", 0, 1, 0, &kListMS},
    kUnusedSlot};

// CELESTE4
constexpr EffectParamDef kCeleste4[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 8, &kListLF},
    {"LFO PM D", 0, 127, 29, nullptr},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    {"D OFFSET", 0, 127, 0, &kListDO},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 68, &kListEG},
    {"DRY/WET", 1, 127, 127, &kListDW},
    {"EQ M F", 14, 54, 40, &kListFQ},
    {"EQ M G", 52, 76, 68, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"LFO AM D", 0, 127, 0, nullptr},
    {"INP MODE", 0, 1, 0, &kListMS},
    kUnusedSlot};

// FLANGER1
constexpr EffectParamDef kFlanger1[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 14, &kListLF},
    {"LFO DPT", 0, 127, 14, nullptr},
    {"FDBK LEV", 1, 127, 104, &kListSG},
    {"D OFFSET", 0, 127, 2, &kListDO},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG},
    {"DRY/WET", 1, 127, 96, &kListDW},
    {"EQ M F", 14, 54, 40, &kListFQ},
    {"EQ M G", 52, 76, 64, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"LFO PH D", 4, 124, 4, &kListPH},
    kUnusedSlot,
    kUnusedSlot};

// FLANGER2
constexpr EffectParamDef kFlanger2[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 32, &kListLF},
    {"LFO DPT", 0, 127, 17, nullptr},
    {"FDBK LEV", 1, 127, 26, &kListSG},
    {"D OFFSET", 0, 127, 2, &kListDO},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 60, &kListEG},
    {"DRY/WET", 1, 127, 96, &kListDW},
    {"EQ M F", 14, 54, 40, &kListFQ},
    {"EQ M G", 52, 76, 64, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"LFO PH D", 4, 124, 4, &kListPH},
    kUnusedSlot,
    kUnusedSlot};

// FLANGER3
constexpr EffectParamDef kFlanger3[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 4, &kListLF},
    {"LFO DPT", 0, 127, 109, nullptr},
    {"FDBK LEV", 1, 127, 109, &kListSG},
    {"D OFFSET", 0, 127, 2, &kListDO},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 60, &kListEG},
    {"DRY/WET", 1, 127, 127, &kListDW},
    {"EQ M F", 14, 54, 40, &kListFQ},
    {"EQ M G", 52, 76, 64, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"LFO PH D", 4, 124, 4, &kListPH},
    kUnusedSlot,
    kUnusedSlot};

// SYMPHONIC
constexpr EffectParamDef kSymphonic[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 12, &kListLF},
    {"LFO DPT", 0, 127, 25, nullptr},
    {"D OFFSET", 0, 127, 16, &kListDO},
    kUnusedSlot,
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG},
    {"DRY/WET", 1, 127, 127, &kListDW},
    {"EQ M F", 14, 54, 46, &kListFQ},
    {"EQ M G", 52, 76, 64, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// PHASER1
constexpr EffectParamDef kPhaser1[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 8, &kListLF},
    {"LFO DPT", 0, 127, 111, nullptr},
    {"PH SHIFT", 0, 127, 74, nullptr},
    {"FDBK LEV", 1, 127, 104, &kListSG},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG},
    {"DRY/WET", 1, 127, 64, &kListDW},
    {"STAGE", 3, 10, 6, nullptr},
    {"DIFFUS", 0, 1, 1, &kListMS},
    {"LFO PH D", 4, 124, 64, &kListPH},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// DELAY L,C,R
constexpr EffectParamDef kDelayLCR[kEffectSlots] = {
    {"LCH DEL", 1, 7150, 3333, nullptr},
    {"RCH DEL", 1, 7150, 1667, nullptr},
    {"CCH DEL", 1, 7150, 5000, nullptr},
    {"FDBK DEL", 1, 7150, 5000, nullptr},
    {"FDBK LEV", 1, 127, 74, &kListSG},
    {"CCH LEV", 0, 127, 100, nullptr},
    {"HI DAMP", 1, 10, 10, &kListDO},
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 32, &kListDW},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 60, &kListFQ},
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG}};

// DELAY L,R
constexpr EffectParamDef kDelayLR[kEffectSlots] = {
    {"LCH DEL", 1, 7150, 2500, nullptr},
    {"RCH DEL", 1, 7150, 3750, nullptr},
    {"FDBK DEL1", 1, 7150, 3752, nullptr},
    {"FDBK DEL2", 1, 7150, 3750, nullptr},
    {"FDBK LEV", 1, 127, 87, &kListSG},
    {"HI DAMP", 1, 10, 10, &kListDO},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 32, &kListDW},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 60, &kListFQ},
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG}};

// ECHO
constexpr EffectParamDef kEcho[kEffectSlots] = {
    {"LCH DEL1", 1, 3550, 1700, nullptr},
    {"LCH FDBK", 1, 127, 80, &kListSG},
    {"RCH DEL1", 1, 3550, 1780, nullptr},
    {"RCH FDBK", 1, 127, 80, &kListSG},
    {"HI DAMP", 1, 10, 10, &kListDO},
    {"LCH DEL2", 1, 3550, 3364, nullptr},
    {"RCH DEL2", 1, 3550, 1780, nullptr},
    {"DEL2 LEV", 1, 127, 0, &kListSG},
    kUnusedSlot,
    {"DRY/WET", 1, 127, 40, &kListDW},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 60, &kListFQ},
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG}};

// CROSS DELAY
constexpr EffectParamDef kCrossDelay[kEffectSlots] = {
    {"L->R DEL", 1, 3550, 1700, nullptr},
    {"R->L DEL", 1, 3550, 1750, nullptr},
    {"FDBK LEV", 1, 127, 111, &kListSG},
    {"INP SEL", 0, 2, 1, &kListIS},
    {"HI DAMP", 1, 10, 10, &kListDO},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 32, &kListDW},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 60, &kListFQ},
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG}};

// ER1
constexpr EffectParamDef kEr1[kEffectSlots] = {
    {"TYPE", 0, 5, 0, &kListET},
    {"SIZE", 0, 44, 19, &kListSZ},
    {"DIFFUS", 0, 10, 5, nullptr},
    {"INIT DEL", 0, 63, 16, &kListDS},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 46, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 32, &kListDW},
    {"LIVE", 0, 10, 5, nullptr},
    {"DENSITY", 0, 3, 0, nullptr},
    {"HI DAMP", 1, 10, 10, &kListDO},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// ER2
constexpr EffectParamDef kEr2[kEffectSlots] = {
    {"TYPE", 0, 5, 2, &kListET},
    {"SIZE", 0, 44, 7, &kListSZ},
    {"DIFFUS", 0, 10, 10, nullptr},
    {"INIT DEL", 0, 63, 16, &kListDS},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    {"HPF CUT", 0, 52, 3, &kListFQ},
    {"LPF CUT", 34, 60, 46, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 32, &kListDW},
    {"LIVE", 0, 10, 5, nullptr},
    {"DENSITY", 0, 3, 2, nullptr},
    {"HI DAMP", 1, 10, 10, &kListDO},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// GATE REVERB
constexpr EffectParamDef kGateReverb[kEffectSlots] = {
    {"TYPE", 0, 1, 0, &kListAB},
    {"SIZE", 0, 44, 15, &kListSZ},
    {"DIFFUS", 0, 10, 6, nullptr},
    {"INIT DEL", 0, 63, 2, &kListDS},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 44, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 32, &kListDW},
    {"LIVE", 0, 10, 4, nullptr},
    {"DENSITY", 0, 3, 3, nullptr},
    {"HI DAMP", 1, 10, 10, &kListDO},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// REVERSE GATE
constexpr EffectParamDef kReverseGate[kEffectSlots] = {
    {"TYPE", 0, 1, 1, &kListAB},
    {"SIZE", 0, 44, 19, &kListSZ},
    {"DIFFUS", 0, 10, 8, nullptr},
    {"INIT DEL", 0, 63, 3, &kListDS},
    {"FDBK LEV", 1, 127, 64, &kListSG},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 47, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 32, &kListDW},
    {"LIVE", 0, 10, 6, nullptr},
    {"DENSITY", 0, 3, 3, nullptr},
    {"HI DAMP", 1, 10, 10, &kListDO},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// KARAOKE 1
constexpr EffectParamDef kKaraoke1[kEffectSlots] = {
    {"DEL TIME", 0, 127, 63, &kListDL},
    {"FDBK LEV", 1, 127, 97, &kListSG},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 48, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 64, &kListDW},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// KARAOKE 2
constexpr EffectParamDef kKaraoke2[kEffectSlots] = {
    {"DEL TIME", 0, 127, 55, &kListDL},
    {"FDBK LEV", 1, 127, 105, &kListSG},
    {"HPF CUT", 0, 52, 0, &kListFQ},
    {"LPF CUT", 34, 60, 50, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 64, &kListDW},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// KARAOKE 3
constexpr EffectParamDef kKaraoke3[kEffectSlots] = {
    {"DEL TIME", 0, 127, 43, &kListDL},
    {"FDBK LEV", 1, 127, 110, &kListSG},
    {"HPF CUT", 0, 52, 14, &kListFQ},
    {"LPF CUT", 34, 60, 53, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 64, &kListDW},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// ROTARY SPEAKR
constexpr EffectParamDef kRotarySpeakr[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 81, &kListLF},
    {"LFO DPT", 0, 127, 35, nullptr},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"EQ L F", 4, 40, 24, &kListFQ},
    {"EQ L G", 52, 76, 60, &kListEG},
    {"EQ H F", 28, 58, 45, &kListFQ},
    {"EQ H G", 52, 76, 54, &kListEG},
    {"DRY/WET", 1, 127, 127, &kListDW},
    {"EQ M F", 14, 54, 33, &kListFQ},
    {"EQ M G", 52, 76, 52, &kListEG},
    {"EQ M W", 10, 120, 30, &kListWD},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// TREMOLO
constexpr EffectParamDef kTremolo[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 83, &kListLF},
    {"AM DPTH", 0, 127, 56, nullptr},
    {"PM DPTH", 0, 127, 0, nullptr},
    kUnusedSlot,
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG},
    kUnusedSlot,
    {"EQ M F", 14, 54, 40, &kListFQ},
    {"EQ M G", 52, 76, 64, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"LFO PH D", 4, 124, 64, &kListPH},
    {"INP MODE", 0, 1, 0, &kListMS},
    kUnusedSlot};

// AUTO PAN
constexpr EffectParamDef kAutoPan[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 76, &kListLF},
    {"L/R DPT", 0, 127, 80, nullptr},
    {"F/R DPT", 0, 127, 32, nullptr},
    {"PAN DIR", 0, 5, 5, &kListPD},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG},
    kUnusedSlot,
    {"EQ M F", 14, 54, 40, &kListFQ},
    {"EQ M G", 52, 76, 64, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// PHASER2
constexpr EffectParamDef kPhaser2[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 8, &kListLF},
    {"LFO DPT", 0, 127, 111, nullptr},
    {"PH SHIFT", 0, 127, 74, nullptr},
    {"FDBK LEV", 1, 127, 108, &kListSG},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 64, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG},
    {"DRY/WET", 1, 127, 64, &kListDW},
    {"STAGE", 3, 10, 4, nullptr},
    {"DIFFUS", 0, 1, 1, &kListMS},
    {"LFO PH D", 4, 124, 64, &kListPH},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// DISTORSION
constexpr EffectParamDef kDistorsion[kEffectSlots] = {
    {"DRIVE", 0, 127, 40, nullptr},
    {"EQ L F", 4, 40, 20, &kListFQ},
    {"EQ L G", 52, 76, 72, &kListEG},
    {"LPF CUT", 34, 60, 53, &kListFQ},
    {"OUT LEV", 0, 127, 48, nullptr},
    kUnusedSlot,
    {"EQ M F", 14, 54, 43, &kListFQ},
    {"EQ M G", 52, 76, 74, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"DRY/WET", 1, 127, 127, &kListDW},
    {"EDGE", 0, 127, 40, nullptr},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// OVER DRIVE
constexpr EffectParamDef kOverDrive[kEffectSlots] = {
    {"DRIVE", 0, 127, 29, nullptr},
    {"EQ L F", 4, 40, 24, &kListFQ},
    {"EQ L G", 52, 76, 68, &kListEG},
    {"LPF CUT", 34, 60, 45, &kListFQ},
    {"OUT LEV", 0, 127, 55, nullptr},
    kUnusedSlot,
    {"EQ M F", 14, 54, 41, &kListFQ},
    {"EQ M G", 52, 76, 72, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"DRY/WET", 1, 127, 127, &kListDW},
    {"EDGE", 0, 127, 40, nullptr},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// AMP SIMULATOR
constexpr EffectParamDef kAmpSimulator[kEffectSlots] = {
    {"DRIVE", 0, 127, 39, nullptr},
    {"AMP TYP", 0, 3, 1, &kListAT},
    {"LPF CUT", 34, 60, 48, &kListFQ},
    {"OUT LEV", 0, 127, 55, nullptr},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 127, &kListDW},
    {"EDGE", 0, 127, 40, nullptr},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// 3-BAND EQ
constexpr EffectParamDef kThreeBandEq[kEffectSlots] = {
    {"EQ L G", 52, 76, 70, &kListEG},
    {"EQ M F", 14, 54, 34, &kListFQ},
    {"EQ M G", 52, 76, 60, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    {"EQ H G", 52, 76, 70, &kListEG},
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ H F", 28, 58, 46, &kListFQ},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// 2-BAND EQ
constexpr EffectParamDef kTwoBandEq[kEffectSlots] = {
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 70, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 70, &kListEG},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"EQ M F", 14, 54, 34, &kListFQ},
    {"EQ M G", 52, 76, 64, &kListEG},
    {"EQ M W", 10, 120, 10, &kListWD},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// AUTO WAH(LFO)
constexpr EffectParamDef kAutoWahLfo[kEffectSlots] = {
    {"LFO FRQ", 0, 127, 70, &kListLF},
    {"LFO DPT", 0, 127, 56, nullptr},
    {"CUTOFF", 0, 127, 39, nullptr},
    {"RESON.", 10, 120, 25, &kListWD},
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 66, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG},
    {"DRY/WET", 1, 127, 127, &kListDW},
    {"DRIVE", 0, 127, 0, nullptr},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// PITCH CHANGE
constexpr EffectParamDef kPitchChange[kEffectSlots] = {
    {"PITCH", 40, 88, 64, &kListPT},
    {"INIT DEL", 0, 127, 0, &kListDL},
    {"FINE 1", 14, 114, 74, &kListFN},
    {"FINE 2", 14, 114, 54, &kListFN},
    {"FDBK G", 1, 127, 64, &kListSG},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"DRY/WET", 1, 127, 64, &kListDW},
    {"PAN 1", 1, 127, 1, &kListPN},
    {"OUT LEV1", 0, 127, 127, nullptr},
    {"PAN 2", 1, 127, 127, &kListPN},
    {"OUT LEV2", 0, 127, 127, nullptr},
    kUnusedSlot,
    kUnusedSlot};

// TOUCH WAH
constexpr EffectParamDef kTouchWah[kEffectSlots] = {
    {"SENSE", 0, 127, 36, nullptr},
    {"CUTOFF", 0, 127, 0, nullptr},
    {"RESON.", 10, 120, 30, &kListWD},
    kUnusedSlot,
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 66, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG},
    {"DRY/WET", 1, 127, 127, &kListDW},
    {"DRIVE", 0, 127, 0, nullptr},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// TOUCH WAH+DIST
constexpr EffectParamDef kTouchWahDist[kEffectSlots] = {
    {"SENSE", 0, 127, 36, nullptr},
    {"CUTOFF", 0, 127, 0, nullptr},
    {"RESON.", 10, 120, 30, &kListWD},
    kUnusedSlot,
    kUnusedSlot,
    {"EQ L F", 4, 40, 28, &kListFQ},
    {"EQ L G", 52, 76, 66, &kListEG},
    {"EQ H F", 28, 58, 46, &kListFQ},
    {"EQ H G", 52, 76, 64, &kListEG},
    {"DRY/WET", 1, 127, 127, &kListDW},
    {"DRIVE", 0, 127, 30, nullptr},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// COMPRESSOR
constexpr EffectParamDef kCompressor[kEffectSlots] = {
    {"ATTACK", 0, 19, 6, &kListAK},
    {"RELEASE", 0, 15, 2, &kListRL},
    {"THRESH.", 79, 121, 100, &kListTH},
    {"RATIO", 0, 7, 4, &kListRA},
    {"OUT LEV", 0, 127, 96, nullptr},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

// NOISE GATE
constexpr EffectParamDef kNoiseGate[kEffectSlots] = {
    {"ATTACK", 0, 19, 0, &kListAK},
    {"RELEASE", 0, 15, 11, &kListRL},
    {"THRESH.", 55, 97, 82, &kListTL},
    {"OUT LEV", 0, 127, 50, nullptr},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    {"RATIO", 0, 7, 3, &kListRA},
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot,
    kUnusedSlot};

} // namespace

// Reverb block type list, in menu order, with 13 types before the ending entry. Each code packs
// type MSB and LSB as MSB << 8 | LSB, so 0x0202 is MSB 2, LSB 2 (ROOM3). The ending entry has code
// 0x0000 like "NO EFFECT"; the list ends at its empty name, not at its code. Position 0 is "NO
// EFFECT", whose slots are all unnamed 0-1 switch slots. xgType and typeParamDefs take an index
// into this array as the position. Inserting or reordering entries therefore moves every later
// position, which xgType and typeParamDefs read by index.
const EffectTypeDef kXgReverbTypes[] = {
    {0x0000, "NO EFFECT", kNoParameters},
    {0x0100, "HALL1", kHall1},
    {0x0101, "HALL2", kHall2},
    {0x0200, "ROOM1", kRoom1},
    {0x0201, "ROOM2", kRoom2},
    {0x0202, "ROOM3", kRoom3},
    {0x0300, "STAGE1", kStage1},
    {0x0301, "STAGE2", kStage2},
    {0x0400, "PLATE", kPlate},
    {0x1000, "WHITE ROOM", kWhiteRoom},
    {0x1100, "TUNNEL", kTunnel},
    {0x1200, "CANYON", kCanyon},
    {0x1300, "BASEMENT", kBasement},
    {0x0000, "", nullptr}};

// Chorus block type list, with 14 types before the ending entry. Its codes have MSB 0x41 to 0x48,
// and the LSB tells variants apart: 0x4108 is CHORUS4, MSB 0x41, LSB 8. The same codes appear in
// the variation list and point to the same parameter tables. Changing a table such as kChorus1
// therefore changes the slots and defaults of that type in both blocks. The list ends at the entry
// with the empty name. Positions are indexes into this array, so reordering entries moves every
// later position.
const EffectTypeDef kXgChorusTypes[] = {
    {0x0000, "NO EFFECT", kNoParameters},
    {0x4100, "CHORUS1", kChorus1},
    {0x4101, "CHORUS2", kChorus2},
    {0x4102, "CHORUS3", kChorus3},
    {0x4108, "CHORUS4", kChorus4},
    {0x4200, "CELESTE1", kCeleste1},
    {0x4201, "CELESTE2", kCeleste2},
    {0x4202, "CELESTE3", kCeleste3},
    {0x4208, "CELESTE4", kCeleste4},
    {0x4300, "FLANGER1", kFlanger1},
    {0x4301, "FLANGER2", kFlanger2},
    {0x4308, "FLANGER3", kFlanger3},
    {0x4400, "SYMPHONIC", kSymphonic},
    {0x4800, "PHASER1", kPhaser1},
    {0x0000, "", nullptr}};

// Variation block type list, with 49 types before the ending entry, in the order read by
// kVariationCategoryList positions. It repeats the reverb types from HALL1 to PLATE and every
// chorus type with the same codes and tables. It adds delay, early reflection, karaoke,
// modulation, distortion, EQ, wah, pitch and dynamics types. "THRU" (0x4000) shares kNoParameters
// with "NO EFFECT", so both show no named slot and allow 0-1 in each slot. ECHO is 0x0701 and
// REVERSE GATE is 0x0B01, so their LSBs are not 0. Inserting an entry moves every later position
// and breaks the category position lists.
const EffectTypeDef kXgVariationTypes[] = {
    {0x0000, "NO EFFECT", kNoParameters},
    {0x0100, "HALL1", kHall1},
    {0x0101, "HALL2", kHall2},
    {0x0200, "ROOM1", kRoom1},
    {0x0201, "ROOM2", kRoom2},
    {0x0202, "ROOM3", kRoom3},
    {0x0300, "STAGE1", kStage1},
    {0x0301, "STAGE2", kStage2},
    {0x0400, "PLATE", kPlate},
    {0x0500, "DELAY L,C,R", kDelayLCR},
    {0x0600, "DELAY L,R", kDelayLR},
    {0x0701, "ECHO", kEcho},
    {0x0800, "CROSS DELAY", kCrossDelay},
    {0x0900, "ER1", kEr1},
    {0x0901, "ER2", kEr2},
    {0x0A00, "GATE REVERB", kGateReverb},
    {0x0B01, "REVERSE GATE", kReverseGate},
    {0x1400, "KARAOKE 1", kKaraoke1},
    {0x1401, "KARAOKE 2", kKaraoke2},
    {0x1402, "KARAOKE 3", kKaraoke3},
    {0x4000, "THRU", kNoParameters},
    {0x4100, "CHORUS1", kChorus1},
    {0x4101, "CHORUS2", kChorus2},
    {0x4102, "CHORUS3", kChorus3},
    {0x4108, "CHORUS4", kChorus4},
    {0x4200, "CELESTE1", kCeleste1},
    {0x4201, "CELESTE2", kCeleste2},
    {0x4202, "CELESTE3", kCeleste3},
    {0x4208, "CELESTE4", kCeleste4},
    {0x4300, "FLANGER1", kFlanger1},
    {0x4301, "FLANGER2", kFlanger2},
    {0x4308, "FLANGER3", kFlanger3},
    {0x4400, "SYMPHONIC", kSymphonic},
    {0x4500, "ROTARY SPEAKR", kRotarySpeakr},
    {0x4600, "TREMOLO", kTremolo},
    {0x4700, "AUTO PAN", kAutoPan},
    {0x4800, "PHASER1", kPhaser1},
    {0x4808, "PHASER2", kPhaser2},
    {0x4900, "DISTORSION", kDistorsion},
    {0x4A00, "OVER DRIVE", kOverDrive},
    {0x4B00, "AMP SIMULATOR", kAmpSimulator},
    {0x4C00, "3-BAND EQ", kThreeBandEq},
    {0x4D00, "2-BAND EQ", kTwoBandEq},
    {0x4E00, "AUTO WAH(LFO)", kAutoWahLfo},
    {0x5000, "PITCH CHANGE", kPitchChange},
    {0x5200, "TOUCH WAH", kTouchWah},
    {0x5201, "TOUCH WAH+DIST", kTouchWahDist},
    {0x5300, "COMPRESSOR", kCompressor},
    {0x5400, "NOISE GATE", kNoiseGate},
    {0x0000, "", nullptr}};

} // namespace tonalis
