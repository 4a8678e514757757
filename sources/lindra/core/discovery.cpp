// Discovery at lindra_Init: every registered filter with PCM audio input
// and output is tested once by building a real line with it; the verdicts
// live in lindra.ini.
#include <cstdio>
#include <new>
#include <string>
#include "host.h"
#include "profile_keys.h"

namespace lindra {

namespace {
// Platform filters that take and give PCM audio but are no plug-ins.
constexpr Guid kSkipped[] = {
    {0x6A08CF80, 0x0E18, 0x11CF, {0xA2, 0x4D, 0x00, 0x20, 0xAF, 0xD7, 0x97, 0x67}},
    {0x08AF6540, 0x4F21, 0x11CF, {0xAA, 0xCB, 0x00, 0x20, 0xAF, 0x0B, 0x99, 0xA3}},
    {0x52B63860, 0xDC93, 0x11CE, {0xA0, 0x99, 0x00, 0xAA, 0x00, 0x47, 0x9A, 0x58}},
    {0x022B8142, 0x0946, 0x11CF, {0xBC, 0xB1, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}},
};
// Pause after each plug-in that was already valid, so that its name can be
// read in the progress window.
constexpr uint32_t kValidPauseMs = 100;
constexpr const char *kCategoryKeyFormat = "Cat%u";
constexpr const char *kMarked = "1";

bool skipped(const Guid &classId) {
    for (const Guid &id : kSkipped)
        if (id == classId)
            return true;
    return false;
}
} // namespace

void Host::discover() {
    readCategories();
    platform_.enumerateAudioFilters([this](const Guid &classId, const std::string &name) {
        considerPlugin(classId, name);
        return table_.count() < kMaxFilters;
    });
    table_.sortByName();
}

void Host::readCategories() {
    for (uint32_t i = 0; i < kMaxCategories; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, kCategoryKeyFormat, i);
        const std::string name = platform_.profileString(profile::kCategories, key);
        if (name.empty())
            break;
        table_.categories.push_back(name.substr(0, kCategoryNameSize - 1));
    }
}

void Host::considerPlugin(const Guid &classId, const std::string &name) {
    if (skipped(classId))
        return;
    FilterInfo *row = table_.nextFree();
    if (!row)
        return;
    copyName(row->name, sizeof row->name, name.c_str());
    row->processSilence = platform_.profileInt(profile::kSilence, row->name, profile::kProcessSilenceDefault);
    if (platform_.profileInt(profile::kInvalid, row->name, 0) == 1)
        return;
    const int32_t category = platform_.profileInt(profile::kCategories, row->name, kNoCategory);
    if (platform_.profileInt(profile::kExclude, row->name, 0) == 1 && table_.excluded.size() < kMaxListed) {
        table_.excluded.push_back({category, row->name});
        return;
    }
    row->classId = classId;
    table_.countNext();
    const std::string categoryText = std::to_string(category);

    const bool wasValid = platform_.profileInt(profile::kValid, row->name, 0) == 1;
    std::shared_ptr<Line> test;
    if (!wasValid) {
        int32_t code = LINDRA_OK;
        test = testLine(table_.count() - 1, code);
        if (code != LINDRA_OK) {
            platform_.writeProfileString(profile::kInvalid, row->name, kMarked);
            platform_.writeProfileString(profile::kCategories, row->name, categoryText.c_str());
            table_.uncountLast();
            return;
        }
    }
    platform_.writeProfileString(profile::kValid, row->name, kMarked);
    platform_.writeProfileString(profile::kCategories, row->name, categoryText.c_str());
    table_.included.push_back({category, row->name});
    if (wasValid) {
        platform_.sleep(kValidPauseMs);
    } else {
        std::lock_guard guard(test->lock);
        destroyLine(*test);
    }
}

// A line of one instance of the row, outside the groups; null with the
// failure's code if it cannot be built.
std::shared_ptr<Line> Host::testLine(uint32_t row, int32_t &code) {
    std::shared_ptr<Line> line;
    try {
        line = std::make_shared<Line>(LINDRA_GROUP_PRE, 0);
    } catch (const std::bad_alloc &) {
        code = LINDRA_ERR_MEMORY;
        return nullptr;
    }
    code = populateLine(*line, row);
    return code == LINDRA_OK ? line : nullptr;
}

} // namespace lindra
