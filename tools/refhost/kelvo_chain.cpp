// refhost kelvo: effect modules through kelvo.dll.
//   refhost kelvo                                list the modules found
//   refhost kelvo --signal OUT.WAV SECONDS       write a test signal: 16-bit
//                                                stereo, 44100 Hz, a 441 Hz
//                                                square wave of +-8000
//   refhost kelvo IN.WAV OUT.WAV MODULE[=SETTINGS]...
//                                                run IN through the modules,
//                                                in this order, on track 0
// MODULE is a module's name as listed (any case); SETTINGS a settings file
// the module loads first (kelvoLoad). IN must be 16-bit stereo PCM. The
// output has exactly IN's frames; its peaks and checksum are printed.
#include <windows.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>
#include "commands.h"
#include "kelvo.h"
#include "library.h"
#include "wave_file.h"

namespace {

// Every module is connected and processed on track 0.
constexpr uint32_t kTrack = 0;
// Frames per kelvoProcessBuf call; with two channels that is 2048 samples, and the last buffer may
// be shorter.
constexpr uint32_t kFramesPerBuffer = 1024;
constexpr uint32_t kSignalRate = 44100;
constexpr int kSignalPeriod = 100; // frames: 441 Hz at 44100 Hz
constexpr int16_t kSignalLevel = 8000;
constexpr uint32_t kNameTag = '4';

// The frame count is seconds × 44100, truncated: 0.5 gives 22050 frames. Each frame writes the
// same value to both channels, +8000 for frames 0–49 of each period and −8000 for frames 50–99.
int writeSignal(const char *file, const char *seconds) {
    WaveAudio wave;
    wave.sampleRate = kSignalRate;
    const uint32_t frames = static_cast<uint32_t>(std::atof(seconds) * kSignalRate);
    for (uint32_t n = 0; n < frames; ++n) {
        const int16_t value = n % kSignalPeriod < kSignalPeriod / 2 ? kSignalLevel : -kSignalLevel;
        wave.samples.push_back(value);
        wave.samples.push_back(value);
    }
    writeWave(file, wave);
    std::printf("%s: %u frames of a 441 Hz square wave, level %d\n", file, frames, kSignalLevel);
    return 0;
}

class Kelvo {
public:
    // kelvoInit receives this process's module handle, and the destructor's kelvoFree pairs with
    // it, so a Kelvo must outlive every use of its dll().
    Kelvo() : dll_("kelvo.dll") {
        EXPORT_OF(dll_, kelvoInit)(GetModuleHandleA(nullptr), nullptr, 0, 0, 0, 0, kNameTag);
    }
    ~Kelvo() { EXPORT_OF(dll_, kelvoFree)(); }
    const Library &dll() const { return dll_; }
    uint16_t count() const { return EXPORT_OF(dll_, kelvoGetNumber)(); }
    std::string name(uint16_t module) const {
        char name[KELVO_NAME_SIZE];
        // The returned name is copied into a std::string before the local buffer goes out of
        // scope.
        return EXPORT_OF(dll_, kelvoGetName)(module, name);
    }
    // Linear, case-insensitive search in which the first match wins; an unknown name throws.
    uint16_t find(const std::string &wanted) const {
        for (uint16_t module = 0; module < count(); ++module) {
            if (lstrcmpiA(name(module).c_str(), wanted.c_str()) == 0)
                return module;
        }
        throw std::runtime_error("no module named \"" + wanted + "\" (refhost kelvo lists them)");
    }

private:
    Library dll_;
};

int listModules() {
    Kelvo kelvo;
    std::printf("kelvo.dll found %u module(s):\n", kelvo.count());
    for (uint16_t module = 0; module < kelvo.count(); ++module)
        std::printf("  %2u  %s\n", module, kelvo.name(module).c_str());
    return 0;
}

void printSummary(const WaveAudio &wave, uint32_t buffersRun, uint32_t buffers) {
    int peak[2] = {0, 0};
    uint32_t checksum = 2166136261u; // FNV-1a over the sample bytes
    for (size_t i = 0; i < wave.samples.size(); ++i) {
        const int value = wave.samples[i];
        // Even indices are left samples and odd ones right; the peak is the largest absolute
        // value, so −8000 counts as 8000.
        peak[i % 2] = std::max(peak[i % 2], value < 0 ? -value : value);
        // Each sample contributes its low byte first and then its high byte, that is,
        // little-endian order.
        for (int shift = 0; shift < 16; shift += 8)
            checksum = (checksum ^ static_cast<uint8_t>(static_cast<uint16_t>(value) >> shift)) * 16777619u;
    }
    std::printf("%zu frames at %u Hz, modules ran on %u of %u buffers\n", wave.samples.size() / 2, wave.sampleRate,
                buffersRun, buffers);
    std::printf("peak left %d right %d, checksum %08X\n", peak[0], peak[1], checksum);
}

int runChain(const char *input, const char *output, int count, char **chain) {
    WaveAudio wave = readWave(input);
    Kelvo kelvo;
    const Library &dll = kelvo.dll();
    EXPORT_OF(dll, kelvoChangeRate)(wave.sampleRate);
    // One slot per module, holding its position in the chain or KELVO_NOT_PLACED;
    // kelvoSetTrackOrder takes this array.
    std::vector<uint8_t> positions(kelvo.count(), KELVO_NOT_PLACED);
    for (int i = 0; i < count; ++i) {
        const std::string argument = chain[i];
        const size_t equals = argument.find('=');
        const uint16_t module = kelvo.find(argument.substr(0, equals));
        // A second use of the same module is refused before it could be connected again.
        if (positions[module] != KELVO_NOT_PLACED)
            throw std::runtime_error(argument + ": a module takes one place in a chain");
        const uint16_t set = EXPORT_OF(dll, kelvoConnect)(kTrack, module);
        if (set == KELVO_NONE)
            throw std::runtime_error(argument + ": the module has no free set");
        if (equals != std::string::npos) {
            char settings[MAX_PATH];
            // The settings path is made absolute before kelvoLoad receives it.
            GetFullPathNameA(argument.substr(equals + 1).c_str(), sizeof settings, settings, nullptr);
            EXPORT_OF(dll, kelvoLoad)(module, settings, 0);
        }
        // Positions follow the command-line order, so the first MODULE is at position 0.
        positions[module] = static_cast<uint8_t>(i);
        std::printf("position %d: %s, set %u\n", i, kelvo.name(module).c_str(), set);
    }
    EXPORT_OF(dll, kelvoSetTrackOrder)(kTrack, positions.data());
    EXPORT_OF(dll, kelvoBegProcess)(kTrack);
    uint32_t buffers = 0, buffersRun = 0;
    // Buffers are processed in place inside wave.samples, which is why the output has exactly the
    // input's frames.
    for (size_t at = 0; at < wave.samples.size(); at += 2 * kFramesPerBuffer) {
        const size_t samples = std::min<size_t>(2 * kFramesPerBuffer, wave.samples.size() - at);
        int16_t *buffer = wave.samples.data() + at;
        bool silent = true;
        // A buffer is flagged silent only when every sample is zero; the loop stops at the first
        // nonzero sample.
        for (size_t i = 0; i < samples && silent; ++i)
            silent = buffer[i] == 0;
        // The length is passed in bytes, 2048 samples × 2 = 4096 for a full buffer. The return
        // value is added to buffersRun, which the summary reports as the buffers the modules ran
        // on.
        buffersRun += EXPORT_OF(dll, kelvoProcessBuf)(kTrack, buffer, static_cast<uint32_t>(samples * 2), silent, 0);
        ++buffers;
    }
    EXPORT_OF(dll, kelvoEndProcess)(kTrack);
    writeWave(output, wave);
    printSummary(wave, buffersRun, buffers);
    return 0;
}

} // namespace

// With no operands it lists the modules; with --signal and two operands it writes the test signal;
// with three or more operands not starting with '-' it runs a chain. Anything else prints the
// usage and returns 2, and any exception returns 1.
int runKelvo(int argc, char **argv) try {
    if (argc == 0)
        return listModules();
    if (argc == 3 && std::strcmp(argv[0], "--signal") == 0)
        return writeSignal(argv[1], argv[2]);
    if (argc >= 3 && argv[0][0] != '-')
        return runChain(argv[0], argv[1], argc - 2, argv + 2);
    std::fprintf(stderr, "usage: refhost kelvo [--signal OUT.WAV SECONDS | IN.WAV OUT.WAV MODULE[=SETTINGS]...]\n");
    return 2;
} catch (const std::exception &error) {
    std::fprintf(stderr, "refhost: %s\n", error.what());
    return 1;
}
