/*
 * Feeds the record's monitor and controller callbacks into one shared list of reports, and wires a
 * HostValues set into an EditorRecord as XG on port 3, with output handle 0x10001. That handle
 * equals EditorTest::kOut, so tests can compare against it. Tests read reports() after the editor
 * calls back, and the fixture clears the list before each test.
 */
#include "fake_platform.h"

namespace tonalis::test {
namespace {

void monitor(uint32_t kind, int32_t port, uint32_t message) {
    if (kind == TONALIS_MONITOR_SHORT) {
        reports().push_back({"short", port, message, 0, 0});
        return;
    }
    // For long messages, the message value is the address of a MidiHeader. The report keeps its
    // user field and buffer length.
    const auto *header = reinterpret_cast<const MidiHeader *>(uintptr_t{message});
    reports().push_back({"sysex", port, header->user, header->bufferLength, 0});
}

void controller(int32_t port, uint32_t channel, uint32_t kind, uint32_t number, uint32_t value) {
    static const char *const kKinds[] = {"program", "controller", "nrpn"};
    // The kind is used directly as an index, so only 0 to 2 name a report.
    reports().push_back({kKinds[kind], port, channel, number, value});
}

} // namespace

std::vector<Report> &reports() {
    // A function-local static keeps one list across all tests.
    static std::vector<Report> all;
    return all;
}

void attach(EditorRecord &record, HostValues &values) {
    record.standard = TONALIS_XG;
    record.port = 3;
    record.midiOut = reinterpret_cast<void *>(0x10001);
    record.channel = 0;
    for (int row = 0; row < TONALIS_ROWS; ++row)
        record.rows[row] = values.rows[row];
    record.programs = values.programs;
    record.effectData = &values.effects;
    record.drumData = values.drums.get();
    record.monitorCallback = monitor;
    record.controllerCallback = controller;
    record.gsSendMask = 0xFFFFFFFF;
    record.xgSendMask = 0xFFFFFFFF;
}

} // namespace tonalis::test
