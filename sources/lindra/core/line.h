// Process lines and their plug-in instances, and the two line groups.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>
#include "filter_table.h"
#include "lindra.h"
#include "types.h"

namespace lindra {

constexpr int32_t kGroupCount = 2;
constexpr size_t kLineNameSize = LINDRA_LINE_NAME_SIZE;

inline bool validGroup(int32_t group) { return group == LINDRA_GROUP_PRE || group == LINDRA_GROUP_POST; }

struct Instance {
    FilterInfo *row = nullptr;
    uint32_t filterIndex = 0;
    int32_t group = 0;
    int32_t key = 0;
    int32_t bypass = 0;
    PluginObjects objects;
    void *callbackWindow = nullptr;
    bool inGraph = false; // added to the line's current graph
};

struct Line {
    Line(int32_t group, int32_t key) : group(group), key(key) {}

    const int32_t group;
    const int32_t key;
    char name[kLineNameSize] = {};
    // Held by every operation on the line, buffer processing included;
    // re-entrant so that a change may stop and start the line inside it.
    std::recursive_mutex lock;
    bool running = false;
    int32_t bypass = 0;
    uint32_t startValue = 0;
    Graph *graph = nullptr;
    OwnFilters filters;
    std::vector<std::unique_ptr<Instance>> instances; // in processing order
    // A plug-in raised during a buffer: its state is unknown, so buffers
    // fail at once until the graph is built again.
    bool faulted = false;
    // Unlinked and released; a thread that found it earlier leaves it alone.
    bool destroyed = false;

    Instance *instance(int32_t position) {
        return position >= 0 && static_cast<size_t>(position) < instances.size() ? instances[position].get()
                                                                                 : nullptr;
    }
};

// A line found and locked for one operation; empty if there is no such
// line, or if it was destroyed while this thread waited for its lock.
class LockedLine {
public:
    explicit LockedLine(std::shared_ptr<Line> line) : line_(std::move(line)) {
        if (!line_)
            return;
        lock_ = std::unique_lock(line_->lock);
        if (line_->destroyed) {
            lock_.unlock();
            line_.reset();
        }
    }
    explicit operator bool() const { return line_ != nullptr; }
    Line *operator->() const { return line_.get(); }
    Line &operator*() const { return *line_; }

private:
    std::shared_ptr<Line> line_; // declared first: the lock goes before the line may
    std::unique_lock<std::recursive_mutex> lock_;
};

// The lines of both groups, in creation order. Lookups hand out shared
// references, so a line found by the audio thread stays in memory until
// that thread is done with it, even if another thread destroys it.
class LineGroups {
public:
    std::shared_ptr<Line> find(int32_t group, int32_t key) const;
    void append(const std::shared_ptr<Line> &line);
    void unlink(const Line &line);
    // Every line, group 0 first, each group in creation order.
    std::vector<std::shared_ptr<Line>> all() const;

private:
    mutable std::mutex lock_;
    std::vector<std::shared_ptr<Line>> groups_[kGroupCount];
};

} // namespace lindra
