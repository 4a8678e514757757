// A platform for the editor's native tests: records what is sent, shown,
// posted and written, keeps profile files in memory and lets the test
// decide when the driver gives a SysEx header back.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "library_state.h"
#include "platform.h"

namespace tonalis::test {

// One message that reached the output: a short message, or SysEx bytes.
struct Sent {
    void *out;
    uint32_t message;               // short message; 0 for SysEx
    std::vector<uint8_t> bytes;     // SysEx bytes as the driver saw them when it finished
    bool operator==(const Sent &) const = default;
};

struct Posted {
    void *window;
    uint32_t message;
    bool operator==(const Posted &) const = default;
};

class FakePlatform : public Platform {
public:
    std::vector<Sent> sent;
    std::vector<std::string> calls;      // every MIDI, sleep and UI call, in order
    std::vector<Posted> posted;
    std::vector<uint32_t> boxes;         // message box text ids
    std::vector<int16_t> created;        // dialog templates created
    std::vector<void *> raised;
    bool bitmapsLoad = true;
    uint32_t nowMs = 0;

    // SysEx completion: when `driverHolds` > 0 the driver keeps each long
    // message in flight for that many yields (forever with kForever).
    static constexpr int kForever = -1;
    int driverHolds = 0;
    uint32_t prepareResult = 0;
    uint32_t longMsgResult = 0;
    int yields = 0;

    // Profile files: path -> section -> key -> value.
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> files;
    int profileWrites = 0;

    void midiOutShortMsg(void *out, uint32_t message) override {
        calls.push_back("short");
        sent.push_back({out, message, {}});
    }
    uint32_t midiOutPrepareHeader(void *, MidiHeader *header) override {
        calls.push_back("prepare");
        if (prepareResult == 0)
            header->flags |= kHeaderPrepared;
        return prepareResult;
    }
    uint32_t midiOutUnprepareHeader(void *, MidiHeader *header) override {
        calls.push_back("unprepare");
        header->flags &= ~kHeaderPrepared;
        return 0;
    }
    uint32_t midiOutLongMsg(void *out, MidiHeader *header) override {
        calls.push_back("long");
        if (longMsgResult != 0)
            return longMsgResult;
        inFlight_ = header;
        inFlightOut_ = out;
        holdsLeft_ = driverHolds;
        if (holdsLeft_ == 0)
            finish();
        return 0;
    }
    void sleep(uint32_t ms) override {
        calls.push_back("sleep " + std::to_string(ms));
        nowMs += ms;
    }
    void yield() override {
        ++yields;
        ++nowMs;
        if (inFlight_ && holdsLeft_ > 0 && --holdsLeft_ == 0)
            finish();
    }
    uint32_t timeGetTime() override { return nowMs; }

    std::string getPrivateProfileString(const char *section, const char *key, uint32_t size,
                                        const char *path) override {
        const std::string value = files[path][section][key];
        return size == 0 ? std::string() : value.substr(0, size - 1);
    }
    void writePrivateProfileString(const char *section, const char *key, const char *value,
                                   const char *path) override {
        ++profileWrites;
        if (value)
            files[path][section][key] = value;
        else
            files[path][section].erase(key);
    }

    bool ensureBitmaps(const EditorRecord &) override { return bitmapsLoad; }
    void messageBox(const EditorRecord &, uint32_t textId) override { boxes.push_back(textId); }
    void createEditorDialog(EditorRecord *, int16_t templateId) override { created.push_back(templateId); }
    void showAndRaise(void *window) override { raised.push_back(window); }
    void postMessage(void *window, uint32_t message) override { posted.push_back({window, message}); }

    // The driver finishes the message in flight now.
    void finish() {
        if (!inFlight_)
            return;
        sent.push_back({inFlightOut_, 0, {inFlight_->data, inFlight_->data + inFlight_->bufferLength}});
        inFlight_->flags |= kHeaderDone;
        inFlight_ = nullptr;
    }
    // Only the SysEx messages, as byte vectors.
    std::vector<std::vector<uint8_t>> sysEx() const {
        std::vector<std::vector<uint8_t>> messages;
        for (const Sent &s : sent)
            if (!s.bytes.empty())
                messages.push_back(s.bytes);
        return messages;
    }
    std::vector<uint32_t> shortMessages() const {
        std::vector<uint32_t> messages;
        for (const Sent &s : sent)
            if (s.bytes.empty())
                messages.push_back(s.message);
        return messages;
    }

private:
    MidiHeader *inFlight_ = nullptr;
    void *inFlightOut_ = nullptr;
    int holdsLeft_ = 0;
};

// What the record's callbacks reported, in order.
struct Report {
    std::string kind;   // "short", "sysex", "program", "controller", "nrpn"
    int32_t port;
    uint32_t a, b, c;   // short: message; sysex: header user, length; others: channel, number, value
    bool operator==(const Report &) const = default;
};

// The host's values behind one record, with callbacks that report.
struct HostValues {
    uint16_t rows[TONALIS_ROWS][TONALIS_CHANNELS] = {};
    uint16_t programs[TONALIS_CHANNELS] = {};
    EffectData effects = {};
    std::unique_ptr<DrumData> drums = std::make_unique<DrumData>();
};

std::vector<Report> &reports();
void attach(EditorRecord &record, HostValues &values);

// Installs a fresh fake platform, a fresh library state with its own SysEx
// block, and a record for port 3 on an output, with callbacks.
class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        installPlatform(&fake);
        resetState();
        installSysExBlock(&block);
        reports().clear();
        attach(record, values);
    }
    static std::vector<uint8_t> bytes(std::initializer_list<int> list) {
        return std::vector<uint8_t>(list.begin(), list.end());
    }
    FakePlatform fake;
    SysExBlock block{};
    HostValues values;
    EditorRecord record{};
    static inline void *const kOut = reinterpret_cast<void *>(0x10001);
};

} // namespace tonalis::test
