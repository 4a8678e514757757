// GMGSXGEntry: the modes, and the editor dialogs' opening, finding,
// checking and refreshing.
#pragma once
#include <cstdint>
#include "dialog_list.h"
#include "tonalis.h"

namespace tonalis {

void gmgsxgEntry(EditorRecord *record, uint32_t mode);

// Opens the editor dialog `templateId` for the record, or shows and raises
// the one with the same identity.
void openEditor(EditorRecord *record, int16_t templateId);
// Mode 14: posts WM_CLOSE to the dialogs of the record's port that no
// longer match it.
void checkDialogs(const EditorRecord &record);
// Mode 15: posts the refresh message to every dialog of the record's port.
void refreshDialogs(const EditorRecord &record);

} // namespace tonalis
