/*
 * Books, plays and clears echo repeats of notes. scheduleEcho fills one allocated block with a
 * chain of repeat nodes and appends the chain to globals.echoList. dispatchEchoes, called per
 * tick, sends each due node's note-on, then keeps the node as its own note-off due `duration`
 * ticks later, and unlinks it once that note-off is sent. mepFree empties the list at once. Each
 * block's first node counts how many of its nodes are still linked, and release frees the block
 * when that count reaches zero.
 */
#include "echo.h"
#include <algorithm>
#include "engine.h"
#include "events.h"
#include "platform.h"

namespace tempra {
namespace {

constexpr uint32_t VELOCITY_BITS = 0x00FF0000u;
constexpr uint32_t MAX_DATA_BYTE = 127;

bool sounding(const EchoNode &node) { return (node.message & VELOCITY_BITS) == 0; }

// A node leaves the list; its block is freed with the block's last linked node.
void release(EchoNode &node) {
    // Every node points at its block's first node, which holds the handle and the live count for
    // the whole block.
    EchoNode &first = *node.blockStart;
    if (--first.linkedInBlock == 0)
        platform().globalFree(first.blockHandle);
}

void append(EchoNode *chain) {
    // Walks to the last link, so a new chain goes after earlier ones and the list stays in
    // scheduling order.
    EchoNode **link = &globals.echoList;
    while (*link)
        link = &(*link)->next;
    *link = chain;
}

} // namespace

void scheduleEcho(unsigned track, uint32_t velocity, const uint32_t *noteEvent) {
    PlayerRecord &record = current();
    const EchoSettings &settings = record.echo[track];
    const TrackEntry &entry = record.tracks[track];
    const uint32_t repeats = settings.repeats;
    uint32_t handle = 0;
    // Sized for every repeat; nodes left unfilled after an early stop are freed along with the
    // block.
    auto *nodes = static_cast<EchoNode *>(platform().globalAlloc(repeats * sizeof(EchoNode), handle));
    if (!nodes)
        return;

    // The low nibble of outputByte is the channel; the high nibble picks the port.
    const uint32_t status = 0x90u | (entry.outputByte & 0x0Fu);
    void *outHandle = record.outHandle[portIndex(entry.outputByte >> 4)];
    // A repeat of duration 0 would wait for its note-off at the tick it
    // already passed; it lasts one tick instead.
    const uint32_t duration = std::max<uint32_t>(noteEvent[2], 1);
    int32_t tick = static_cast<int32_t>(eventTick(noteEvent));
    uint32_t note = eventByte(noteEvent, 5); // as stored, without the track's transpose
    uint32_t count = 0;
    for (; count < repeats; ++count) {
        tick += static_cast<int32_t>(settings.interval);
        // noteFactor is in 1/128 units: note 60 with factor 12 gives 60 * 140 >> 7 = 65.
        note = std::min(MAX_DATA_BYTE, (note * static_cast<uint32_t>(128 + settings.noteFactor)) >> 7);
        // Factors above 128 (1/128 units) would raise velocities past 127.
        velocity = std::min(MAX_DATA_BYTE, (velocity * settings.velocityFactor) >> 7);
        // A velocity of 0 would already be a note-off, so this repeat and all later ones are
        // dropped; velocity 1 with factor 64 gives 1 * 64 >> 7 = 0.
        if (velocity == 0)
            break;
        nodes[count] = {&nodes[count + 1], nodes, 0, 0, tick, status | (note << 8) | (velocity << 16), duration,
                        outHandle};
    }
    // This happens when repeats is 0 or the first scaled velocity is 0; the empty block is freed
    // at once.
    if (count == 0) {
        platform().globalFree(handle);
        return;
    }
    // Each node was linked to the element after it, so the last filled node must end the chain.
    nodes[count - 1].next = nullptr;
    nodes[0].blockHandle = handle;
    nodes[0].linkedInBlock = count;
    append(nodes);
}

void dispatchEchoes(int32_t tick) {
    EchoNode **link = &globals.echoList;
    while (EchoNode *node = *link) {
        if (node->dueTick != tick) {
            link = &node->next;
            continue;
        }
        platform().midiOutShortMsg(node->outHandle, node->message);
        // A nonzero velocity means the note-on just went out: the node stays, now as the note-off.
        // A note-on at tick 480 with duration 120 gives a note-off at 600.
        if (!sounding(*node)) {
            node->dueTick += static_cast<int32_t>(node->duration);
            node->message &= ~VELOCITY_BITS;
            link = &node->next;
        } else {
            *link = node->next;
            release(*node);
        }
    }
}

void mepFree() {
    EchoNode *node = globals.echoList;
    globals.echoList = nullptr;
    // The list is detached first, so the walk alone holds these nodes.
    while (node) {
        // next is read before release, because release may free the block holding this node.
        EchoNode *next = node->next;
        if (sounding(*node))
            platform().midiOutShortMsg(node->outHandle, node->message);
        release(*node);
        node = next;
    }
}

} // namespace tempra
