/*
 * Keeps a fixed array of plug-in rows and the name lists. A row is filled in stages: nextFree
 * clears the slot at count, the caller fills it, then countNext adds it or uncountLast drops it
 * again. Index lookups check against count, and sortByName orders rows and lists with an
 * ASCII-only case fold.
 */
#include "filter_table.h"
#include <algorithm>
#include <cstring>

namespace lindra {

namespace {
unsigned char fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}
int compareNames(const char *a, const char *b) {
    for (;; ++a, ++b) {
        const unsigned char x = fold(*a), y = fold(*b);
        // Stops at the first differing byte or the shared terminator; "abc" against "ABD" folds to
        // 'c' against 'd' and returns -1.
        if (x != y || x == 0)
            return x - y;
    }
}
// Case-insensitive order of names, by bytes with ASCII letters folded.
bool nameLess(const char *a, const char *b) { return compareNames(a, b) < 0; }
} // namespace

void copyName(char *target, size_t size, const char *text) {
    if (size == 0)
        return;
    // strnlen stops at size - 1, so "abcdef" into a size of 4 copies "abc"; a null text gives an
    // empty string.
    const size_t n = text ? strnlen(text, size - 1) : 0;
    std::memcpy(target, text ? text : "", n);
    target[n] = '\0';
}


FilterInfo *FilterTable::row(int64_t index) {
    return index >= 0 && index < count_ ? &rows_[static_cast<size_t>(index)] : nullptr;
}
const FilterInfo *FilterTable::row(int64_t index) const {
    return index >= 0 && index < count_ ? &rows_[static_cast<size_t>(index)] : nullptr;
}

FilterInfo *FilterTable::nextFree() {
    if (count_ >= kMaxFilters)
        return nullptr;
    FilterInfo &next = rows_[count_];
    // Clearing matters because a row dropped by uncountLast still holds its old name and fields.
    next = FilterInfo{};
    return &next;
}

void FilterTable::sortByName() {
    std::stable_sort(rows_.begin(), rows_.begin() + count_,
                     [](const FilterInfo &a, const FilterInfo &b) { return nameLess(a.name, b.name); });
    for (auto *list : {&included, &excluded})
        std::stable_sort(list->begin(), list->end(), [](const ListedFilter &a, const ListedFilter &b) {
            return nameLess(a.name.c_str(), b.name.c_str());
        });
}

int32_t FilterTable::categoryOf(const char *name) const {
    // The match is exact and case-sensitive; included is searched first, so a name in both lists
    // takes its included category.
    for (const auto *list : {&included, &excluded})
        for (const ListedFilter &entry : *list)
            if (entry.name == name)
                return entry.category;
    return kNoCategory;
}

} // namespace lindra
