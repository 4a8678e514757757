/*
 * midikeyb.h - the on-screen MIDI keyboard control of vistel.dll.
 *
 * The window class "midiKeyBzelora" is registered by ZLoadCommonRes. Each
 * window keeps one MIDIKEYB record, reached through its window extra bytes:
 * the pointer at offset MKB_EXTRA_RECORD. The host may set hMidiOut,
 * bChannel, bVelocity, wKeyAdd, hWnd, wMsgDown and wMsgUp directly.
 *
 * Records are byte-packed and little-endian; every field sits at the offset
 * given in its comment, checked at compile time below. Compiles as C and as
 * C++; without _WIN32 the handle fields are plain pointers of the same size.
 */
#ifndef MIDIKEYB_H
#define MIDIKEYB_H

#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#define MIDIKEYB_CALL __stdcall
#define MIDIKEYB_HANDLE(type) type
#else
#define MIDIKEYB_HANDLE(type) void *
#endif

#ifdef __cplusplus
#define MIDIKEYB_STATIC_ASSERT(condition, text) static_assert(condition, text)
extern "C" {
#else
#define MIDIKEYB_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

#define MIDIKEYB_CLASS "midiKeyBzelora"
#define MIDIKEYB_KEYS 128
#define MKB_EXTRA_BLOCK 0  /* window extra bytes: handle of the record's memory block */
#define MKB_EXTRA_RECORD 4 /* window extra bytes: the record's address */
#define MKB_EXTRA_BYTES 8

/* Window style bit: draw note numbers and letters on the white keys. */
#define MKBS_LABELS 0x8000

/* bMouse flags. The left button plays and the right one latches unless
 * MKB_MOUSE_SWAP is set. */
#define MKB_MOUSE_NO_LATCH   0x01 /* the latch button does nothing */
#define MKB_MOUSE_NO_PLAY    0x02 /* pressing the play button plays nothing */
#define MKB_MOUSE_HOLD       0x04 /* releasing the left button sends no note off */
#define MKB_MOUSE_NO_GLIDE   0x08 /* moving with the play button held does not glide */
#define MKB_MOUSE_SWAP       0x80 /* right button plays, left latches, releases do nothing */

/* Messages to the control (WM_USER = 0x400). "redraw" in wParam: nonzero
 * repaints the whole control at once. */
#define MKB_SETRANGE     0x400 /* wParam redraw; lParam bits 0-7 count, 16-23 first key */
#define MKB_SETFGCOLOR   0x408 /* wParam redraw; lParam colour */
#define MKB_SETFGCOLORS  0x409 /* the same inside the highlighted range */
#define MKB_SETBKCOLOR   0x40A
#define MKB_SETBKCOLORS  0x40B
#define MKB_SETNOTIFYWND 0x40E /* wParam the notification window */
#define MKB_SETHILITE    0x40F /* wParam redraw; lParam bits 0-7 low key, 16-23 high key */
#define MKB_SHORTMSG     0x412 /* wParam redraw; lParam a MIDI short message to show */
#define MKB_RESETNOTES   0x413 /* wParam redraw; clears every shown note */
#define MKB_SETMOUSE     0x414 /* wParam bits 0-7 the bMouse flags */

/* Notifications sent to hWnd (or the parent): wParam hMidiOut, lParam the
 * short message 0x90 + channel, note << 8, velocity << 16 (0 for a note off). */
#define MKB_NOTIFY_DOWN 2993 /* wMsgDown at creation */
#define MKB_NOTIFY_UP   2994 /* wMsgUp at creation */

#pragma pack(push, 1)

/* The platform's RECT, 16 bytes. */
typedef struct MidiKeybRect {
    int32_t left, top, right, bottom;
} MidiKeybRect;

/* One key; 22 bytes. */
typedef struct tKEYBKEY {
    MidiKeybRect rc;   /*  0 the key's rectangle in client pixels */
    uint8_t bMIDINote; /* 16 the key's own index */
    uint8_t bNote;     /* 17 letter 'C'..'B' of a white key, 0 for a black key */
    int32_t fNoteOn;   /* 18 nonzero while the note is on */
} KEYBKEY, *LPKEYBKEY;

/* The control's state; 2867 bytes. */
typedef struct tMIDIKEYB {
    uint8_t bMouse;                     /*    0 MKB_MOUSE_* flags */
    uint8_t bRangeLo;                   /*    1 first key of the highlighted range */
    uint8_t bRangeHi;                   /*    2 last key of the highlighted range */
    uint8_t bNumKeys;                   /*    3 keys shown */
    uint8_t bFirstKey;                  /*    4 first key shown */
    uint8_t bWhiteKeys;                 /*    5 white keys among those shown */
    uint8_t bLastNote;                  /*    6 note most recently switched on by the mouse */
    uint8_t bChannel;                   /*    7 channel 0-15 of the notifications */
    uint8_t bVelocity;                  /*    8 note-on velocity, 48 at creation */
    uint16_t wTMHeight;                 /*    9 label font character height */
    uint16_t wTMAvgWidth;               /*   11 label font average character width */
    uint16_t wKeyAdd;                   /*   13 added to a key's index to give its note */
    uint32_t rgbFgColorS;               /*   15 foreground inside the highlighted range */
    uint32_t rgbBkColorS;               /*   19 background inside the highlighted range */
    uint32_t rgbFgColor;                /*   23 outlines, black keys, label text */
    uint32_t rgbBkColor;                /*   27 white keys */
    MIDIKEYB_HANDLE(HMIDIOUT) hMidiOut; /*   31 passed back in the notifications */
    MIDIKEYB_HANDLE(HWND) hWnd;         /*   35 notification window; null: the parent */
    uint16_t wWidth;                    /*   39 client width */
    uint16_t wHeight;                   /*   41 client height */
    uint16_t wMsgDown;                  /*   43 note-on notification message */
    uint16_t wMsgUp;                    /*   45 note-off notification message */
    MIDIKEYB_HANDLE(HFONT) hFont;       /*   47 label font */
    KEYBKEY rgKeyBKeys[MIDIKEYB_KEYS];  /*   51 by key index */
} MIDIKEYB, *LPMIDIKEYB;

#pragma pack(pop)

MIDIKEYB_STATIC_ASSERT(sizeof(KEYBKEY) == 22, "KEYBKEY is 22 bytes");
MIDIKEYB_STATIC_ASSERT(offsetof(KEYBKEY, bMIDINote) == 16, "KEYBKEY.bMIDINote");
MIDIKEYB_STATIC_ASSERT(offsetof(KEYBKEY, bNote) == 17, "KEYBKEY.bNote");
MIDIKEYB_STATIC_ASSERT(offsetof(KEYBKEY, fNoteOn) == 18, "KEYBKEY.fNoteOn");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, bRangeLo) == 1, "MIDIKEYB.bRangeLo");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, bRangeHi) == 2, "MIDIKEYB.bRangeHi");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, bNumKeys) == 3, "MIDIKEYB.bNumKeys");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, bFirstKey) == 4, "MIDIKEYB.bFirstKey");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, bWhiteKeys) == 5, "MIDIKEYB.bWhiteKeys");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, bLastNote) == 6, "MIDIKEYB.bLastNote");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, bChannel) == 7, "MIDIKEYB.bChannel");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, bVelocity) == 8, "MIDIKEYB.bVelocity");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, wTMHeight) == 9, "MIDIKEYB.wTMHeight");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, wTMAvgWidth) == 11, "MIDIKEYB.wTMAvgWidth");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, wKeyAdd) == 13, "MIDIKEYB.wKeyAdd");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, rgbFgColorS) == 15, "MIDIKEYB.rgbFgColorS");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, rgbBkColorS) == 19, "MIDIKEYB.rgbBkColorS");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, rgbFgColor) == 23, "MIDIKEYB.rgbFgColor");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, rgbBkColor) == 27, "MIDIKEYB.rgbBkColor");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, hMidiOut) == 31, "MIDIKEYB.hMidiOut");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, hWnd) == 35, "MIDIKEYB.hWnd");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, wWidth) == 39, "MIDIKEYB.wWidth");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, wHeight) == 41, "MIDIKEYB.wHeight");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, wMsgDown) == 43, "MIDIKEYB.wMsgDown");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, wMsgUp) == 45, "MIDIKEYB.wMsgUp");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, hFont) == 47, "MIDIKEYB.hFont");
MIDIKEYB_STATIC_ASSERT(offsetof(MIDIKEYB, rgKeyBKeys) == 51, "MIDIKEYB.rgKeyBKeys");
MIDIKEYB_STATIC_ASSERT(sizeof(MIDIKEYB) == 2867, "MIDIKEYB is 2867 bytes");

#ifdef _WIN32
/* The window procedure of the class (exported). In this build it is still
 * the default window procedure: the control draws and plays nothing yet. */
LRESULT MIDIKEYB_CALL midiKeyBProc(HWND hWnd, UINT wMsg, WPARAM wParam, LPARAM lParam);
#endif

#ifdef __cplusplus
}
#endif
#endif /* MIDIKEYB_H */
