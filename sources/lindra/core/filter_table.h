// The usable plug-in types found at start-up, the included and excluded
// name lists and the user's categories.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "lindra.h"
#include "types.h"

namespace lindra {

constexpr uint32_t kMaxFilters = LINDRA_MAX_FILTERS;
constexpr uint32_t kMaxListed = 256;
constexpr uint32_t kMaxCategories = 64;
constexpr size_t kFilterNameSize = LINDRA_FILTER_NAME_SIZE;
constexpr size_t kCategoryNameSize = 64;
constexpr size_t kPresetNameSize = 64;
constexpr int32_t kNoCategory = -1;

// One row of the filter table.
struct FilterInfo {
    Guid classId;
    char name[kFilterNameSize]; // registered name: key of its profile entries
    int32_t dialogX, dialogY;   // property dialog position
    uint32_t staticPresetCount;
    int32_t processSilence;     // process silence through it; default 1
    char presetName[kPresetNameSize];
};

// A name in the included or excluded list.
struct ListedFilter {
    int32_t category;
    std::string name;
};

// Copies at most size - 1 bytes of `text` and a NUL.
void copyName(char *target, size_t size, const char *text);

class FilterTable {
public:
    uint32_t count() const { return count_; }
    // The row, or null for an index outside the table.
    FilterInfo *row(int64_t index);
    const FilterInfo *row(int64_t index) const;

    // The next free row, cleared, before it is counted; null when full.
    FilterInfo *nextFree();
    void countNext() { ++count_; }
    void uncountLast() { --count_; }

    std::vector<ListedFilter> included, excluded;
    std::vector<std::string> categories;

    // Sorts the rows and both lists by name, case-insensitively, keeping the
    // order of equal names.
    void sortByName();
    // The category of the plug-in named in a list (included first); -1 if none.
    int32_t categoryOf(const char *name) const;

private:
    std::array<FilterInfo, kMaxFilters> rows_{}; // fixed: names are handed out by address
    uint32_t count_ = 0;
};

} // namespace lindra
