/*
 * Holds the library's shared state: the table of entry-point names, the module table, the
 * installed platform, and the helpers that read or reset them. platform() dereferences whatever
 * installPlatform stored, so installPlatform must run before any function that reaches the
 * platform.
 */
#include "library.h"
#include <cstring>
#include "platform.h"

namespace kelvo {

const char *const kEntryPointNames[kEntryPointCount] = {
    "KELVOINIT",    "KELVOSTART", "KELVOSTOP", "KELVOSET",  "KELVOGET",
    "KELVOFX",      "KELVODLGOPEN", "KELVODLGCLOSE", "KELVOLOCK", "KELVORESET",
    "KELVOLOAD",    "KELVOSAVE",  "KELVOFREQ", "KELVOLOADRIFF", "KELVOSAVERIFF",
};

Library library;

namespace {
Platform *installed = nullptr;
}

Platform &platform() { return *installed; }
void installPlatform(Platform *platform) { installed = platform; }

bool copyText(char *dest, size_t size, const char *text) {
    if (!text)
        text = "";
    // strnlen stops at size, so a source without a zero is read for at most size bytes; for size 4
    // and "ABCDE", length is 4, kept is 3, dest becomes "ABC" and the result is false.
    const size_t length = strnlen(text, size);
    const size_t kept = length < size ? length : size - 1;
    std::memcpy(dest, text, kept);
    dest[kept] = '\0';
    return kept == length;
}

void freeModules() noexcept {
    // Every library is unloaded before any record is freed; the handles come from the sorted table
    // and the blocks from the table in load order.
    for (uint16_t i = 0; i < library.count; ++i)
        platform().freeLibrary(library.modules[i]->hLib);
    for (uint16_t i = 0; i < library.count; ++i)
        platform().freeRecord(library.memory[i]);
    // Emptied, so that a call after kelvoFree sees no module instead of
    // freed records.
    void *const instance = library.instance;
    // Resetting also clears initialised, so a later kelvoInit searches again; instance is carried
    // across the reset.
    library = Library{};
    library.instance = instance;
}

uint16_t moduleCount() noexcept { return library.count; }

char *moduleName(uint32_t module, char *dest) noexcept {
    if (!dest)
        return dest;
    const FxModule *m = moduleAt(module);
    // A module may leave its name without a zero: never more than 24 bytes.
    copyText(dest, KELVO_NAME_SIZE, m ? m->params.szName : KELVO_NO_MODULE_NAME);
    return dest;
}

void moduleMark(uint32_t module, uint8_t *dest) noexcept {
    if (!dest)
        return;
    const FxModule *m = moduleAt(module);
    // An index that names no module yields KELVO_MARK_SIZE zero bytes rather than leaving dest
    // unchanged.
    if (m)
        std::memcpy(dest, m->params.rgbMark, KELVO_MARK_SIZE);
    else
        std::memset(dest, 0, KELVO_MARK_SIZE);
}

void changeRate(uint32_t rate) noexcept {
    for (uint16_t i = 0; i < library.count; ++i) {
        FxModule &m = *library.modules[i];
        // Each module's rate is written to its block before its freq entry point is called, so
        // freq sees the new rate; only the low 16 bits are kept.
        m.params.wRate = lowWord(rate);
        m.freq();
    }
}

} // namespace kelvo
