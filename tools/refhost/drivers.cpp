#include "drivers.h"
#include "multimedia_timer.h"
#include <mmsystem.h>
#include <atomic>
#include <thread>

namespace {

constexpr DWORD SAMPLE_RATE = 44100;
constexpr DWORD BUFFER_MS = 20;           // silence is queued in buffers of 20 ms...
constexpr unsigned BUFFERS = 4;           // ...four of them
constexpr DWORD FEED_MS = 5;              // refilled every 5 ms
constexpr UINT CLOCK_POLL_MS = 1;         // the external clock is looked at every millisecond

int64_t counterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double countsPerMs() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
}

// PlayProc on a periodic multimedia timer of periodMs.
class CoarseDriver final : public Driver {
public:
    CoarseDriver(const Library &tempra, uint32_t periodMs)
        : playProc_(EXPORT_OF(tempra, PlayProc)), periodMs_(periodMs) {}
    int64_t start(PlayerRecord &record) override {
        return timer_.start(periodMs_, reinterpret_cast<LPTIMECALLBACK>(playProc_), reinterpret_cast<DWORD_PTR>(&record));
    }
    void stop() override { timer_.stop(); }
    std::string describe() const override { return "PlayProc every " + std::to_string(periodMs_) + " ms"; }
    // The first call plays tick 0 one period after the start; after a
    // count-in, the call after the one that ended it.
    double firstTickMs() const override { return periodMs_; }
    double firstTickAfterCountInMs() const override { return periodMs_; }

private:
    decltype(&PlayProc) playProc_;
    uint32_t periodMs_;
    MultimediaTimer timer_;
};

// The first wave output, kept playing silence so that its position runs.
class SilentOutput {
public:
    SilentOutput() {
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, SAMPLE_RATE, SAMPLE_RATE * 4, 4, 16, 0};
        if (waveOutGetNumDevs() == 0 || waveOutOpen(&output_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
            throw DriverUnavailable("no wave output can be opened");
        silence_.assign(BUFFERS * SAMPLE_RATE * BUFFER_MS / 1000 * format.nBlockAlign, 0);
        const size_t bytes = silence_.size() / BUFFERS;
        for (unsigned i = 0; i < BUFFERS; ++i) {
            headers_[i] = {};
            headers_[i].lpData = reinterpret_cast<LPSTR>(silence_.data() + i * bytes);
            headers_[i].dwBufferLength = static_cast<DWORD>(bytes);
            waveOutPrepareHeader(output_, &headers_[i], sizeof(WAVEHDR));
            waveOutWrite(output_, &headers_[i], sizeof(WAVEHDR));
        }
        feeder_ = std::thread([this] { feed(); });
    }
    ~SilentOutput() {
        stopping_ = true;
        feeder_.join();
        waveOutReset(output_);
        for (WAVEHDR &header : headers_)
            waveOutUnprepareHeader(output_, &header, sizeof(WAVEHDR));
        waveOutClose(output_);
    }
    HWAVEOUT handle() const { return output_; }

private:
    void feed() {
        while (!stopping_) {
            for (WAVEHDR &header : headers_) {
                if (header.dwFlags & WHDR_DONE)
                    waveOutWrite(output_, &header, sizeof(WAVEHDR));
            }
            Sleep(FEED_MS);
        }
    }
    HWAVEOUT output_ = nullptr;
    std::vector<uint8_t> silence_;
    WAVEHDR headers_[BUFFERS];
    std::thread feeder_;
    std::atomic<bool> stopping_{false};
};

// AccuratePlayProc on an engine timer event of one tick, on the counter or
// on the samples of a wave output playing silence.
class TickDriver final : public Driver {
public:
    TickDriver(const Library &tempra, bool onAudio)
        : prepare_(EXPORT_OF(tempra, ztimerPrepareEvent)), startEvent_(EXPORT_OF(tempra, ztimerStartEvent)),
          kill_(EXPORT_OF(tempra, ztimerKillEvent)), delay_(EXPORT_OF(tempra, ztimerGetDelayFromTempoAndRes)),
          accuratePlayProc_(EXPORT_OF(tempra, AccuratePlayProc)), output_(onAudio ? new SilentOutput : nullptr) {}
    ~TickDriver() override { stop(); }
    int64_t start(PlayerRecord &record) override {
        tickUs_ = delay_(record.tempo, record.resolution);
        const DWORD flags = output_ ? TEMPRA_TIMER_AUDIO_CLOCK : TEMPRA_TIMER_PERIODIC;
        event_ = prepare_(tickUs_, reinterpret_cast<LPTIMECALLBACK>(accuratePlayProc_),
                          reinterpret_cast<DWORD_PTR>(&record), flags, output_ ? output_->handle() : nullptr,
                          SAMPLE_RATE);
        const int64_t started = counterNow();
        if (!event_ || !startEvent_(event_))
            throw std::runtime_error("cannot start an engine timer event");
        return started;
    }
    void stop() override {
        if (event_)
            kill_(event_);
        event_ = 0;
    }
    std::string describe() const override {
        return output_ ? "AccuratePlayProc on an engine timer event on the wave output's samples"
                       : "AccuratePlayProc on an engine timer event on the counter";
    }
    // The first call, one tick after the start, plays tick 0; after a
    // count-in, the call that ended it.
    double firstTickMs() const override { return tickUs_ / 1000.0; }
    double firstTickAfterCountInMs() const override { return 0; }

private:
    decltype(&ztimerPrepareEvent) prepare_;
    decltype(&ztimerStartEvent) startEvent_;
    decltype(&ztimerKillEvent) kill_;
    decltype(&ztimerGetDelayFromTempoAndRes) delay_;
    decltype(&AccuratePlayProc) accuratePlayProc_;
    std::unique_ptr<SilentOutput> output_;
    UINT event_ = 0;
    double tickUs_ = 0;
};

// External sync: a simulated MIDI clock runs at the song's tempo; every
// millisecond the host looks how far it has come, moves `tick` on and
// calls ExtPlayProc once for each tick due. Before the song end tick the
// clock stops and the host posts itself the song end, as the engine does
// under the other drivers.
class ExternalDriver final : public Driver {
public:
    ExternalDriver(const Library &tempra, const songlib::Layout &layout)
        : extPlayProc_(EXPORT_OF(tempra, ExtPlayProc)), layout_(layout) {}
    int64_t start(PlayerRecord &record) override {
        record_ = &record;
        nextTick_ = 0;
        started_ = counterNow();
        timer_.start(CLOCK_POLL_MS, poll, reinterpret_cast<DWORD_PTR>(this));
        return started_;
    }
    void stop() override { timer_.stop(); }
    std::string describe() const override { return "ExtPlayProc on a simulated MIDI clock, looked at every 1 ms"; }
    double firstTickMs() const override { return 0; }
    double firstTickAfterCountInMs() const override { return 0; }
    bool countsIn() const override { return false; }

private:
    static void CALLBACK poll(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
        auto &driver = *reinterpret_cast<ExternalDriver *>(user);
        PlayerRecord &record = *driver.record_;
        const double songMs = (counterNow() - driver.started_) / countsPerMs();
        while (driver.nextTick_ < record.songEnd && songlib::msOfTick(driver.layout_, driver.nextTick_) <= songMs) {
            record.tick = static_cast<int32_t>(driver.nextTick_++);
            driver.extPlayProc_(&record);
            if (driver.nextTick_ == record.songEnd)
                PostMessageA(static_cast<HWND>(record.notifyWindow), record.notifyMessage, TEMPRA_NOTIFY_SONG_END, 0);
        }
    }

    decltype(&ExtPlayProc) extPlayProc_;
    const songlib::Layout &layout_;
    PlayerRecord *record_ = nullptr;
    uint32_t nextTick_ = 0;
    int64_t started_ = 0;
    MultimediaTimer timer_;
};

} // namespace

const std::vector<std::string> &driverNames() {
    static const std::vector<std::string> names = {"coarse", "tick", "audio", "external"};
    return names;
}

std::unique_ptr<Driver> makeDriver(const std::string &name, const Library &tempra, const songlib::Layout &layout,
                                   uint32_t periodMs) {
    if (name == "coarse")
        return std::make_unique<CoarseDriver>(tempra, periodMs);
    if (name == "tick" || name == "audio")
        return std::make_unique<TickDriver>(tempra, name == "audio");
    if (name == "external")
        return std::make_unique<ExternalDriver>(tempra, layout);
    throw std::invalid_argument("unknown driver \"" + name + "\"");
}
