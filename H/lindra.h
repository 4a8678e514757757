/*
 * lindra.h - DirectX audio plug-in host.
 *
 * The host runs 16-bit stereo PCM buffers through process lines: ordered
 * chains of DirectX audio plug-in instances. Lines live in two groups
 * (LINDRA_GROUP_PRE, LINDRA_GROUP_POST) and are named within their group by a
 * 32-bit key the host chooses. A plug-in type is named by its filter index
 * (its row in the filter table built by lindra_Init, sorted by name), an
 * instance by its position in its line (0 = first to process).
 *
 * Calling order: lindra_Init once after loading the library (discovers and
 * tests the installed plug-ins); lindra_SetSampleRate and
 * lindra_SetMaxBufferSize; lines built with lindra_AddFilterToLine (the first
 * add creates the line); lindra_ProcessStart, any number of
 * lindra_ProcessBuffer, lindra_ProcessStop; lindra_Reset to drop all lines;
 * lindra_End before unloading.
 *
 * Threads: lindra_ProcessBuffer may run on the host's audio thread while the
 * interface thread edits lines; every other export belongs to the interface
 * thread. Each line has a re-entrant lock that serialises buffer processing
 * with every change to the line, so a line is never changed or destroyed
 * while a buffer passes through it.
 *
 * Every export is __stdcall, exported by its undecorated name and at the
 * ordinal in its comment. No exception leaves an export. Text is ANSI.
 * Compiles as C and as C++. The full guide is docs/lindra.md.
 */
#ifndef LINDRA_H
#define LINDRA_H

#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#define LINDRA_CALL __stdcall
#else
#define LINDRA_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Line groups. Any other group value finds no line. */
#define LINDRA_GROUP_PRE  0
#define LINDRA_GROUP_POST 1

/* Status codes of the line exports. Codes 2, 6, 11 and 13 carry more in
 * their upper bits (see LINDRA_CODE_*). */
#define LINDRA_OK                   0
#define LINDRA_ERR_NO_LINE          1  /* no such line (or group outside 0-1) */
#define LINDRA_ERR_PROCESS          2  /* group << 24 | (key & 0xFFFF) << 8 | 2: a buffer failed */
#define LINDRA_ERR_FILTER_INDEX     3  /* filter index not in the table */
#define LINDRA_ERR_MEMORY           4  /* object creation or memory failed; no graph to control */
#define LINDRA_ERR_OWN_FILTER       5  /* own filter refused an interface; or a move past an end */
#define LINDRA_ERR_PINS             6  /* filter << 8 | 6: no usable pin pair or base interface */
#define LINDRA_ERR_LINE_EXISTS      7
#define LINDRA_ERR_NO_INSTANCE      8  /* no instance at that position */
#define LINDRA_ERR_NO_PROPERTIES    9
#define LINDRA_ERR_ADD_SOURCE      10  /* adding the line's source to its graph failed */
#define LINDRA_ERR_ADD_FILTER      11  /* filter << 8 | 11: adding the plug-in to the graph failed */
#define LINDRA_ERR_CONNECT_SINK    12  /* adding the line's sink or the last connection failed */
#define LINDRA_ERR_CONNECT_FILTER  13  /* filter << 8 | 13: the plug-in's input refused the format */
#define LINDRA_ERR_NOT_RUNNING     14
#define LINDRA_ERR_RUNNING         15
#define LINDRA_ERR_RUN             16  /* the graph would not run; the line stays stopped */
#define LINDRA_ERR_STOP            17  /* the graph would not stop; the line stays running */

/* The low byte of a status code; the code's filter index; a process error. */
#define LINDRA_CODE_KIND(code)   ((code) & 0xFF)
#define LINDRA_CODE_FILTER(code) (((code) >> 8) & 0xFFFF)
#define LINDRA_PROCESS_ERROR(group, key) \
    ((int32_t)(((uint32_t)(group) << 24) | (((uint32_t)(key) & 0xFFFF) << 8) | LINDRA_ERR_PROCESS))

/* Posted to the callback window (wParam 0, lParam 0) after the user toggled
 * "Disabled" in an instance's property dialog; the host re-reads
 * lindra_IsInstBypass. */
#define LINDRA_MSG_BYPASS_CHANGED 0x0800

#define LINDRA_MAX_FILTERS        256
#define LINDRA_FILTER_NAME_SIZE   128   /* bytes, with the NUL */
#define LINDRA_LINE_NAME_SIZE     32    /* bytes, with the NUL */
#define LINDRA_MIN_BUFFER_SIZE    16384 /* lindra_SetMaxBufferSize never goes below */
#define LINDRA_DEFAULT_RATE       44100
#define LINDRA_BYTES_PER_FRAME    4     /* interleaved signed 16-bit left, right */

/* Language ids with resources; lindra_Init takes the low 16 bits. */
#define LINDRA_LANGUAGE_GERMAN  1031
#define LINDRA_LANGUAGE_ENGLISH 1033
#define LINDRA_LANGUAGE_FRENCH  1036

#pragma pack(push, 1)
/* Start of an instance record in the host's files, followed by
 * settingsLength bytes of the plug-in's own settings; 20 bytes. */
typedef struct LindraInstanceRecord {
    uint8_t classId[16];      /*  0 the plug-in's class id as stored in memory */
    uint32_t settingsLength;  /* 16 */
} LindraInstanceRecord;
#pragma pack(pop)

#ifdef __cplusplus
#define LINDRA_STATIC_ASSERT(condition, text) static_assert(condition, text)
#else
#define LINDRA_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif
LINDRA_STATIC_ASSERT(offsetof(LindraInstanceRecord, settingsLength) == 16, "LindraInstanceRecord.settingsLength");
LINDRA_STATIC_ASSERT(sizeof(LindraInstanceRecord) == 20, "LindraInstanceRecord size");

#ifdef _WIN32
/* --- Filter table (built by lindra_Init) --------------------------------- */

/*  1 Rows in the filter table. */
LONG LINDRA_CALL lindra_GetFilterNumber(void);
/*  2 The row's registered name, read-only and valid until the library is
 *    unloaded; NULL for a negative index or one past the table. */
const char *LINDRA_CALL lindra_GetFilterName(LONG filter);
/* 37 Stores the row's process-silence flag and writes it to lindra.ini;
 *    nothing for no such row. */
void LINDRA_CALL lindra_SetProcessSilence(LONG filter, LONG flag);
/* 38 The row's process-silence flag; 0 for no such row. */
LONG LINDRA_CALL lindra_GetProcessSilence(LONG filter);
/* 39 1 if any instance of the line (bypassed or not) has a plug-in type whose
 *    flag is set; 0 otherwise or for no such line. */
LONG LINDRA_CALL lindra_IsLineProcessSilence(LONG group, LONG key);

/* --- Library ------------------------------------------------------------- */

/* 19 Initialises COM for the calling thread (if that thread already had COM
 *    the call returns 0 and does nothing else), stores the language id and,
 *    on the first successful call of a load, discovers and tests the
 *    plug-ins. 1 whatever discovery found. */
LONG LINDRA_CALL lindra_Init(LONG language);
/* 20 lindra_Reset, then uninitialises COM for the calling thread. */
void LINDRA_CALL lindra_End(void);
/* 24 Destroys every line of both groups; the filter table stays. 0. */
LONG LINDRA_CALL lindra_Reset(void);
/*  3 The sample rate of every line, in Hz (default 44100). The same value
 *    gives 1 at once; 0 is refused (result 0, nothing changes). Otherwise
 *    every line is rebuilt at the new rate - a running line is stopped and
 *    restarted around its rebuild - and a line whose rebuild fails is
 *    destroyed: 1 if every rebuild succeeded, else 0. */
LONG LINDRA_CALL lindra_SetSampleRate(DWORD rate);
/* 28 The largest byte count lindra_ProcessBuffer will be given; values below
 *    16384 count as 16384. Rebuilds like lindra_SetSampleRate. */
LONG LINDRA_CALL lindra_SetMaxBufferSize(DWORD bytes);
/* 21 Writes the window into every instance that exists now; instances made
 *    later have none until the next call. */
void LINDRA_CALL lindra_SetCallbackWindow(HWND window);
/* 25 Shows the warning box (caption "DirectX") for a status code in the
 *    language given to lindra_Init and returns the box's result. Codes 2, 4,
 *    6, 9, 11 and 13 have texts; every other code shows "Err #n" with its low
 *    byte. A filter index outside the table (6, 11, 13) is shown as its
 *    number; a group other than 0 or 1 (code 2) as its number. */
LONG LINDRA_CALL lindra_ErrorMsg(HWND parent, LONG code);

/* --- Lines and instances ------------------------------------------------- */

/* 14 Appends plug-in type `filter` to the line, creating the line if the key
 *    is new. A running line is stopped, rebuilt and restarted. 0, 1 (group
 *    outside 0-1), 3, 4, 5, filter<<8|6, 10, filter<<8|11, 12, filter<<8|13. A
 *    failed add leaves an existing line as it was (unless it cannot be
 *    rebuilt even without the new instance: then it is destroyed) and keeps
 *    no new line. */
LONG LINDRA_CALL lindra_AddFilterToLine(LONG filter, LONG group, LONG key);
/* 15 Removes the instance; removing the last one destroys the line. 0, 8 (also
 *    for no such line) or the rebuild's code. */
LONG LINDRA_CALL lindra_RemoveFilterFromLine(LONG group, LONG key, LONG position);
/* 16 Moves the instance one place towards the front (direction < 0) or the
 *    end (direction >= 0). 0, 1, 5 (nothing to move past), 8 or the
 *    rebuild's code. */
LONG LINDRA_CALL lindra_MoveFilterInLine(LONG group, LONG key, LONG position, LONG direction);
/*  9 1 if the line exists. */
LONG LINDRA_CALL lindra_IsLine(LONG group, LONG key);
/* 12 Instances in the line; 0 for no such line. */
LONG LINDRA_CALL lindra_GetFilterNumberInLine(LONG group, LONG key);
/* 13 Filter index of the instance; -1 for none. */
LONG LINDRA_CALL lindra_GetFilterIndexOfLineFilter(LONG group, LONG key, LONG position);
/* 26 Copies at most 31 characters of name (NULL counts as ""). 0, or 1. */
LONG LINDRA_CALL lindra_SetLineName(LONG group, LONG key, const char *name);
/*  7 Nonzero bypasses the whole line: lindra_ProcessBuffer returns 0 and
 *    leaves the buffer alone. 0, or 1 for no such line. */
LONG LINDRA_CALL lindra_LineBypass(LONG group, LONG key, LONG flag);
/*  8 The stored line bypass value; 0 for no such line. */
LONG LINDRA_CALL lindra_IsLineBypass(LONG group, LONG key);
/* 10 Leaves the instance out of the chain (flag nonzero) or puts it back.
 *    Rewired in place on a stopped graph, else stopped, rebuilt and
 *    restarted. 0, 1, 8 or the rebuild's code; the flag is stored either
 *    way. */
LONG LINDRA_CALL lindra_InstBypass(LONG group, LONG key, LONG position, LONG flag);
/* 11 The instance's bypass flag; 0 for none. */
LONG LINDRA_CALL lindra_IsInstBypass(LONG group, LONG key, LONG position);

/* --- Processing ---------------------------------------------------------- */

/*  4 Runs the line's graph and remembers startValue. 0, 1, 4 (no graph),
 *    15 (running), 16 (would not run). */
LONG LINDRA_CALL lindra_ProcessStart(LONG group, LONG key, DWORD startValue);
/*  5 Stops the line's graph. 0, 1, 4, 14 (not running), 17. */
LONG LINDRA_CALL lindra_ProcessStop(LONG group, LONG key);
/*  6 Runs `bytes` bytes of interleaved 16-bit stereo through the line in
 *    place. Bytes 0..k-1 are replaced by the chain's output, where k is what
 *    reached the end of the chain; later bytes keep the input. A missing,
 *    stopped or bypassed line, a zero count or a NULL buffer give 0 and leave
 *    the buffer alone. Only the first max-buffer-size bytes are processed.
 *    The buffer is written only during the call: output a plug-in delivers
 *    later is dropped. A failure gives LINDRA_PROCESS_ERROR(group, key); a
 *    plug-in that raised a structured exception keeps the line failing with
 *    that code, without calling its plug-ins, until the line is rebuilt. */
LONG LINDRA_CALL lindra_ProcessBuffer(LONG group, LONG key, void *buffer, DWORD bytes);

/* --- Plug-in property dialogs, presets and instance records --------------
 * Not part of this release: the exports exist and answer "nothing". */

/* 17 1 (no line), 8 (no instance), else 9 (no properties). */
LONG LINDRA_CALL lindra_FilterDialog(HWND parent, LONG group, LONG key, LONG position);
/* 18 The instance's dialog window; always 0 in this release. */
HWND LINDRA_CALL lindra_GetDialog(LONG group, LONG key, LONG position);
/* 22 1 written, 0 not; always 0 in this release. */
LONG LINDRA_CALL lindra_SaveInst(HMMIO file, LONG group, LONG key, LONG position);
/* 23 1 recreated, 0 not; always 0 in this release. */
LONG LINDRA_CALL lindra_LoadInst(HMMIO file, LONG group, LONG key);

/* --- Exclusion and categories ---------------------------------------------
 * The categories are read from lindra.ini at lindra_Init; editing them and
 * the exclusion dialog are not part of this release. */

/* 27 The exclusion dialog's result; 2 (not shown) in this release. */
LONG LINDRA_CALL lindra_Exclude(HWND parent);
/* 36 Categories read from lindra.ini. */
LONG LINDRA_CALL lindra_GetCatNumber(void);
/* 31 Copies the name (at most size - 1 characters and a NUL) -> 1; 0 for no
 *    such category, a NULL buffer or a size of 0. */
LONG LINDRA_CALL lindra_GetCatName(LONG category, char *buffer, LONG size);
/* 29 The plug-in's category index; -1 if none or no such row. */
LONG LINDRA_CALL lindra_GetFilterCat(LONG filter);
/* 30, 32, 33, 34, 35: 0 (nothing changed) in this release. */
LONG LINDRA_CALL lindra_SetFilterCat(LONG filter, LONG category);
LONG LINDRA_CALL lindra_MoveCat(LONG category, LONG direction);
LONG LINDRA_CALL lindra_AddCat(const char *name);
LONG LINDRA_CALL lindra_ChangeCat(LONG category, const char *name);
LONG LINDRA_CALL lindra_DelCat(LONG category);
#endif /* _WIN32 */

#ifdef __cplusplus
}
#endif
#endif /* LINDRA_H */
