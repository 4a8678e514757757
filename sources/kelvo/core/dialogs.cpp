/*
 * Routes the host's dialog, preset and persistence requests to one module: each function looks the
 * module up, writes the request's track, title or file name into the module's parameter block, and
 * then calls the module's entry point, passing the track's set where there is one. Dialog and
 * preset calls look up with connectedModule and persistence with moduleAt; each function does
 * nothing when the lookup yields null.
 */
#include "dialogs.h"
#include "library.h"
#include "platform.h"
#include "routing.h"

namespace kelvo {

void openDialog(uint32_t track, uint32_t module, const char *title) noexcept {
    FxModule *m = connectedModule(track, module);
    if (!m)
        return;
    // wTrack is written before dialogOpen, so the block already names the track when the module is
    // called.
    m->params.wTrack = lowWord(track);
    // A longer title is cut: it must not run into szFile.
    copyText(m->params.szTitle, KELVO_TITLE_SIZE, title);
    m->dialogOpen(m->params.rgbTrackSet[lowWord(track)]);
}

void openDialogParent(void *parent, uint32_t track, uint32_t module, const char *title) noexcept {
    FxModule *m = connectedModule(track, module);
    if (!m)
        return;
    // The owner window is swapped only for this one openDialog call and then put back, so later
    // dialogs again use the owner stored in the block.
    const KELVO_HWND owner = m->params.hWndOwner;
    m->params.hWndOwner = static_cast<KELVO_HWND>(parent);
    openDialog(track, module, title);
    m->params.hWndOwner = owner;
}

void closeDialog(uint32_t track, uint32_t module) noexcept {
    if (FxModule *m = connectedModule(track, module))
        m->dialogClose(m->params.rgbTrackSet[lowWord(track)]);
}

void openPreset(uint32_t track, uint32_t module) noexcept {
    FxModule *m = connectedModule(track, module);
    if (!m)
        return;
    // The preset entry point is not among the fifteen that are required at load, so it is looked
    // up on each call and a module without it is skipped.
    auto open = reinterpret_cast<KELVOSETCALLPROC>(platform().getProcAddress(m->hLib, kPresetEntryPoint));
    if (!open)
        return;
    m->params.wTrack = lowWord(track);
    open(m->params.rgbTrackSet[lowWord(track)]);
}

uint32_t persist(Persistence what, uint32_t module, const char *file, uint32_t value) noexcept {
    FxModule *m = moduleAt(module);
    // A cut file name would name another file: the module is not called.
    if (!m || !copyText(m->params.szFile, KELVO_FILE_SIZE, file))
        return 0;
    // There is no default case, so any other Persistence value calls nothing; value is passed to
    // the module as given, and the result is 0 either way.
    switch (what) {
    case Persistence::Save: m->save(value); break;
    case Persistence::Load: m->load(value); break;
    case Persistence::SaveRiff: m->saveRiff(value); break;
    case Persistence::LoadRiff: m->loadRiff(value); break;
    }
    return 0;
}

} // namespace kelvo
