// The entry points of an example module, for the module described by
// kxmDescription. Every entry point checks the set number it is given, so a
// wrong one from a host is ignored rather than followed outside the tables.
#include "kxm_module.h"
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "kxm_ids.h"
#include "kxm_riff.h"

namespace {

// A frame is one left and one right 16-bit sample; KELVOFX divides the host's byte length by this,
// so 80 bytes give 20 frames.
constexpr uint32_t kBytesPerFrame = 4; // 16-bit stereo
// Pairs of display text and pattern for the host's file selection, each ending in a NUL; the
// literal's own terminator ends the list with a second NUL.
constexpr char kSettingsFilter[] = "Settings (*.INI)\0*.INI\0All files (*.*)\0*.*\0";
// The most bytes loadRiff reads; a longer file is decoded as if it were cut there.
constexpr long kLargestSettingsFile = 65536;

// A set is reserved from KELVOLOCK until KELVORESET and started from a successful KELVOSTART until
// KELVOSTOP; dialog is its modeless dialog or null.
struct SetState {
    bool reserved;
    bool started;
    HWND dialog;
};

HINSTANCE instance;
// The host's block from KELVOINIT. The other entry points read the rate, owner, title, file name
// and file selector through it, so KELVOINIT has to come first.
FXPARAMS *params;
// The current parameter values of each set, indexed like sets; only the first setCount entries are
// used.
KxmValues values[kxmMaxSets];
SetState sets[kxmMaxSets];

// Sets are numbered from 0; the entry points check every set number the host passes with this
// before indexing the tables.
bool valid(uint32_t set) { return set < kxmDescription.setCount; }

// ---- Settings in profile form: section "Set<n>", one key per parameter ----

void sectionOf(uint32_t set, char (&section)[16]) { std::snprintf(section, sizeof section, "Set%u", set); }

// Writes every set, reserved or not, one key per parameter; e.g. a value of -5 under key Mix in
// set 2 becomes Mix=-5 in section [Set2].
void saveProfile(const char *file) {
    for (uint32_t set = 0; set < kxmDescription.setCount; ++set) {
        char section[16], text[16];
        sectionOf(set, section);
        for (uint32_t i = 0; i < kxmDescription.parameterCount; ++i) {
            // 16 characters hold any int32 in decimal; the longest, -2147483648, takes 11.
            std::snprintf(text, sizeof text, "%ld", static_cast<long>(values[set].value[i]));
            WritePrivateProfileStringA(section, kxmDescription.parameters[i].key, text, file);
        }
    }
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file); // flush
}

// Only keys that are present change a value: with the empty default, a missing section or key
// yields length 0 and the current value stays.
void loadProfile(const char *file) {
    for (uint32_t set = 0; set < kxmDescription.setCount; ++set) {
        char section[16], text[32];
        sectionOf(set, section);
        for (uint32_t i = 0; i < kxmDescription.parameterCount; ++i) {
            const KxmParameter &parameter = kxmDescription.parameters[i];
            // Parsing in 64 bits lets a number beyond int32 still clamp to the nearest bound; text
            // that is not a number parses as 0 and is then clamped like any value.
            if (GetPrivateProfileStringA(section, parameter.key, "", text, sizeof text, file) > 0)
                values[set].value[i] = kxmClamp(parameter, std::strtoll(text, nullptr, 10));
        }
    }
}

// ---- Settings in RIFF form ----

void saveRiff(const char *file) {
    const std::vector<uint8_t> bytes = kxmEncodeRiff(kxmDescription, values);
    // If the file cannot be opened, nothing is written and no error is reported.
    if (FILE *out = std::fopen(file, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
}

void loadRiff(const char *file) {
    FILE *in = std::fopen(file, "rb");
    if (!in)
        return;
    std::vector<uint8_t> bytes(kLargestSettingsFile);
    // The vector is shrunk to the bytes actually read, so a short or empty file gives a short
    // vector, which the decoder rejects or stops in.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    // The result is not checked: a file that is not a settings file leaves values unchanged,
    // because the decoder writes nothing in that case.
    kxmDecodeRiff(kxmDescription, bytes, values);
}

// ---- Dialog 100: one per set, modeless, owned by hWndOwner ----

void showValues(HWND dialog, uint32_t set) {
    // Values are shown signed, matching the signed read in applyValues.
    for (uint32_t i = 0; i < kxmDescription.parameterCount; ++i)
        SetDlgItemInt(dialog, KXM_ID_PARAMETER + i, static_cast<UINT>(values[set].value[i]), TRUE);
}

void applyValues(HWND dialog, uint32_t set) {
    for (uint32_t i = 0; i < kxmDescription.parameterCount; ++i) {
        BOOL ok = FALSE;
        // A field that does not parse as a number leaves its parameter unchanged.
        const int value = static_cast<int>(GetDlgItemInt(dialog, KXM_ID_PARAMETER + i, &ok, TRUE));
        if (ok)
            values[set].value[i] = kxmClamp(kxmDescription.parameters[i], value);
    }
    // Shows the values again so that clamped numbers become visible; e.g. 200 typed above a
    // maximum of 95 reappears as 95.
    showValues(dialog, set);
}

// Load... and Save... ask for a file through the host's file selection.
void loadOrSave(HWND dialog, uint32_t set, bool save) {
    char file[MAX_PATH];
    const char *title = save ? "Save settings" : "Load settings";
    // A zero return from the host's selector counts as cancelled, and nothing is loaded or saved.
    if (!params->lpfnFileSel(dialog, save ? 1 : 0, title, kSettingsFilter, file, sizeof file))
        return;
    if (save) {
        // Edits not yet applied are taken first, so the saved file holds what the dialog shows.
        applyValues(dialog, set);
        saveProfile(file);
    } else {
        // Loading changes every set in the file, but only this dialog is refreshed.
        loadProfile(file);
        showValues(dialog, set);
    }
}

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Read for every message. WM_INITDIALOG uses lParam instead, because that is where the value
    // is stored.
    const auto set = static_cast<uint32_t>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        showValues(dialog, static_cast<uint32_t>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        // Apply keeps the dialog open; IDCANCEL is the Close button and destroys the dialog.
        case IDOK: applyValues(dialog, set); return TRUE;
        case IDCANCEL: DestroyWindow(dialog); return TRUE;
        case KXM_ID_LOAD: loadOrSave(dialog, set, false); return TRUE;
        case KXM_ID_SAVE: loadOrSave(dialog, set, true); return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        // Clearing the handle makes the next KELVODLGOPEN create a new dialog, whether this one
        // was closed by its own button or by KELVODLGCLOSE.
        sets[set].dialog = nullptr;
        return FALSE;
    }
    return FALSE;
}

} // namespace

// Keeps the module's own instance, from which KELVODLGOPEN loads dialog 100.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        instance = module;
    return TRUE;
}

extern "C" {

uint32_t KELVO_CALL KELVOINIT(FXPARAMS *block) {
    params = block;
    std::strncpy(params->szName, kxmDescription.name, KELVO_NAME_SIZE - 1);
    std::memcpy(params->rgbMark, kxmDescription.mark, KELVO_MARK_SIZE);
    params->fProcessSilence = kxmDescription.processSilence ? 1 : 0;
    // All sets start at the parameters' initial values.
    kxmInitialValues(kxmDescription, values);
    return 1;
}

uint32_t KELVO_CALL KELVOSTART(uint32_t set) {
    // Only a set handed out by KELVOLOCK can start.
    if (!valid(set) || !sets[set].reserved)
        return 0;
    // kxmStart is called once per run. If it returns false, the set stays stopped and a later
    // KELVOSTART tries again.
    if (!sets[set].started)
        sets[set].started = kxmStart(set, values[set], params->wRate);
    return sets[set].started ? 1 : 0;
}

void KELVO_CALL KELVOSTOP(uint32_t set) {
    if (!valid(set) || !sets[set].started)
        return;
    kxmStop(set);
    sets[set].started = false;
}

// The host's value is reinterpreted as signed before it is clamped, so 0xFFFFFFFF is taken as -1.
uint32_t KELVO_CALL KELVOSET(uint32_t set, uint32_t parameter, uint32_t value) {
    if (!valid(set) || parameter >= kxmDescription.parameterCount)
        return 0;
    values[set].value[parameter] = kxmClamp(kxmDescription.parameters[parameter], static_cast<int32_t>(value));
    return 1;
}

// Returns 0 for a set or parameter out of range as well; a negative value comes back as its
// two's-complement bits.
uint32_t KELVO_CALL KELVOGET(uint32_t set, uint32_t parameter) {
    if (!valid(set) || parameter >= kxmDescription.parameterCount)
        return 0;
    return static_cast<uint32_t>(values[set].value[parameter]);
}

void KELVO_CALL KELVOFX(uint32_t set, void *buffer, uint32_t length) {
    // A set that is not started, for instance one whose kxmStart failed, leaves the buffer
    // unchanged.
    if (!valid(set) || !sets[set].started || !buffer)
        return;
    // Only the low 16 bits of the length count, and a trailing partial frame is left out.
    kxmProcess(set, values[set], params->wRate, static_cast<int16_t *>(buffer), (length & 0xFFFF) / kBytesPerFrame);
}

void KELVO_CALL KELVODLGOPEN(uint32_t set) {
    if (!valid(set))
        return;
    // A later call reuses the open dialog and only retitles and shows it.
    if (!sets[set].dialog) {
        // The set number travels as lParam to WM_INITDIALOG, where dialogProc stores it in
        // DWLP_USER.
        sets[set].dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(KXM_DIALOG), params->hWndOwner, dialogProc,
                                              static_cast<LPARAM>(set));
        if (!sets[set].dialog)
            return;
    }
    SetWindowTextA(sets[set].dialog, params->szTitle);
    ShowWindow(sets[set].dialog, SW_SHOW);
}

void KELVO_CALL KELVODLGCLOSE(uint32_t set) {
    if (valid(set) && sets[set].dialog)
        DestroyWindow(sets[set].dialog);
}

// Hands out the lowest free set and writes its number to wSet; when all setCount sets are
// reserved, wSet stays KELVO_NONE.
void KELVO_CALL KELVOLOCK(void) {
    params->wSet = KELVO_NONE;
    for (uint32_t set = 0; set < kxmDescription.setCount; ++set) {
        if (!sets[set].reserved) {
            sets[set].reserved = true;
            params->wSet = static_cast<uint16_t>(set);
            return;
        }
    }
}

// A set given back starts afresh when it is handed out again.
void KELVO_CALL KELVORESET(uint32_t set) {
    if (!valid(set))
        return;
    // A started set is stopped before it is given back.
    KELVOSTOP(set);
    sets[set].reserved = false;
    // Only this set's values return to the initial ones; a dialog open for it is left as it is.
    for (uint32_t i = 0; i < kxmDescription.parameterCount; ++i)
        values[set].value[i] = kxmDescription.parameters[i].initial;
}

// The value is the host's; the examples store every set whatever it is.
void KELVO_CALL KELVOLOAD(uint32_t) { loadProfile(params->szFile); }
void KELVO_CALL KELVOSAVE(uint32_t) { saveProfile(params->szFile); }
// The rate is read from wRate at every start and buffer.
void KELVO_CALL KELVOFREQ(void) {}
// Both file forms use the host's name in szFile and ignore the set argument, writing or reading
// all sets.
void KELVO_CALL KELVOLOADRIFF(uint32_t) { loadRiff(params->szFile); }
void KELVO_CALL KELVOSAVERIFF(uint32_t) { saveRiff(params->szFile); }

} // extern "C"
