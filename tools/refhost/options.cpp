/*
 * Small option helpers for the host's commands. A program-relative path with the separator kept,
 * and a strict decimal parse whose error message names the option and its range.
 */
#include "options.h"
#include <windows.h>
#include <cstdlib>
#include <stdexcept>

std::string besideProgram(const char *name) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // The returned length is the number of characters written, so the string takes exactly the
    // path without the trailing terminator.
    std::string folder(path, length);
    // Cuts after the last slash or backslash. With no separator, find_last_of returns npos, npos +
    // 1 wraps to 0, and the whole string is cleared, leaving just `name`.
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder + name;
}

uint32_t number(const char *text, uint32_t low, uint32_t high, const char *option) {
    char *end = nullptr;
    const unsigned long value = std::strtoul(text ? text : "", &end, 10);
    // The whole text must be consumed. For "12x", end stops at 'x' and this throws. number("150",
    // 5, 100, "--period") throws "--period takes a number from 5 to 100".
    if (!text || *end || value < low || value > high)
        throw std::invalid_argument(std::string(option) + " takes a number from " + std::to_string(low) + " to " +
                                    std::to_string(high));
    return static_cast<uint32_t>(value);
}
