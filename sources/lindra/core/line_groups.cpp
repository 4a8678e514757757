/*
 * Keeps each group's lines in their own vector, all guarded by one mutex. find scans a group by
 * key and answers null for an invalid group. unlink removes by identity rather than by key. all()
 * copies both vectors into one snapshot.
 */
#include <algorithm>
#include "line.h"

namespace lindra {

std::shared_ptr<Line> LineGroups::find(int32_t group, int32_t key) const {
    if (!validGroup(group))
        return nullptr;
    std::lock_guard guard(lock_);
    for (const auto &line : groups_[group])
        if (line->key == key)
            return line;
    return nullptr;
}

void LineGroups::append(const std::shared_ptr<Line> &line) {
    std::lock_guard guard(lock_);
    // Indexes by the line's group directly; addFilterToLine validates the group before any line is
    // created.
    groups_[line->group].push_back(line);
}

void LineGroups::unlink(const Line &line) {
    std::lock_guard guard(lock_);
    auto &group = groups_[line.group];
    std::erase_if(group, [&](const std::shared_ptr<Line> &entry) { return entry.get() == &line; });
}

std::vector<std::shared_ptr<Line>> LineGroups::all() const {
    std::lock_guard guard(lock_);
    std::vector<std::shared_ptr<Line>> lines(groups_[0]);
    lines.insert(lines.end(), groups_[1].begin(), groups_[1].end());
    return lines;
}

} // namespace lindra
