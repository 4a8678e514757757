// The 14 bitmaps: 200-209 through the host's loadBitmapCallback (they need
// the host's palette handling), then 210 and 211 and the logos 100 and 101
// from the library's resources. Loaded once per process; a failed load
// leaves every slot empty so that the next call tries again.
#include "module.h"

namespace tonalis {
namespace {

struct Source {
    int id;
    bool throughHost;
};
constexpr Source kLoadOrder[] = {{200, true}, {201, true}, {202, true},  {203, true},  {204, true},
                                 {205, true}, {206, true}, {207, true},  {208, true},  {209, true},
                                 {210, false}, {211, false}, {100, false}, {101, false}};
constexpr int kSlots = sizeof kLoadOrder / sizeof *kLoadOrder;

struct Slot {
    int id;
    HBITMAP handle;
};
Slot slots[kSlots];
bool loaded = false;

HBITMAP loadOne(const EditorRecord &record, const Source &source) {
    if (!source.throughHost)
        return LoadBitmapA(instance(), MAKEINTRESOURCEA(source.id));
    if (!record.loadBitmapCallback)
        return nullptr;
    return static_cast<HBITMAP>(record.loadBitmapCallback(instance(), static_cast<uint32_t>(source.id)));
}

} // namespace

bool loadBitmaps(const EditorRecord &record) {
    if (loaded)
        return true;
    for (int i = 0; i < kSlots; ++i) {
        slots[i] = {kLoadOrder[i].id, loadOne(record, kLoadOrder[i])};
        if (!slots[i].handle) {
            deleteBitmaps();
            return false;
        }
    }
    loaded = true;
    return true;
}

void deleteBitmaps() {
    for (Slot &s : slots) {
        if (s.handle)
            DeleteObject(s.handle);
        s = {};
    }
    loaded = false;
}

HBITMAP bitmap(int id) {
    for (const Slot &s : slots)
        if (s.id == id)
            return s.handle;
    return nullptr;
}

} // namespace tonalis
