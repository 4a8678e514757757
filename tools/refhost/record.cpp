// refhost record: records MIDI input through tempra.dll's RecProc while
// PlayProc plays a song, and writes the take as a Standard MIDI File.
//   refhost record [song.mid] [--messages FILE] [--step] [--quantize] [--grid TICKS] [--bars N] [--out FILE]
// The input is the first MIDI input device when there is one (echoed
// through MIDI thru on port 0, channel 1) and a script of messages (see
// tools/songlib/input_script.h) that the host injects at their ticks. In
// step recording the song does not play: the script's ticks only order its
// messages, and each released chord moves the step on by the grid.
#include <windows.h>
#include <mmsystem.h>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "capture.h"
#include "commands.h"
#include "input_script.h"
#include "library.h"
#include "multimedia_timer.h"
#include "options.h"
#include "outputs.h"
#include "smf.h"
#include "song_layout.h"
#include "take.h"
#include "tempra.h"

namespace {

constexpr char DEMO_SONG[] = "tempra-demo.mid";
constexpr uint16_t BUFFER_WORDS = 0xFFFF; // recCapacity counts words in 16 bits
constexpr unsigned THRU_TRACKS = 64;      // tracks 0-63 can take thru
constexpr uint16_t CHANNEL_MESSAGES = 0x7F00; // inputTypeMask: status 0x80-0xEF
constexpr double SPARE_SECONDS = 10;      // beyond the song's length before giving up

using RecProcType = decltype(&RecProc);

struct Options {
    std::string song;
    std::string script;
    std::string output = "tempra-take.mid";
    bool step = false;
    bool quantize = false;
    uint32_t grid = 12; // a sixteenth note at 48 ticks per quarter note
    uint32_t bars = 0;  // 0 = the whole song
};

Options parseOptions(int argc, char **argv) {
    Options options;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (argument == "--messages" && value)
            options.script = value, ++i;
        else if (argument == "--out" && value)
            options.output = value, ++i;
        else if (argument == "--grid")
            options.grid = number(value, 1, 0xFFFF, "--grid"), ++i;
        else if (argument == "--bars")
            options.bars = number(value, 1, 10000, "--bars"), ++i;
        else if (argument == "--step")
            options.step = true;
        else if (argument == "--quantize")
            options.quantize = true;
        else if (argument.starts_with("--") || !options.song.empty())
            throw std::invalid_argument("usage: refhost record [song.mid] [--messages FILE] [--step] [--quantize] "
                                        "[--grid TICKS] [--bars N] [--out FILE]");
        else
            options.song = argument;
    }
    if (options.song.empty())
        options.song = besideProgram(DEMO_SONG);
    return options;
}

// The first MIDI input device, opened with RecProc as callback and the
// record as instance value; none when there is no such device.
class Input {
public:
    Input(RecProcType recProc, PlayerRecord &record) {
        if (midiInGetNumDevs() == 0 || midiInOpen(&handle_, 0, reinterpret_cast<DWORD_PTR>(recProc),
                                                  reinterpret_cast<DWORD_PTR>(&record),
                                                  CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
            handle_ = nullptr;
            return;
        }
        MIDIINCAPSA caps{};
        midiInGetDevCapsA(0, &caps, sizeof caps);
        name_ = caps.szPname;
        midiInStart(handle_);
    }
    ~Input() {
        if (!handle_)
            return;
        midiInStop(handle_);
        midiInClose(handle_);
    }
    Input(const Input &) = delete;
    Input &operator=(const Input &) = delete;
    HMIDIIN handle() const { return handle_; }
    std::string describe() const { return handle_ ? "\"" + name_ + "\"" : "none"; }

private:
    HMIDIIN handle_ = nullptr;
    std::string name_;
};

// The host's own messages, handed to RecProc with the time stamp that marks
// them as injected.
class Injector {
public:
    Injector(RecProcType recProc, PlayerRecord &record, HMIDIIN input)
        : recProc_(recProc), record_(record), input_(input) {}

    void inject(const songlib::ScriptedInput &message) const {
        if (message.sysex.empty())
            return injectShort(message.message);
        // Long data in a header of the host's own: its buffer length is the byte count.
        std::vector<uint8_t> data = message.sysex;
        MIDIHDR header{};
        header.lpData = reinterpret_cast<LPSTR>(data.data());
        header.dwBufferLength = static_cast<DWORD>(data.size());
        recProc_(input_, MIM_LONGDATA, reinterpret_cast<DWORD_PTR>(&record_), reinterpret_cast<DWORD_PTR>(&header),
                 TEMPRA_INJECTED);
    }
    // Ends the notes still held when recording stops, at the present tick.
    void releaseOpenNotes() const {
        for (const uint32_t entry : record_.openNotes) {
            if (entry != 0)
                injectShort(record_.recBuffer[entry] & 0xFFFF);
        }
    }

private:
    // A note-off goes in as a note-on of velocity 0: the engine records an
    // injected status 0x80 as a play-switch event.
    void injectShort(uint32_t message) const {
        if ((message & 0xF0) == 0x80)
            message = (message & 0xFF0F) | 0x90;
        recProc_(input_, MIM_DATA, reinterpret_cast<DWORD_PTR>(&record_), message, TEMPRA_INJECTED);
    }

    RecProcType recProc_;
    PlayerRecord &record_;
    HMIDIIN input_;
};

int32_t tickOf(const PlayerRecord &record) { return reinterpret_cast<const volatile PlayerRecord &>(record).tick; }

// Plays the song on a periodic timer and injects each scripted message once
// the song reaches its tick; false when the song stalls.
bool recordWhilePlaying(LPTIMECALLBACK playProc, PlayerRecord &record, const Injector &injector,
                        const std::vector<songlib::ScriptedInput> &script, double seconds) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>((seconds + SPARE_SECONDS) * 1000);
    const auto reach = [&](int32_t tick) {
        while (tickOf(record) < tick) {
            if (GetTickCount64() > deadline)
                return false;
            Sleep(1);
        }
        return true;
    };
    MultimediaTimer timer;
    timer.start(record.msPerCall, playProc, reinterpret_cast<DWORD_PTR>(&record));
    bool inTime = true;
    for (const songlib::ScriptedInput &message : script) {
        if (message.tick >= record.songEnd || !(inTime = reach(static_cast<int32_t>(message.tick))))
            break;
        injector.inject(message);
    }
    inTime = inTime && reach(static_cast<int32_t>(record.songEnd));
    timer.stop();
    Sleep(2 * record.msPerCall); // a call under way ends
    return inTime;
}

// The first of tracks 0-63 that the song leaves free, or -1.
int freeTrack(const PlayerRecord &record) {
    for (unsigned track = 0; track < THRU_TRACKS; ++track) {
        if (!record.tracks[track].currentEvent)
            return static_cast<int>(track);
    }
    return -1;
}

} // namespace

int runRecord(int argc, char **argv) {
    Options options;
    try {
        options = parseOptions(argc, argv);
        const smf::File file = smf::readFile(options.song);
        songlib::Layout layout = songlib::layOut(file);
        const std::vector<songlib::ScriptedInput> script =
            options.script.empty() ? std::vector<songlib::ScriptedInput>{} : songlib::readInputScriptFile(options.script);

        Library tempra("tempra.dll");
        auto playProc = reinterpret_cast<LPTIMECALLBACK>(EXPORT_OF(tempra, PlayProc));
        auto recProc = EXPORT_OF(tempra, RecProc);
        SendCapture capture(tempra.module()); // what goes to ports without a device is only recorded

        auto record = std::make_unique<PlayerRecord>();
        songlib::prepareRecord(*record, layout, 5, 0);
        const uint32_t barTicks = static_cast<uint32_t>(record->beatsPerBar) * record->ticksPerBeat;
        record->songEnd = options.bars ? options.bars * barTicks : layout.lastTick + 1;
        std::vector<uint32_t> buffer(BUFFER_WORDS);
        record->recBuffer = buffer.data();
        record->recCapacity = BUFFER_WORDS;
        record->loopStart = 0xFFFFFFFF; // the take starts at tick 0: punch-in there
        record->loopEnd = record->songEnd;
        record->recordingOn = 1;
        record->recordMode = static_cast<uint8_t>((options.step ? TEMPRA_RECORD_STEP : 0) |
                                                  (options.quantize ? TEMPRA_RECORD_QUANTIZE : 0));
        record->stepLength = static_cast<uint16_t>(options.grid);
        record->inputChannelMask = 0xFFFF;
        record->inputTypeMask = CHANNEL_MESSAGES;
        const int thruTrack = freeTrack(*record);
        if (thruTrack >= 0) { // thru to port 0, channel 1
            record->thruOn = 1;
            record->armed[thruTrack] = 1;
            record->tracks[thruTrack].outputByte = 0x00;
        }
        Outputs outputs(*record);
        Input input(recProc, *record);
        const Injector injector(recProc, *record, input.handle());

        std::printf("tempra.dll records over %s in %s recording, %u ticks per step%s\n", options.song.c_str(),
                    options.step ? "step" : "realtime", options.grid, options.quantize ? ", quantized" : "");
        std::printf("  MIDI output: %s\n  MIDI input: %s\n  %zu scripted messages\n", outputs.describe().c_str(),
                    input.describe().c_str(), script.size());
        std::fflush(stdout);

        bool inTime = true;
        if (options.step) {
            record->tick = 0;
            for (const songlib::ScriptedInput &message : script)
                injector.inject(message);
        } else {
            const double seconds = layout.expected.empty() ? 0 : layout.expected.back().timeMs / 1000;
            inTime = recordWhilePlaying(playProc, *record, injector, script, seconds);
        }
        injector.releaseOpenNotes();
        outputs.endPendingNotes();

        const songlib::Take take =
            songlib::takeToSmf(buffer.data(), record->recIndex, songlib::Layout::resolution, layout.firstUsPerQuarter);
        smf::writeFile(options.output, take.file);
        std::printf("take: %zu notes, %zu channel messages, %zu system-exclusive messages\n", take.notes,
                    take.channelMessages, take.systemExclusive);
        std::printf("wrote %s at %u ticks per quarter note\n", options.output.c_str(), songlib::Layout::resolution);
        if (!inTime) {
            std::fprintf(stderr, "refhost: the song did not reach its end in time\n");
            return 1;
        }
        return 0;
    } catch (const smf::Error &error) {
        std::fprintf(stderr, "refhost: %s: %s\n", options.song.c_str(), error.what());
    } catch (const songlib::ScriptError &error) {
        std::fprintf(stderr, "refhost: %s: %s\n", options.script.c_str(), error.what());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "refhost: %s\n", error.what());
    }
    return 1;
}
