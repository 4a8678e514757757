// refhost wavline: a WAV file through a process line of DirectX plug-ins,
// in buffers of the host's size, as a sequencer's audio thread would do it.
//   refhost wavline [--buffer bytes] [--tone seconds] <input.wav> <output.wav> <plug-in>...
// --tone first writes a test tone to the input file. Plug-ins are named as
// lindra lists them (case does not matter); without any, the list is shown.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>
#include "commands.h"
#include "library.h"
#include "lindra.h"
#include "wave_file.h"

namespace {

// The same key, with LINDRA_GROUP_PRE, is passed to add, start, process and stop, and identifies
// this one line.
constexpr LONG kKey = 1;
constexpr DWORD kDefaultBuffer = 16384;
constexpr uint32_t kToneRate = 44100;
// Seconds; compared as frames against this times the sample rate.
constexpr double kProgressFromSeconds = 10; // longer files show a progress bar
constexpr int kBarWidth = 40;

struct Options {
    DWORD bufferBytes = kDefaultBuffer;
    double toneSeconds = 0;
    std::string input, output;
    std::vector<std::string> plugins;
};

// Options may appear anywhere; an option given as the last word has no value and is kept as a
// plain word. --buffer values below 4 become 4, then round down to a whole number of frames, and
// non-numeric text reads as 0.
Options parse(int argc, char **argv) {
    Options options;
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i) {
        const std::string word = argv[i];
        if ((word == "--buffer" || word == "--tone") && i + 1 < argc) {
            const double value = std::atof(argv[++i]);
            if (word == "--buffer")
                options.bufferBytes = static_cast<DWORD>(std::max(4.0, value)) / LINDRA_BYTES_PER_FRAME *
                                      LINDRA_BYTES_PER_FRAME;
            else
                options.toneSeconds = value;
        } else {
            words.push_back(word);
        }
    }
    // The first two plain words are the input and output files; every later word names a plug-in.
    if (words.size() < 2)
        throw std::runtime_error(
            "usage: refhost wavline [--buffer bytes] [--tone seconds] <input.wav> <output.wav> <plug-in>...");
    options.input = words[0];
    options.output = words[1];
    options.plugins.assign(words.begin() + 2, words.end());
    return options;
}

// Length is compared first, then each character case-insensitively; the casts keep negative char
// values away from std::tolower.
bool sameName(const std::string &a, const char *b) {
    return a.size() == std::strlen(b) &&
           std::equal(a.begin(), a.end(), b, [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

void showProgress(size_t done, size_t total) {
    // Integer arithmetic: at three quarters done, 30 of 40 cells are filled and 75% is shown. The
    // leading carriage return redraws the same line, and total must be nonzero.
    const int filled = static_cast<int>(done * kBarWidth / total);
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(filled, '#').c_str(),
                 std::string(kBarWidth - filled, ' ').c_str(), static_cast<int>(done * 100 / total));
    if (done == total)
        std::fprintf(stderr, "\n");
}

} // namespace

int runWavLine(int argc, char **argv) try {
    const Options options = parse(argc, argv);
    if (options.toneSeconds > 0)
        writeWave(options.input, testTone(kToneRate, options.toneSeconds));
    WaveAudio audio = readWave(options.input);

    Library lindra("lindra.dll");
    if (EXPORT_OF(lindra, lindra_Init)(LINDRA_LANGUAGE_ENGLISH) != 1)
        throw std::runtime_error("lindra_Init failed: COM could not be initialised");
    auto count = EXPORT_OF(lindra, lindra_GetFilterNumber);
    auto filterName = EXPORT_OF(lindra, lindra_GetFilterName);
    auto add = EXPORT_OF(lindra, lindra_AddFilterToLine);
    auto process = EXPORT_OF(lindra, lindra_ProcessBuffer);
    auto end = EXPORT_OF(lindra, lindra_End);
    // With no plug-ins named, the list is printed, lindra_End runs and the exit status is 2.
    if (options.plugins.empty()) {
        std::printf("name at least one plug-in; lindra.dll found %ld:\n", static_cast<long>(count()));
        for (LONG i = 0; i < count(); ++i)
            std::printf("  %s\n", filterName(i));
        end();
        return 2;
    }

    // Rate and buffer size are set before any plug-in joins the line.
    if (EXPORT_OF(lindra, lindra_SetSampleRate)(audio.sampleRate) != 1 ||
        EXPORT_OF(lindra, lindra_SetMaxBufferSize)(options.bufferBytes) != 1)
        throw std::runtime_error("the sample rate or buffer size was refused");
    for (const std::string &name : options.plugins) {
        LONG filter = -1;
        // Linear search; the first name that matches wins.
        for (LONG i = 0; i < count() && filter < 0; ++i)
            if (sameName(name, filterName(i)))
                filter = i;
        if (filter < 0)
            throw std::runtime_error("no plug-in named \"" + name + "\"");
        // Adding a plug-in and starting the line both return zero on success.
        if (const LONG code = add(filter, LINDRA_GROUP_PRE, kKey))
            throw std::runtime_error("\"" + name + "\" could not join the line (code " + std::to_string(code) + ")");
    }
    if (const LONG code = EXPORT_OF(lindra, lindra_ProcessStart)(LINDRA_GROUP_PRE, kKey, 0))
        throw std::runtime_error("the line would not start (code " + std::to_string(code) + ")");

    const size_t total = audio.samples.size() * sizeof(int16_t);
    // The progress bar appears only for audio longer than ten seconds.
    const bool showBar = audio.frames() > kProgressFromSeconds * audio.sampleRate;
    auto *bytes = reinterpret_cast<uint8_t *>(audio.samples.data());
    size_t buffers = 0, failed = 0;
    // Processed in place in the sample vector; the last buffer may be shorter, e.g. 40000 bytes in
    // 16384-byte buffers go as 16384, 16384 and 7232. A failed buffer is counted and processing
    // continues.
    for (size_t done = 0; done < total; ++buffers) {
        const auto length = static_cast<DWORD>(std::min<size_t>(options.bufferBytes, total - done));
        failed += process(LINDRA_GROUP_PRE, kKey, bytes + done, length) != 0;
        done += length;
        // The bar is redrawn on every sixteenth buffer and once at the end, so it always reaches
        // 100%.
        if (showBar && (buffers % 16 == 0 || done == total))
            showProgress(done, total);
    }
    // The line is stopped and the library ended before the output is written; any failed buffer
    // makes the exit status 1.
    EXPORT_OF(lindra, lindra_ProcessStop)(LINDRA_GROUP_PRE, kKey);
    end();
    writeWave(options.output, audio);
    std::printf("%zu frames at %u Hz through %zu plug-ins in %zu buffers of %lu bytes, %zu failed\n",
                audio.frames(), audio.sampleRate, options.plugins.size(), buffers,
                static_cast<unsigned long>(options.bufferBytes), failed);
    return failed ? 1 : 0;
} catch (const std::exception &error) {
    std::fprintf(stderr, "refhost: %s\n", error.what());
    return 1;
}
