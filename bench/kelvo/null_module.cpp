// A module whose every entry point returns at once: what the benchmark
// chains 64 of, so that it measures kelvoProcessBuf and not the modules.
#define KELVO_MODULE
#include <cstring>
#include "kelvo.h"

namespace {
FXPARAMS *params;
bool reserved;
} // namespace

extern "C" {
uint32_t KELVO_CALL KELVOINIT(FXPARAMS *block) {
    params = block;
    std::strcpy(params->szName, "Null");
    return 1;
}
uint32_t KELVO_CALL KELVOSTART(uint32_t) { return 1; }
void KELVO_CALL KELVOSTOP(uint32_t) {}
uint32_t KELVO_CALL KELVOSET(uint32_t, uint32_t, uint32_t) { return 0; }
uint32_t KELVO_CALL KELVOGET(uint32_t, uint32_t) { return 0; }
void KELVO_CALL KELVOFX(uint32_t, void *, uint32_t) {}
void KELVO_CALL KELVODLGOPEN(uint32_t) {}
void KELVO_CALL KELVODLGCLOSE(uint32_t) {}
void KELVO_CALL KELVOLOCK(void) {
    params->wSet = reserved ? KELVO_NONE : 0;
    reserved = true;
}
void KELVO_CALL KELVORESET(uint32_t) { reserved = false; }
void KELVO_CALL KELVOLOAD(uint32_t) {}
void KELVO_CALL KELVOSAVE(uint32_t) {}
void KELVO_CALL KELVOFREQ(void) {}
void KELVO_CALL KELVOLOADRIFF(uint32_t) {}
void KELVO_CALL KELVOSAVERIFF(uint32_t) {}
}
