// The engine's timer events (the ztimer exports): each is a worker thread
// that calls a callback once per period, measured on the high-resolution
// counter or on the sample position of a wave output.
#pragma once
#include <cstdint>
#include "timer_node.h"

namespace tempra {

// Prepares an event with its worker suspended; its id, 0 = failure.
// flags 0 = one call, any other value = periodic; TEMPRA_TIMER_AUDIO_CLOCK
// with a wave output puts it on that output's samples at sampleRate.
uint32_t prepareTimerEvent(double delayUs, TimerCallback callback, uintptr_t user, uint32_t flags, void *waveOut,
                           uint32_t sampleRate);
// Takes the base time and lets the worker run; 0 = no such event. The
// counter as the call began (the caller reads it first, so that the base
// time of a counter event is the moment of the call) is the base time of a
// counter event; an audio event reads its output's position.
uint32_t startTimerEvent(uint32_t id, uint64_t counterAtCall);
// Stops the event and frees it; 0 = no such event.
uint32_t killTimerEvent(uint32_t id);
// New period from now on; 0 = no such event or no valid period.
uint32_t changeTimerEventDelay(uint32_t id, double delayUs);

// The body of an event's worker thread; the platform's thread runs it.
void runTimerWorker(void *node);

// Closes and frees an event that is no longer in the list, once its
// worker has ended or from the worker itself as it ends.
void freeTimerNode(TimerNode *node);

} // namespace tempra
