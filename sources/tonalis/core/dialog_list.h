// The open editor dialogs: their blocks, how a dialog is identified, where
// a new one is placed and which ones CheckDialogs closes.
#pragma once
#include <cstdint>
#include "tonalis.h"

namespace tonalis {

enum DialogTemplate : int16_t {
    kControllerEditor = 100,
    kEffectEditorXg = 101,
    kEffectEditorGs = 102,
    kDrumEditorGs = 104,
    kDrumEditorXg = 105,
    kBankList = 106,
};

constexpr int16_t kFirstDrumNote = 36;
constexpr int kEnvelopePoints = 5;
constexpr int kEnvelopePointBytes = 40;

// One open editor dialog. The block lives in the platform's movable memory
// (`memory`) and is stored in the dialog's user data slot.
struct DialogBlock {
    void *memory;
    void *window;
    int16_t templateId;
    int16_t effectBlock;  // effect editor: block shown
    int16_t drumNote;     // drum-kit editor: note shown
    uint8_t envelopePoints[kEnvelopePoints * kEnvelopePointBytes];
    EditorRecord record;  // copy taken at creation
    DialogBlock *next;
};

// Bytes of the record from `standard` on that identify a dialog: standard,
// port, midiOut, deviceId and channel (14), or without channel (12) for the
// effect editors, which serve a whole output.
int identityLength(int16_t templateId);
bool sameIdentity(const DialogBlock &block, int16_t templateId, const EditorRecord &record);

// The dialogs in the order they were opened.
class DialogList {
public:
    void append(DialogBlock *block);
    void remove(DialogBlock *block);
    DialogBlock *find(int16_t templateId, const EditorRecord &record) const;
    DialogBlock *last() const;
    DialogBlock *first() const { return first_; }

private:
    DialogBlock *first_ = nullptr;
};

struct Rect {
    int32_t left, top, right, bottom;
};
struct Point {
    int32_t x, y;
};

// Where a new dialog of the given size goes: the reference rectangle (the
// last open dialog, or the host window) moved right and down by `offset`,
// if the dialog fits the screen's client area there, else centred in it.
Point placeDialog(int32_t width, int32_t height, const Rect &reference, int32_t offset, int32_t screenWidth,
                  int32_t screenHeight);

// How many WM_CLOSE CheckDialogs posts to a dialog of the record's port:
// one when its output differs from the record's, one more when it is a
// drum-kit editor whose channel is no longer a drum channel.
int closeRequests(const DialogBlock &block, const EditorRecord &record);

} // namespace tonalis
