/*
 * Runs one host-requested operation per call, chosen by mode, once the record is non-null and the
 * platform's bitmaps are available. The dialog helpers walk the shared dialog list in the library
 * state and act only through platform calls: they show an existing dialog, create a new one, or
 * post window messages. The effect and settings work is handed to functions declared in the
 * included headers.
 */
#include "entry.h"
#include "batch.h"
#include "library_state.h"
#include "settings.h"

namespace tonalis {
namespace {
constexpr uint32_t kModeMask = 0xFFFF; // the mode is the low 16 bits
} // namespace

void openEditor(EditorRecord *record, int16_t templateId) {
    // A dialog that find matches for this template and record is reused and raised, so a second
    // request never creates a duplicate.
    if (DialogBlock *open = state().dialogs.find(templateId, *record))
        platform().showAndRaise(open->window);
    else
        platform().createEditorDialog(record, templateId);
}

void checkDialogs(const EditorRecord &record) {
    // Walks every open dialog, not only those of the record's port, and posts WM_CLOSE as many
    // times as closeRequests returns for it; zero or a negative count posts nothing.
    for (DialogBlock *block = state().dialogs.first(); block; block = block->next)
        for (int i = closeRequests(*block, record); i > 0; --i)
            platform().postMessage(block->window, kWmClose);
}

void refreshDialogs(const EditorRecord &record) {
    // Dialogs match on port alone, so every dialog open on the record's port gets the refresh,
    // whatever template it uses.
    for (DialogBlock *block = state().dialogs.first(); block; block = block->next)
        if (block->record.port == record.port)
            platform().postMessage(block->window, TONALIS_REFRESH_MESSAGE);
}

void gmgsxgEntry(EditorRecord *record, uint32_t mode) {
    // A null record returns without touching any state.
    if (!record)
        return;
    // Only the low 16 bits choose the mode, so 0x00010003 dispatches exactly as 3.
    mode &= kModeMask;
    // Without bitmaps, only the two editor-opening modes show a message; every mode then returns
    // with the record's status left as it was.
    if (!platform().ensureBitmaps(*record)) {
        if (mode == TONALIS_MODE_OPEN_CONTROLLER_EDITOR || mode == TONALIS_MODE_OPEN_EFFECT_EDITOR)
            platform().messageBox(*record, kNotEnoughMemoryText);
        return;
    }
    // Every mode that gets past the bitmap check sets status to OK, including modes that fall to
    // default and do nothing.
    record->status = TONALIS_STATUS_OK;
    switch (mode) {
    case TONALIS_MODE_OPEN_CONTROLLER_EDITOR:
        // Clearing the pending block here means an effect editor opened later starts on block 0
        // unless it is set again.
        state().pendingEffectBlock = 0;
        openEditor(record, kControllerEditor);
        break;
    case TONALIS_MODE_SAVE_SETTINGS:
        saveSettings(*record);
        break;
    case TONALIS_MODE_LOAD_SETTINGS:
        loadSettings(*record);
        break;
    case TONALIS_MODE_SEND_ALL:
        sendAll(*record);
        break;
    case TONALIS_MODE_RESET_DEFAULTS:
        resetDefaults(*record);
        break;
    case TONALIS_MODE_BUILD_CONTROLLER:
        buildControllerMessages(*record);
        break;
    case TONALIS_MODE_BUILD_EFFECT:
        buildEffectMessage(*record);
        break;
    case TONALIS_MODE_BUILD_DRUM:
        buildDrumMessage(*record);
        break;
    case TONALIS_MODE_SEND_EFFECT:
        sendEffect(*record);
        break;
    case TONALIS_MODE_SEND_DRUM_PARAMETER:
        sendDrumParameter(*record);
        break;
    case TONALIS_MODE_FIND_EFFECT_TYPE:
        findEffectType(*record);
        break;
    case TONALIS_MODE_APPLY_TYPE_DEFAULTS:
        applyTypeDefaults(*record, record->arg2);
        break;
    case TONALIS_MODE_OPEN_EFFECT_EDITOR:
        state().pendingEffectBlock = 0;
        // XG records get the XG effect template; any other standard gets the GS one.
        openEditor(record, isXg(*record) ? kEffectEditorXg : kEffectEditorGs);
        break;
    case TONALIS_MODE_CHECK_DIALOGS:
        checkDialogs(*record);
        break;
    case TONALIS_MODE_REFRESH_DIALOGS:
        refreshDialogs(*record);
        break;
    default: // mode 8 and modes above 15 do nothing
        break;
    }
}

} // namespace tonalis
