// kelvoProcessBuf's own cost per module call: a chain of 64 modules whose
// KELVOFX returns at once, against the host calling the same 64 KELVOFX
// entry points itself in a loop. Prints nanoseconds per module call
// (median, 10th and 90th percentile over the runs).
//   process_buf_bench [runs] [calls per run]
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "kelvo.h"

namespace {

constexpr uint32_t kModules = 64;
constexpr uint32_t kTrack = 0;
constexpr uint32_t kBufferBytes = 4096;
constexpr char kNameTag = '4';

template <typename F> F exportOf(HMODULE module, const char *name) {
    return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}
#define KELVO(name) exportOf<decltype(&name)>(kelvo, #name)

double nowNs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1e9 / static_cast<double>(frequency.QuadPart);
}

struct Figures {
    double median, p10, p90;
};

// Runs `body` (one buffer through the chain) `calls` times per run and
// returns the cost per module call.
template <typename Body> Figures measure(int runs, int calls, uint32_t modulesPerCall, Body body) {
    std::vector<double> perModuleCall;
    for (int run = 0; run < runs; ++run) {
        const double start = nowNs();
        for (int call = 0; call < calls; ++call)
            body();
        perModuleCall.push_back((nowNs() - start) / calls / modulesPerCall);
    }
    std::sort(perModuleCall.begin(), perModuleCall.end());
    const auto at = [&](double share) { return perModuleCall[static_cast<size_t>(share * (perModuleCall.size() - 1))]; };
    return {at(0.5), at(0.1), at(0.9)};
}

void print(const char *what, const Figures &f) {
    std::printf("%-44s %8.1f %8.1f %8.1f\n", what, f.median, f.p10, f.p90);
}

std::string makeModuleFolder() {
    char temp[MAX_PATH], folder[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    GetTempFileNameA(temp, "kxb", 0, folder);
    DeleteFileA(folder);
    CreateDirectoryA(folder, nullptr);
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string source = program;
    source = source.substr(0, source.rfind('\\') + 1) + "kelvo_null.dll";
    for (uint32_t i = 0; i < kModules; ++i) {
        const std::string copy = std::string(folder) + "\\N" + std::to_string(100 + i) + kNameTag + ".KXM";
        CopyFileA(source.c_str(), copy.c_str(), FALSE);
    }
    return std::string(folder) + "\\";
}

void removeModuleFolder(const std::string &folder) {
    for (uint32_t i = 0; i < kModules; ++i)
        DeleteFileA((folder + "N" + std::to_string(100 + i) + kNameTag + ".KXM").c_str());
    RemoveDirectoryA(folder.c_str());
}

} // namespace

int main(int argc, char **argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 41;
    const int calls = argc > 2 ? std::atoi(argv[2]) : 20000;
    const std::string folder = makeModuleFolder();
    // The modules' folder is searched as the host module's folder (when the
    // profile and the registry name no module folder).
    HMODULE host = LoadLibraryA((folder + "N100" + kNameTag + ".KXM").c_str());
    HMODULE kelvo = LoadLibraryA("kelvo.dll");
    if (!host || !kelvo) {
        std::fprintf(stderr, "cannot load kelvo.dll or kelvo_null.dll\n");
        return 1;
    }
    KELVO(kelvoInit)(host, nullptr, 0, 0, 0, 0, kNameTag);
    const uint16_t count = KELVO(kelvoGetNumber)();
    if (count != kModules) {
        std::fprintf(stderr, "%u modules loaded, not %u: is FXPATH or FxPack<i>Path set?\n", count, kModules);
        return 1;
    }
    // Module i at position i; the host's alternative calls the same entry
    // points in the same order with the same set.
    std::vector<uint8_t> positions(kModules);
    std::vector<KELVOFXPROC> direct;
    for (uint32_t i = 0; i < kModules; ++i) {
        KELVO(kelvoConnect)(kTrack, i);
        positions[i] = static_cast<uint8_t>(i);
    }
    for (uint32_t i = 0; i < kModules; ++i) {
        const std::string file = folder + "N" + std::to_string(100 + i) + kNameTag + ".KXM";
        direct.push_back(exportOf<KELVOFXPROC>(GetModuleHandleA(file.c_str()), "KELVOFX"));
    }
    KELVO(kelvoSetTrackOrder)(kTrack, positions.data());
    KELVO(kelvoBegProcess)(kTrack);

    static char buffer[kBufferBytes];
    auto processBuf = KELVO(kelvoProcessBuf);
    std::printf("%u modules, %d runs of %d buffers; ns per module call:\n", kModules, runs, calls);
    std::printf("%-44s %8s %8s %8s\n", "", "median", "p10", "p90");
    print("kelvoProcessBuf, chain of 64", measure(runs, calls, kModules, [&] {
              processBuf(kTrack, buffer, kBufferBytes, 0, 0);
          }));
    print("host calling the 64 KELVOFX itself", measure(runs, calls, kModules, [&] {
              for (KELVOFXPROC fx : direct)
                  fx(0, buffer, kBufferBytes);
          }));
    print("kelvoProcessBuf, silent: all 64 looked at", measure(runs, calls, kModules, [&] {
              processBuf(kTrack, buffer, kBufferBytes, 1, 0);
          }));

    KELVO(kelvoEndProcess)(kTrack);
    KELVO(kelvoFree)();
    FreeLibrary(kelvo);
    FreeLibrary(host);
    removeModuleFolder(folder);
    return 0;
}
