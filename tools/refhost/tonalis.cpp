// refhost tonalis: drives tonalis.dll as a sequencer does and writes what it
// sends or builds to a file, as raw MIDI bytes.
//   refhost tonalis stream gs|xg <file> [device]
//       the full reset-and-setup stream (modes 4 then 3), captured through
//       monitorCallback from MIDI output <device> (default 0)
//   refhost tonalis build gs|xg controller <row> <channel> <file>
//   refhost tonalis build gs|xg effect <block> <parameter, -1 = type> <file>
//   refhost tonalis build gs|xg drum <parameter> <note> <channel> <file>
//       one built message (modes 5, 6, 7) from the default values
#include <windows.h>
#include <mmsystem.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "commands.h"
#include "knob.h"
#include "library.h"
#include "tonalis.h"

namespace {

// Used as send masks in Host so every parameter bit is set: 7 bits for GS and 22 bits for XG.
constexpr uint32_t kGsAllParameters = 0x7F;     // the seven GS chorus parameters cover the reverb's six
constexpr uint32_t kXgAllParameters = 0x3FFFFF; // 16 type and 6 block parameters
// Only the first six messages are printed; the file always gets all of them.
constexpr int kShownMessages = 6;

// Everything sent, in order, as the bytes that went out.
std::vector<std::vector<uint8_t>> captured;

// The status byte sits in the low byte of the packed message; program change (0xC0) and channel
// pressure (0xD0) carry one data byte, others two.
int shortLength(uint32_t message) {
    const uint32_t kind = message & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

// A short message is unpacked low byte first, so 0x7F07B0 becomes B0 07 7F. Any other kind is
// taken as a MIDIHDR pointer, and its whole buffer of dwBufferLength bytes is copied.
void TONALIS_CALL capture(uint32_t kind, int32_t, uint32_t message) {
    if (kind == TONALIS_MONITOR_SHORT) {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < shortLength(message); ++i)
            bytes.push_back(static_cast<uint8_t>(message >> (8 * i)));
        captured.push_back(bytes);
        return;
    }
    const auto *header = reinterpret_cast<const MIDIHDR *>(uintptr_t{message});
    const auto *data = reinterpret_cast<const uint8_t *>(header->lpData);
    captured.emplace_back(data, data + header->dwBufferLength);
}

// Given to the library so it can load bitmap resources by numeric id from a module the library
// chooses.
void *TONALIS_CALL loadBitmap(void *instance, uint32_t id) {
    return LoadBitmapA(static_cast<HINSTANCE>(instance), MAKEINTRESOURCEA(id));
}

// The host's values for one module and its record.
struct Host {
    // The record holds pointers into this object's own arrays and structs, so a Host must stay
    // where it was built; a copy's record would still point at the original.
    uint16_t rows[TONALIS_ROWS][TONALIS_CHANNELS] = {};
    uint16_t programs[TONALIS_CHANNELS] = {};
    EffectData effects = {};
    DrumData drums = {};
    EditorRecord record = {};

    explicit Host(int16_t standard) {
        record.caption = "refhost";
        record.standard = standard;
        for (int row = 0; row < TONALIS_ROWS; ++row)
            record.rows[row] = rows[row];
        record.programs = programs;
        record.effectData = &effects;
        record.drumData = &drums;
        record.gsSendMask = kGsAllParameters;
        record.xgSendMask = kXgAllParameters;
        record.monitorCallback = capture;
        record.loadBitmapCallback = loadBitmap;
        // Index 9, the tenth channel, is the only channel marked as a drum channel.
        drums.drumChannel[9] = 1;
    }
};

// Exact, case-sensitive match; anything else throws with the accepted names.
int16_t standardOf(const char *name) {
    if (std::strcmp(name, "gs") == 0)
        return TONALIS_GS;
    if (std::strcmp(name, "xg") == 0)
        return TONALIS_XG;
    throw std::runtime_error(std::string("unknown standard \"") + name + "\" (gs or xg)");
}

// Base 10; text that is not a number gives 0, and larger values are cut to 16 bits.
int16_t number(const char *text) { return static_cast<int16_t>(std::strtol(text, nullptr, 10)); }

// Messages are written back to back with no framing, giving one raw MIDI byte stream.
void writeFile(const char *path, const std::vector<std::vector<uint8_t>> &messages) {
    std::FILE *file = std::fopen(path, "wb");
    if (!file)
        throw std::runtime_error(std::string("cannot write ") + path);
    for (const auto &message : messages)
        std::fwrite(message.data(), 1, message.size(), file);
    std::fclose(file);
}

void print(const std::vector<uint8_t> &message) {
    for (uint8_t byte : message)
        std::printf(" %02X", byte);
    std::printf("\n");
}

// Here argv[0] is the standard, argv[1] the file and argv[2] the optional device. Defaults are
// reset before everything is sent; capture fills captured during both entry calls.
int stream(int argc, char **argv, decltype(&GMGSXGEntry) entry) {
    if (argc < 2)
        throw std::runtime_error("usage: refhost tonalis stream gs|xg <file> [device]");
    Host host(standardOf(argv[0]));
    // A missing or non-numeric device gives 0.
    const UINT device = argc > 2 ? static_cast<UINT>(std::strtoul(argv[2], nullptr, 10)) : 0;
    HMIDIOUT out = nullptr;
    if (midiOutOpen(&out, device, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
        throw std::runtime_error("cannot open MIDI output " + std::to_string(device));
    host.record.midiOut = out;
    host.record.deviceId = device;
    entry(&host.record, TONALIS_MODE_RESET_DEFAULTS);
    entry(&host.record, TONALIS_MODE_SEND_ALL);
    // Turns off notes and returns any pending buffers, which midiOutClose needs before it can
    // close.
    midiOutReset(out);
    midiOutClose(out);
    size_t sysEx = 0, bytes = 0;
    for (const auto &message : captured) {
        // A message that starts with 0xF0 is counted as system exclusive.
        sysEx += message[0] == 0xF0;
        bytes += message.size();
    }
    std::printf("%s reset-and-setup stream: %zu messages (%zu system exclusive), %zu bytes\n", argv[0],
                captured.size(), sysEx, bytes);
    for (size_t i = 0; i < captured.size() && i < kShownMessages; ++i)
        print(captured[i]);
    writeFile(argv[1], captured);
    return 0;
}

// Defaults are reset first so the built message carries default values. The effect form stores the
// command line's block in arg2 and its parameter in arg1, the reverse of the order typed.
int build(int argc, char **argv, decltype(&GMGSXGEntry) entry) {
    if (argc < 4)
        throw std::runtime_error("usage: refhost tonalis build gs|xg controller|effect|drum <arguments> <file>");
    Host host(standardOf(argv[0]));
    entry(&host.record, TONALIS_MODE_RESET_DEFAULTS);
    const std::string kind = argv[1];
    const char *path = nullptr;
    uint32_t mode = 0;
    if (kind == "controller" && argc >= 5) {
        host.record.arg1 = number(argv[2]);
        host.record.channel = static_cast<uint16_t>(number(argv[3]));
        path = argv[4];
        mode = TONALIS_MODE_BUILD_CONTROLLER;
    } else if (kind == "effect" && argc >= 5) {
        host.record.arg2 = number(argv[2]);
        host.record.arg1 = number(argv[3]);
        path = argv[4];
        mode = TONALIS_MODE_BUILD_EFFECT;
    } else if (kind == "drum" && argc >= 6) {
        host.record.arg1 = number(argv[2]);
        host.record.arg2 = number(argv[3]);
        host.record.channel = static_cast<uint16_t>(number(argv[4]));
        path = argv[5];
        // A note is enabled only when channel and note are in range; otherwise the record goes to
        // the library as given.
        if (host.record.channel < TONALIS_CHANNELS && host.record.arg2 >= 0 && host.record.arg2 < TONALIS_NOTES)
            host.drums.note[host.record.channel][host.record.arg2].enabled = 1; // built only for enabled notes
        mode = TONALIS_MODE_BUILD_DRUM;
    } else {
        throw std::runtime_error("usage: refhost tonalis build gs|xg controller|effect|drum <arguments> <file>");
    }
    entry(&host.record, mode);
    std::vector<std::vector<uint8_t>> messages;
    const EditorRecord &r = host.record;
    // Effect output is read as system exclusive bytes from outData.bytes with length outLength[0];
    // other modes give packed short messages, each cut to its outLength[i] low bytes.
    const bool sysEx = mode == TONALIS_MODE_BUILD_EFFECT;
    for (int i = 0; i < r.outCount; ++i) {
        if (sysEx)
            messages.emplace_back(r.outData.bytes, r.outData.bytes + r.outLength[0]);
        else
            messages.emplace_back(reinterpret_cast<const uint8_t *>(&r.outData.message[i]),
                                  reinterpret_cast<const uint8_t *>(&r.outData.message[i]) + r.outLength[i]);
    }
    std::printf("%s %s: %u message(s)\n", argv[0], kind.c_str(), r.outCount);
    for (const auto &message : messages)
        print(message);
    writeFile(path, messages);
    return 0;
}

} // namespace

// The knob class is registered before the library is loaded; argv[0] names the subcommand and is
// dropped before stream or build see their arguments.
int runTonalis(int argc, char **argv) try {
    // The editor dialogs expect the host's knob class.
    if (!registerKnobClass(GetModuleHandleA(nullptr)))
        throw std::runtime_error("cannot register the knob class");
    Library tonalis("tonalis.dll");
    auto entry = EXPORT_OF(tonalis, GMGSXGEntry);
    // No arguments give an empty word, which falls through to the usage error.
    const std::string what = argc > 0 ? argv[0] : "";
    if (what == "stream")
        return stream(argc - 1, argv + 1, entry);
    if (what == "build")
        return build(argc - 1, argv + 1, entry);
    throw std::runtime_error("usage: refhost tonalis stream|build ...");
} catch (const std::exception &error) {
    std::fprintf(stderr, "refhost: %s\n", error.what());
    return 1;
}
