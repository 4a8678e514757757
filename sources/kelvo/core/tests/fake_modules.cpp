/*
 * Gives the tests fake module entry points with one set of plain static functions per fake slot.
 * Entries<N> binds each function to slot N and logs every call to the shared event list as
 * "label.ENTRY arguments". The per-slot state in modules carries scripted answers, the results
 * given back and what each call saw. fakeEntryPoint hands these functions out by entry name, as a
 * loaded file would. resetFakeModules restores every slot and gives it its label.
 */
#include "fake_modules.h"
#include <array>
#include <cstring>
#include <utility>

namespace kelvo::test {
namespace {

// INIT stores the record pointer here. The dialog, lock, FREQ, preset and file entries read it, so
// they need INIT to have run for that slot first.
FakeModule modules[kFakeModules];
std::vector<std::string> eventList;

// For example, slot 0 with label "A", entry "FX" and arguments "2 128" logs "A.FX 2 128". Empty
// arguments add no space.
void log(int slot, const char *entry, const std::string &arguments = "") {
    eventList.push_back(modules[slot].label + "." + entry + (arguments.empty() ? "" : " " + arguments));
}

// A buffer given to the fakes is a char string: each KELVOFX appends its
// label, so a test sees the chain order on the one shared buffer.
template <int N> struct Entries {
    static FakeModule &m() { return modules[N]; }
    static uint32_t KELVO_CALL init(FXPARAMS *params) {
        log(N, "INIT");
        m().params = params;
        // Copies at most one byte less than the name field, so a long name relies on the record's
        // last byte already being zero.
        std::strncpy(params->szName, m().name.c_str(), KELVO_NAME_SIZE - 1);
        std::memcpy(params->rgbMark, m().mark, KELVO_MARK_SIZE);
        params->fProcessSilence = m().processSilence;
        return 1;
    }
    static uint32_t KELVO_CALL start(uint32_t set) {
        log(N, "START", std::to_string(set));
        return m().startResult;
    }
    static void KELVO_CALL stop(uint32_t set) { log(N, "STOP", std::to_string(set)); }
    static uint32_t KELVO_CALL setParameter(uint32_t, uint32_t, uint32_t) {
        log(N, "SET");
        return 0;
    }
    static uint32_t KELVO_CALL getParameter(uint32_t, uint32_t) {
        log(N, "GET");
        return 0;
    }
    static void KELVO_CALL fx(uint32_t set, void *buffer, uint32_t length) {
        log(N, "FX", std::to_string(set) + " " + std::to_string(length));
        m().buffers.push_back(buffer);
        // The test's buffer must be a terminated char string with room for every label appended
        // along the chain.
        if (buffer)
            std::strcat(static_cast<char *>(buffer), m().label.c_str());
    }
    static void KELVO_CALL dialogOpen(uint32_t set) {
        m().ownerAtDialog = m().params->hWndOwner;
        log(N, "DLGOPEN", std::to_string(set) + " track " + std::to_string(m().params->wTrack) + " \"" +
                              m().params->szTitle + "\"");
    }
    static void KELVO_CALL dialogClose(uint32_t set) { log(N, "DLGCLOSE", std::to_string(set)); }
    // Scripted answers in lockAnswers are used first, in order. Otherwise the answer is the lowest
    // unreserved set below kFakeSets, or KELVO_NONE when there is none.
    static void KELVO_CALL lock() {
        FakeModule &f = m();
        uint16_t answer = KELVO_NONE;
        if (!f.lockAnswers.empty()) {
            answer = f.lockAnswers.front();
            f.lockAnswers.erase(f.lockAnswers.begin());
        } else {
            for (uint16_t set = 0; set < kFakeSets; ++set) {
                if (!f.reserved[set]) {
                    answer = set;
                    break;
                }
            }
        }
        // Only answers below 256 mark a set reserved.
        if (answer < 256)
            f.reserved[answer] = true;
        // The answer goes through wSet, which is where the host reads KELVOLOCK's result.
        f.params->wSet = answer;
        log(N, "LOCK", std::to_string(answer));
    }
    static void KELVO_CALL reset(uint32_t set) {
        // Frees the set, so the next lock without a script can hand it out again.
        if (set < 256)
            m().reserved[set] = false;
        log(N, "RESET", std::to_string(set));
    }
    static void KELVO_CALL load(uint32_t value) { logFile("LOAD", value); }
    static void KELVO_CALL save(uint32_t value) { logFile("SAVE", value); }
    static void KELVO_CALL freq() { log(N, "FREQ", std::to_string(m().params->wRate)); }
    static void KELVO_CALL loadRiff(uint32_t value) { logFile("LOADRIFF", value); }
    static void KELVO_CALL saveRiff(uint32_t value) { logFile("SAVERIFF", value); }
    static void KELVO_CALL presetOpen(uint32_t set) {
        log(N, "PSTOPEN", std::to_string(set) + " track " + std::to_string(m().params->wTrack));
    }
    static void logFile(const char *entry, uint32_t value) {
        // Logs szFile, which the host fills in before calling the load and save entries.
        log(N, entry, std::string("\"") + m().params->szFile + "\" " + std::to_string(value));
    }

    static std::vector<std::pair<std::string, void *>> table() {
        return {
            {"KELVOINIT", reinterpret_cast<void *>(&init)},
            {"KELVOSTART", reinterpret_cast<void *>(&start)},
            {"KELVOSTOP", reinterpret_cast<void *>(&stop)},
            {"KELVOSET", reinterpret_cast<void *>(&setParameter)},
            {"KELVOGET", reinterpret_cast<void *>(&getParameter)},
            {"KELVOFX", reinterpret_cast<void *>(&fx)},
            {"KELVODLGOPEN", reinterpret_cast<void *>(&dialogOpen)},
            {"KELVODLGCLOSE", reinterpret_cast<void *>(&dialogClose)},
            {"KELVOLOCK", reinterpret_cast<void *>(&lock)},
            {"KELVORESET", reinterpret_cast<void *>(&reset)},
            {"KELVOLOAD", reinterpret_cast<void *>(&load)},
            {"KELVOSAVE", reinterpret_cast<void *>(&save)},
            {"KELVOFREQ", reinterpret_cast<void *>(&freq)},
            {"KELVOLOADRIFF", reinterpret_cast<void *>(&loadRiff)},
            {"KELVOSAVERIFF", reinterpret_cast<void *>(&saveRiff)},
            {"KELVOPSTOPEN", reinterpret_cast<void *>(&presetOpen)},
        };
    }
};

using EntryTable = std::vector<std::pair<std::string, void *>>;

// The pack expands to one Entries<N>::table() per slot, so each slot gets its own function
// addresses.
template <size_t... N> std::array<EntryTable, kFakeModules> makeTables(std::index_sequence<N...>) {
    return {Entries<N>::table()...};
}

const std::array<EntryTable, kFakeModules> &tables() {
    // Built once on first use and shared by every lookup after that.
    static const auto all = makeTables(std::make_index_sequence<kFakeModules>{});
    return all;
}

} // namespace

std::vector<std::string> &events() { return eventList; }
FakeModule &fakeModule(int slot) { return modules[slot]; }

void *fakeEntryPoint(int slot, const std::string &name) {
    for (const auto &[entry, address] : tables()[slot]) {
        if (entry == name)
            return address;
    }
    // An unknown name gives null, which the loader treats as a missing entry point.
    return nullptr;
}

void resetFakeModules() {
    for (int slot = 0; slot < kFakeModules; ++slot) {
        modules[slot] = FakeModule{};
        // Slots 0 to 25 are labelled "A" to "Z". After that a number is added, for example slot 26
        // becomes "A1" and slot 63 becomes "L2".
        modules[slot].label = std::string(1, static_cast<char>('A' + slot % 26)) +
                              (slot < 26 ? "" : std::to_string(slot / 26));
    }
    // The events from before the reset are dropped along with the slot state.
    eventList.clear();
}

} // namespace kelvo::test
