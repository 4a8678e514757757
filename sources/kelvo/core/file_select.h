// kelvoFileSel: the request for the platform's open or save dialog.
#pragma once
#include <cstdint>
#include "platform.h"

namespace kelvo {

FileRequest fileRequest(void *owner, bool save, const char *title, const char *filter, char *file, uint32_t size);
uint32_t fileSel(void *owner, uint32_t save, const char *title, const char *filter, char *file,
                 uint32_t size) noexcept;

} // namespace kelvo
