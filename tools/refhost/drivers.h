// The ways a host drives tempra.dll's playback, for refhost play:
//   coarse    PlayProc on a periodic multimedia timer
//   tick      AccuratePlayProc on an engine timer event on the counter
//   audio     AccuratePlayProc on an engine timer event on a wave output's samples
//   external  ExtPlayProc once per tick of a simulated MIDI clock at the song's tempo
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "library.h"
#include "song_layout.h"
#include "tempra.h"

class Driver {
public:
    virtual ~Driver() = default;
    // Starts calling the engine for `record` and returns the counter
    // (QueryPerformanceCounter) at the moment its clock started; throws
    // DriverUnavailable when this machine cannot run the driver.
    virtual int64_t start(PlayerRecord &record) = 0;
    virtual void stop() = 0;
    // What drives the engine, for the report.
    virtual std::string describe() const = 0;
    // When the song's tick 0 is due: this long after the start, or, after a
    // count-in, this long after the call that posted code 22.
    virtual double firstTickMs() const = 0;
    virtual double firstTickAfterCountInMs() const = 0;
    // Whether the driver plays a count-in.
    virtual bool countsIn() const { return true; }
};

class DriverUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const std::vector<std::string> &driverNames();

// The driver `name` (one of driverNames()); PlayProc runs every `periodMs`.
std::unique_ptr<Driver> makeDriver(const std::string &name, const Library &tempra, const songlib::Layout &layout,
                                   uint32_t periodMs);
