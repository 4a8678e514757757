/*
 * vistel.h - common interface toolkit: shared brushes, fonts, bitmaps and
 * palette, the suite's drawing primitives, alert and message boxes, file
 * dialogs, the on-screen keyboard (midikeyb.h) and the PC-keyboard hook.
 *
 * Call ZLoadCommonRes before drawing and ZUnLoadCommonRes once for every
 * successful ZLoadCommonRes. The handles handed out stay the library's: draw
 * with them, never delete them. The library starts no threads; call it from
 * the thread that owns the windows involved.
 *
 * Records are byte-packed and little-endian, every field at the offset in
 * its comment, checked at compile time below. Compiles as C and as C++;
 * without _WIN32 only the constants and records are declared, with plain
 * pointers of the same size for the handles.
 */
#ifndef VISTEL_H
#define VISTEL_H

#include <stddef.h>
#include <stdint.h>
#include "midikeyb.h"

#ifdef _WIN32
#include <windows.h>
#include <commdlg.h>
#define VISTEL_CALL __stdcall
#define VISTEL_HANDLE(type) type
#else
#define VISTEL_HANDLE(type) void *
#endif

#ifdef __cplusplus
#define VISTEL_STATIC_ASSERT(condition, text) static_assert(condition, text)
extern "C" {
#else
#define VISTEL_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

/* Returned by ZVersion: 4.00. */
#define VISTEL_VERSION 0x0400

/* ---- Shared resources ------------------------------------------------ */

#define VISTEL_TOOL_BITMAPS 35 /* entries of the bitmap table ZLoadCommonRes fills */
#define VISTEL_FONT_SLOTS 5    /* entries of the font table ZLoadCommonRes fills */
#define VISTEL_DIGIT_FONT 4    /* the digit font's entry; entries 0-3 are null */
/* The font file installed while the resources are loaded, and its face. */
#define VISTEL_FONT_FILE "ZIVUZOVI.FON"
#define VISTEL_DIGIT_FACE "RovEdazi"

/* Tool-bitmap table entries that hold a picture (entry i is bitmap resource
 * 100 + i of the library; every other entry is null). 24 x 24 pixels. */
#define VISTEL_BMP_TEXT 5        /* I-beam */
#define VISTEL_BMP_ARROW 23      /* select */
#define VISTEL_BMP_PENCIL 24
#define VISTEL_BMP_ERASER 25
#define VISTEL_BMP_HAND 26
#define VISTEL_BMP_RIGHT_ARROW 27
#define VISTEL_BMP_SELECTION 28  /* dashed rectangle */
#define VISTEL_BMP_MAGNIFIER 29
#define VISTEL_BMP_SCISSORS 30
#define VISTEL_BMP_RESOURCE_BASE 100
#define VISTEL_TEXTURE_RESOURCE 10000 /* 56 x 54 stone texture of the metal boxes */
#define VISTEL_PALETTE_RESOURCE 100   /* resource type "PALETTE": a RIFF palette */
#define VISTEL_PALETTE_TYPE "PALETTE"

/* ---- Drawing --------------------------------------------------------- */

/* Colours (0x00BBGGRR). Light grey is the transparent colour of the
 * library's pictures. */
#define VISTEL_LIGHT_GREY 0xC0C0C0
#define VISTEL_GREY 0x808080
#define VISTEL_RED 0x0000FF
#define VISTEL_GREEN 0x00FF00
#define VISTEL_WHITE 0xFFFFFF
#define VISTEL_BLACK 0x000000

/* Control identifiers understood by ZBox (and, where noted, ZFillRectDeg). */
#define ZBOX_METAL_SUNKEN 1989           /* texture, sunken frame (fill: texture) */
#define ZBOX_METAL_SUNKEN_2 1990
#define ZBOX_METAL_SCREWED 1991          /* texture, sunken frame, screws (fill: texture, screws) */
#define ZBOX_METAL_SCREWED_2 1992
#define ZBOX_GREY_SUNKEN 1993            /* light grey, sunken frame */
#define ZBOX_GREY_SUNKEN_2 1994
#define ZBOX_GREY_SCREWED 1995           /* light grey, sunken frame, opaque screws */
#define ZBOX_BLACK_SUNKEN 1996           /* black, sunken frame */
#define ZBOX_METAL_RAISED 1997           /* texture, raised frame */
#define ZBOX_METAL_RAISED_2 1998
#define ZBOX_METAL_RAISED_SCREWED 1999   /* texture, raised frame, screws inside it */
#define ZBOX_METAL_RAISED_SCREWED_2 2000
#define ZBOX_METAL_FILL 0xFFFFFFFFu      /* (WPARAM)-1, ZFillRectDeg only: texture */
#define ZBOX_FIRST_PICTURE 32512         /* from here: black, then that library bitmap */

/* ---- Alerts ---------------------------------------------------------- */

/* Alert string: "d.p.message|label1|label2|label3" - default button d
 * (1-3), picture p (0 none, 1 stop, 2 question, 3 exclamation, 4
 * information), any separator at position 3, the message up to the first
 * '|', then one to three button labels. A string whose second character is
 * not '.' is a plain message, shown as "1.1.message|O K". */
#define ZALERT_TEXT_MAX 255      /* longest alert string shown */
#define ZALERT_PLAIN_TEMPLATE "1.1.%s|O K"
#define ZPIC_NONE 0
#define ZPIC_STOP 1
#define ZPIC_QUESTION 2
#define ZPIC_EXCLAMATION 3
#define ZPIC_INFORMATION 4
#define ZPIC_FIRST_BITMAP 32512  /* picture p is library bitmap 32512 + p, 48 x 64 */
#define ZALERT_MESSAGE_ID 100    /* the alert's message text control */
#define ZALERT_FRAME_ID 1997     /* the alert's outer frame */
#define ZALERT_PANEL_ID 1988     /* the dark alert's black message panel */
#define ZALERT_ICON_ID 200       /* the plain alert's system icon */

/* ---- File dialogs ---------------------------------------------------- */

#pragma pack(push, 1)

/* The file dialogs' request, pointed to by OPENFILENAME.lCustData; 12 bytes. */
typedef struct tagZFSEL {
    char *lpszSel;           /* 0 name to bring to the top of the list; never null */
    int32_t fAutoAudit;      /* 4 automatic preview on */
    int32_t fShowAutoAudit;  /* 8 zero hides the preview check box */
} ZFSEL, *LPZFSEL;

/* ---- PC-keyboard hook ------------------------------------------------ */

#define ZKEYHOOK_SCALES 24
#define ZKEYHOOK_KEYS 12
#define ZKEYHOOK_ROW 49          /* one row of szKbTable: 48 keys and a terminator */
#define KH_PLAYNOTE 0x1400       /* to hWnd: lParam low word note, high word velocity (0: release) */
#define ZHELP_COMMAND 10000      /* WM_COMMAND id of a help request */

/* The host's keyboard-hook record; 735 bytes. */
typedef struct tagZKEYHOOK {
    VISTEL_HANDLE(HWND) hWnd;              /*   0 receives notes and help requests */
    VISTEL_HANDLE(HINSTANCE) hInst;        /*   4 holds the dialog template "PCKB" */
    int32_t *lpfKeyMap;                    /*   8 the host's flag: use the note map */
    char *lpszKeyMap;                      /*  12 the host's 128-byte note map */
    int32_t MenuTopic;                     /*  16 help topics, -1 when none */
    int32_t DialogTopic;                   /*  20 */
    int32_t WindowTopic;                   /*  24 */
    int32_t iGamUsed;                      /*  28 scales defined, at most 24 */
    uint16_t wGam[ZKEYHOOK_SCALES];        /*  32 scale masks, bit b = b semitones above the key */
    char szKey[ZKEYHOOK_KEYS][8];          /*  80 key names */
    char szGam[ZKEYHOOK_SCALES][16];       /* 176 scale names */
    VISTEL_HANDLE(HOOKPROC) hpSrc;         /* 560 the host's keyboard hook procedure */
    int32_t iKbOct;                        /* 564 octave index 0-10 (shown as -2 .. 8) */
    int32_t iKbVel;                        /* 568 velocity 0-127 */
    int32_t iKbKey;                        /* 572 key (tonic) 0-11 */
    int32_t iKbGam;                        /* 576 scale index */
    uint8_t szKbTable[3][ZKEYHOOK_ROW];    /* 580 characters, virtual keys, semitone offsets */
    VISTEL_HANDLE(HOOKPROC) hpKeyHook;     /* 727 copy of hpSrc made at installation */
    VISTEL_HANDLE(HHOOK) hKeyHook;         /* 731 the installed hook */
} ZKEYHOOK, *LPZKEYHOOK;

#pragma pack(pop)

VISTEL_STATIC_ASSERT(offsetof(ZFSEL, fAutoAudit) == 4, "ZFSEL.fAutoAudit");
VISTEL_STATIC_ASSERT(offsetof(ZFSEL, fShowAutoAudit) == 8, "ZFSEL.fShowAutoAudit");
VISTEL_STATIC_ASSERT(sizeof(ZFSEL) == 12, "ZFSEL is 12 bytes");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, hInst) == 4, "ZKEYHOOK.hInst");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, lpfKeyMap) == 8, "ZKEYHOOK.lpfKeyMap");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, lpszKeyMap) == 12, "ZKEYHOOK.lpszKeyMap");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, MenuTopic) == 16, "ZKEYHOOK.MenuTopic");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, DialogTopic) == 20, "ZKEYHOOK.DialogTopic");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, WindowTopic) == 24, "ZKEYHOOK.WindowTopic");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, iGamUsed) == 28, "ZKEYHOOK.iGamUsed");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, wGam) == 32, "ZKEYHOOK.wGam");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, szKey) == 80, "ZKEYHOOK.szKey");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, szGam) == 176, "ZKEYHOOK.szGam");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, hpSrc) == 560, "ZKEYHOOK.hpSrc");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, iKbOct) == 564, "ZKEYHOOK.iKbOct");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, iKbVel) == 568, "ZKEYHOOK.iKbVel");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, iKbKey) == 572, "ZKEYHOOK.iKbKey");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, iKbGam) == 576, "ZKEYHOOK.iKbGam");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, szKbTable) == 580, "ZKEYHOOK.szKbTable");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, hpKeyHook) == 727, "ZKEYHOOK.hpKeyHook");
VISTEL_STATIC_ASSERT(offsetof(ZKEYHOOK, hKeyHook) == 731, "ZKEYHOOK.hKeyHook");
VISTEL_STATIC_ASSERT(sizeof(ZKEYHOOK) == 735, "ZKEYHOOK is 735 bytes");

#ifdef _WIN32
/* The rubber-band callbacks: called once per poll of the mouse buttons, the
 * caller's means to keep its windows alive during a drag. */
typedef void(VISTEL_CALL *ZTRACKPROC)(HWND hWnd);

/* ---- Shared resources ------------------------------------------------ */

/* Loads the shared resources (the first call creates them) and copies the
 * 35 tool bitmaps into lpBmp and the 5 fonts into lpHfont (null in entries
 * 0-3, the digit font in entry 4). Returns 1, or 0 when the font file
 * cannot be installed (the platform looks for the bare name "ZIVUZOVI.FON",
 * then the library tries the file beside vistel.dll), the memory context
 * cannot be made or the keyboard class cannot be registered; a failed call
 * creates nothing, copies nothing and is not counted. A null array is not
 * filled. */
BOOL VISTEL_CALL ZLoadCommonRes(HBITMAP *lpBmp, HFONT *lpHfont);
/* Releases one load; the one that balances the first load destroys every
 * resource and removes the font file. A call with nothing loaded does
 * nothing at all, so a later ZLoadCommonRes creates the resources anew.
 * lpHfont is not used. */
void VISTEL_CALL ZUnLoadCommonRes(HFONT *lpHfont);
/* Loads a bitmap resource (name or MAKEINTRESOURCE number) of hInstance,
 * mapped to the shared palette while one is in use (else the platform's
 * ordinary load); the caller deletes it. Null when the resource is missing;
 * with the palette also when its bits are shorter than its header says.
 * The colour table is as long as the header's biClrUsed says (all 2^bits
 * entries when it is 0, none above 8 bits). */
HBITMAP VISTEL_CALL ZLoadDIB(HINSTANCE hInstance, LPCSTR lpszBitmap);
/* The shared identity palette, or null (nothing loaded, a display of fewer
 * than 256 colours, or switched off). */
HPALETTE VISTEL_CALL ZGetPalette(void);
/* Switches the shared palette off (nonzero) or on (0) and reloads bitmap
 * entries 0-22 (from resources 200 + i while off, 100 + i while on, so
 * they are null while off with the library's own resources). Switching off
 * twice or on twice keeps the palette; with nothing loaded it does nothing. */
void VISTEL_CALL ZDisablePal(BOOL fDisable);
/* VISTEL_VERSION. */
UINT VISTEL_CALL ZVersion(void);

/* ---- Alert and message boxes ---------------------------------------- */

/* Runs the modal alert (dark look: black panel, the library's pictures,
 * owner-drawn buttons) for an alert string and returns the button number
 * 1-3, or 2 for Esc; -1 when the dialog cannot be made. A null string
 * counts as empty. A string longer than ZALERT_TEXT_MAX characters has its
 * message shortened so that the whole fits; the labels are kept. Labels
 * beyond the third are ignored; a formatted string without a '|' gets the
 * single label "O K". A default button outside 1 .. the number of labels
 * is button 1; a picture digit outside 0-4 shows no picture. The default
 * button has the keyboard focus when the alert opens. */
int VISTEL_CALL ZAlertBox(HWND hWnd, LPCSTR AlertText);
/* The same in the plain look: grey face, the system's icons, push buttons. */
int VISTEL_CALL ZAlertBox2(HWND hWnd, LPCSTR AlertText);
/* Dialog procedure of the templates "ALERT" and "ALERT2" (the look follows
 * the template); lParam of WM_INITDIALOG is the alert string. */
INT_PTR VISTEL_CALL ZAlertBoxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
/* A message box in the dark alert look. Style: bits 0-3 the MB_ type (0-5;
 * other types show "O K" and answer as MB_OK), bits 4-7 the MB_ICON
 * picture, bits 8-11 the MB_DEFBUTTON number. Returns IDOK .. IDNO; an
 * empty or null text returns IDOK without showing anything. lpszTitle is
 * not shown: alerts have no caption. */
int VISTEL_CALL ZMsgBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT Style);
/* Moves a window, without resizing, activating or redrawing it, to the
 * middle of the screen, one caption height lower. */
void VISTEL_CALL ZDlgCenter(HWND hWnd);
/* The screen rectangle of window c in the client coordinates of window p. */
void VISTEL_CALL ZGetChildWindowPos(HWND p, HWND c, LPRECT r);
/* For WM_CTLCOLORBTN (transparent, light grey brush), WM_CTLCOLORDLG (light
 * grey brush) and WM_CTLCOLORSTATIC (transparent, null brush): wParam the
 * device context, lParam the message number. Any other message: 0. */
HBRUSH VISTEL_CALL ZCtlColor(WPARAM wParam, LPARAM lParam);

/* ---- File dialogs (not yet part of this build: they answer 0) ------- */

BOOL VISTEL_CALL ZFileSelectOpen(LPOPENFILENAMEA lpofn);
BOOL VISTEL_CALL ZFileSelectSave(LPOPENFILENAMEA lpofn);
UINT_PTR VISTEL_CALL ZFileSelHookProc(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);

/* ---- Drawing primitives ---------------------------------------------- */
/* Every primitive draws with the shared resources and restores what it
 * selects into a context (ZStdButton leaves the small font selected).
 * Before ZLoadCommonRes the bitmap, texture and font parts draw nothing.
 * Null contexts, rectangles, records and texts draw nothing (a function
 * with a result then returns 0). */

/* Draws a bitmap at (xStart, yStart), leaving the destination unchanged
 * wherever the bitmap has the colour cTCol. The bitmap is left unchanged
 * and must not be selected into a context. */
void VISTEL_CALL ZDrawTransBmp(HDC hdc, HBITMAP hBitmap, SHORT xStart, SHORT yStart, COLORREF cTCol);
/* Stretches the whole bitmap onto r, read as x, y, width, height. */
void VISTEL_CALL ZDrawBitmap(HBITMAP hBmp, HDC dc, RECT r);
/* Fills pr with hBr and draws the sunken frame: grey top and left, white
 * bottom and right. */
void VISTEL_CALL ZFrame(HDC dc, LPRECT pr, HBRUSH hBr);
/* The fill of a box identifier (ZBOX_*), without its frame. */
void VISTEL_CALL ZFillRectDeg(HDC dc, LPRECT pr, WPARAM wParam);
/* Texture on the item, then the raised frame when iFrameType is 1 (the
 * record's rcItem is left 2 pixels smaller on every side), else the sunken
 * frame. fDir is not used. */
void VISTEL_CALL ZFrame3DDegDis(LPDRAWITEMSTRUCT lpDis, int fDir, int iFrameType);
/* Draws an owner-drawn box by its identifier (ZBOX_*); 1 when drawn, 0
 * when the action is not ODA_DRAWENTIRE. */
BOOL VISTEL_CALL ZBox(WPARAM wParam, LPARAM lParam);
/* Draws text centred in the window's client area in the digit font, on
 * tColBck, red when the window has the focus, else tColTxt. */
void VISTEL_CALL ZSelectableTextQuick(HWND hWnd, LPCSTR text, COLORREF tColBck, COLORREF tColTxt);
/* ZFrame of the item with hBr, then the text (at most 127 characters,
 * spaces trimmed) centred, red when the item's window has the focus, else
 * tCol. Returns 1. */
BOOL VISTEL_CALL ZSelectableText(LPCSTR text, LPARAM lParam, HBRUSH hBr, COLORREF tCol);
/* The standard push button: black face with a sunken frame, two red
 * (itemData 1) or green (other nonzero itemData) rings, a light-grey face
 * with white top and dark-grey bottom strips unless pressed, and the
 * window's text (31 characters) in capitals in the small font: grey when
 * disabled, red when focused, else black. Returns 1. */
BOOL VISTEL_CALL ZStdButton(LPDRAWITEMSTRUCT lpDis);
/* Bitmap buttons; see docs/vistel.md for the table of actions. */
BOOL VISTEL_CALL ZSingleBitmap(HBITMAP hBmp, LPARAM lParam);
BOOL VISTEL_CALL ZDoubleBitmap(HBITMAP hBmpOff, HBITMAP hBmpOn, LPARAM lParam, BOOL sw);
BOOL VISTEL_CALL ZDoubleRealBitmap(HBITMAP hBmpUp, HBITMAP hBmpDn, LPARAM lParam);
BOOL VISTEL_CALL ZTripleRealBitmap(HBITMAP hBmpUp, HBITMAP hBmpDn, HBITMAP hBmpSel, LPARAM lParam, BOOL sw);
/* Shrinks lpr by 1 on every side (the caller's rectangle changes) and
 * frames it black; with a null dc, on the window's own context and client
 * rectangle (lpr is then not used). */
void VISTEL_CALL ZButtonPress(HWND hWnd, HDC dc, LPRECT lpr);
/* Adds the amounts to left, top, right and bottom. */
void VISTEL_CALL ZStretchRect(LPRECT lpr, int xAmt, int yAmt, int wAmt, int hAmt);
/* Rubber-band move (MouseFlag 0) or size of rect while a mouse button is
 * held, the cursor confined to clip (client coordinates; left converted to
 * screen coordinates; null: not confined). rect receives the final box; a
 * release without a move leaves it as it was. */
void VISTEL_CALL ZMoveBox(HWND hWnd, LPRECT rect, LPRECT clip, int MouseFlag, ZTRACKPROC proc);
/* Tracks an area from the cursor, when the cursor is inside pr, to where
 * the buttons are released, and inverts it; returns it not normalised
 * (right < left when dragged leftwards). Outside pr: the empty area at the
 * cursor, nothing tracked. */
RECT VISTEL_CALL ZDefineEditArea(HWND hWnd, LPRECT pr, ZTRACKPROC proc);
/* Inverts an area of ZDefineEditArea back (in whichever direction it was
 * dragged) and empties it; an area without width or height is only emptied. */
void VISTEL_CALL ZCancelEditArea(HWND hWnd, LPRECT pr);
/* -1 while the key or mouse button vkey is held down, else 0. */
int VISTEL_CALL ZMKState(int vkey);
/* Removes leading and trailing spaces in place. */
void VISTEL_CALL ZTrimText(LPSTR t);

/* ---- PC-keyboard hook (not yet part of this build: it consumes no key
 * and installs nothing) -------------------------------------------------- */

BOOL VISTEL_CALL ZKeyHookInit(LPZKEYHOOK lpKh);
void VISTEL_CALL ZKeyHookEnd(LPZKEYHOOK lpKh);
LRESULT VISTEL_CALL ZKeyHookProc(LPZKEYHOOK lpKh, int nCode, WPARAM wParam, LPARAM lParam);
void VISTEL_CALL ZSetKeyMap(LPZKEYHOOK lpKh);
int VISTEL_CALL ZPCKeyboardDlg(LPZKEYHOOK lpKh);
INT_PTR VISTEL_CALL ZPCKeyboardDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
#endif /* _WIN32 */

#ifdef __cplusplus
}
#endif
#endif /* VISTEL_H */
