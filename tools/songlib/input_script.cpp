/*
 * Parses MIDI input scripts line by line into ScriptedInput values. readInputScript strips
 * comments, reads a decimal tick with tickOf and hex bytes with hexByte. messageOf then checks the
 * bytes as one channel message or one system-exclusive block and packs them. Every check throws
 * ScriptError naming the line; readInputScriptFile only loads the text for readInputScript.
 */
#include "input_script.h"
#include <fstream>
#include <sstream>
#include "smf.h"

namespace songlib {
namespace {

constexpr size_t MAX_SYSEX = 1023; // the engine records less than 1024 bytes
constexpr uint8_t SYSEX_END = 0xF7;

uint8_t hexByte(const std::string &word, size_t line) {
    size_t used = 0;
    unsigned long value = 0;
    try {
        value = std::stoul(word, &used, 16);
    } catch (const std::exception &) {
        used = 0;
    }
    // The word must be consumed whole and be at most two characters, so "3C4" and "0x1" are
    // refused. A failed conversion leaves used at 0, which fails the first test.
    if (used != word.size() || word.size() > 2 || value > 0xFF)
        throw ScriptError("line " + std::to_string(line) + ": \"" + word + "\" is not a byte in hex");
    return uint8_t(value);
}

uint32_t tickOf(const std::string &word, size_t line) {
    size_t used = 0;
    unsigned long long value = 0;
    try {
        value = std::stoull(word, &used, 10);
    } catch (const std::exception &) {
        used = 0;
    }
    // The leading minus is refused explicitly because stoull accepts it and negates the value.
    // 16777215 is the largest 24-bit number.
    if (used != word.size() || word.empty() || word[0] == '-' || value > 0xFFFFFF)
        throw ScriptError("line " + std::to_string(line) + ": \"" + word + "\" is not a tick from 0 to 16777215");
    return uint32_t(value);
}

ScriptedInput messageOf(uint32_t tick, const std::vector<uint8_t> &bytes, size_t line) {
    const auto refuse = [line](const std::string &what) {
        return ScriptError("line " + std::to_string(line) + ": " + what);
    };
    if (bytes.empty())
        throw refuse("a tick without a message");
    ScriptedInput input;
    input.tick = tick;
    const uint8_t status = bytes[0];
    if (status == smf::SYSEX) {
        // Only the F0 ... F7 form is accepted, and the whole block is stored as given with F0
        // included.
        if (bytes.back() != SYSEX_END || bytes.size() < 2)
            throw refuse("system-exclusive data ends with F7");
        if (bytes.size() > MAX_SYSEX)
            throw refuse("system-exclusive data of more than 1023 bytes");
        input.sysex = bytes;
        return input;
    }
    if (status < 0x80 || status >= 0xF0)
        throw refuse("a message starts with a channel status (80-EF) or F0");
    // Status C0-DF takes one data byte and the rest take two, so "C0 05" and "90 3C 64" both pass.
    if (bytes.size() != 1 + smf::channelDataBytes(status)) {
        std::ostringstream what;
        what << "status " << std::hex << std::uppercase << unsigned(status) << " takes "
             << smf::channelDataBytes(status) << " data bytes";
        throw refuse(what.str());
    }
    for (size_t i = 1; i < bytes.size(); ++i) {
        if (bytes[i] >= 0x80)
            throw refuse("data bytes are 00-7F");
        // Data byte i lands in bits 8i to 8i+7 and the status in the low byte, so 90 3C 64 packs
        // to 0x643C90.
        input.message |= uint32_t(bytes[i]) << (8 * i);
    }
    input.message |= status;
    return input;
}

} // namespace

std::vector<ScriptedInput> readInputScript(const std::string &text) {
    std::vector<ScriptedInput> script;
    std::istringstream lines(text);
    std::string content;
    for (size_t line = 1; std::getline(lines, content); ++line) {
        // Everything from '#' on is dropped. A line with no word left is skipped but still
        // counted, so later error line numbers stay right.
        std::istringstream words(content.substr(0, content.find('#')));
        std::string word;
        if (!(words >> word))
            continue;
        const uint32_t tick = tickOf(word, line);
        // Equal ticks are allowed, so several messages can share a tick in script order.
        if (!script.empty() && tick < script.back().tick)
            throw ScriptError("line " + std::to_string(line) + ": tick " + std::to_string(tick) +
                              " comes before tick " + std::to_string(script.back().tick));
        std::vector<uint8_t> bytes;
        while (words >> word)
            bytes.push_back(hexByte(word, line));
        script.push_back(messageOf(tick, bytes, line));
    }
    return script;
}

std::vector<ScriptedInput> readInputScriptFile(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw ScriptError("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return readInputScript(text.str());
}

} // namespace songlib
