// Small helpers the reference host's commands share for their options.
#pragma once
#include <cstdint>
#include <string>

// The path of `name` in the folder of refhost.exe.
std::string besideProgram(const char *name);

// The decimal number `text` (the value of `option`) within [low, high];
// throws std::invalid_argument saying so otherwise.
uint32_t number(const char *text, uint32_t low, uint32_t high, const char *option);
