/*
 * Keeps the open editor dialogs as a singly linked list of DialogBlock, each holding a copy of the
 * record it was opened for. A dialog is identified by its template plus a byte comparison of that
 * copy against a record, starting at `standard`, over 12 or 14 bytes depending on the template.
 * find returns the oldest matching block because append adds at the tail. placeDialog cascades or
 * centres a new window, and closeRequests counts the closes owed to a dialog on the record's port.
 */
#include "dialog_list.h"
#include <cstring>
#include "tables.h"

namespace tonalis {
namespace {
constexpr size_t kIdentityStart = offsetof(EditorRecord, standard);
constexpr int kIdentityWithChannel = offsetof(EditorRecord, foundIndex) - kIdentityStart;
constexpr int kIdentityWithoutChannel = offsetof(EditorRecord, channel) - kIdentityStart;
// The memcmp identity relies on these offsets; if the record's layout changes, the build fails
// here.
static_assert(kIdentityWithChannel == 14 && kIdentityWithoutChannel == 12);

bool isDrumEditor(int16_t templateId) { return templateId == kDrumEditorGs || templateId == kDrumEditorXg; }
} // namespace

// Effect editors stop before `channel`, so one such dialog matches every channel of an output.
int identityLength(int16_t templateId) {
    return templateId == kEffectEditorXg || templateId == kEffectEditorGs ? kIdentityWithoutChannel
                                                                           : kIdentityWithChannel;
}

bool sameIdentity(const DialogBlock &block, int16_t templateId, const EditorRecord &record) {
    const auto *mine = reinterpret_cast<const uint8_t *>(&block.record) + kIdentityStart;
    const auto *theirs = reinterpret_cast<const uint8_t *>(&record) + kIdentityStart;
    // The template must also match, so different editors for the same output stay apart.
    return block.templateId == templateId && std::memcmp(mine, theirs, identityLength(templateId)) == 0;
}

// Clears `next` before linking, so a reused block cannot carry an old chain; the walk is linear in
// the list length.
void DialogList::append(DialogBlock *block) {
    block->next = nullptr;
    DialogBlock **link = &first_;
    while (*link)
        link = &(*link)->next;
    *link = block;
}

// Does nothing when the block is not in the list.
void DialogList::remove(DialogBlock *block) {
    for (DialogBlock **link = &first_; *link; link = &(*link)->next) {
        if (*link == block) {
            *link = block->next;
            block->next = nullptr;
            return;
        }
    }
}

DialogBlock *DialogList::find(int16_t templateId, const EditorRecord &record) const {
    for (DialogBlock *block = first_; block; block = block->next)
        if (sameIdentity(*block, templateId, record))
            return block;
    return nullptr;
}

DialogBlock *DialogList::last() const {
    DialogBlock *block = first_;
    while (block && block->next)
        block = block->next;
    return block;
}

Point placeDialog(int32_t width, int32_t height, const Rect &reference, int32_t offset, int32_t screenWidth,
                  int32_t screenHeight) {
    const Point moved{reference.left + offset, reference.top + offset};
    if (moved.x + width <= screenWidth && moved.y + height <= screenHeight)
        return moved;
    // Example: a 300x200 dialog on a 640x480 area is centred at (170, 140).
    return {(screenWidth - width) >> 1, (screenHeight - height) >> 1};
}

int closeRequests(const DialogBlock &block, const EditorRecord &record) {
    const EditorRecord &copy = block.record;
    // Dialogs on other ports get no close requests.
    if (copy.port != record.port)
        return 0;
    int requests = 0;
    if (copy.standard != record.standard || copy.midiOut != record.midiOut || copy.deviceId != record.deviceId)
        ++requests;
    // The bound check keeps the drumChannel index in range.
    if (isDrumEditor(block.templateId) && copy.drumData && copy.channel < kChannels &&
        copy.drumData->drumChannel[copy.channel] == 0)
        ++requests;
    return requests;
}

} // namespace tonalis
