// Connections of tracks to module sets, the saved routing, chain positions
// and status values.
#pragma once
#include <cstdint>

namespace kelvo {

struct FxModule;

uint16_t connect(uint32_t track, uint32_t module) noexcept;
uint16_t connectToSet(uint32_t track, uint32_t module, uint32_t wanted) noexcept;
void disconnect(uint32_t track, uint32_t module) noexcept;
uint32_t isTrackConnected(uint32_t track, uint32_t module) noexcept;
uint16_t getSet(uint32_t track, uint32_t module) noexcept;
void getConnect(uint32_t module, uint8_t *dest, uint32_t count) noexcept;
void setConnect(uint32_t module, const uint8_t *source, uint32_t count) noexcept;
void getOrder(uint32_t module, uint8_t *dest, uint32_t count) noexcept;
void setOrder(uint32_t module, const uint8_t *source, uint32_t count) noexcept;
void getTrackOrder(uint32_t track, uint8_t *dest) noexcept;
void setTrackOrder(uint32_t track, const uint8_t *source) noexcept;
uint32_t getTrackStatus(uint32_t module, uint32_t track) noexcept;
void setTrackStatus(uint32_t module, uint32_t track, uint32_t status) noexcept;

// The module when it exists and the track (valid) has a set in it, else null.
FxModule *connectedModule(uint32_t track, uint32_t module) noexcept;

} // namespace kelvo
