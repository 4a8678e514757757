// Benchmark (not a test): the cost of lindra_ProcessBuffer beyond the
// plug-ins' own work, for lines of one and of four pass-through plug-ins at
// 4096 frames (16384 bytes), side by side with the two buffer copies the
// path must make (host -> sample, sample -> host). Target: at most twice
// the cost of those two copies.
//   lindra_process_bench [calls]      run from the folder of lindra.dll,
//                                     with the test plug-ins registered
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>
#include "lindra.h"

namespace {

constexpr DWORD kBytes = 16384; // 4096 frames of 16-bit stereo
constexpr const char *kPassThrough = "lindra test pass";
constexpr int kWarmUp = 500;
// Calls timed together: the counter under Wine ticks every 0.1 us.
constexpr int kBatch = 10;

struct Figures {
    double median, p90, p99;
};

// Microseconds per call of `work`, over `calls` calls timed in batches.
Figures measure(int calls, const std::function<void()> &work) {
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    for (int i = 0; i < kWarmUp; ++i)
        work();
    std::vector<double> us(calls / kBatch);
    for (double &u : us) {
        QueryPerformanceCounter(&before);
        for (int i = 0; i < kBatch; ++i)
            work();
        QueryPerformanceCounter(&after);
        u = static_cast<double>(after.QuadPart - before.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart) /
            kBatch;
    }
    std::sort(us.begin(), us.end());
    auto at = [&](double fraction) { return us[static_cast<size_t>(fraction * (us.size() - 1))]; };
    return {at(0.5), at(0.9), at(0.99)};
}

void print(const char *what, const Figures &f, double copies) {
    std::printf("%-34s %9.2f %9.2f %9.2f %10.2f\n", what, f.median, f.p90, f.p99, f.median / copies);
}

template <typename F> F exportOf(HMODULE module, const char *name) {
    return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

} // namespace

int main(int argc, char **argv) {
    const int calls = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;
    HMODULE lindra = LoadLibraryA("lindra.dll");
    if (!lindra) {
        std::fprintf(stderr, "cannot load lindra.dll\n");
        return 1;
    }
    auto init = exportOf<decltype(&lindra_Init)>(lindra, "lindra_Init");
    auto count = exportOf<decltype(&lindra_GetFilterNumber)>(lindra, "lindra_GetFilterNumber");
    auto name = exportOf<decltype(&lindra_GetFilterName)>(lindra, "lindra_GetFilterName");
    auto add = exportOf<decltype(&lindra_AddFilterToLine)>(lindra, "lindra_AddFilterToLine");
    auto start = exportOf<decltype(&lindra_ProcessStart)>(lindra, "lindra_ProcessStart");
    auto process = exportOf<decltype(&lindra_ProcessBuffer)>(lindra, "lindra_ProcessBuffer");
    auto end = exportOf<decltype(&lindra_End)>(lindra, "lindra_End");
    if (init(LINDRA_LANGUAGE_ENGLISH) != 1) {
        std::fprintf(stderr, "lindra_Init failed\n");
        return 1;
    }
    LONG pass = -1;
    for (LONG i = 0; i < count(); ++i)
        if (std::strcmp(name(i), kPassThrough) == 0)
            pass = i;
    if (pass < 0) {
        std::fprintf(stderr, "\"%s\" is not registered\n", kPassThrough);
        return 1;
    }
    const struct {
        LONG key;
        int plugins;
    } lines[] = {{1, 1}, {4, 4}};
    for (const auto &line : lines) {
        for (int i = 0; i < line.plugins; ++i)
            add(pass, LINDRA_GROUP_PRE, line.key);
        start(LINDRA_GROUP_PRE, line.key, 0);
    }

    std::vector<int16_t> host(kBytes / 2, 1234), sample(kBytes / 2);
    std::printf("%d calls of %lu bytes, timed in batches of %d; microseconds per call\n\n", calls,
                static_cast<unsigned long>(kBytes), kBatch);
    std::printf("%-34s %9s %9s %9s %10s\n", "", "median", "p90", "p99", "x copies");
    const Figures copies = measure(calls, [&] {
        std::memcpy(sample.data(), host.data(), kBytes);
        std::memcpy(host.data(), sample.data(), kBytes);
    });
    print("two copies of the buffer", copies, copies.median);
    for (const auto &line : lines) {
        char what[64];
        std::snprintf(what, sizeof what, "ProcessBuffer, %d pass-through", line.plugins);
        LONG failed = 0;
        print(what, measure(calls, [&] { failed |= process(LINDRA_GROUP_PRE, line.key, host.data(), kBytes); }),
              copies.median);
        if (failed)
            std::fprintf(stderr, "ProcessBuffer failed on line %ld\n", static_cast<long>(line.key));
    }
    end();
    FreeLibrary(lindra);
    return 0;
}
