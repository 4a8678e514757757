// Starting and stopping a track's sets and running its buffers through the
// chain of modules.
#pragma once
#include <cstdint>

namespace kelvo {

struct FxModule;

uint32_t begProcess(uint32_t track) noexcept;
uint32_t processBuf(uint32_t track, void *buffer, uint32_t length, uint32_t silence, uint32_t status) noexcept;
void endProcess(uint32_t track) noexcept;
uint32_t isTrackProcessed(uint32_t track) noexcept;
uint32_t isTrackProcessSilence(uint32_t track) noexcept;

// Stops the module's set for the track if it is started; the track stays
// processed only while another module is started for it.
void stopIfStarted(FxModule &module, int track) noexcept;

} // namespace kelvo
