#include "note_off.h"
#include "engine.h"
#include "platform.h"
#include "send_queue.h"

namespace tempra {
namespace {

uint32_t dueTickOf(const NoteOffSlot &slot) { return slot.dueTickLow | (uint32_t(slot.dueTickHigh) << 16); }

// Sends the slot's note-off, reports it for the followed track and frees the slot.
void sendSlot(const PlayerRecord &record, NoteOffSlot &slot) {
    platform().midiOutShortMsg(slot.outHandle, slot.message);
    if (slot.owner == record.followedTrack + 1u)
        notify(TEMPRA_NOTIFY_FOLLOWED_NOTE, (slot.message >> 8) & 0xFF);
    slot.owner = 0;
}

} // namespace

void bookNoteOff(uint32_t dueTick, uint32_t message, void *outHandle, unsigned track) {
    PlayerRecord &record = current();
    for (int32_t index = 0; index < TEMPRA_NOTE_OFF_SLOTS; ++index) {
        NoteOffSlot &slot = record.noteOffSlots[index];
        if (slot.owner != 0)
            continue;
        slot.dueTickLow = static_cast<uint16_t>(dueTick);
        slot.dueTickHigh = static_cast<uint8_t>(dueTick >> 16);
        slot.owner = static_cast<uint8_t>(track + 1);
        slot.message = message;
        slot.outHandle = outHandle;
        if (globals.slotHighWater.load(std::memory_order_relaxed) < index + 1)
            globals.slotHighWater.store(index + 1, std::memory_order_relaxed);
        return;
    }
}

void dispatchDue() {
    PlayerRecord &record = current();
    // Due ticks are stored in 24 bits.
    const uint32_t now = static_cast<uint32_t>(record.tick) & 0xFFFFFFu;
    const int32_t inUse = globals.slotHighWater.load(std::memory_order_relaxed);
    int32_t highWater = 0;
    for (int32_t index = 0; index < inUse; ++index) {
        NoteOffSlot &slot = record.noteOffSlots[index];
        if (slot.owner == 0)
            continue;
        if (dueTickOf(slot) == now)
            sendSlot(record, slot);
        else
            highWater = index + 1;
    }
    globals.slotHighWater.store(highWater, std::memory_order_relaxed);
    drainQueue();
}

void flushNoteOffs() {
    PlayerRecord &record = current();
    for (NoteOffSlot &slot : record.noteOffSlots) {
        if (slot.owner != 0)
            sendSlot(record, slot);
    }
    globals.slotHighWater.store(0, std::memory_order_relaxed);
}

void delayedNoteOffProc(DelayedNoteOff *request) {
    if (!request || !request->record || !request->slot)
        return;
    enter(request->record);
    NoteOffSlot &slot = *request->slot;
    platform().midiOutShortMsg(slot.outHandle, slot.message);
    slot.owner = 0;
    request->active = 0;
    notify(TEMPRA_NOTIFY_DELAYED_NOTE_OFF, 0);
}

} // namespace tempra
