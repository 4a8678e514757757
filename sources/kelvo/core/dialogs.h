// Module dialogs, preset windows and persistence: each host request goes to
// the right module and set.
#pragma once
#include <cstdint>

namespace kelvo {

void openDialog(uint32_t track, uint32_t module, const char *title) noexcept;
void openDialogParent(void *parent, uint32_t track, uint32_t module, const char *title) noexcept;
void closeDialog(uint32_t track, uint32_t module) noexcept;
void openPreset(uint32_t track, uint32_t module) noexcept;

enum class Persistence { Save, Load, SaveRiff, LoadRiff };
// kelvoSave, kelvoLoad, kelvoSaveRiff, kelvoLoadRiff; always 0.
uint32_t persist(Persistence what, uint32_t module, const char *file, uint32_t value) noexcept;

} // namespace kelvo
