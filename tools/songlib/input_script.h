// Scripts of MIDI input for a host to hand the engine: one message per
// line, "<tick> <bytes in hex>", for demos and tests.
//
//     # tick  message
//     0       90 3C 64     note-on C4
//     48      80 3C 40     its note-off
//     96      B0 07 64
//     120     F0 7E 7F 09 01 F7
//
// Ticks are decimal and must not decrease; the bytes are a channel
// message (status 0x80-0xEF with its one or two data bytes) or
// system-exclusive data from F0 to F7 (at most 1023 bytes). Text after '#'
// and blank lines are ignored.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace songlib {

struct ScriptedInput {
    uint32_t tick = 0;
    uint32_t message = 0;            // a short message; 0 for system exclusive
    std::vector<uint8_t> sysex;      // system-exclusive data, F0 ... F7
    bool operator==(const ScriptedInput &) const = default;
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ScriptError naming the line for anything else.
std::vector<ScriptedInput> readInputScript(const std::string &text);
std::vector<ScriptedInput> readInputScriptFile(const std::string &path);

} // namespace songlib
