// Timer threads, events and clocks for the engine's native tests. Workers
// run on real threads, but time is the fake's and moves only as far as the
// test lets it: a worker's every look at the clock moves it on by one count
// (0.1 us), and a worker's wait moves it on to the wait's end (late by as
// much as the test says). A worker that would pass the horizon the test
// set stops there, in its wait or its spin, until the test moves the
// horizon on. So the test acts at a known moment of the worker's loop, and
// what it calls meanwhile runs as another thread would at that moment.
// Threads other than the workers read the clock without moving it.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "timer_node.h"
#include "timer_platform.h"
#include "timer_service.h"

namespace tempra::test {

class FakeTimerPlatform : public TimerPlatform {
public:
    static constexpr uint64_t COUNTS_PER_SECOND = 10000000; // 0.1 us per count
    static constexpr uint64_t COUNTS_PER_US = COUNTS_PER_SECOND / 1000000;
    static constexpr uint64_t START_COUNT = 1000000;
    static inline void *const WAVE_OUT = reinterpret_cast<void *>(0x30001);

    bool failEvents = false;
    bool failThreads = false;
    uint32_t sampleRate = 44100; // of the wave output's clock
    bool samplesFrozen = false;  // the wave output's position stands at frozenSamples
    uint32_t frozenSamples = 0;
    double everyWaitLateUs = 0;  // every wait ends this much after its time

    ~FakeTimerPlatform() override {
        std::unique_lock<std::mutex> lock(mutex_);
        for (auto &[handle, thread] : threads_) {
            if (thread->closed)
                continue;
            ADD_FAILURE() << "timer thread " << handle << " left open";
            if (!thread->ended)
                static_cast<TimerNode *>(thread->node)->running = 0;
            thread->resumed = true;
        }
        horizon_ = UINT64_MAX;
        changed_.notify_all();
        lock.unlock();
        for (auto &[handle, thread] : threads_)
            thread->thread.join();
    }

    // The clock now, in counts.
    uint64_t now() {
        std::lock_guard<std::mutex> lock(mutex_);
        return counter_;
    }
    uint32_t samplesAt(uint64_t counts) const {
        return static_cast<uint32_t>((counts - START_COUNT) * sampleRate / COUNTS_PER_SECOND);
    }

    uint64_t queryPerformanceCounter() override { return look(); }
    uint32_t waveOutSamples(void *waveOut) override {
        EXPECT_EQ(waveOut, WAVE_OUT);
        const uint64_t counts = look();
        return samplesFrozen ? frozenSamples : samplesAt(counts);
    }

    uintptr_t createWorkerThread(void *node) override {
        if (failThreads)
            return 0;
        std::lock_guard<std::mutex> lock(mutex_);
        const uintptr_t handle = nextHandle_++;
        auto thread = std::make_unique<Thread>();
        thread->node = node;
        Thread *raw = thread.get();
        thread->thread = std::thread([this, raw] { runWorker(*raw); });
        threads_[handle] = std::move(thread);
        return handle;
    }
    void resumeThread(uintptr_t handle) override {
        std::lock_guard<std::mutex> lock(mutex_);
        threads_.at(handle)->resumed = true;
        changed_.notify_all();
    }
    void waitForThreadEnd(uintptr_t handle) override {
        std::unique_lock<std::mutex> lock(mutex_);
        Thread &thread = *threads_.at(handle);
        changed_.wait(lock, [&] { return thread.ended; });
    }

    uintptr_t createEvent() override {
        if (failEvents)
            return 0;
        std::lock_guard<std::mutex> lock(mutex_);
        const uintptr_t handle = nextHandle_++;
        events_[handle] = false;
        return handle;
    }
    void setEvent(uintptr_t event) override {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.at(event) = true;
        ++eventsSet_;
        changed_.notify_all();
    }
    bool waitForEvent(uintptr_t event, uint32_t ms) override {
        std::unique_lock<std::mutex> lock(mutex_);
        waits_.push_back(ms);
        const uint64_t endsAt = counter_ + uint64_t(ms) * 1000 * COUNTS_PER_US +
                                static_cast<uint64_t>(everyWaitLateUs * COUNTS_PER_US);
        for (;;) {
            if (events_.at(event)) {
                events_.at(event) = false;
                waitEndsAt_ = 0;
                return true;
            }
            const uint64_t wakeAt = std::max(endsAt, waitEndsAt_);
            if (wakeAt <= horizon_) {
                counter_ = std::max(counter_, wakeAt);
                waitEndsAt_ = 0;
                return false;
            }
            counter_ = std::max(counter_, horizon_); // the wait lasts past the horizon
            block(lock, true);
        }
    }

    void closeHandle(uintptr_t handle) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (events_.erase(handle))
            return;
        auto found = threads_.find(handle);
        if (found == threads_.end() || found->second->closed)
            ADD_FAILURE() << "closing handle " << handle << ", which is not open";
        else
            found->second->closed = true; // joined when the fake goes
    }

    // Lets the workers run until the clock reaches `counts` and returns
    // once each of them has stopped there (or ended). True when a worker
    // stopped in a wait rather than a spin.
    bool runUntil(uint64_t counts) {
        std::unique_lock<std::mutex> lock(mutex_);
        horizon_ = std::max(horizon_, counts);
        ++epoch_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return allStopped(); });
        for (const auto &[handle, thread] : threads_) {
            if (thread->stoppedIn == epoch_ && thread->inWait)
                return true;
        }
        return false;
    }
    bool runForUs(double us) { return runUntil(now() + static_cast<uint64_t>(us * COUNTS_PER_US)); }
    // The wait a worker stopped in ends at `counts` at the earliest: the
    // worker is held up until then.
    void endWaitAt(uint64_t counts) {
        std::lock_guard<std::mutex> lock(mutex_);
        waitEndsAt_ = counts;
    }
    // Blocks until every worker thread that was resumed has ended.
    void awaitEnded() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return liveWorkers() == 0; });
    }
    // The waits asked for so far, in milliseconds.
    std::vector<uint32_t> waits() {
        std::lock_guard<std::mutex> lock(mutex_);
        return waits_;
    }
    size_t openHandles() {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t open = events_.size();
        for (const auto &[handle, thread] : threads_)
            open += thread->closed ? 0 : 1;
        return open;
    }

private:
    struct Thread {
        std::thread thread;
        void *node = nullptr;
        bool resumed = false;
        bool ended = false;
        bool closed = false;
        uint64_t stoppedIn = 0; // the test's epoch in which it stopped; 0 = running
        uint64_t eventsSeen = 0; // eventsSet_ at its latest look
        uint32_t stillLooks = 0; // looks at the horizon since time or an event last moved
        bool inWait = false;
    };

    static inline thread_local Thread *self = nullptr; // the worker running on this thread
    static constexpr uint32_t STILL_LOOKS = 1000;

    // A worker's look moves the clock on by one count, never past the
    // horizon. At the horizon time stands still: the worker may look again
    // a while (to see a kill or a delay change it was woken for) and then
    // stops until something changes.
    uint64_t look() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!self)
            return counter_;
        if (self->eventsSeen != eventsSet_) {
            self->eventsSeen = eventsSet_;
            self->stillLooks = 0;
        }
        if (counter_ + 1 > horizon_ && ++self->stillLooks >= STILL_LOOKS) {
            block(lock, false);
            self->stillLooks = 0;
        }
        if (counter_ + 1 > horizon_)
            return counter_;
        self->stillLooks = 0;
        return ++counter_;
    }
    // The worker stops until something changes: the horizon, an event, a kill.
    void block(std::unique_lock<std::mutex> &lock, bool inWait) {
        self->stoppedIn = epoch_;
        self->inWait = inWait;
        changed_.notify_all();
        changed_.wait(lock);
        self->stoppedIn = 0;
    }
    void runWorker(Thread &thread) {
        self = &thread;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return thread.resumed; });
        }
        runTimerWorker(thread.node);
        std::lock_guard<std::mutex> lock(mutex_);
        thread.ended = true;
        changed_.notify_all();
    }
    size_t liveWorkers() const {
        size_t live = 0;
        for (const auto &[handle, thread] : threads_)
            live += thread->resumed && !thread->ended;
        return live;
    }
    bool allStopped() const {
        for (const auto &[handle, thread] : threads_) {
            if (thread->resumed && !thread->ended && thread->stoppedIn != epoch_)
                return false;
        }
        return true;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t counter_ = START_COUNT;
    uint64_t horizon_ = START_COUNT;
    uint64_t epoch_ = 1;
    uint64_t eventsSet_ = 0;
    std::map<uintptr_t, std::unique_ptr<Thread>> threads_;
    std::map<uintptr_t, bool> events_; // handle -> set
    std::vector<uint32_t> waits_;
    uint64_t waitEndsAt_ = 0;
    uintptr_t nextHandle_ = 0x500;
};

} // namespace tempra::test
