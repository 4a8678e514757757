// The texts of lindra_ErrorMsg: a string of the host's language per code,
// completed with the line or plug-in the code names.
#include <initializer_list>
#include <string>
#include "host.h"

namespace lindra {

namespace {
constexpr uint32_t kFirstErrorString = 256; // string id of code 0
constexpr size_t kStringBufferSize = 512;   // strings are cut to 511 bytes
constexpr const char *kGroupNames[kGroupCount] = {"Pre", "Post"};

std::string numbered(uint32_t kind) { return "Err #" + std::to_string(kind); }

// Replaces each "%s", in order, with the next argument; other text stays.
std::string substitute(const std::string &format, std::initializer_list<std::string> arguments) {
    std::string text;
    auto next = arguments.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next != arguments.end()) {
            text += *next++;
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}
} // namespace

std::string Host::errorText(int32_t code) {
    const auto value = static_cast<uint32_t>(code);
    const uint32_t kind = LINDRA_CODE_KIND(value);
    std::string text;
    if (!platform_.loadString(settings_.language, kFirstErrorString + kind, text) || text.empty())
        return numbered(kind);
    if (text.size() >= kStringBufferSize)
        text.resize(kStringBufferSize - 1);

    switch (kind) {
    case LINDRA_ERR_PROCESS: {
        const auto group = static_cast<int32_t>(value >> 24);
        const auto key = static_cast<int32_t>(LINDRA_CODE_FILTER(value));
        std::string label = std::to_string(key + 1);
        if (const LockedLine line = lockLine(group, key))
            label = line->name;
        return substitute(text, {label, validGroup(group) ? kGroupNames[group] : std::to_string(group)});
    }
    case LINDRA_ERR_MEMORY:
    case LINDRA_ERR_NO_PROPERTIES:
        return text;
    case LINDRA_ERR_PINS:
    case LINDRA_ERR_ADD_FILTER:
    case LINDRA_ERR_CONNECT_FILTER: {
        const uint32_t filter = LINDRA_CODE_FILTER(value);
        const FilterInfo *row = table_.row(filter);
        return substitute(text, {row ? std::string(row->name) : std::to_string(filter)});
    }
    default:
        return numbered(kind);
    }
}

int32_t Host::errorMessage(void *parent, int32_t code) { return platform_.warningBox(parent, errorText(code)); }

} // namespace lindra
