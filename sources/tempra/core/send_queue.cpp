/*
 * Producers take turns through globals.queueWriter, and queuePut writes the entry before it
 * advances queueWrite. drainQueue takes one snapshot of queueWrite, sends everything up to it, and
 * stores queueRead once at the end, so entries put in the meantime wait for the next drain.
 * queueMidiMessage calls enter first because queuePut works on current().
 */
#include "send_queue.h"
#include "engine.h"
#include "platform.h"

namespace tempra {
namespace {

// Indices run 0-255 and wrap.
uint16_t wrapIndex(uint32_t index) { return static_cast<uint16_t>(index % TEMPRA_QUEUE_LENGTH); }

} // namespace

bool queuePut(uint32_t message, uint8_t port, uint8_t tag) {
    // A producer that finds the flag already at 1 gives up at once rather than waiting.
    if (globals.queueWriter.exchange(1, std::memory_order_acquire) != 0)
        return false;
    PlayerRecord &record = current();
    const uint16_t write = wrapIndex(record.queueWrite);
    const uint16_t next = wrapIndex(write + 1u);
    // One slot always stays empty so that equal indices mean an empty ring. For example, with read
    // at 3, a write of 255 wraps to next 0 and is accepted.
    const bool accepted = next != wrapIndex(record.queueRead);
    if (accepted) {
        QueuedMessage &entry = record.queue[write];
        entry.tag = tag;
        entry.port = port;
        entry.message = message;
        // The entry is complete before the consumer can see it.
        std::atomic_thread_fence(std::memory_order_release);
        record.queueWrite = next;
    }
    globals.queueWriter.store(0, std::memory_order_release);
    return accepted;
}

void drainQueue() {
    PlayerRecord &record = current();
    // The index is read before the acquire fence, which pairs with the producer's release fence,
    // so every entry below it is complete when it is read.
    const uint16_t write = wrapIndex(record.queueWrite);
    std::atomic_thread_fence(std::memory_order_acquire);
    uint16_t read = wrapIndex(record.queueRead);
    while (read != write) {
        const QueuedMessage &entry = record.queue[read];
        platform().midiOutShortMsg(record.outHandle[portIndex(entry.port)], entry.message);
        if (entry.tag != TEMPRA_NO_REPORT)
            reportThru(entry.tag, entry.message);
        read = wrapIndex(read + 1u);
    }
    record.queueRead = read;
}

void reportThru(uint8_t tag, uint32_t message) {
    // For example, tag 3 with 0x643C90 posts 0x643C93.
    if (((message & 0xFF) >> 4) <= 9)
        notify(TEMPRA_NOTIFY_THRU, (message & 0xFFFFFFF0u) | (tag & 0x0Fu));
}

void queueMidiMessage(uint8_t port, uint32_t message, PlayerRecord *record) {
    if (!record || globals.playBusy.load() || globals.recordBusy.load())
        return;
    enter(record);
    queuePut(message, port, TEMPRA_NO_REPORT);
}

} // namespace tempra
