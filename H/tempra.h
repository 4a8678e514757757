/*
 * tempra.h - MIDI playback and recording engine with exact timing.
 *
 * The host owns one PlayerRecord per song, fills it (see "What the engine
 * requires of the host" in docs/tempra.md) and hands its address to every
 * engine procedure. The engine works on that record in place and reports
 * through one posted window message (notifyMessage to notifyWindow, code in
 * wParam, value in lParam), filtered by notifyMask.
 *
 * All records are byte-packed and little-endian; every field sits at the
 * offset given in its comment, checked at compile time below. Address fields
 * are 32-bit pointers: the engine is a 32-bit library.
 *
 * Compiles as C and as C++.
 */
#ifndef TEMPRA_H
#define TEMPRA_H

#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#define TEMPRA_CALL __stdcall
#else
#define TEMPRA_CALL
#endif

#ifdef __cplusplus
#define TEMPRA_STATIC_ASSERT(condition, text) static_assert(condition, text)
extern "C" {
#else
#define TEMPRA_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

/* Version returned by ZLibVersion. */
#define TEMPRA_VERSION 0x0400

#define TEMPRA_TRACKS 65          /* tracks 0-64 */
#define TEMPRA_PORTS 2            /* output ports 0 and 1 */
#define TEMPRA_GROUPS 8           /* level groups 0-7 */
#define TEMPRA_NOTE_OFF_SLOTS 64
#define TEMPRA_OPEN_NOTES 32
#define TEMPRA_QUEUE_LENGTH 256
#define TEMPRA_ECHO_TRACKS 64     /* echo settings exist for tracks 0-63 */
#define TEMPRA_CHAIN_ENTRIES 31   /* whole chain entries inside the record */
#define TEMPRA_SYSEX_BUFFER 1024
#define TEMPRA_MIDIHDR_SIZE 64    /* size of the platform's MIDIHDR */
#define TEMPRA_NO_REPORT 0xFF     /* QueuedMessage.tag: no thru report */
#define TEMPRA_STEP_MS 5          /* PlayProc advances songMs in steps of 5 ms, one tick at most each */
#define TEMPRA_CLICK_MS 100       /* a metronome click lasts 100 ms */

#pragma pack(push, 1)

/* One track's play state; 18 bytes. */
typedef struct TrackEntry {
    uint32_t *firstEvent;   /*  0 first event; 0 = left alone when a chain section starts */
    uint32_t *loopEvent;    /*  4 first event to play after a loop wrap */
    uint32_t *currentEvent; /*  8 next event; 0 = the track does not play (engine writes) */
    uint32_t playOn;        /* 12 non-zero = notes and channel messages are sent */
    uint8_t outputByte;     /* 16 high nibble = port (0/1), low nibble = channel */
    uint8_t transpose;      /* 17 added to note numbers, modulo 256 */
} TrackEntry;

/* One section of the chain: plays ticks [startTick, endTick); 26 bytes. */
typedef struct ChainEntry {
    uint32_t startTick;     /*  0 */
    uint32_t endTick;       /*  4 */
    uint8_t reserved[18];   /*  8 the host's */
} ChainEntry;

/* A pending note-off; 12 bytes. */
typedef struct NoteOffSlot {
    uint16_t dueTickLow;    /*  0 bits 0-15 of the due tick */
    uint8_t dueTickHigh;    /*  2 bits 16-23 of the due tick */
    uint8_t owner;          /*  3 owner track + 1; 0 = slot free */
    uint32_t message;       /*  4 the note-on with its velocity cleared */
    void *outHandle;        /*  8 MIDI output handle */
} NoteOffSlot;

/* One message of the send queue; 6 bytes. */
typedef struct QueuedMessage {
    uint8_t tag;            /*  0 thru report tag; TEMPRA_NO_REPORT = none */
    uint8_t port;           /*  1 */
    uint32_t message;       /*  2 short message */
} QueuedMessage;

/* Echo repeats of one track; 8 bytes. */
typedef struct EchoSettings {
    uint32_t interval;      /*  0 ticks between repeats */
    uint8_t repeats;        /*  4 number of repeats; 0 = no echo */
    uint8_t velocityFactor; /*  5 velocity factor per repeat, in 1/128 */
    int8_t noteFactor;      /*  6 note factor per repeat: (128 + value) / 128 */
    uint8_t reserved;       /*  7 */
} EchoSettings;

/* Input filter: returns non-zero when it consumed the short message. */
typedef uint32_t(TEMPRA_CALL *TempraInputFilter)(uint32_t message);

/* The player state shared by host and engine; 7455 bytes. */
typedef struct PlayerRecord {
    uint8_t reserved0[192];               /*    0 the host's */
    uint32_t msPerCall;                   /*  192 song ms covered by one PlayProc call */
    uint32_t songMs;                      /*  196 coarse song clock (engine writes) */
    int32_t tick;                         /*  200 song position (engine writes) */
    uint32_t tempoDivisor;                /*  204 target tick = songMs * whole BPM / tempoDivisor */
    uint16_t statusCountdown;             /*  208 coarse steps to the next status report */
    uint32_t loopStart;                   /*  210 tick before the loop's first tick */
    uint32_t loopEnd;                     /*  214 last tick of the loop; punch-out point */
    uint32_t barOrigin;                   /*  218 tick of the current time signature */
    uint32_t songEnd;                     /*  222 */
    uint16_t recIndex;                    /*  226 record buffer position, in words */
    uint32_t *recBuffer;                  /*  228 host's record buffer; 0 = none */
    uint16_t recCapacity;                 /*  232 in 4-byte words */
    uint8_t chainIndex;                   /*  234 current chain entry (engine writes) */
    uint8_t chainEnd;                     /*  235 chain index at which playback stops */
    uint8_t chainMode;                    /*  236 1 = play the chain */
    uint8_t resyncRequest;                /*  237 non-zero = re-derive the clock from tick */
    uint16_t loopTempo;                   /*  238 tempo word at the loop start */
    uint16_t tempo;                       /*  240 current tempo word */
    uint16_t loopTimeSig;                 /*  242 time-signature word at the loop start */
    uint16_t beatsPerBar;                 /*  244 */
    uint16_t ticksPerBeat;                /*  246 */
    uint16_t resolution;                  /*  248 ticks per quarter note */
    uint16_t followedTrack;               /*  250 track whose notes are reported */
    uint8_t recordMode;                   /*  252 TEMPRA_RECORD_* bits */
    uint8_t countInBeats;                 /*  253 count-in beats still to go */
    uint8_t reserved254[2];               /*  254 */
    uint8_t portLevel[TEMPRA_PORTS];      /*  256 0-127, applied as level/127 */
    uint8_t reserved258[24];              /*  258 */
    int8_t portMeter[TEMPRA_PORTS];       /*  282 highest note level (signed maximum) */
    uint8_t reserved284[24];              /*  284 */
    uint8_t trackMeter[TEMPRA_TRACKS];    /*  308 */
    uint8_t trackProgram[TEMPRA_TRACKS];  /*  373 */
    uint8_t trackVolume[TEMPRA_TRACKS];   /*  438 */
    uint8_t trackPan[TEMPRA_TRACKS];      /*  503 */
    uint16_t trackBank[TEMPRA_TRACKS];    /*  568 CC0: (v << 7) | 0x8000; CC32: (v & 0x7F) | 0x4000 */
    uint16_t stepLength;                  /*  698 step length and quantize grid, ticks */
    uint32_t stopAtEnd;                   /*  700 */
    uint32_t loopOn;                      /*  704 */
    uint32_t metronomeOn;                 /*  708 */
    uint32_t metronomeMidi;               /*  712 0 = click on the PC speaker */
    uint32_t metronomePort;               /*  716 */
    uint32_t holdPlayback;                /*  720 non-zero = play procedures return at once */
    uint32_t clickMessage;                /*  724 */
    uint32_t accentMessage;               /*  728 */
    uint32_t thruOn;                      /*  732 */
    uint32_t recordingOn;                 /*  736 */
    void *notifyWindow;                   /*  740 HWND */
    uint32_t notifyMessage;               /*  744 */
    uint32_t notifyMask;                  /*  748 bit n = code n is posted */
    uint8_t reserved752[4];               /*  752 */
    void *outHandle[TEMPRA_PORTS];        /*  756 HMIDIOUT of port 0 and 1 */
    uint8_t sysexHeader[TEMPRA_PORTS][TEMPRA_MIDIHDR_SIZE]; /* 764 prepared MIDIHDR per port */
    uint8_t sysexBuffer[TEMPRA_SYSEX_BUFFER];                /* 892 */
    uint16_t inputTypeMask;               /* 1916 bit n = status high nibble n accepted */
    uint32_t noteMapOn;                   /* 1918 */
    uint8_t noteMap[128];                 /* 1922 bit 7 set = drop */
    NoteOffSlot noteOffSlots[TEMPRA_NOTE_OFF_SLOTS]; /* 2050 */
    uint32_t openNotes[TEMPRA_OPEN_NOTES];           /* 2818 word index + 1; 0 = free */
    TrackEntry tracks[TEMPRA_TRACKS];                /* 2946 */
    uint8_t reserved4116;                            /* 4116 */
    ChainEntry chain[TEMPRA_CHAIN_ENTRIES];          /* 4117 */
    uint8_t reserved4923[25];                        /* 4923 */
    uint32_t thruViaQueue;                           /* 4948 */
    QueuedMessage queue[TEMPRA_QUEUE_LENGTH];        /* 4952 */
    uint16_t queueRead;                              /* 6488 */
    uint16_t queueWrite;                             /* 6490 */
    uint8_t mixerMap[TEMPRA_TRACKS];                 /* 6492 0xFF = mixer values not kept */
    uint8_t reserved6557[4];                         /* 6557 */
    void *syncOut;                                   /* 6561 HMIDIOUT for sync; 0 = none */
    uint16_t syncFlags;                              /* 6565 TEMPRA_SYNC_* bits */
    uint8_t mtcFps;                                  /* 6567 24, 25 or 30 */
    uint8_t mtcRateCode;                             /* 6568 0-3 */
    uint16_t mtcPiece;                               /* 6569 next quarter-frame piece */
    uint8_t mtcFrames;                               /* 6571 */
    uint8_t mtcSeconds;                              /* 6572 */
    uint8_t mtcMinutes;                              /* 6573 */
    uint8_t mtcHours;                                /* 6574 */
    uint32_t mtcStartMs;                             /* 6575 system ms at time-code start */
    uint32_t mtcOffsetMs;                            /* 6579 time code at start, ms */
    uint32_t mtcRestart;                             /* 6583 non-zero = restart at piece 0 */
    uint8_t reserved6587[4];                         /* 6587 */
    void *syncIn;                                    /* 6591 HMIDIIN of the sync input */
    uint16_t syncMode;                               /* 6595 1 = send time code under external sync */
    uint8_t reserved6597[8];                         /* 6597 */
    uint32_t reportInterval;                         /* 6605 ticks between position reports */
    uint32_t countInTicks;                           /* 6609 */
    uint32_t preRollTicks;                           /* 6613 */
    uint16_t beatTicksSimple[8];                     /* 6617 by denominator code */
    uint16_t beatTicksCompound[8];                   /* 6633 by denominator code - 1 */
    int8_t velocityOffset[TEMPRA_TRACKS];            /* 6649 */
    uint8_t armed[TEMPRA_TRACKS];                    /* 6714 1 = thru target */
    uint8_t inputChannel[TEMPRA_TRACKS];             /* 6779 */
    uint16_t inputChannelMask;                       /* 6844 0xFFFF = all channels */
    int8_t trackGroup[TEMPRA_TRACKS];                /* 6846 0-7, -1 = none */
    uint8_t groupLevel[TEMPRA_GROUPS];               /* 6911 0-128, applied as level/128 */
    uint8_t groupMetersOnly[TEMPRA_GROUPS];          /* 6919 */
    uint8_t reserved6927[2];                         /* 6927 */
    uint8_t portMetersOnly[TEMPRA_PORTS];            /* 6929 */
    int8_t groupMeter[TEMPRA_GROUPS];                /* 6931 */
    EchoSettings echo[TEMPRA_ECHO_TRACKS];           /* 6939 */
    TempraInputFilter inputFilter;                   /* 7451 0 = none */
} PlayerRecord;

/* The host's delayed note-off record, user value of DelayedNoteOffProc. */
typedef struct DelayedNoteOff {
    PlayerRecord *record;   /*  0 */
    NoteOffSlot *slot;      /*  4 the note-off to send */
    uint32_t active;        /*  8 the engine clears it once the note-off is sent */
} DelayedNoteOff;

#pragma pack(pop)

/* RecProc's time stamp (parameter 2 of MIM_DATA) for a message the host
 * injects itself: recorded, but not echoed through thru. */
#define TEMPRA_INJECTED 0xFFFFFFFFu

/* recordMode bits */
#define TEMPRA_RECORD_KEEP_ARMED 0x01 /* bit 0 or 1: armed tracks stay audible at punch-in */
#define TEMPRA_RECORD_CYCLE      0x02 /* times relative to the loop, no buffer reset */
#define TEMPRA_RECORD_QUANTIZE   0x04 /* quantize recorded note starts */
#define TEMPRA_RECORD_STEP       0x08 /* step recording */

/* syncFlags bits */
#define TEMPRA_SYNC_MTC                 0x01 /* send time code, forward quarter frames */
#define TEMPRA_SYNC_CLOCK               0x02 /* send clock, forward clock/start/continue/stop */
#define TEMPRA_SYNC_NO_CLOCK_AFTER_SPP  0x04
#define TEMPRA_SYNC_START_AFTER_SPP     0x08 /* start, else continue, after a song position */
#define TEMPRA_SYNC_SONG_POSITION       0x10 /* send and forward song positions */

/* flags of ztimerPrepareEvent */
#define TEMPRA_TIMER_ONESHOT     0x00000000u /* one call, one period after the start */
#define TEMPRA_TIMER_PERIODIC    0x00000001u /* any other value: one call per period */
#define TEMPRA_TIMER_AUDIO_CLOCK 0x80000000u /* periodic, on the samples of the waveOut given */

/* Event kinds of the track streams (byte 3 of an event's header unit) and
 * their sizes in bytes. Every event starts with a header unit: bytes 0-1 =
 * bits 0-15 of the tick, byte 2 = bits 16-23, byte 3 = kind. */
enum TempraEventKind {
    TEMPRA_EVENT_TEMPO = 0,          /* bytes 5-7: us per quarter, MSB first */
    TEMPRA_EVENT_TIME_SIGNATURE = 1, /* byte 4 numerator, byte 5 denominator code */
    TEMPRA_EVENT_SKIP = 2,
    TEMPRA_EVENT_HOST_3 = 3,         /* 12 bytes for the host; notification 12 */
    TEMPRA_EVENT_HOST_4 = 4,
    TEMPRA_EVENT_SKIP_6 = 6,
    TEMPRA_EVENT_TRANSPOSE = 7,      /* byte 5 = new transpose */
    TEMPRA_EVENT_PLAY_SWITCH = 8,    /* byte 5 = new play switch */
    TEMPRA_EVENT_NOTE = 9,           /* dword 4 = note-on, dword 8 = duration */
    TEMPRA_EVENT_POLY_PRESSURE = 10, /* dword 4 = short channel message */
    TEMPRA_EVENT_CONTROLLER = 11,
    TEMPRA_EVENT_PROGRAM = 12,
    TEMPRA_EVENT_CHANNEL_PRESSURE = 13,
    TEMPRA_EVENT_PITCH_BEND = 14,
    TEMPRA_EVENT_SYSEX = 15,         /* word 4 = length L, word 6 = port, data from byte 8 */
    TEMPRA_EVENT_END = 47            /* end of track */
};

#define TEMPRA_EVENT_SIZE_SHORT 8     /* kinds 0-2, 6-8, 10-14 */
#define TEMPRA_EVENT_SIZE_HOST 16     /* kinds 3, 4 */
#define TEMPRA_EVENT_SIZE_NOTE 12     /* kind 9 */
#define TEMPRA_EVENT_SIZE_END 4       /* kind 47 */
/* Size of a system-exclusive event with L data bytes. */
#define TEMPRA_SYSEX_EVENT_SIZE(L) (12u + 4u * ((uint32_t)(L) / 4u))

/* Notification codes (wParam of notifyMessage). */
enum TempraNotification {
    TEMPRA_NOTIFY_POSITION = 0,        /* current tick */
    TEMPRA_NOTIFY_THRU = 1,            /* thru message, channel nibble = tag */
    TEMPRA_NOTIFY_FOLLOWED_NOTE = 2,   /* on: (tick << 8) | 0x80 | note; off: note */
    TEMPRA_NOTIFY_TRANSPOSE = 6,       /* (track << 16) | transpose */
    TEMPRA_NOTIFY_TEMPO = 7,           /* tempo word */
    TEMPRA_NOTIFY_TIME_SIGNATURE = 8,  /* time-signature word */
    TEMPRA_NOTIFY_PUNCH_IN = 9,
    TEMPRA_NOTIFY_PUNCH_OUT = 10,
    TEMPRA_NOTIFY_DELAYED_NOTE_OFF = 11,
    TEMPRA_NOTIFY_HOST_EVENT = 12,     /* address of the event */
    TEMPRA_NOTIFY_CHAIN = 13,          /* new chainIndex */
    TEMPRA_NOTIFY_SONG_END = 14,
    TEMPRA_NOTIFY_PLAY_SWITCH = 17,    /* (track << 16) | play switch */
    TEMPRA_NOTIFY_FOLLOWED_EVENT = 18, /* address of the note event */
    TEMPRA_NOTIFY_STATUS = 19,         /* chainIndex, every 100 ms of song time */
    TEMPRA_NOTIFY_SYNC_INPUT = 21,     /* the system message */
    TEMPRA_NOTIFY_PLAY_STARTS = 22,    /* count-in and pre-roll are over */
    TEMPRA_NOTIFY_NOTE_RECORDED = 23,  /* record-buffer word index */
    TEMPRA_NOTIFY_BUFFER_RESTART = 24
};

/* Layout checks: the record is an interface format. */
#define TEMPRA_CHECK(type, field, offset) \
    TEMPRA_STATIC_ASSERT(offsetof(type, field) == (offset), #type "." #field " offset")
TEMPRA_CHECK(TrackEntry, loopEvent, 4);
TEMPRA_CHECK(TrackEntry, currentEvent, 8);
TEMPRA_CHECK(TrackEntry, playOn, 12);
TEMPRA_CHECK(TrackEntry, outputByte, 16);
TEMPRA_CHECK(TrackEntry, transpose, 17);
TEMPRA_STATIC_ASSERT(sizeof(TrackEntry) == 18, "TrackEntry size");
TEMPRA_CHECK(ChainEntry, endTick, 4);
TEMPRA_STATIC_ASSERT(sizeof(ChainEntry) == 26, "ChainEntry size");
TEMPRA_CHECK(NoteOffSlot, dueTickHigh, 2);
TEMPRA_CHECK(NoteOffSlot, owner, 3);
TEMPRA_CHECK(NoteOffSlot, message, 4);
TEMPRA_CHECK(NoteOffSlot, outHandle, 8);
TEMPRA_STATIC_ASSERT(sizeof(NoteOffSlot) == 12, "NoteOffSlot size");
TEMPRA_CHECK(QueuedMessage, port, 1);
TEMPRA_CHECK(QueuedMessage, message, 2);
TEMPRA_STATIC_ASSERT(sizeof(QueuedMessage) == 6, "QueuedMessage size");
TEMPRA_CHECK(EchoSettings, repeats, 4);
TEMPRA_CHECK(EchoSettings, velocityFactor, 5);
TEMPRA_CHECK(EchoSettings, noteFactor, 6);
TEMPRA_STATIC_ASSERT(sizeof(EchoSettings) == 8, "EchoSettings size");
TEMPRA_CHECK(DelayedNoteOff, slot, 4);
TEMPRA_CHECK(DelayedNoteOff, active, 8);
TEMPRA_STATIC_ASSERT(sizeof(DelayedNoteOff) == 12, "DelayedNoteOff size");
TEMPRA_CHECK(PlayerRecord, msPerCall, 192);
TEMPRA_CHECK(PlayerRecord, songMs, 196);
TEMPRA_CHECK(PlayerRecord, tick, 200);
TEMPRA_CHECK(PlayerRecord, tempoDivisor, 204);
TEMPRA_CHECK(PlayerRecord, statusCountdown, 208);
TEMPRA_CHECK(PlayerRecord, loopStart, 210);
TEMPRA_CHECK(PlayerRecord, loopEnd, 214);
TEMPRA_CHECK(PlayerRecord, barOrigin, 218);
TEMPRA_CHECK(PlayerRecord, songEnd, 222);
TEMPRA_CHECK(PlayerRecord, recIndex, 226);
TEMPRA_CHECK(PlayerRecord, recBuffer, 228);
TEMPRA_CHECK(PlayerRecord, recCapacity, 232);
TEMPRA_CHECK(PlayerRecord, chainIndex, 234);
TEMPRA_CHECK(PlayerRecord, chainEnd, 235);
TEMPRA_CHECK(PlayerRecord, chainMode, 236);
TEMPRA_CHECK(PlayerRecord, resyncRequest, 237);
TEMPRA_CHECK(PlayerRecord, loopTempo, 238);
TEMPRA_CHECK(PlayerRecord, tempo, 240);
TEMPRA_CHECK(PlayerRecord, loopTimeSig, 242);
TEMPRA_CHECK(PlayerRecord, beatsPerBar, 244);
TEMPRA_CHECK(PlayerRecord, ticksPerBeat, 246);
TEMPRA_CHECK(PlayerRecord, resolution, 248);
TEMPRA_CHECK(PlayerRecord, followedTrack, 250);
TEMPRA_CHECK(PlayerRecord, recordMode, 252);
TEMPRA_CHECK(PlayerRecord, countInBeats, 253);
TEMPRA_CHECK(PlayerRecord, portLevel, 256);
TEMPRA_CHECK(PlayerRecord, portMeter, 282);
TEMPRA_CHECK(PlayerRecord, trackMeter, 308);
TEMPRA_CHECK(PlayerRecord, trackProgram, 373);
TEMPRA_CHECK(PlayerRecord, trackVolume, 438);
TEMPRA_CHECK(PlayerRecord, trackPan, 503);
TEMPRA_CHECK(PlayerRecord, trackBank, 568);
TEMPRA_CHECK(PlayerRecord, stepLength, 698);
TEMPRA_CHECK(PlayerRecord, stopAtEnd, 700);
TEMPRA_CHECK(PlayerRecord, loopOn, 704);
TEMPRA_CHECK(PlayerRecord, metronomeOn, 708);
TEMPRA_CHECK(PlayerRecord, metronomeMidi, 712);
TEMPRA_CHECK(PlayerRecord, metronomePort, 716);
TEMPRA_CHECK(PlayerRecord, holdPlayback, 720);
TEMPRA_CHECK(PlayerRecord, clickMessage, 724);
TEMPRA_CHECK(PlayerRecord, accentMessage, 728);
TEMPRA_CHECK(PlayerRecord, thruOn, 732);
TEMPRA_CHECK(PlayerRecord, recordingOn, 736);
TEMPRA_CHECK(PlayerRecord, notifyWindow, 740);
TEMPRA_CHECK(PlayerRecord, notifyMessage, 744);
TEMPRA_CHECK(PlayerRecord, notifyMask, 748);
TEMPRA_CHECK(PlayerRecord, outHandle, 756);
TEMPRA_CHECK(PlayerRecord, sysexHeader, 764);
TEMPRA_CHECK(PlayerRecord, sysexBuffer, 892);
TEMPRA_CHECK(PlayerRecord, inputTypeMask, 1916);
TEMPRA_CHECK(PlayerRecord, noteMapOn, 1918);
TEMPRA_CHECK(PlayerRecord, noteMap, 1922);
TEMPRA_CHECK(PlayerRecord, noteOffSlots, 2050);
TEMPRA_CHECK(PlayerRecord, openNotes, 2818);
TEMPRA_CHECK(PlayerRecord, tracks, 2946);
TEMPRA_CHECK(PlayerRecord, chain, 4117);
TEMPRA_CHECK(PlayerRecord, thruViaQueue, 4948);
TEMPRA_CHECK(PlayerRecord, queue, 4952);
TEMPRA_CHECK(PlayerRecord, queueRead, 6488);
TEMPRA_CHECK(PlayerRecord, queueWrite, 6490);
TEMPRA_CHECK(PlayerRecord, mixerMap, 6492);
TEMPRA_CHECK(PlayerRecord, syncOut, 6561);
TEMPRA_CHECK(PlayerRecord, syncFlags, 6565);
TEMPRA_CHECK(PlayerRecord, mtcFps, 6567);
TEMPRA_CHECK(PlayerRecord, mtcRateCode, 6568);
TEMPRA_CHECK(PlayerRecord, mtcPiece, 6569);
TEMPRA_CHECK(PlayerRecord, mtcFrames, 6571);
TEMPRA_CHECK(PlayerRecord, mtcSeconds, 6572);
TEMPRA_CHECK(PlayerRecord, mtcMinutes, 6573);
TEMPRA_CHECK(PlayerRecord, mtcHours, 6574);
TEMPRA_CHECK(PlayerRecord, mtcStartMs, 6575);
TEMPRA_CHECK(PlayerRecord, mtcOffsetMs, 6579);
TEMPRA_CHECK(PlayerRecord, mtcRestart, 6583);
TEMPRA_CHECK(PlayerRecord, syncIn, 6591);
TEMPRA_CHECK(PlayerRecord, syncMode, 6595);
TEMPRA_CHECK(PlayerRecord, reportInterval, 6605);
TEMPRA_CHECK(PlayerRecord, countInTicks, 6609);
TEMPRA_CHECK(PlayerRecord, preRollTicks, 6613);
TEMPRA_CHECK(PlayerRecord, beatTicksSimple, 6617);
TEMPRA_CHECK(PlayerRecord, beatTicksCompound, 6633);
TEMPRA_CHECK(PlayerRecord, velocityOffset, 6649);
TEMPRA_CHECK(PlayerRecord, armed, 6714);
TEMPRA_CHECK(PlayerRecord, inputChannel, 6779);
TEMPRA_CHECK(PlayerRecord, inputChannelMask, 6844);
TEMPRA_CHECK(PlayerRecord, trackGroup, 6846);
TEMPRA_CHECK(PlayerRecord, groupLevel, 6911);
TEMPRA_CHECK(PlayerRecord, groupMetersOnly, 6919);
TEMPRA_CHECK(PlayerRecord, portMetersOnly, 6929);
TEMPRA_CHECK(PlayerRecord, groupMeter, 6931);
TEMPRA_CHECK(PlayerRecord, echo, 6939);
TEMPRA_CHECK(PlayerRecord, inputFilter, 7451);
TEMPRA_STATIC_ASSERT(sizeof(PlayerRecord) == 7455, "PlayerRecord size");
#undef TEMPRA_CHECK

#ifdef _WIN32
/* Exports. Every one is __stdcall and exported by its undecorated name.
 * The five-parameter procedures can be handed straight to the platform's
 * timer and MIDI-input services; their user value is the record. */
/* The coarse play procedure, for a periodic timer of msPerCall ms with the
 * record as user value. Each call advances songMs by msPerCall in steps of
 * TEMPRA_STEP_MS, runs the count-in and pre-roll (clicks, then code 22; the
 * song's first tick is played by the next call) and then plays at most one
 * tick per step: MIDI clock on even ticks, chain jumps with song position,
 * punch-in, loop wrap, metronome, song end (code 14; with stopAtEnd the call
 * ends there, before the tick's events), position reports, due note-offs
 * and queued messages, the events of tracks 0-64 and due echo repeats.
 * Does nothing for a null record; with holdPlayback only makes the record
 * current. Choices for input outside the rules:
 *  - a loop wrap, chain jump or tempo event inside a call re-derives songMs
 *    from the tick but leaves the call only the song time it had left, so
 *    a loop shorter than a call cannot keep the call running;
 *  - an event kind that is not in the stream format stops the track on it;
 *  - no event is due while tick is below 0;
 *  - a note of duration 0 ends at the next tick;
 *  - a note transposed past 127 is not sent;
 *  - levels above unity give at most velocity (and meter) 127;
 *  - a port nibble or metronomePort above 1 means port 1, a trackGroup
 *    above 7 means no group;
 *  - a ticksPerBeat, beatsPerBar or reportInterval of 0 gives no beats,
 *    accents or reports (and so no song end);
 *  - chain entries past the 31st do not exist: the chain ends there;
 *  - a system-exclusive event is stepped over unsent while either
 *    sysexHeader is still being sent (MHDR_INQUEUE), as both share
 *    sysexBuffer.
 * With the metronome on, keep the record alive TEMPRA_CLICK_MS after the
 * last call: each click's one-shot timer ends it through NoteOffProc. */
void TEMPRA_CALL PlayProc(UINT id, UINT msg, DWORD_PTR user, DWORD_PTR r1, DWORD_PTR r2);
/* The per-tick play procedure, the callback of a periodic engine timer
 * event (ztimerPrepareEvent) whose delay is ztimerGetDelayFromTempoAndRes(
 * tempo, resolution), with the record as user value; `id` must be that
 * event's id. Each call plays exactly one tick:
 *  - count-in: countInTicks counts the calls; a click on every beat
 *    boundary but the last; at the last one, without a pre-roll, code 22
 *    and the song's first tick in the same call;
 *  - with a pre-roll: the last count-in boundary clicks and plays nothing
 *    (as PlayProc does); each later call counts preRollTicks down, and the
 *    call that reaches 0 posts code 22 and plays the first tick;
 *  - then the tick work of PlayProc, with MIDI clock when tick is a multiple
 *    of resolution / 24 (every tick for a resolution below 24), no coarse
 *    clock and no song position at chain jumps;
 *  - after a tempo event or a loop wrap (resyncRequest), the event's delay
 *    becomes one tick of the new tempo: the next call comes one new tick
 *    later. A tempo word of 0 or a resolution of 0 keeps the old delay.
 * Does nothing for a null record; with holdPlayback only makes the record
 * current. Sets no busy flag: QueueMidiMessage is not held off. */
void TEMPRA_CALL AccuratePlayProc(UINT id, UINT msg, DWORD_PTR user, DWORD_PTR r1, DWORD_PTR r2);
/* Time code on a periodic timer of the host's (at least one call per
 * quarter frame, e.g. every millisecond): sends the quarter frame due at
 * timeGetTime() - mtcStartMs + mtcOffsetMs on syncOut, at most one per call.
 * Checks neither holdPlayback, syncOut nor syncFlags; a null record does
 * nothing. */
void TEMPRA_CALL AccurateMtcProc(UINT id, UINT msg, DWORD_PTR user, DWORD_PTR r1, DWORD_PTR r2);
/* External sync: the host moves `tick` from its MIDI clock and calls this
 * once per tick. Plays the current tick without advancing it: on syncOut a
 * quarter frame (syncMode 1 with TEMPRA_SYNC_MTC) or a clock on even ticks
 * (other syncMode values, with TEMPRA_SYNC_CLOCK); punch-in, loop end and
 * wrap; a click on beats; code 0 on every call; then due note-offs, queued
 * messages, the track events and echo repeats. Called twice at the same
 * tick it repeats the sync, the click and code 0, but the track events went
 * out the first time. No count-in, pre-roll, chain or song end. Does
 * nothing for a null record; with holdPlayback only makes the record
 * current. */
void TEMPRA_CALL ExtPlayProc(PlayerRecord *record);
/* The MIDI input callback: open each input with RecProc as callback
 * (CALLBACK_FUNCTION) and the record as instance value. The host may call
 * it as well, with p2 = TEMPRA_INJECTED. MIM_OPEN resets the held-key count
 * of step recording; MIM_DATA (p1 = short message, p2 = time stamp) takes
 * the short-message path; MIM_LONGDATA (p1 = the MIDIHDR, dwUser = port)
 * records system-exclusive data; other messages are ignored, as is a null
 * record.
 * Short messages: inputFilter (non-zero = consumed); then system messages
 * (0xF1-0xFF) from syncIn go to syncOut when syncFlags enables their type
 * (0xF1 bit 0, 0xF2 bit 4, 0xF8 and 0xFA-0xFC bit 1) and are posted as
 * code 21; then inputChannelMask and inputTypeMask; the note map (status
 * 0x80-0x9F); recording into recBuffer when it is set (TEMPRA_RECORD_*
 * modes, codes 23, 24, 10 and 0; see docs/tempra.md); MIDI thru when
 * thruOn is set and the message came from an input. recordBusy holds
 * QueueMidiMessage off from the masks on.
 * Choices for input outside the rules:
 *  - an event is written only when it fits whole below recCapacity: the
 *    engine never writes at or past recCapacity, so the host needs no room
 *    behind it, and a note-on with followedTrack 64 reserves its five
 *    words only when they fit;
 *  - from an input, a status byte below 0x80 is no message: ignored. The
 *    host's injected messages of kinds 0-2 and 6-8 (status 0x00-0x2F,
 *    0x60-0x8F) are recorded as 8-byte song events of that kind, so an
 *    injected 0x80 is a play-switch event: inject note-offs as note-ons of
 *    velocity 0. Kinds 3-5 have no 8-byte event and are not recorded;
 *  - system messages that are not from syncIn (0xF0-0xFF, even with bit 15
 *    of inputTypeMask) are neither recorded nor echoed; with syncIn 0 no
 *    input is the sync input;
 *  - a first data byte above 127 is not note-mapped;
 *  - record times are held within the stream's ticks, 0-0xFFFFFF;
 *  - quantization rounds to the nearer step (halves up, also on an odd
 *    grid); a stepLength of 0 leaves times unquantized;
 *  - a note-off still ends its note when the buffer is full; a punch-in
 *    restarts a full buffer too; the restart frees the open notes of the
 *    old pass, and an open-note entry that does not point at a note event
 *    below recIndex is freed when met;
 *  - in cycle recording, a note released after the loop wrapped lasts into
 *    the next pass: its duration counts on across the wrap;
 *  - in step recording, a release while no key is counted (one pressed
 *    before recording began) is ignored: heldKeys never goes below 0;
 *  - system-exclusive length: of a header the input service returned
 *    (MHDR_DONE), dwBytesRecorded but at most dwBufferLength; of another
 *    (the host's), dwBufferLength. 0 bytes, or 1024 and more, are not
 *    recorded; the spare bytes of the event's last unit are zero. The
 *    engine never hands input buffers back (midiInAddBuffer is the host's);
 *  - thru: a note-off or polyphonic pressure for a key whose note-on went
 *    out reaches the note that sounds (its port, channel and transposed
 *    note) even after the target or its transpose changed; notes
 *    transposed past 127 are not sent; velocities scaled past 127 are 127;
 *    a message the send queue refuses goes out at once. */
void TEMPRA_CALL RecProc(HMIDIIN h, UINT msg, DWORD_PTR instance, DWORD_PTR p1, DWORD_PTR p2);
/* The one-shot timer callback that ends a metronome click: user = the
 * record (the note-offs of accentMessage and clickMessage on the metronome
 * port) or 0 (silences the PC speaker); then kills timer id. The engine
 * starts these timers itself. On Windows the speaker click is a Beep of the
 * same frequency on a worker thread of the engine. */
void TEMPRA_CALL NoteOffProc(UINT id, UINT msg, DWORD_PTR user, DWORD_PTR r1, DWORD_PTR r2);
/* A one-shot timer callback of the host's: user = a DelayedNoteOff. Sends
 * its slot's message to the slot's handle, frees the slot, clears active
 * and posts code 11. A null request, record or slot does nothing. */
void TEMPRA_CALL DelayedNoteOffProc(UINT id, UINT msg, DWORD_PTR user, DWORD_PTR r1, DWORD_PTR r2);
/* Queues a short message for port 0 or 1 (above 1 means 1); it goes out at
 * the start of the next tick, after that tick's note-offs. The message is
 * dropped without a report while PlayProc runs its steps or RecProc handles
 * a message, while another producer (MIDI thru) writes the queue, when
 * TEMPRA_QUEUE_LENGTH - 1 messages are pending, and for a null record. */
void TEMPRA_CALL QueueMidiMessage(BYTE port, DWORD msg, PlayerRecord *record);
/* Sends the note-offs of sounding echo repeats, drops those not started and
 * frees their memory. Call it after stopping the driver; never while a play
 * procedure may run. */
void TEMPRA_CALL mepFree(void);

/* Returns TEMPRA_VERSION. */
WORD TEMPRA_CALL ZLibVersion(void);
/* number * numerator / denominator with a 64-bit product, rounded to the
 * nearest integer (halves away from zero); -1 for a zero denominator or a
 * result outside +-2147483647. */
LONG TEMPRA_CALL LongMulDiv(LONG number, LONG numerator, LONG denominator);
/* Tempo word of a tempo in beats per minute: low byte whole beats, high byte
 * hundredths rounded half up and never carried (99.999 gives 0x6463). */
WORD TEMPRA_CALL zFloatTempoToWord(float bpm);
/* Microseconds per tick at a tempo word and a resolution in ticks per
 * quarter note. A tempo word of 0 or a resolution of 0 has no delay and
 * returns 0.0, which ztimerPrepareEvent refuses. */
double TEMPRA_CALL ztimerGetDelayFromTempoAndRes(WORD tempo, DWORD resolution);

/* Engine timer events. Each event has its own worker thread at
 * time-critical priority that calls callback(id, 0, user, 0, 0) once per
 * period, the first call one period after ztimerStartEvent; calls missed
 * while the thread was held up are made up at once, one per period. The
 * period is measured on the high-resolution counter, or on the sample
 * position of a wave output (waveOutGetPosition) so that MIDI follows the
 * audio being played. The worker sleeps between calls, a millisecond at a
 * time, as long as the lateness of its recent wake-ups allows, and spins on
 * the clock for the last stretch (so it uses a core fully for periods of
 * about 1.5 ms and less).
 *
 * ztimerPrepareEvent: the event with its worker not yet running; its id,
 * 0 = failure. flags TEMPRA_TIMER_ONESHOT calls once; any other value
 * calls once per period. Only flags exactly TEMPRA_TIMER_AUDIO_CLOCK with a
 * waveOut puts the event on that output's samples at sampleRate; otherwise
 * waveOut is ignored and the counter is the clock. Fails when the counter
 * is needed and not available, for a null callback, for a delay that gives
 * no period (0, negative, not a number, infinite, or a sampleRate of 0),
 * and when memory, the event object or the thread cannot be had; nothing
 * is left behind then.
 *
 * ztimerStartEvent: takes the base time and lets the worker run; 1, or 0
 * for an unknown id. Starting again takes a new base time but keeps the
 * count, so the next call waits until the new count passes the old one.
 *
 * ztimerChangeEventDelay: the new delay from now on: the count restarts and
 * the next call comes one new period after the change, whichever thread
 * changes it, the event's own callback included. Exactly one call: a
 * change made while the worker sleeps is seen at its next look at the
 * clock (within about a millisecond) and does not let it call twice. A
 * call during which the delay is changed is not counted. 1, or 0 for an unknown id or a delay that gives no period
 * (the event keeps its period then).
 *
 * ztimerKillEvent: stops the event and frees it; 1, or 0 for an unknown id.
 * From another thread it returns once the worker has ended (within about
 * a millisecond), so the callback is not running any more and is not
 * called again. Also:
 *  - an event prepared but never started is ended and freed at once;
 *  - from the event's own callback it returns 1 at once: the callback is
 *    not called again and the worker frees the event when the callback
 *    returns.
 * After a kill, start, kill and delay change return 0 for that id, until
 * the memory handle is reused by a later event.
 *
 * These functions may be called from any thread, including timer callbacks.
 * A one-shot event's thread ends after its call; kill it to free it. */
UINT TEMPRA_CALL ztimerPrepareEvent(double delayUs, LPTIMECALLBACK callback, DWORD_PTR user,
                                    DWORD flags, HWAVEOUT waveOut, DWORD sampleRate);
UINT TEMPRA_CALL ztimerStartEvent(UINT id);
UINT TEMPRA_CALL ztimerKillEvent(UINT id);
UINT TEMPRA_CALL ztimerChangeEventDelay(UINT id, double delayUs);
/* Smallest useful timer delay: one counter count in microseconds, plus one. */
DWORD TEMPRA_CALL ztimerGetMinDelay(void);
/* Non-zero when the high-resolution counter is available. */
UINT TEMPRA_CALL ztimerIsAvail(void);
#endif /* _WIN32 */

#ifdef __cplusplus
}
#endif
#endif /* TEMPRA_H */
