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

int32_t firstFree(const PlayerRecord &record, int32_t from, int32_t to) {
    for (int32_t index = from; index < to; ++index) {
        if (record.noteOffSlots[index].owner == 0)
            return index;
    }
    return -1;
}

// The search starts where dispatchDue found the first free slot; should
// a slot below it have been freed outside the engine meanwhile, it looks
// there too before giving up.
int32_t findFreeSlot(const PlayerRecord &record) {
    const int32_t start = globals.firstFreeSlot.load(std::memory_order_relaxed); // 0-64, the engine's own
    const int32_t found = firstFree(record, start, TEMPRA_NOTE_OFF_SLOTS);
    return found >= 0 ? found : firstFree(record, 0, start);
}

} // namespace

void bookNoteOff(uint32_t dueTick, uint32_t message, void *outHandle, unsigned track) {
    PlayerRecord &record = current();
    const int32_t index = findFreeSlot(record);
    if (index < 0)
        return;
    NoteOffSlot &slot = record.noteOffSlots[index];
    slot.dueTickLow = static_cast<uint16_t>(dueTick);
    slot.dueTickHigh = static_cast<uint8_t>(dueTick >> 16);
    slot.owner = static_cast<uint8_t>(track + 1);
    slot.message = message;
    slot.outHandle = outHandle;
    globals.firstFreeSlot.store(index + 1, std::memory_order_relaxed);
    if (globals.slotHighWater.load(std::memory_order_relaxed) < index + 1)
        globals.slotHighWater.store(index + 1, std::memory_order_relaxed);
}

void dispatchDue() {
    PlayerRecord &record = current();
    // Due ticks are stored in 24 bits.
    const uint32_t now = static_cast<uint32_t>(record.tick) & 0xFFFFFFu;
    const int32_t inUse = globals.slotHighWater.load(std::memory_order_relaxed);
    int32_t highWater = 0;
    int32_t firstFree = -1;
    for (int32_t index = 0; index < inUse; ++index) {
        NoteOffSlot &slot = record.noteOffSlots[index];
        if (slot.owner != 0) {
            if (dueTickOf(slot) != now) {
                highWater = index + 1;
                continue;
            }
            sendSlot(record, slot);
        }
        if (firstFree < 0)
            firstFree = index;
    }
    globals.slotHighWater.store(highWater, std::memory_order_relaxed);
    // This tick's notes book their note-offs from the first free slot on.
    globals.firstFreeSlot.store(firstFree >= 0 ? firstFree : inUse, std::memory_order_relaxed);
    drainQueue();
}

void flushNoteOffs() {
    PlayerRecord &record = current();
    for (NoteOffSlot &slot : record.noteOffSlots) {
        if (slot.owner != 0)
            sendSlot(record, slot);
    }
    globals.slotHighWater.store(0, std::memory_order_relaxed);
    globals.firstFreeSlot.store(0, std::memory_order_relaxed);
}

void delayedNoteOffProc(DelayedNoteOff *request) {
    if (!request || !request->record || !request->slot)
        return;
    enter(request->record);
    NoteOffSlot &slot = *request->slot;
    platform().midiOutShortMsg(slot.outHandle, slot.message);
    slot.owner = 0;
    globals.firstFreeSlot.store(0, std::memory_order_relaxed); // the slot may be anywhere
    request->active = 0;
    notify(TEMPRA_NOTIFY_DELAYED_NOTE_OFF, 0);
}

} // namespace tempra
