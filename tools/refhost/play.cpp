// refhost play: plays a Standard MIDI File through tempra.dll, records what
// the engine sends and reports how late it was against the song's ideal
// time. The driver is PlayProc on a periodic multimedia timer (coarse, the
// default), AccuratePlayProc on an engine timer event on the counter (tick)
// or on a wave output's samples (audio), or ExtPlayProc on a simulated MIDI
// clock (external); "all" plays the song with each and compares them.
//   refhost play [file.mid] [--driver coarse|tick|audio|external|all] [--period MS]
//                [--count-in BEATS] [--metronome] [--bars N] [--out FILE]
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
#include "drivers.h"
#include "library.h"
#include "options.h"
#include "outputs.h"
#include "smf.h"
#include "song_layout.h"
#include "tempra.h"
#include "timing_report.h"

namespace {

// The song played when no file is named, looked up in refhost.exe's folder.
constexpr char DEMO_SONG[] = "tempra-demo.mid";
// The message the engine posts to the notification window. Its wParam carries the notification
// code that waitFor compares.
constexpr UINT NOTIFY_MESSAGE = WM_APP + 1;
constexpr uint32_t CLICK = 0x504D99;  // note-on channel 10, low wood block, velocity 80
constexpr uint32_t ACCENT = 0x6E4C99; // high wood block, velocity 110
// Waited after the driver stops: 200 ms outlasts the 100 ms to a click's note-off before the slots
// are flushed.
constexpr DWORD CLICK_END_MS = 200;   // a click's note-off comes 100 ms after it
constexpr double SPARE_SECONDS = 10;  // beyond the song's length before giving up

// The defaults are the coarse driver at a 5 ms period, the whole song, and no count-in or
// metronome.
struct Options {
    std::string input;
    std::string output = "tempra-played.mid";
    uint32_t periodMs = 5;
    uint8_t countInBeats = 0;
    bool metronome = false;
    uint32_t bars = 0; // 0 = the whole song
    std::vector<std::string> drivers = {"coarse"};
};

// "all" expands to every known driver. Any other name must match one exactly or this throws, so a
// misspelt driver stops the command rather than playing nothing.
std::vector<std::string> driversNamed(const std::string &name) {
    if (name == "all")
        return driverNames();
    for (const std::string &known : driverNames()) {
        if (known == name)
            return {name};
    }
    throw std::invalid_argument("--driver takes coarse, tick, audio, external or all");
}

// `value` is the next argument or null. number() throws on null, so "--period" as the last
// argument reports its range. "--out" or "--driver" without a value falls through to the usage
// error because it starts with "--". Only one bare argument is taken as the input; a second
// throws.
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
        else if (argument == "--driver" && value)
            options.drivers = driversNamed(value), ++i;
        else if (argument == "--metronome")
            options.metronome = true;
        else if (argument.starts_with("--") || !options.input.empty())
            throw std::invalid_argument("usage: refhost play [file.mid] [--driver coarse|tick|audio|external|all] "
                                        "[--period MS] [--count-in BEATS] [--metronome] [--bars N] [--out FILE]");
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
    // HWND_MESSAGE makes a message-only window: it is never shown, yet posted messages reach it.
    // The predefined STATIC class spares registering a class.
    NotificationWindow()
        : window_(CreateWindowExA(0, "STATIC", "refhost", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {
        if (!window_)
            throw std::runtime_error("cannot create the notification window");
    }
    ~NotificationWindow() { DestroyWindow(window_); }
    HWND handle() const { return window_; }
    // Waits until notification `code` arrives; false when `seconds` pass first.
    bool waitFor(uint32_t code, double seconds) const {
        // Milliseconds are truncated, so a budget of 12.0009 s becomes 12000 ms.
        const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
        while (GetTickCount64() < deadline) {
            // Wakes on a posted message or after 100 ms, whichever comes first, so the deadline is
            // rechecked even when nothing arrives.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE);
            MSG msg;
            // Only NOTIFY_MESSAGE for this window is removed. Other codes, such as the play-starts
            // notification while waiting for song end, are consumed and dropped.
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

// The frequency is queried once in a function-local static. With a frequency of 10,000,000 and a
// counter of 25,000,000, the result is 2500 ms.
double counterMs(int64_t counter) {
    static const double frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return static_cast<double>(value.QuadPart);
    }();
    return static_cast<double>(counter) * 1000.0 / frequency;
}

// The captured messages with their times from the song's start: tick 0
// is due when the driver says, counted from its start or, after a
// count-in, from the call that posted code 22.
std::vector<songlib::SentMessage> sentMessages(const SendCapture &capture, const PlayerRecord &record,
                                               int64_t started, const Driver &driver) {
    double songStartMs = counterMs(started) + driver.firstTickMs();
    const std::vector<SendCapture::Entry> entries = capture.entries();
    // A posted play-starts notification replaces the default start, so times after a count-in
    // count from the song's first tick rather than from the count-in's start.
    for (const SendCapture::Entry &entry : entries) {
        if (entry.kind == SendCapture::Post && entry.message == TEMPRA_NOTIFY_PLAY_STARTS)
            songStartMs = counterMs(entry.counter) + driver.firstTickAfterCountInMs();
    }
    std::vector<songlib::SentMessage> sent;
    for (const SendCapture::Entry &entry : entries) {
        // Posts are notifications rather than MIDI, so they are left out of the timings.
        if (entry.kind == SendCapture::Post)
            continue;
        songlib::SentMessage message;
        // When Outputs opened a device, both ports hold the same handle, so every message counts
        // as port 0. Port 1 is told apart only by capture-only handles.
        message.port = entry.output == record.outHandle[1] && entry.output != record.outHandle[0] ? 1 : 0;
        // Count-in clicks sent before the song start come out negative.
        message.timeMs = counterMs(entry.counter) - songStartMs;
        if (entry.kind == SendCapture::Short)
            message.message = entry.message;
        else
            message.data.assign(capture.data(entry), capture.data(entry) + entry.dataLength);
        sent.push_back(message);
    }
    return sent;
}

// One playing of the song with one driver.
struct Run {
    // `ended` records whether song end arrived before the wait ran out.
    std::string driver, description;
    songlib::TimingReport report;
    std::vector<songlib::SentMessage> sent;
    bool ended = false;
};

Run playWith(const std::string &driverName, const Options &options, songlib::Layout &layout, const Library &tempra,
             const NotificationWindow &window) {
    // Looked up before anything plays, so a missing export throws without starting a driver.
    auto freeEchoes = EXPORT_OF(tempra, mepFree);
    // Can throw DriverUnavailable, which runPlay turns into a skipped run.
    std::unique_ptr<Driver> driver = makeDriver(driverName, tempra, layout, options.periodMs);
    SendCapture capture(tempra.module());
    auto record = std::make_unique<PlayerRecord>();
    songlib::prepareRecord(*record, layout, options.periodMs, 0);
    // For example, with --bars 2, 4 beats per bar and 48 ticks per beat, barTicks is 192 and
    // songEnd is 384. Without --bars, lastTick + 1 keeps the last event inside the song.
    const uint32_t barTicks = static_cast<uint32_t>(record->beatsPerBar) * record->ticksPerBeat;
    record->songEnd = options.bars ? options.bars * barTicks : layout.lastTick + 1;
    std::vector<songlib::SentMessage> expected;
    // Expected messages are cut at songEnd, so a shortened run does not count the rest of the song
    // as missing.
    for (const songlib::SentMessage &message : layout.expected) {
        if (message.tick < record->songEnd)
            expected.push_back(message);
    }
    Outputs outputs(*record);
    record->notifyWindow = window.handle();
    record->notifyMessage = NOTIFY_MESSAGE;
    // Only song end and play starts are posted; waitFor and sentMessages depend on these two.
    record->notifyMask = (1u << TEMPRA_NOTIFY_SONG_END) | (1u << TEMPRA_NOTIFY_PLAY_STARTS);
    // A driver that cannot count in gets no count-in beats, whatever the option says.
    record->countInBeats = driver->countsIn() ? options.countInBeats : 0;
    record->metronomeOn = options.metronome;
    record->metronomeMidi = 1;
    record->clickMessage = CLICK;
    record->accentMessage = ACCENT;

    Run run;
    run.driver = driverName;
    run.description = driver->describe();
    std::printf("%s: %s; MIDI output: %s\n", driverName.c_str(), run.description.c_str(), outputs.describe().c_str());
    std::fflush(stdout);
    // The low byte of tempo is used as beats per minute, with 1 as a floor against division by
    // zero. For 4 beats at 120, this gives 2 s.
    const double countInSeconds = record->countInBeats * 60.0 / std::max<uint16_t>(record->tempo & 0xFF, 1);
    // The budget is the last expected message's time plus the count-in; an empty song gives just
    // the count-in. waitFor adds SPARE_SECONDS on top.
    const double seconds = (expected.empty() ? 0 : expected.back().timeMs / 1000) + countInSeconds;
    // The start counter anchors every captured time in sentMessages.
    const int64_t started = driver->start(*record);
    run.ended = window.waitFor(TEMPRA_NOTIFY_SONG_END, seconds + SPARE_SECONDS);
    // The driver stops first. The pause lets the last click's note-off pass, then the remaining
    // slots are flushed. Only then is the capture read, so it holds everything sent.
    driver->stop();
    Sleep(CLICK_END_MS);
    outputs.endPendingNotes();
    freeEchoes();
    run.sent = sentMessages(capture, *record, started, *driver);
    run.report = songlib::compareTiming(expected, run.sent);
    return run;
}

void printReport(const Run &run) {
    const songlib::TimingReport &report = run.report;
    std::printf("events sent: %zu (%zu of the song, %zu others; %zu of the song missing)\n", report.sent,
                report.matched, report.others, report.missing);
    std::printf("lateness against the song's ideal time: median %.3f ms, worst %.3f ms, earliest %.3f ms\n",
                report.medianMs, report.worstMs, report.earliestMs);
}

} // namespace

int runPlay(int argc, char **argv) {
    Options options;
    try {
        options = parseOptions(argc, argv);
        // Read failures throw smf::Error, reported below with the input's name.
        const smf::File file = smf::readFile(options.input);
        songlib::Layout layout = songlib::layOut(file);

        Library tempra("tempra.dll");
        // The high byte is printed as the major part and the low byte as two digits: 0x0105 prints
        // "1.05".
        const WORD version = EXPORT_OF(tempra, ZLibVersion)();
        // One window serves every run; waitFor drains it each time.
        NotificationWindow window;
        std::printf("tempra.dll %u.%02u plays %s: format %u, %zu tracks, %u ticks per quarter note\n", version >> 8,
                    version & 0xFF, options.input.c_str(), file.format, file.tracks.size(), file.division);
        std::printf("  %zu engine tracks at %u ticks per quarter note\n", layout.tracks.size(),
                    songlib::Layout::resolution);
        for (const std::string &warning : layout.warnings)
            std::printf("  note: %s\n", warning.c_str());

        std::vector<Run> runs;
        bool allEnded = true;
        for (const std::string &name : options.drivers) {
            // Only DriverUnavailable skips a driver; any other exception ends the whole command.
            try {
                runs.push_back(playWith(name, options, layout, tempra, window));
            } catch (const DriverUnavailable &error) {
                std::printf("%s: skipped: %s\n", name.c_str(), error.what());
                continue;
            }
            printReport(runs.back());
            if (!runs.back().ended) {
                std::fprintf(stderr, "refhost: %s: the song did not end in time\n", name.c_str());
                allEnded = false;
            }
        }
        // The take is written only for a single run. Several runs print a comparison table
        // instead.
        if (runs.size() == 1) {
            smf::writeFile(options.output, songlib::recordingToSmf(runs[0].sent));
            std::printf("wrote %s: what the engine sent, one tick per millisecond\n", options.output.c_str());
        }
        if (runs.size() > 1) {
            std::printf("\nlateness in ms     median      worst   earliest   sent  missing\n");
            for (const Run &run : runs)
                std::printf("%-12s %10.3f %10.3f %10.3f %6zu %8zu\n", run.driver.c_str(), run.report.medianMs,
                            run.report.worstMs, run.report.earliestMs, run.report.sent, run.report.missing);
        }
        // Exit code 0 needs at least one run and every run reaching song end. All drivers skipped
        // gives 1.
        return allEnded && !runs.empty() ? 0 : 1;
    } catch (const smf::Error &error) {
        std::fprintf(stderr, "refhost: %s: %s\n", options.input.c_str(), error.what());
    } catch (const songlib::LayoutError &error) {
        std::fprintf(stderr, "refhost: %s: %s\n", options.input.c_str(), error.what());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "refhost: %s\n", error.what());
    }
    // Reached only after one of the errors above has been reported.
    return 1;
}
