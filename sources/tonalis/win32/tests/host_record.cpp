#include "host_record.h"
#include <mmsystem.h>

namespace host {
namespace {

void TONALIS_CALL monitor(uint32_t kind, int32_t port, uint32_t message) {
    if (kind == TONALIS_MONITOR_SHORT) {
        reports().push_back({"short", port, message, 0, 0});
        return;
    }
    // Any kind other than short carries a MIDIHDR pointer in message; its user data, length and
    // first byte are kept.
    const auto *header = reinterpret_cast<const MIDIHDR *>(uintptr_t{message});
    reports().push_back({"sysex", port, static_cast<uint32_t>(header->dwUser), header->dwBufferLength,
                         static_cast<uint8_t>(header->lpData[0])});
}

void TONALIS_CALL controller(int32_t port, uint32_t channel, uint32_t kind, uint32_t number, uint32_t value) {
    // kind indexes this table, so only 0 to 2 are expected.
    static const char *const kKinds[] = {"program", "controller", "nrpn"};
    reports().push_back({kKinds[kind], port, channel, number, value});
}

} // namespace

std::vector<Report> &reports() {
    static std::vector<Report> all;
    return all;
}

int bitmapLoads = 0;
uint32_t failingBitmap = 0;

void *TONALIS_CALL loadBitmap(void *instance, uint32_t id) {
    ++bitmapLoads;
    if (id == failingBitmap)
        return nullptr;
    return LoadBitmapA(static_cast<HINSTANCE>(instance), MAKEINTRESOURCEA(id));
}

HostRecord::HostRecord(int16_t standard, int16_t port, HMIDIOUT out, uint32_t deviceId) {
    record.caption = "Test host";
    record.standard = standard;
    record.port = port;
    record.midiOut = out;
    record.deviceId = deviceId;
    for (int row = 0; row < TONALIS_ROWS; ++row)
        record.rows[row] = values->rows[row];
    record.programs = values->programs;
    record.effectData = &values->effects;
    record.drumData = &values->drums;
    // Every mask bit is set, so no block is held back until a test clears a mask.
    record.gsSendMask = 0x7F;
    record.xgSendMask = 0x3FFFFF;
    record.monitorCallback = monitor;
    record.controllerCallback = controller;
    record.loadBitmapCallback = loadBitmap;
}

} // namespace host
