// refhost play: plays a Standard MIDI File through tempra.dll, driven by
// PlayProc on a periodic multimedia timer, records what the engine sends
// and reports how late it was against the song's ideal time.
//   refhost play [file.mid] [--period MS] [--count-in BEATS] [--metronome] [--bars N] [--out FILE]
#include <windows.h>
#include <mmsystem.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include "capture.h"
#include "commands.h"
#include "library.h"
#include "options.h"
#include "outputs.h"
#include "smf.h"
#include "song_layout.h"
#include "tempra.h"
#include "timing_report.h"

namespace {

constexpr char DEMO_SONG[] = "tempra-demo.mid";
constexpr UINT NOTIFY_MESSAGE = WM_APP + 1;
constexpr uint32_t CLICK = 0x504D99;  // note-on channel 10, low wood block, velocity 80
constexpr uint32_t ACCENT = 0x6E4C99; // high wood block, velocity 110
constexpr DWORD CLICK_END_MS = 200;   // a click's note-off comes 100 ms after it
constexpr double SPARE_SECONDS = 10;  // beyond the song's length before giving up

struct Options {
    std::string input;
    std::string output = "tempra-played.mid";
    uint32_t periodMs = 5;
    uint8_t countInBeats = 0;
    bool metronome = false;
    uint32_t bars = 0; // 0 = the whole song
};

Options parseOptions(int argc, char **argv) {
    Options options;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (argument == "--period")
            options.periodMs = number(value, 5, 100, "--period"), ++i;
        else if (argument == "--count-in")
            options.countInBeats = static_cast<uint8_t>(number(value, 0, 16, "--count-in")), ++i;
        else if (argument == "--bars")
            options.bars = number(value, 1, 10000, "--bars"), ++i;
        else if (argument == "--out" && value)
            options.output = value, ++i;
        else if (argument == "--metronome")
            options.metronome = true;
        else if (argument.starts_with("--") || !options.input.empty())
            throw std::invalid_argument("usage: refhost play [file.mid] [--period MS] [--count-in BEATS] "
                                        "[--metronome] [--bars N] [--out FILE]");
        else
            options.input = argument;
    }
    if (options.input.empty())
        options.input = besideProgram(DEMO_SONG);
    return options;
}

// A message-only window that receives the engine's notifications.
class NotificationWindow {
public:
    NotificationWindow()
        : window_(CreateWindowExA(0, "STATIC", "refhost", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {
        if (!window_)
            throw std::runtime_error("cannot create the notification window");
    }
    ~NotificationWindow() { DestroyWindow(window_); }
    HWND handle() const { return window_; }
    // Waits until notification `code` arrives; false when `seconds` pass first.
    bool waitFor(uint32_t code, double seconds) const {
        const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
        while (GetTickCount64() < deadline) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE);
            MSG msg;
            while (PeekMessageA(&msg, window_, NOTIFY_MESSAGE, NOTIFY_MESSAGE, PM_REMOVE)) {
                if (msg.wParam == code)
                    return true;
            }
        }
        return false;
    }

private:
    HWND window_;
};

double counterMs(int64_t counter) {
    static const double frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return static_cast<double>(value.QuadPart);
    }();
    return static_cast<double>(counter) * 1000.0 / frequency;
}

int64_t counterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// The captured messages with their times from the song's start: the first
// PlayProc call comes one period after the timer starts and plays tick 0,
// or, after a count-in, the call after the one that posted code 22.
std::vector<songlib::SentMessage> sentMessages(const SendCapture &capture, const PlayerRecord &record,
                                               int64_t started, uint32_t periodMs) {
    double songStartMs = counterMs(started) + periodMs;
    const std::vector<SendCapture::Entry> entries = capture.entries();
    for (const SendCapture::Entry &entry : entries) {
        if (entry.kind == SendCapture::Post && entry.message == TEMPRA_NOTIFY_PLAY_STARTS)
            songStartMs = counterMs(entry.counter) + periodMs;
    }
    std::vector<songlib::SentMessage> sent;
    for (const SendCapture::Entry &entry : entries) {
        if (entry.kind == SendCapture::Post)
            continue;
        songlib::SentMessage message;
        message.port = entry.output == record.outHandle[1] && entry.output != record.outHandle[0] ? 1 : 0;
        message.timeMs = counterMs(entry.counter) - songStartMs;
        if (entry.kind == SendCapture::Short)
            message.message = entry.message;
        else
            message.data.assign(capture.data(entry), capture.data(entry) + entry.dataLength);
        sent.push_back(message);
    }
    return sent;
}

} // namespace

int runPlay(int argc, char **argv) {
    Options options;
    try {
        options = parseOptions(argc, argv);
        const smf::File file = smf::readFile(options.input);
        songlib::Layout layout = songlib::layOut(file);

        Library tempra("tempra.dll");
        auto playProc = EXPORT_OF(tempra, PlayProc);
        auto freeEchoes = EXPORT_OF(tempra, mepFree);
        const WORD version = EXPORT_OF(tempra, ZLibVersion)();
        SendCapture capture(tempra.module());

        auto record = std::make_unique<PlayerRecord>();
        songlib::prepareRecord(*record, layout, options.periodMs, 0);
        const uint32_t barTicks = static_cast<uint32_t>(record->beatsPerBar) * record->ticksPerBeat;
        record->songEnd = options.bars ? options.bars * barTicks : layout.lastTick + 1;
        std::vector<songlib::SentMessage> expected;
        for (const songlib::SentMessage &message : layout.expected) {
            if (message.tick < record->songEnd)
                expected.push_back(message);
        }
        Outputs outputs(*record);
        NotificationWindow window;
        record->notifyWindow = window.handle();
        record->notifyMessage = NOTIFY_MESSAGE;
        record->notifyMask = (1u << TEMPRA_NOTIFY_SONG_END) | (1u << TEMPRA_NOTIFY_PLAY_STARTS);
        record->countInBeats = options.countInBeats;
        record->metronomeOn = options.metronome;
        record->metronomeMidi = 1;
        record->clickMessage = CLICK;
        record->accentMessage = ACCENT;

        std::printf("tempra.dll %u.%02u plays %s: format %u, %zu tracks, %u ticks per quarter note\n", version >> 8,
                    version & 0xFF, options.input.c_str(), file.format, file.tracks.size(), file.division);
        std::printf("  %zu engine tracks at %u ticks per quarter note, PlayProc every %u ms\n", layout.tracks.size(),
                    songlib::Layout::resolution, options.periodMs);
        std::printf("  MIDI output: %s\n", outputs.describe().c_str());
        for (const std::string &warning : layout.warnings)
            std::printf("  note: %s\n", warning.c_str());
        std::fflush(stdout);

        const double countInSeconds = options.countInBeats * 60.0 / std::max<uint16_t>(record->tempo & 0xFF, 1);
        const double seconds = (expected.empty() ? 0 : expected.back().timeMs / 1000) + countInSeconds;
        timeBeginPeriod(1);
        const int64_t started = counterNow();
        const UINT timer = timeSetEvent(options.periodMs, 1, reinterpret_cast<LPTIMECALLBACK>(playProc),
                                        reinterpret_cast<DWORD_PTR>(record.get()), TIME_PERIODIC);
        if (!timer) {
            timeEndPeriod(1);
            throw std::runtime_error("cannot start a periodic multimedia timer");
        }
        const bool ended = window.waitFor(TEMPRA_NOTIFY_SONG_END, seconds + SPARE_SECONDS);
        timeKillEvent(timer);
        timeEndPeriod(1);
        Sleep(CLICK_END_MS);
        outputs.endPendingNotes();
        freeEchoes();

        const std::vector<songlib::SentMessage> sent = sentMessages(capture, *record, started, options.periodMs);
        const songlib::TimingReport report = songlib::compareTiming(expected, sent);
        smf::writeFile(options.output, songlib::recordingToSmf(sent));
        std::printf("events sent: %zu (%zu of the song, %zu others; %zu of the song missing)\n", report.sent,
                    report.matched, report.others, report.missing);
        std::printf("lateness against the song's ideal time: median %.1f ms, worst %.1f ms, earliest %.1f ms\n",
                    report.medianMs, report.worstMs, report.earliestMs);
        std::printf("wrote %s: what the engine sent, one tick per millisecond\n", options.output.c_str());
        if (!ended) {
            std::fprintf(stderr, "refhost: the song did not end within %.0f s\n", seconds + SPARE_SECONDS);
            return 1;
        }
        return 0;
    } catch (const smf::Error &error) {
        std::fprintf(stderr, "refhost: %s: %s\n", options.input.c_str(), error.what());
    } catch (const songlib::LayoutError &error) {
        std::fprintf(stderr, "refhost: %s: %s\n", options.input.c_str(), error.what());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "refhost: %s\n", error.what());
    }
    return 1;
}
