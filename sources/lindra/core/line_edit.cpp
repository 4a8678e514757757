// Creating and changing lines: add, remove, move, bypass, names. Every
// change holds the line's lock, so a buffer in flight on the audio thread
// finishes before the line changes and a destroyed line is never entered.
#include <new>
#include <utility>
#include "host.h"

namespace lindra {

// Records whether the line ran and with which start value before stopping it, so that
// restartAfterChange can start it again with that same value.
Host::RunState Host::stopForChange(Line &line) {
    const RunState state{line.running, line.startValue};
    if (state.wasRunning)
        stopLine(line);
    return state;
}

// Restarts only a line that ran before and still exists. If the change left no graph, startLine
// refuses, its result is ignored here, and the line stays stopped.
void Host::restartAfterChange(Line &line, const RunState &state) {
    if (state.wasRunning && !line.destroyed)
        startLine(line, state.startValue);
}

// Appends the filter to the line (group, key), creating the line when there is none. An existing
// line is stopped, gets the new instance and has its graph rebuilt. If that rebuild fails, the new
// instance is dropped and the old chain rebuilt; if even that fails, the line is destroyed. The
// first failure code is returned either way.
int32_t Host::addFilterToLine(uint32_t filter, int32_t group, int32_t key) {
    if (!validGroup(group))
        return LINDRA_ERR_NO_LINE;
    const LockedLine line = lockLine(group, key);
    // No line was found, or it was destroyed while this thread waited for its lock; either way a
    // new line is made.
    if (!line)
        return createLine(filter, group, key);
    const RunState state = stopForChange(*line);
    int32_t result = createInstance(*line, filter);
    if (result == LINDRA_OK) {
        discardGraph(*line);
        result = buildGraph(*line);
        if (result != LINDRA_OK) {
            // The new instance is always the last one, since createInstance appends it.
            removeInstance(*line, line->instances.size() - 1);
            if (buildGraph(*line) != LINDRA_OK)
                destroyLine(*line);
        }
    }
    restartAfterChange(*line, state);
    return result;
}

// The line is listed before it is populated; if population fails, destroyLine unlinks it again.
int32_t Host::createLine(uint32_t filter, int32_t group, int32_t key) {
    std::shared_ptr<Line> line;
    try {
        line = std::make_shared<Line>(group, key);
        lines_.append(line);
    } catch (const std::bad_alloc &) {
        return LINDRA_ERR_MEMORY;
    }
    return populateLine(*line, filter);
}

// Creates the own filters, then the first instance, then the graph, stopping at the first failure.
// Any failure destroys the line, which also releases the partial own filters that createOwnFilters
// leaves behind.
int32_t Host::populateLine(Line &line, uint32_t filter) {
    std::lock_guard guard(line.lock);
    int32_t result = platform_.createOwnFilters(line.filters);
    if (result == LINDRA_OK)
        result = createInstance(line, filter);
    if (result == LINDRA_OK)
        result = buildGraph(line);
    if (result != LINDRA_OK)
        destroyLine(line);
    return result;
}

// The slot is appended before the plug-in is created, so the objects are written in place. On a
// creation failure the slot is popped, so instances holds only created plug-ins.
int32_t Host::createInstance(Line &line, uint32_t filter) {
    FilterInfo *row = table_.row(filter);
    if (!row)
        return LINDRA_ERR_FILTER_INDEX;
    try {
        line.instances.push_back(std::make_unique<Instance>());
    } catch (const std::bad_alloc &) {
        return LINDRA_ERR_MEMORY;
    }
    Instance &instance = *line.instances.back();
    switch (platform_.createPlugin(row->classId, instance.objects)) {
    case PluginCreation::created:
        break;
    case PluginCreation::objectFailed:
        line.instances.pop_back();
        return LINDRA_ERR_MEMORY;
    case PluginCreation::noPinPair:
        line.instances.pop_back();
        return filterCode(filter, LINDRA_ERR_PINS);
    }
    instance.row = row;
    instance.filterIndex = filter;
    instance.group = line.group;
    instance.key = line.key;
    return LINDRA_OK;
}

// Callers discard the graph first, so no graph still holds the objects released here.
void Host::removeInstance(Line &line, size_t position) {
    platform_.releasePlugin(line.instances[position]->objects);
    line.instances.erase(line.instances.begin() + static_cast<std::ptrdiff_t>(position));
}

// The line is unlinked first, so no new lookup finds it. destroyed then tells threads that already
// hold a reference and are waiting in LockedLine to leave it alone. The graph is released before
// the filters and plug-ins it contains.
void Host::destroyLine(Line &line) {
    lines_.unlink(line);
    line.destroyed = true;
    line.running = false;
    discardGraph(line);
    platform_.releaseOwnFilters(line.filters);
    while (!line.instances.empty())
        removeInstance(line, 0);
}

int32_t Host::removeFilterFromLine(int32_t group, int32_t key, int32_t position) {
    const LockedLine line = lockLine(group, key);
    if (!line || !line->instance(position))
        return LINDRA_ERR_NO_INSTANCE;
    const RunState state = stopForChange(*line);
    // Removing the last instance destroys the whole line and returns success without a restart.
    if (line->instances.size() == 1) {
        destroyLine(*line);
        return LINDRA_OK;
    }
    discardGraph(*line); // first, so that no graph holds the plug-in it loses
    removeInstance(*line, static_cast<size_t>(position));
    const int32_t result = buildGraph(*line);
    restartAfterChange(*line, state);
    return result;
}

// Moving past either end is refused before anything is stopped. For example, with three instances,
// position 2 with a positive direction finds no position 3 and returns LINDRA_ERR_OWN_FILTER.
int32_t Host::moveFilterInLine(int32_t group, int32_t key, int32_t position, int32_t direction) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return LINDRA_ERR_NO_LINE;
    if (!line->instance(position))
        return LINDRA_ERR_NO_INSTANCE;
    const int32_t neighbour = direction < 0 ? position - 1 : position + 1;
    if (!line->instance(neighbour))
        return LINDRA_ERR_OWN_FILTER;
    const RunState state = stopForChange(*line);
    discardGraph(*line);
    std::swap(line->instances[position], line->instances[neighbour]);
    const int32_t result = buildGraph(*line);
    restartAfterChange(*line, state);
    return result;
}

// Works on a snapshot of the list and answers 1 only if every line rebuilt. A line whose rebuild
// fails is destroyed and makes the answer 0.
int32_t Host::rebuildAll() {
    int32_t result = 1;
    for (const auto &found : lines_.all()) {
        const LockedLine line(found);
        if (!line)
            continue;
        const RunState state = stopForChange(*line);
        discardGraph(*line);
        if (buildGraph(*line) != LINDRA_OK) {
            destroyLine(*line);
            result = 0;
            continue;
        }
        restartAfterChange(*line, state);
    }
    return result;
}

// Answers from the group list alone, without taking the line's lock.
int32_t Host::isLine(int32_t group, int32_t key) { return lines_.find(group, key) ? 1 : 0; }

int32_t Host::filterNumberInLine(int32_t group, int32_t key) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return 0;
    return static_cast<int32_t>(line->instances.size());
}

int32_t Host::filterIndexOfLineFilter(int32_t group, int32_t key, int32_t position) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return -1;
    const Instance *instance = line->instance(position);
    return instance ? static_cast<int32_t>(instance->filterIndex) : -1;
}

int32_t Host::setLineName(int32_t group, int32_t key, const char *name) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return LINDRA_ERR_NO_LINE;
    copyName(line->name, sizeof line->name, name);
    return LINDRA_OK;
}

int32_t Host::lineBypass(int32_t group, int32_t key, int32_t flag) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return LINDRA_ERR_NO_LINE;
    // Only the flag changes. processBuffer checks it on every buffer, so the graph and the running
    // state stay as they are.
    line->bypass = flag;
    return LINDRA_OK;
}

int32_t Host::isLineBypass(int32_t group, int32_t key) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return 0;
    return line->bypass;
}

int32_t Host::instBypass(int32_t group, int32_t key, int32_t position, int32_t flag) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return LINDRA_ERR_NO_LINE;
    Instance *instance = line->instance(position);
    if (!instance)
        return LINDRA_ERR_NO_INSTANCE;
    // The live graph is rewired first, so a bypass toggle needs no stop and start. Only if
    // rewiring is refused or fails is the graph rebuilt.
    if (rewireInPlace(*line, static_cast<size_t>(position), flag)) {
        instance->bypass = flag;
        return LINDRA_OK;
    }
    const RunState state = stopForChange(*line);
    discardGraph(*line);
    instance->bypass = flag;
    const int32_t result = buildGraph(*line);
    restartAfterChange(*line, state);
    return result;
}

int32_t Host::isInstBypass(int32_t group, int32_t key, int32_t position) {
    const LockedLine line = lockLine(group, key);
    if (!line)
        return 0;
    const Instance *instance = line->instance(position);
    return instance ? instance->bypass : 0;
}

} // namespace lindra
