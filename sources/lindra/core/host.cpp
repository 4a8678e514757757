// The library's life cycle, its settings and the filter-table exports.
#include "host.h"
#include <string>
#include "profile_keys.h"

namespace lindra {

int32_t Host::init(int32_t language) {
    // A COM failure returns 0 before anything else, so the language is not stored and discovery
    // does not run.
    if (!platform_.coInitialize())
        return 0;
    // Only the low 16 bits of the language are kept.
    settings_.language = static_cast<uint16_t>(language);
    // The table is fixed for the rest of the load; a call from another
    // thread only initialises COM there.
    if (!discovered_) {
        discovered_ = true;
        discover();
    }
    return 1;
}

void Host::end() {
    reset();
    platform_.coUninitialize();
}

int32_t Host::reset() {
    // Only entries that LockedLine tests true for are destroyed; the result is always 0.
    for (const auto &found : lines_.all())
        if (const LockedLine line{found})
            destroyLine(*line);
    return 0;
}

int32_t Host::setSampleRate(uint32_t rate) {
    if (rate == 0)
        return 0; // no duration could be computed at rate 0
    // An unchanged rate returns 1 with no rebuild; any other rate rebuilds every line and returns
    // rebuildAll's result.
    if (rate == settings_.sampleRate)
        return 1;
    settings_.sampleRate = rate;
    return rebuildAll();
}

int32_t Host::setMaxBufferSize(uint32_t bytes) {
    // Smaller sizes, 0 included, are raised to LINDRA_MIN_BUFFER_SIZE before the comparison, so
    // asking for 0 twice rebuilds at most once.
    if (bytes < LINDRA_MIN_BUFFER_SIZE)
        bytes = LINDRA_MIN_BUFFER_SIZE;
    if (bytes == settings_.maxBufferSize)
        return 1;
    settings_.maxBufferSize = bytes;
    return rebuildAll();
}

void Host::setCallbackWindow(void *window) {
    // The window is written into every instance of each line that locks at this moment.
    for (const auto &found : lines_.all())
        if (const LockedLine line{found})
            for (const auto &instance : line->instances)
                instance->callbackWindow = window;
}

void *Host::callbackWindow(int32_t group, int32_t key, int32_t position) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return nullptr;
    // A position the line does not resolve gives a null instance and so a null window.
    const Instance *instance = line->instance(position);
    return instance ? instance->callbackWindow : nullptr;
}

const char *Host::filterName(int32_t filter) const {
    const FilterInfo *row = table_.row(filter);
    return row ? row->name : nullptr;
}

void Host::setProcessSilence(int32_t filter, int32_t flag) {
    FilterInfo *row = table_.row(filter);
    if (!row)
        return;
    // The flag is kept in the row and written to the profile as decimal text under the row's name,
    // where discovery reads it back on the next load.
    row->processSilence = flag;
    platform_.writeProfileString(profile::kSilence, row->name, std::to_string(flag).c_str());
}

int32_t Host::processSilence(int32_t filter) const {
    const FilterInfo *row = table_.row(filter);
    return row ? row->processSilence : 0;
}

int32_t Host::isLineProcessSilence(int32_t group, int32_t key) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return 0;
    for (const auto &instance : line->instances)
        if (instance->row->processSilence)
            return 1;
    return 0;
}

int32_t Host::categoryName(int32_t category, char *buffer, int32_t size) const {
    // A negative or too-large category, a null buffer or a size of 0 or less returns 0; otherwise
    // the name is cut to size - 1 bytes.
    if (category < 0 || static_cast<size_t>(category) >= table_.categories.size() || !buffer || size <= 0)
        return 0;
    copyName(buffer, static_cast<size_t>(size), table_.categories[category].c_str());
    return 1;
}

int32_t Host::filterCategory(int32_t filter) const {
    const FilterInfo *row = table_.row(filter);
    // The category comes from the name lists, not the row, so a filter found in neither list gives
    // -1.
    return row ? table_.categoryOf(row->name) : kNoCategory;
}

} // namespace lindra
