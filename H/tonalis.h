/*
 * tonalis.h - editor of GS and XG sound modules.
 *
 * The host owns every edited value. It passes them by pointer in one
 * EditorRecord on every call of the single entry point GMGSXGEntry, which
 * takes the record and a mode (TONALIS_MODE_*). The library reads the record
 * on every call and writes only the fields marked "out". Every edit is sent
 * to the module at once as GS or XG MIDI messages on the record's output.
 *
 * All records are byte-packed and little-endian; every field sits at the
 * offset given in its comment, checked at compile time below. Address fields
 * are 32-bit pointers: the editor is a 32-bit library.
 *
 * Bad input (decided here, see docs/tonalis.md):
 *  - a standard other than 1 is treated as GS;
 *  - a row, effect block, parameter, drum parameter, note or channel outside
 *    the tables builds and sends nothing (modes 5-7 then report outCount 0);
 *  - a null rows entry, programs, effectData or drumData pointer is treated
 *    as absent: what depends on it is left out, nothing is dereferenced;
 *  - every MIDI data byte is sent as its low 7 bits, so an out-of-range
 *    value never turns into a status byte.
 *
 * Compiles as C and as C++.
 */
#ifndef TONALIS_H
#define TONALIS_H

#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
#define TONALIS_CALL __stdcall
#else
#define TONALIS_CALL
#endif

#ifdef __cplusplus
#define TONALIS_STATIC_ASSERT(condition, text) static_assert(condition, text)
extern "C" {
#else
#define TONALIS_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

#define TONALIS_CHANNELS 16
#define TONALIS_NOTES 128
#define TONALIS_ROWS 15            /* controller rows, TONALIS_ROW_* */
#define TONALIS_BLOCKS 3           /* effect blocks: reverb, chorus, variation */
#define TONALIS_TYPE_PARAMETERS 16 /* type parameters per effect block */
#define TONALIS_BLOCK_PARAMETERS 6 /* XG block parameters per effect block */
#define TONALIS_DRUM_PARAMETERS 11
#define TONALIS_SYSEX_MAX 64       /* longest system-exclusive message sent */

/* EditorRecord.standard */
enum TonalisStandard { TONALIS_GS = 0, TONALIS_XG = 1 };

/* The second argument of GMGSXGEntry (its low 16 bits). */
enum TonalisMode {
    TONALIS_MODE_OPEN_CONTROLLER_EDITOR = 0, /* OpenControllerEditor */
    TONALIS_MODE_SAVE_SETTINGS = 1,          /* SaveSettings: write the settings file */
    TONALIS_MODE_LOAD_SETTINGS = 2,          /* LoadSettings: read the settings file */
    TONALIS_MODE_SEND_ALL = 3,               /* SendAll: reset the module, send everything */
    TONALIS_MODE_RESET_DEFAULTS = 4,         /* ResetDefaults: defaults, nothing sent */
    TONALIS_MODE_BUILD_CONTROLLER = 5,       /* BuildControllerMessages: arg1 = row */
    TONALIS_MODE_BUILD_EFFECT = 6,           /* BuildEffectMessage: arg1 = -1 or parameter, arg2 = block */
    TONALIS_MODE_BUILD_DRUM = 7,             /* BuildDrumMessage: arg1 = drum parameter, arg2 = note */
    TONALIS_MODE_SEND_EFFECT = 9,            /* SendEffect: arg1 = -1 or parameter, arg2 = block */
    TONALIS_MODE_SEND_DRUM_PARAMETER = 10,   /* SendDrumParameter: arg1 = drum parameter, arg2 = note */
    TONALIS_MODE_FIND_EFFECT_TYPE = 11,      /* FindEffectType: arg1 = XG type code, arg2 = block */
    TONALIS_MODE_APPLY_TYPE_DEFAULTS = 12,   /* ApplyTypeDefaults: arg2 = block */
    TONALIS_MODE_OPEN_EFFECT_EDITOR = 13,    /* OpenEffectEditor */
    TONALIS_MODE_CHECK_DIALOGS = 14,         /* CheckDialogs */
    TONALIS_MODE_REFRESH_DIALOGS = 15        /* RefreshDialogs */
};

/* Controller rows (EditorRecord.rows). */
enum TonalisRow {
    TONALIS_ROW_BANK_LSB = 0,          /* controller 32 */
    TONALIS_ROW_REVERB_SEND = 1,       /* controller 91 */
    TONALIS_ROW_CHORUS_SEND = 2,       /* controller 93 */
    TONALIS_ROW_VARIATION_SEND = 3,    /* controller 94; enabled on XG only */
    TONALIS_ROW_VIBRATO_RATE = 4,      /* NRPN 1/8 */
    TONALIS_ROW_VIBRATO_DEPTH = 5,     /* NRPN 1/9 */
    TONALIS_ROW_VIBRATO_DELAY = 6,     /* NRPN 1/10 */
    TONALIS_ROW_FILTER_CUTOFF = 7,     /* NRPN 1/32 */
    TONALIS_ROW_FILTER_RESONANCE = 8,  /* NRPN 1/33 */
    TONALIS_ROW_BANK_MSB = 9,          /* controller 0 */
    TONALIS_ROW_EG_ATTACK = 10,        /* NRPN 1/99 */
    TONALIS_ROW_EG_DECAY = 11,         /* NRPN 1/100 */
    TONALIS_ROW_EG_RELEASE = 12,       /* NRPN 1/102 */
    TONALIS_ROW_PORTAMENTO_TIME = 13,  /* controller 5 */
    TONALIS_ROW_PORTAMENTO_SWITCH = 14 /* controller 65, value 0-1 sent as 0 or 64 */
};

/* EditorRecord.status */
#define TONALIS_STATUS_OK 0
#define TONALIS_STATUS_NO_SETTINGS_PATH 257

/* Posted to an editor dialog (both parameters 0): re-read and redraw. */
#define TONALIS_REFRESH_MESSAGE 1280

/* monitorCallback kinds */
enum TonalisMonitorKind {
    TONALIS_MONITOR_SHORT = 0, /* message = the packed short message */
    TONALIS_MONITOR_SYSEX = 1  /* message = address of the MIDIHDR; its dwUser = port */
};

/* controllerCallback kinds */
enum TonalisControllerKind {
    TONALIS_CONTROLLER_PROGRAM = 0,    /* number 0, value = program */
    TONALIS_CONTROLLER_CONTROLLER = 1, /* number = controller, value */
    TONALIS_CONTROLLER_NRPN = 2        /* number = MSB * 128 + LSB, value = data * 128 */
};

/* Bitmap resources of the library. loadBitmapCallback is asked for
 * 200-209 (they need the host's palette handling); the library loads
 * 100, 101, 210 and 211 itself. */
enum TonalisBitmap {
    TONALIS_BITMAP_GS_LOGO = 100,          /* 134 x 54, 16 colours */
    TONALIS_BITMAP_XG_LOGO = 101,
    TONALIS_BITMAP_BUTTON = 200,           /* 18 x 12, 256 colours: normal */
    TONALIS_BITMAP_BUTTON_PRESSED = 201,
    TONALIS_BITMAP_BUTTON_LIT = 202,
    TONALIS_BITMAP_BANK_LSB = 203,         /* 20 x 20 */
    TONALIS_BITMAP_BANK_LSB_PRESSED = 204,
    TONALIS_BITMAP_BANK_MSB = 205,
    TONALIS_BITMAP_BANK_MSB_PRESSED = 206,
    TONALIS_BITMAP_PORTAMENTO_OFF = 207,   /* 10 x 22 */
    TONALIS_BITMAP_PORTAMENTO_ON = 208,
    TONALIS_BITMAP_BACKGROUND = 209,       /* 400 x 378, 256 colours */
    TONALIS_BITMAP_KNOB_FACE = 210,        /* 32 x 32, 16 colours */
    TONALIS_BITMAP_KNOB_BEZEL = 211        /* 40 x 40, 16 colours */
};

/* Messages the editor dialogs send to the host's knob control "zelknob32",
 * and the notification code they expect from it (WM_COMMAND, high word of
 * wParam). The knob must never report a value outside its range. */
enum TonalisKnob {
    TONALIS_KNOB_SET_RANGE = 1024,  /* lParam: minimum low 16 bits, maximum high 16 bits */
    TONALIS_KNOB_SET_VALUE = 1026,  /* wParam 1, lParam: the value */
    TONALIS_KNOB_GET_VALUE = 1027,  /* returns the value */
    TONALIS_KNOB_SET_MARK_COLOUR = 1030,
    TONALIS_KNOB_SET_FACE = 1032,   /* lParam: bitmap handle */
    TONALIS_KNOB_TURNED = 30        /* notification code */
};

#pragma pack(push, 1)

/* Callbacks, each taking 32-bit arguments. */
/* Loads bitmap resource `id` of the library `instance`; null on failure. */
typedef void *(TONALIS_CALL *TonalisLoadBitmapCallback)(void *instance, uint32_t id);
/* Draws `bitmap` into the rectangle of device context `dc`. */
typedef void(TONALIS_CALL *TonalisDrawBitmapCallback)(void *bitmap, void *dc, int32_t left, int32_t top,
                                                      int32_t right, int32_t bottom);
/* After each message sent: see TonalisMonitorKind. Called even when the
 * output rejected the message. */
typedef void(TONALIS_CALL *TonalisMonitorCallback)(uint32_t kind, int32_t port, uint32_t message);
/* After each controller, NRPN or program sent with notification: see
 * TonalisControllerKind. */
typedef void(TONALIS_CALL *TonalisControllerCallback)(int32_t port, uint32_t channel, uint32_t kind,
                                                      uint32_t number, uint32_t value);

/* The effect values; 69 unsigned 16-bit values, 138 bytes. */
typedef struct EffectData {
    uint16_t type[TONALIS_BLOCKS];                                  /*   0 position in the block's type list */
    uint16_t typeParameter[TONALIS_BLOCKS][TONALIS_TYPE_PARAMETERS];   /*   6 */
    uint16_t blockParameter[TONALIS_BLOCKS][TONALIS_BLOCK_PARAMETERS]; /* 102 XG only */
} EffectData;

/* One drum note's setup; 12 bytes. */
typedef struct DrumNoteRecord {
    uint8_t value[TONALIS_DRUM_PARAMETERS]; /*  0 the 11 drum parameters, 0-127 */
    uint8_t enabled;                         /* 11 non-zero: sent in batches and saved */
} DrumNoteRecord;

/* The drum setup of all channels; 24592 bytes. */
typedef struct DrumData {
    uint8_t drumChannel[TONALIS_CHANNELS];                    /*  0 non-zero: a drum channel */
    DrumNoteRecord note[TONALIS_CHANNELS][TONALIS_NOTES];     /* 16 */
} DrumData;

/* Results of modes 5-7: four packed short messages or one SysEx message. */
typedef union TonalisOutData {
    uint32_t message[4];
    uint8_t bytes[16];
} TonalisOutData;

/* The editor record; 180 bytes, owned by the host. */
typedef struct EditorRecord {
    const char *caption;          /*   0 caption of the library's message boxes */
    void *hostWindow;             /*   4 HWND: owner of boxes, parent of the editor dialogs */
    void *smallFont;              /*   8 HFONT of the dialogs' small labels and values */
    int16_t standard;             /*  12 TONALIS_GS or TONALIS_XG */
    int16_t port;                 /*  14 names the settings section; passed to the callbacks */
    void *midiOut;                /*  16 HMIDIOUT; null: nothing is sent, no MIDI callback */
    uint32_t deviceId;            /*  20 output device number, for the dialog titles */
    uint16_t channel;             /*  24 0-15: channel of modes 0, 5, 7, 10 */
    int32_t foundIndex;           /*  26 out: result of mode 11 */
    uint16_t status;              /*  30 out: TONALIS_STATUS_* */
    uint32_t hideLogo;            /*  32 non-zero: no GS/XG logo in the controller editor */
    uint32_t gsSendMask;          /*  36 bit i: GS effect parameter i is sent */
    uint32_t xgSendMask;          /*  40 bits 0-15 type, 16-21 block parameters */
    uint16_t *rows[TONALIS_ROWS]; /*  44 each 16 values, one per channel */
    uint16_t *programs;           /* 104 16 program numbers; read only */
    EffectData *effectData;       /* 108 */
    DrumData *drumData;           /* 112 null: no drum functions */
    const char *settingsPath;     /* 116 full path of the settings file, or null */
    uint8_t reserved120[10];      /* 120 not used by the library */
    TonalisMonitorCallback monitorCallback;       /* 130 optional */
    TonalisControllerCallback controllerCallback; /* 134 optional */
    uint8_t reserved138[4];       /* 138 not used by the library */
    int16_t arg1;                 /* 142 argument of modes 5, 6, 7, 9, 10, 11 */
    int16_t arg2;                 /* 144 argument of modes 6, 7, 9, 10, 11, 12 */
    uint16_t outCount;            /* 146 out: messages built by modes 5-7 */
    int16_t outLength[4];         /* 148 out: bytes of each built message */
    TonalisOutData outData;       /* 156 out */
    TonalisLoadBitmapCallback loadBitmapCallback; /* 172 required */
    TonalisDrawBitmapCallback drawBitmapCallback; /* 176 required by the dialogs */
} EditorRecord;

#pragma pack(pop)

/* Layout checks: the records are interface formats. */
#define TONALIS_CHECK(type, field, offset) \
    TONALIS_STATIC_ASSERT(offsetof(type, field) == (offset), #type "." #field " offset")
TONALIS_CHECK(EffectData, typeParameter, 6);
TONALIS_CHECK(EffectData, blockParameter, 102);
TONALIS_STATIC_ASSERT(sizeof(EffectData) == 138, "EffectData size");
TONALIS_CHECK(DrumNoteRecord, enabled, 11);
TONALIS_STATIC_ASSERT(sizeof(DrumNoteRecord) == 12, "DrumNoteRecord size");
TONALIS_CHECK(DrumData, note, 16);
TONALIS_STATIC_ASSERT(sizeof(DrumData) == 24592, "DrumData size");
TONALIS_STATIC_ASSERT(sizeof(TonalisOutData) == 16, "TonalisOutData size");
TONALIS_CHECK(EditorRecord, hostWindow, 4);
TONALIS_CHECK(EditorRecord, smallFont, 8);
TONALIS_CHECK(EditorRecord, standard, 12);
TONALIS_CHECK(EditorRecord, port, 14);
TONALIS_CHECK(EditorRecord, midiOut, 16);
TONALIS_CHECK(EditorRecord, deviceId, 20);
TONALIS_CHECK(EditorRecord, channel, 24);
TONALIS_CHECK(EditorRecord, foundIndex, 26);
TONALIS_CHECK(EditorRecord, status, 30);
TONALIS_CHECK(EditorRecord, hideLogo, 32);
TONALIS_CHECK(EditorRecord, gsSendMask, 36);
TONALIS_CHECK(EditorRecord, xgSendMask, 40);
TONALIS_CHECK(EditorRecord, rows, 44);
TONALIS_CHECK(EditorRecord, programs, 104);
TONALIS_CHECK(EditorRecord, effectData, 108);
TONALIS_CHECK(EditorRecord, drumData, 112);
TONALIS_CHECK(EditorRecord, settingsPath, 116);
TONALIS_CHECK(EditorRecord, reserved120, 120);
TONALIS_CHECK(EditorRecord, monitorCallback, 130);
TONALIS_CHECK(EditorRecord, controllerCallback, 134);
TONALIS_CHECK(EditorRecord, reserved138, 138);
TONALIS_CHECK(EditorRecord, arg1, 142);
TONALIS_CHECK(EditorRecord, arg2, 144);
TONALIS_CHECK(EditorRecord, outCount, 146);
TONALIS_CHECK(EditorRecord, outLength, 148);
TONALIS_CHECK(EditorRecord, outData, 156);
TONALIS_CHECK(EditorRecord, loadBitmapCallback, 172);
TONALIS_CHECK(EditorRecord, drawBitmapCallback, 176);
TONALIS_STATIC_ASSERT(sizeof(EditorRecord) == 180, "EditorRecord size");
#undef TONALIS_CHECK

#ifdef _WIN32
/* Exports. Every one is __stdcall and exported by its undecorated name. */

/* Carries out `mode` (low 16 bits) on the record. Every call first loads the
 * library's 14 bitmaps once per process; while that fails the call does
 * nothing else (modes 0 and 13 show "Not Enough Memory !") and leaves
 * `status` untouched. Modes 8 and 16-65535 do nothing but set `status`. */
void TONALIS_CALL GMGSXGEntry(EditorRecord *record, uint32_t mode);

/* Dialog procedures of the editor dialogs: effect editor (templates 101
 * XG, 102 GS), drum-kit editor (104 GS, 105 XG), bank list (106) and
 * controller editor (100). The creation parameter of an editor dialog is
 * the address of an EditorRecord, which the dialog copies. */
INT_PTR TONALIS_CALL FXDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TONALIS_CALL DRDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TONALIS_CALL SelBankDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TONALIS_CALL CCDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/* Window procedures: the button subclass and the envelope graph
 * (window class "gmgsxgenv", registered by the library as a global class). */
LRESULT TONALIS_CALL ButtonSubWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TONALIS_CALL EnvWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
#endif /* _WIN32 */

#ifdef __cplusplus
}
#endif
#endif /* TONALIS_H */
