// Sections of lindra.ini; a plug-in's key is its name as in the filter table.
#pragma once

namespace lindra::profile {

constexpr const char *kExclude = "EXCLUDE";            // 1 = excluded by the user
constexpr const char *kSilence = "SILENCE_PROCESSED";  // process-silence flag, default 1
constexpr const char *kInvalid = "INVALID";            // 1 = failed its test
constexpr const char *kValid = "VALID";                // 1 = passed its test
constexpr const char *kCategories = "CATEGORIES";      // "Cat%i" names and each plug-in's index

constexpr int32_t kProcessSilenceDefault = 1;

} // namespace lindra::profile
