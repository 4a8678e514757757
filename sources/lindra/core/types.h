// Values the core shares with its platform: class ids and the platform's
// objects, which the core only holds and hands back.
#pragma once
#include <cstdint>

namespace lindra {

// A COM class id, laid out as the platform's GUID.
struct Guid {
    uint32_t data1;
    uint16_t data2, data3;
    uint8_t data4[8];
    bool operator==(const Guid &) const = default;
};
static_assert(sizeof(Guid) == 16);

// The platform's objects, opaque to the core.
struct Graph;
struct Filter;
struct Pin;
struct Unknown;

// What a plug-in instance holds of its plug-in object.
struct PluginObjects {
    Filter *filter = nullptr;
    Unknown *object = nullptr; // the base interface, for property pages
    Pin *inputPin = nullptr;
    Pin *outputPin = nullptr;
};

// A line's own source ("lindraOut") and sink ("lindraIn") filters.
struct OwnFilters {
    Filter *source = nullptr;
    Pin *sourcePin = nullptr;
    Filter *sink = nullptr;
    Pin *sinkPin = nullptr;
};

} // namespace lindra
