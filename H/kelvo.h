/*
 * kelvo.h - effect-module host.
 *
 * kelvo.dll finds effect-module files ("*.KXM"), loads every one that meets
 * the module contract below, and routes the host's audio tracks (0-255)
 * through sets of the loaded modules. The host addresses modules by their
 * index in the module table, which kelvoInit sorts by module name.
 *
 * Order of calls for a host:
 *   kelvoInit -> connect tracks to sets and give them chain positions ->
 *   kelvoBegProcess(track) -> kelvoProcessBuf(track, ...) per buffer ->
 *   kelvoEndProcess(track) -> kelvoFree.
 * All calls come from the host's threads one at a time; the library takes
 * no locks and starts no threads.
 *
 * Indices arrive as 32-bit arguments of which only the low 16 bits count:
 * module 0x10001 is module 1. Limits and what happens beyond them:
 *   - a module index at or beyond kelvoGetNumber() names no module; every
 *     export then behaves as its comment says for "no module";
 *   - a track of 256 or more is treated exactly like "no module": nothing
 *     is read or written for it, connect exports answer KELVO_NONE,
 *     kelvoGetTrackOrder writes 64 bytes of 0xFF, kelvoProcessBuf answers 0;
 *   - a count above 256 given to kelvoGetConnect, kelvoSetConnect,
 *     kelvoGetOrder or kelvoSetOrder is taken as 256;
 *   - a chain position at or beyond the module count (including 64 and
 *     more) never runs;
 *   - a null buffer pointer given for a destination or source makes the
 *     export do nothing (kelvoGetName then returns the null pointer).
 *
 * Compiles as C and as C++.
 */
#ifndef KELVO_H
#define KELVO_H

#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
#define KELVO_CALL __stdcall
typedef HWND KELVO_HWND;
typedef HMODULE KELVO_HMODULE;
#else
#define KELVO_CALL
typedef void *KELVO_HWND;
typedef void *KELVO_HMODULE;
#endif

#ifdef __cplusplus
#define KELVO_STATIC_ASSERT(condition, text) static_assert(condition, text)
extern "C" {
#else
#define KELVO_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

#define KELVO_MAX_MODULES 64        /* the search stops taking files at 64 */
#define KELVO_TRACKS 256            /* tracks 0-255 */
#define KELVO_POSITIONS 64          /* chain positions 0-63 */
#define KELVO_HIGHEST_SET 254       /* set numbers 0-254 */
#define KELVO_NO_SET 0xFF           /* track byte: not connected */
#define KELVO_NOT_PLACED 0xFF       /* track byte: no chain position */
#define KELVO_NONE 0xFFFF           /* 16-bit result: no module / no set */
#define KELVO_DEFAULT_RATE 44100    /* wRate at load */
#define KELVO_DIALOG_RESOURCE 100   /* every module carries this dialog */
#define KELVO_NAME_SIZE 24
#define KELVO_TITLE_SIZE 24
#define KELVO_FILE_SIZE 256
#define KELVO_MARK_SIZE 16
#define KELVO_NO_MODULE_NAME "XXXXXX" /* kelvoGetName for no module */

/* Where kelvoInit looks for module folders (see kelvoInit). */
#define KELVO_PROFILE_SECTION "KELVO"
#define KELVO_PROFILE_KEY "FXPATH"
#define KELVO_REGISTRY_KEY "SOFTWARE\\VESTIK"
#define KELVO_REGISTRY_VALUE "FxPack%iPath" /* i = 1 .. 9 */
#define KELVO_FILE_PATTERN "*.KXM"
#define KELVO_INIT_WINDOW_CLASS "ZFX"

/* Open-file flags used by kelvoFileSel (the platform's OFN_* values). */
#define KELVO_OFN_PATHMUSTEXIST 0x0800
#define KELVO_OFN_OVERWRITEPROMPT 0x0002 /* saving */
#define KELVO_OFN_FILEMUSTEXIST 0x1000   /* opening */
#define KELVO_OPENFILENAME_SIZE 76

/* The file-selection service (kelvoFileSel); modules find it in
 * FXPARAMS.lpfnFileSel. */
typedef uint32_t(KELVO_CALL *KELVOFILESELPROC)(KELVO_HWND owner, uint32_t fSave, const char *title,
                                               const char *filter, char *file, uint32_t size);

#pragma pack(push, 1)

/* The parameter block shared by the library and one module; 1428 bytes.
 * It lives inside the library's record of the module and stays at its
 * address until kelvoFree. "lib" fields are written by the library, "mod"
 * fields by the module. */
typedef struct FXPARAMS {
    KELVO_HWND hWndOwner;            /*    0 lib: owner of the module's dialogs */
    uint32_t dwParam6;               /*    4 lib: 6th argument of kelvoInit */
    uint16_t wRate;                  /*    8 lib: sample rate in Hz */
    uint16_t wSet;                   /*   10 mod: answer of KELVOLOCK; KELVO_NONE = none left */
    uint16_t wTrack;                 /*   12 lib: track of the dialog or preset call */
    char szName[KELVO_NAME_SIZE];    /*   14 mod: module name, at most 23 characters */
    char szTitle[KELVO_TITLE_SIZE];  /*   38 lib: dialog title */
    char szFile[KELVO_FILE_SIZE];    /*   62 lib: file of a load or save call */
    uint8_t rgbMark[KELVO_MARK_SIZE]; /* 318 mod: the module's mark (kelvoGetMark) */
    uint32_t fProcessSilence;        /*  334 mod: nonzero = run on silent buffers too */
    uint32_t reserved338;            /*  338 */
    uint32_t dwParam3;               /*  342 lib: 3rd argument of kelvoInit */
    uint32_t dwParam4;               /*  346 lib: 4th argument of kelvoInit */
    uint32_t dwParam5;               /*  350 lib: 5th argument of kelvoInit */
    KELVOFILESELPROC lpfnFileSel;    /*  354 lib: kelvoFileSel */
    uint8_t rgbTrackSet[KELVO_TRACKS];     /*  358 lib: per track: set, KELVO_NO_SET = none */
    uint8_t rgbTrackOrder[KELVO_TRACKS];   /*  614 lib: per track: chain position, KELVO_NOT_PLACED */
    uint8_t rgbTrackStarted[KELVO_TRACKS]; /*  870 lib: per track: 1 = set started */
    uint8_t rgbTrackStatus[KELVO_TRACKS];  /* 1126 lib: per track: status the module runs in */
    uint16_t reserved1382;           /* 1382 lib: 0xFFFF at load */
    uint8_t reserved1384[44];        /* 1384 */
} FXPARAMS;

#pragma pack(pop)

#define KELVO_CHECK(field, offset) \
    KELVO_STATIC_ASSERT(offsetof(FXPARAMS, field) == (offset), "FXPARAMS." #field " offset")
KELVO_CHECK(hWndOwner, 0x000);
KELVO_CHECK(dwParam6, 0x004);
KELVO_CHECK(wRate, 0x008);
KELVO_CHECK(wSet, 0x00A);
KELVO_CHECK(wTrack, 0x00C);
KELVO_CHECK(szName, 0x00E);
KELVO_CHECK(szTitle, 0x026);
KELVO_CHECK(szFile, 0x03E);
KELVO_CHECK(rgbMark, 0x13E);
KELVO_CHECK(fProcessSilence, 0x14E);
KELVO_CHECK(reserved338, 0x152);
KELVO_CHECK(dwParam3, 0x156);
KELVO_CHECK(dwParam4, 0x15A);
KELVO_CHECK(dwParam5, 0x15E);
KELVO_CHECK(lpfnFileSel, 0x162);
KELVO_CHECK(rgbTrackSet, 0x166);
KELVO_CHECK(rgbTrackOrder, 0x266);
KELVO_CHECK(rgbTrackStarted, 0x366);
KELVO_CHECK(rgbTrackStatus, 0x466);
KELVO_CHECK(reserved1382, 0x566);
KELVO_CHECK(reserved1384, 0x568);
KELVO_STATIC_ASSERT(sizeof(FXPARAMS) == 1428, "FXPARAMS size");
#undef KELVO_CHECK

/*
 * The module contract.
 *
 * A module is a DLL named "<name><tag>.KXM" (the character just before the
 * first full stop is the host's name tag, see kelvoInit) that exports the
 * fifteen entry points below, __stdcall, by their undecorated names, and
 * carries a dialog resource with the numeric id 100. A file that does not
 * load, lacks an entry point or lacks the dialog is skipped and none of its
 * entry points is ever called. Every argument is 32 bits wide.
 *
 *   KELVOINIT(params)  once, right after loading. Keep the pointer (the block
 *                      stays put until the module is unloaded); fill in
 *                      szName, rgbMark and fProcessSilence. A top-level
 *                      window of class "ZFX" created here is destroyed, and
 *                      the class unregistered, as soon as it returns.
 *                      The result is not used.
 *   KELVOSTART(set)    prepare the set for a processing run; return nonzero
 *                      when it is ready, 0 to stay out of the run.
 *   KELVOSTOP(set)     end the set's processing run.
 *   KELVOSET, KELVOGET must be exported; the library never calls them. The
 *                      suite's examples use them as parameter accessors with
 *                      the forms of KELVOPARAMSETPROC and KELVOPARAMGETPROC.
 *   KELVOFX(set, buffer, length)  process the buffer in place. set and
 *                      length carry 16-bit values. The buffer holds the
 *                      host's 16-bit stereo samples, interleaved left/right;
 *                      this suite's hosts and examples give length in bytes.
 *   KELVODLGOPEN(set)  open the set's dialog, owned by hWndOwner, titled
 *                      szTitle, for track wTrack.
 *   KELVODLGCLOSE(set) close the set's dialog if it is open.
 *   KELVOLOCK()        reserve a free set and write its number (0-254) to
 *                      wSet, or write KELVO_NONE when none is free.
 *   KELVORESET(set)    give the set back.
 *   KELVOLOAD(value), KELVOSAVE(value)  load or save settings in the file
 *                      named in szFile; value is the host's, passed through.
 *   KELVOFREQ()        adapt to the sample rate now in wRate.
 *   KELVOLOADRIFF(value), KELVOSAVERIFF(value)  likewise, in the module's
 *                      chunk (RIFF) form.
 *   KELVOPSTOPEN(set)  optional: open the set's preset window for track
 *                      wTrack. Looked up at each kelvoOpenPreset call.
 *
 * The set numbers the library passes are always ones the module handed out
 * through wSet; a module is never run on a set it did not start, and a set
 * is stopped before it is given back (see kelvoDisconnect). A wSet answer
 * above 254 other than KELVO_NONE cannot be stored in the track tables: the
 * library gives such a set straight back with KELVORESET and treats the
 * answer as "none left".
 */
typedef uint32_t(KELVO_CALL *KELVOINITPROC)(FXPARAMS *params);
typedef uint32_t(KELVO_CALL *KELVOSTARTPROC)(uint32_t set);
/* KELVOSTOP, KELVODLGOPEN, KELVODLGCLOSE, KELVORESET, KELVOPSTOPEN */
typedef void(KELVO_CALL *KELVOSETCALLPROC)(uint32_t set);
typedef void(KELVO_CALL *KELVOFXPROC)(uint32_t set, void *buffer, uint32_t length);
/* KELVOLOCK, KELVOFREQ */
typedef void(KELVO_CALL *KELVOVOIDPROC)(void);
/* KELVOLOAD, KELVOSAVE, KELVOLOADRIFF, KELVOSAVERIFF */
typedef void(KELVO_CALL *KELVOVALUEPROC)(uint32_t value);
/* KELVOSET and KELVOGET as the suite's example modules define them:
 * parameter `parameter` of set `set`; KELVOSET answers 1 when stored. */
typedef uint32_t(KELVO_CALL *KELVOPARAMSETPROC)(uint32_t set, uint32_t parameter, uint32_t value);
typedef uint32_t(KELVO_CALL *KELVOPARAMGETPROC)(uint32_t set, uint32_t parameter);

#ifdef KELVO_MODULE
/* A module's source defines KELVO_MODULE before including this header so
 * that its entry points are checked against these declarations; its .def
 * file exports them undecorated (see sources/kelvo/sdk/kxm.def). */
uint32_t KELVO_CALL KELVOINIT(FXPARAMS *params);
uint32_t KELVO_CALL KELVOSTART(uint32_t set);
void KELVO_CALL KELVOSTOP(uint32_t set);
uint32_t KELVO_CALL KELVOSET(uint32_t set, uint32_t parameter, uint32_t value);
uint32_t KELVO_CALL KELVOGET(uint32_t set, uint32_t parameter);
void KELVO_CALL KELVOFX(uint32_t set, void *buffer, uint32_t length);
void KELVO_CALL KELVODLGOPEN(uint32_t set);
void KELVO_CALL KELVODLGCLOSE(uint32_t set);
void KELVO_CALL KELVOLOCK(void);
void KELVO_CALL KELVORESET(uint32_t set);
void KELVO_CALL KELVOLOAD(uint32_t value);
void KELVO_CALL KELVOSAVE(uint32_t value);
void KELVO_CALL KELVOFREQ(void);
void KELVO_CALL KELVOLOADRIFF(uint32_t value);
void KELVO_CALL KELVOSAVERIFF(uint32_t value);
void KELVO_CALL KELVOPSTOPEN(uint32_t set);
#endif

#ifdef _WIN32
/* ---- Modules: discovery, listing, rate, file selection ---- */

/* Finds, loads and initialises the modules; returns 1 (also when none was
 * loaded: see kelvoGetNumber). Search places, in order:
 *   1. the key FXPATH of section [KELVO] of win.ini. When it is not empty it
 *      is the only folder, used exactly as written: "*.KXM" is appended to
 *      it directly, so it must end with a backslash;
 *   2. otherwise HKEY_LOCAL_MACHINE\SOFTWARE\VESTIK, string values
 *      FxPack1Path .. FxPack9Path in that order (a backslash is added when
 *      missing; a value that is empty, not a string or longer than 511
 *      characters names no folder), then the folder of hModule's file.
 * A file is taken when the character just before the first full stop of its
 * upper-cased name equals the low byte of cNameTag (tag '4' takes
 * REVERB4.KXM, not REVERB.KXM; give letters in upper case). The same file
 * reached through two folders is loaded twice. At most 64 modules; the
 * table is then sorted by name, case-insensitively. Every module's
 * FXPARAMS gets hWndOwner, wRate 44100 and dwParam3..6.
 * Called again before kelvoFree it does nothing and returns 1. */
uint32_t KELVO_CALL kelvoInit(KELVO_HMODULE hModule, KELVO_HWND hWndOwner, uint32_t dwParam3, uint32_t dwParam4,
                              uint32_t dwParam5, uint32_t dwParam6, uint32_t cNameTag);
/* Unloads every module (no entry point is called) and frees the records.
 * The table is emptied: afterwards every export sees no module, and
 * kelvoInit may run again. */
void KELVO_CALL kelvoFree(void);
/* Number of loaded modules, 0-64. */
uint16_t KELVO_CALL kelvoGetNumber(void);
/* Copies the module's name (at most 23 characters and the zero, so never
 * more than 24 bytes) to dest and returns dest; "XXXXXX" for no module. */
char *KELVO_CALL kelvoGetName(uint32_t module, char *dest);
/* Copies the module's 16-byte mark; 16 zero bytes for no module. */
void KELVO_CALL kelvoGetMark(uint32_t module, uint8_t *dest);
/* For every module in table order: wRate = low 16 bits of rate, then
 * KELVOFREQ. */
void KELVO_CALL kelvoChangeRate(uint32_t rate);
/* Runs the platform's save (fSave nonzero) or open dialog on an
 * OPENFILENAME of 76 bytes: owner, the library's instance, filter (pairs of
 * description and pattern ending with an empty string), filter index 1,
 * file (its first character is set to zero first) of the low 16 bits of
 * size, title, flags OFN_PATHMUSTEXIST plus OFN_OVERWRITEPROMPT (save) or
 * OFN_FILEMUSTEXIST (open). The window that had the focus gets it back.
 * Returns nonzero when the user chose a file, whose full path is then in
 * file; 0 on cancel or failure, and 0 without a dialog (file untouched)
 * for a null file or a size of 0. */
uint32_t KELVO_CALL kelvoFileSel(KELVO_HWND owner, uint32_t fSave, const char *title, const char *filter,
                                 char *file, uint32_t size);

/* ---- Tracks, sets, routing and processing ---- */

/* Connects the track to a new set of the module (KELVOLOCK) and returns it;
 * a connected track keeps its set, which is returned without any call.
 * KELVO_NONE for no module or when the module has no set left. */
uint16_t KELVO_CALL kelvoConnect(uint32_t track, uint32_t module);
/* Connects the track to set `wanted` (low 16 bits): reserves sets with
 * KELVOLOCK until the module hands out the wanted one, then gives back the
 * others, first reserved first. KELVO_NONE, track unconnected, when the
 * module runs out first, when it answers 255 sets without the wanted one,
 * or when wanted is above 254 (no call then). A connected track keeps its
 * set, which is returned. */
uint16_t KELVO_CALL kelvoConnectToSet(uint32_t track, uint32_t module, uint32_t wanted);
/* Disconnects the track: if its set is started for the track it is first
 * stopped (KELVOSTOP; the track's processed flag then stays 1 only while
 * another module is started for it), then KELVORESET, then KELVODLGCLOSE. */
void KELVO_CALL kelvoDisconnect(uint32_t track, uint32_t module);
/* 1 when the module exists and the track has a set in it. */
uint32_t KELVO_CALL kelvoIsTrackConnected(uint32_t track, uint32_t module);
/* The track's set 0-254, 255 when not connected, KELVO_NONE for no module. */
uint16_t KELVO_CALL kelvoGetSet(uint32_t track, uint32_t module);
/* Copies the set bytes of tracks 0 .. count-1; count bytes of 0xFF for no
 * module. */
void KELVO_CALL kelvoGetConnect(uint32_t module, uint8_t *dest, uint32_t count);
/* Replaces the module's routing: every connected track is released (stopped
 * first when started, KELVORESET; no dialog is closed), then each track t <
 * count whose source byte is not 0xFF gets set source[t] as with
 * kelvoConnectToSet. A null source with a nonzero count does nothing. */
void KELVO_CALL kelvoSetConnect(uint32_t module, const uint8_t *source, uint32_t count);
/* Copies the chain positions of tracks 0 .. count-1; 0xFF bytes for no
 * module. */
void KELVO_CALL kelvoGetOrder(uint32_t module, uint8_t *dest, uint32_t count);
/* Stores the chain positions of tracks 0 .. count-1. */
void KELVO_CALL kelvoSetOrder(uint32_t module, const uint8_t *source, uint32_t count);
/* Writes 64 bytes: for module-table entries 0-63 the module's position for
 * the track, 0xFF for entries with no module. */
void KELVO_CALL kelvoGetTrackOrder(uint32_t track, uint8_t *dest);
/* Reads one position byte per loaded module, in table order (exactly
 * kelvoGetNumber() bytes). */
void KELVO_CALL kelvoSetTrackOrder(uint32_t track, const uint8_t *source);
/* The module's status byte for the track; 0 for no module. Module first. */
uint32_t KELVO_CALL kelvoGetTrackStatus(uint32_t module, uint32_t track);
/* Stores the low byte of status. Module first. */
void KELVO_CALL kelvoSetTrackStatus(uint32_t module, uint32_t track, uint32_t status);
/* Starts every connected, not yet started set of the track (KELVOSTART, in
 * table order); a set whose KELVOSTART returns 0 stays out. Sets the
 * track's processed flag when one started. Returns 1. */
uint32_t KELVO_CALL kelvoBegProcess(uint32_t track);
/* Runs the buffer through the track's chain: every module started for the
 * track whose status byte equals status (compared whole: a status above 255
 * matches none), whose fProcessSilence is nonzero if fSilence is, and whose
 * position p is below the module count, is called with KELVOFX(set, buffer,
 * low 16 bits of length) in ascending p. Of two modules at one position the
 * later in the table runs. Returns 1 when at least one module ran, else 0
 * (nothing is called). The library never touches the buffer itself.
 * Allocates nothing and takes no lock. */
uint32_t KELVO_CALL kelvoProcessBuf(uint32_t track, void *buffer, uint32_t length, uint32_t fSilence,
                                    uint32_t status);
/* Stops every started set of the track (KELVOSTOP, table order) and clears
 * the track's processed flag. */
void KELVO_CALL kelvoEndProcess(uint32_t track);
/* The track's processed flag: 1 while a module is started for it. */
uint32_t KELVO_CALL kelvoIsTrackProcessed(uint32_t track);
/* 1 when the track is processed and a module started for it has
 * fProcessSilence set: the host then hands it silent buffers too. */
uint32_t KELVO_CALL kelvoIsTrackProcessSilence(uint32_t track);

/* ---- Dialogs and persistence ----
 * The dialog exports act only when the track is connected to the module. */

/* wTrack = track, title into szTitle (cut to 23 characters), then
 * KELVODLGOPEN with the track's set. */
void KELVO_CALL kelvoOpenDialog(uint32_t track, uint32_t module, const char *title);
/* Like kelvoOpenDialog with hWndOwner = parent during the call; the owner
 * given to kelvoInit is back in place when it returns. */
void KELVO_CALL kelvoOpenDialogParent(KELVO_HWND parent, uint32_t track, uint32_t module, const char *title);
/* KELVODLGCLOSE with the track's set. */
void KELVO_CALL kelvoCloseDialog(uint32_t track, uint32_t module);
/* If the module exports KELVOPSTOPEN: wTrack = track, then KELVOPSTOPEN
 * with the track's set. The third argument is not used. */
void KELVO_CALL kelvoOpenPreset(uint32_t track, uint32_t module, uint32_t unused);
/* For an existing module: file into szFile, then KELVOSAVE / KELVOLOAD /
 * KELVOSAVERIFF / KELVOLOADRIFF with value. A file name of more than 255
 * characters does not fit szFile: the module is then not called, rather
 * than handed a cut name that names another file. Always return 0. */
uint32_t KELVO_CALL kelvoSave(uint32_t module, const char *file, uint32_t value);
uint32_t KELVO_CALL kelvoLoad(uint32_t module, const char *file, uint32_t value);
uint32_t KELVO_CALL kelvoSaveRiff(uint32_t module, const char *file, uint32_t value);
uint32_t KELVO_CALL kelvoLoadRiff(uint32_t module, const char *file, uint32_t value);
#endif /* _WIN32 */

#ifdef __cplusplus
}
#endif
#endif /* KELVO_H */
