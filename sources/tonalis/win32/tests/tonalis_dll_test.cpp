// Loads tonalis.dll as a host does, with the MIDI stand-in as the
// platform's multimedia library, and checks what reaches the output and the
// callbacks, the settings file, the resources and the editor dialogs'
// opening, placing and closing. Each test loads the library afresh, so
// that its once-per-process state starts empty.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "host_record.h"
#include "standin.h"
#include "tonalis.h"

namespace {

using host::HostRecord;
using host::Report;
using host::reports;

std::vector<uint8_t> bytes(std::initializer_list<int> list) { return std::vector<uint8_t>(list.begin(), list.end()); }

// Message boxes shown on this thread while it lives: their text, caption
// and owner. Each is answered with OK at once.
class MessageBoxWatcher {
public:
    struct Box {
        std::string text, caption;
        HWND owner;
    };
    // Earlier boxes are cleared first. The hook watches this thread only, where the library's
    // message boxes run modally.
    MessageBoxWatcher() {
        boxes().clear();
        hook_ = SetWindowsHookExA(WH_CBT, watch, nullptr, GetCurrentThreadId());
    }
    // Tests put the watcher in a block so the hook ends before the checks that follow.
    ~MessageBoxWatcher() { UnhookWindowsHookEx(hook_); }
    static std::vector<Box> &boxes() {
        static std::vector<Box> all;
        return all;
    }

private:
    // Takes the longest Static child's text as the box text; a child with empty text never beats
    // the empty start.
    static BOOL CALLBACK longestStatic(HWND child, LPARAM text) {
        char className[32] = "", childText[256] = "";
        GetClassNameA(child, className, sizeof className);
        GetWindowTextA(child, childText, sizeof childText);
        auto *longest = reinterpret_cast<std::string *>(text);
        if (_stricmp(className, "Static") == 0 && std::strlen(childText) > longest->size())
            *longest = childText;
        return TRUE;
    }
    static LRESULT CALLBACK watch(int code, WPARAM wParam, LPARAM lParam) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        // Any window on this thread that activates with an OK button counts as a box; its owner is
        // read before it is answered.
        if (code == HCBT_ACTIVATE && GetDlgItem(window, IDOK)) {
            Box box{"", "", GetWindow(window, GW_OWNER)};
            EnumChildWindows(window, longestStatic, reinterpret_cast<LPARAM>(&box.text));
            char caption[256] = "";
            GetWindowTextA(window, caption, sizeof caption);
            box.caption = caption;
            boxes().push_back(box);
            // Posted rather than sent, so the box's own modal loop picks it up and MessageBoxA
            // returns. Without it the test would wait on the box forever.
            PostMessageA(window, WM_COMMAND, IDOK, 0);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_;
};

// Delivers everything pending on this thread; this is how posted WM_CLOSE messages and destruction
// follow-ups reach the dialogs.
void pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

class TonalisDll : public ::testing::Test {
protected:
    // Reports and bitmap counters are cleared before the library loads, so its first calls in a
    // test are counted. Each test loads the library afresh and TearDown frees it.
    void SetUp() override {
        ASSERT_TRUE(standin.loaded()) << "the MIDI stand-in is not the loaded winmm.dll";
        standin.reset();
        reports().clear();
        host::bitmapLoads = 0;
        host::failingBitmap = 0;
        module = LoadLibraryA("tonalis.dll");
        ASSERT_NE(module, nullptr);
        entry = get<decltype(&GMGSXGEntry)>("GMGSXGEntry");
        ASSERT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    }
    // Destroying the host window also destroys the dialogs it owns, and pumping lets their last
    // messages run. Both happen before FreeLibrary removes the dialog procedures those windows
    // call.
    void TearDown() override {
        if (hostWindow)
            DestroyWindow(hostWindow);
        pump();
        midiOutClose(out);
        if (module)
            FreeLibrary(module);
    }
    // GetProcAddress gives a FARPROC; going through void * converts it to the export's own type.
    template <typename F> F get(const char *name) const {
        return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
    }
    HWND makeHostWindow() {
        // A plain Static window is enough to own dialogs and give them a reference rectangle; it
        // is never shown.
        hostWindow = CreateWindowA("STATIC", "host", WS_OVERLAPPEDWINDOW, 100, 100, 500, 400, nullptr,
                                   nullptr, nullptr, nullptr);
        return hostWindow;
    }
    // Editor dialogs owned by the host window, in creation order.
    struct Search {
        HWND owner;
        std::vector<HWND> found;
    };
    static BOOL CALLBACK collect(HWND window, LPARAM context) {
        auto *search = reinterpret_cast<Search *>(context);
        char className[32] = "";
        GetClassNameA(window, className, sizeof className);
        // #32770 is the system dialog class, and only dialogs owned by this test's host window
        // count.
        if (std::strcmp(className, "#32770") == 0 && GetWindow(window, GW_OWNER) == search->owner)
            search->found.push_back(window);
        return TRUE;
    }
    std::vector<HWND> dialogs() const {
        Search search{hostWindow, {}};
        EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&search));
        std::reverse(search.found.begin(), search.found.end()); // the newest window comes first
        return search.found;
    }
    static std::string title(HWND window) {
        char text[256] = "";
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    // Long messages are picked out by their position in the whole log, since standin.data takes
    // that index.
    std::vector<std::vector<uint8_t>> longMessages() const {
        std::vector<std::vector<uint8_t>> messages;
        const std::vector<StandinEntry> log = standin.log();
        for (uint32_t i = 0; i < log.size(); ++i)
            if (log[i].kind == STANDIN_LONG)
                messages.push_back(standin.data(i));
        return messages;
    }
    size_t reportsOf(const char *kind) const {
        return static_cast<size_t>(
            std::count_if(reports().begin(), reports().end(), [kind](const Report &r) { return r.kind == kind; }));
    }

    StandinControl standin;
    HMODULE module = nullptr;
    decltype(&GMGSXGEntry) entry = nullptr;
    HMIDIOUT out = nullptr;
    HWND hostWindow = nullptr;
};

// Each of the seven exports must be found under its plain name.
TEST_F(TonalisDll, ExportsItsSevenProceduresByName) {
    for (const char *name :
         {"GMGSXGEntry", "FXDlgProc", "DRDlgProc", "SelBankDlgProc", "CCDlgProc", "ButtonSubWndProc", "EnvWndProc"})
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
}

TEST_F(TonalisDll, StringResources) {
    struct Case {
        UINT id;
        const char *text;
    };
    // The strings come in pairs, the GS text at an id and the XG text one above it; setTitle's
    // base + standard relies on this.
    for (const Case &c : {Case{400, "GS Control Editor - Port: %s - Channel: %i"},
                          Case{401, "XG Control Editor - Port: %s - Channel: %i"}, Case{416, "Effects/*.GSF/"},
                          Case{417, "Effects/*.XGF/"}, Case{432, "Open GS Effect..."},
                          Case{433, "Save GS Effect As..."}, Case{434, "Open XG Effect..."},
                          Case{435, "Save XG Effect As..."}, Case{464, "Write Error !"}, Case{465, "Read Error !"},
                          Case{466, "Not an allowed Effect Type !"}, Case{467, "Not Enough Memory !"},
                          Case{480, "GS Effect Editor - Port: %s"}, Case{481, "XG Effect Editor - Port: %s"},
                          Case{482, "GS Drum Kit Editor - Port: %s - Chan: %i"},
                          Case{483, "XG Drum Kit Editor - Port: %s - Chan: %i"}}) {
        char text[256] = "";
        // LoadStringA returns the copied length, so zero means the string is missing.
        EXPECT_GT(LoadStringA(module, c.id, text, sizeof text), 0) << c.id;
        EXPECT_STREQ(text, c.text) << c.id;
    }
}

TEST_F(TonalisDll, BitmapResourcesHaveTheirSizesAndColours) {
    struct Case {
        int id, width, height, bits;
    };
    for (const Case &c : {Case{100, 134, 54, 4}, Case{101, 134, 54, 4}, Case{200, 18, 12, 8}, Case{201, 18, 12, 8},
                          Case{202, 18, 12, 8}, Case{203, 20, 20, 8}, Case{204, 20, 20, 8}, Case{205, 20, 20, 8},
                          Case{206, 20, 20, 8}, Case{207, 10, 22, 8}, Case{208, 10, 22, 8}, Case{209, 400, 378, 8},
                          Case{210, 32, 32, 4}, Case{211, 40, 40, 4}}) {
        HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(c.id), MAKEINTRESOURCEA(2)); // RT_BITMAP
        ASSERT_NE(resource, nullptr) << c.id;
        // A bitmap resource starts with its BITMAPINFOHEADER and has no file header before it, so
        // these are the stored fields.
        const auto *info = static_cast<const BITMAPINFOHEADER *>(LockResource(LoadResource(module, resource)));
        ASSERT_NE(info, nullptr) << c.id;
        EXPECT_EQ(info->biWidth, c.width) << c.id;
        EXPECT_EQ(info->biHeight, c.height) << c.id;
        EXPECT_EQ(info->biBitCount, c.bits) << c.id;
        // Drawn with the transparent colour around the shape.
        HBITMAP handle = LoadBitmapA(module, MAKEINTRESOURCEA(c.id));
        // Each must also load as a GDI bitmap; the handle is deleted at once.
        EXPECT_NE(handle, nullptr) << c.id;
        DeleteObject(handle);
    }
}

TEST_F(TonalisDll, DialogTemplatesHaveTheirSizes) {
    struct Case {
        int id, width, height;
    };
    for (const Case &c : {Case{100, 227, 144}, Case{101, 308, 82}, Case{102, 161, 83}, Case{104, 240, 53},
                          Case{105, 263, 88}}) {
        HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(c.id), MAKEINTRESOURCEA(5)); // RT_DIALOG
        ASSERT_NE(resource, nullptr) << c.id;
        const auto *dialog = static_cast<const DLGTEMPLATE *>(LockResource(LoadResource(module, resource)));
        // cx and cy are in dialog units, not pixels.
        EXPECT_EQ(dialog->cx, c.width) << c.id;
        EXPECT_EQ(dialog->cy, c.height) << c.id;
    }
}

TEST_F(TonalisDll, BitmapsLoadOnceAndAgainAfterAFailure) {
    HostRecord h(TONALIS_XG, 3, out, 0);
    h.record.loadBitmapCallback = nullptr;
    // 0xBEEF shows whether status was written. Without a loader callback the mode does nothing,
    // leaving both status and the output untouched.
    h.record.status = 0xBEEF;
    entry(&h.record, TONALIS_MODE_SEND_ALL);
    EXPECT_EQ(h.record.status, 0xBEEF);
    EXPECT_TRUE(standin.log().empty());

    h.record.loadBitmapCallback = host::loadBitmap;
    host::failingBitmap = 205;
    entry(&h.record, TONALIS_MODE_RESET_DEFAULTS);
    EXPECT_EQ(h.record.status, 0xBEEF);
    EXPECT_EQ(h.values->rows[1][0], 0); // nothing was carried out
    // Six calls, 200 to 205 inclusive: the failure at 205 ends both the loading and the mode.
    EXPECT_EQ(host::bitmapLoads, 6);    // 200-205, then it stopped

    host::failingBitmap = 0;
    entry(&h.record, TONALIS_MODE_RESET_DEFAULTS);
    // With every bitmap loading, the reset runs and writes status 0. The ten new calls are a whole
    // set, after the failed attempt's six.
    EXPECT_EQ(h.record.status, 0);
    EXPECT_EQ(h.values->rows[1][0], 40);
    EXPECT_EQ(host::bitmapLoads, 6 + 10);
    entry(&h.record, TONALIS_MODE_RESET_DEFAULTS);
    // No more calls: a complete set is kept for the rest of the process, unlike the failed one.
    EXPECT_EQ(host::bitmapLoads, 6 + 10); // once per process
}

TEST_F(TonalisDll, OpeningWithoutBitmapsSaysNotEnoughMemory) {
    HostRecord h(TONALIS_GS, 0, out, 0);
    h.record.hostWindow = makeHostWindow();
    h.record.loadBitmapCallback = nullptr;
    {
        MessageBoxWatcher watcher;
        entry(&h.record, TONALIS_MODE_OPEN_CONTROLLER_EDITOR);
        // The send mode shows no box, so exactly two are counted, one per open attempt.
        entry(&h.record, TONALIS_MODE_SEND_ALL); // no box for the other modes
        entry(&h.record, TONALIS_MODE_OPEN_EFFECT_EDITOR);
        ASSERT_EQ(MessageBoxWatcher::boxes().size(), 2u);
        for (const MessageBoxWatcher::Box &box : MessageBoxWatcher::boxes()) {
            EXPECT_EQ(box.text, "Not Enough Memory !");
            EXPECT_EQ(box.caption, "Test host");
            EXPECT_EQ(box.owner, hostWindow);
        }
    }
    // Neither open attempt left a dialog behind.
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(TonalisDll, SendAllXgThroughTheOutputAndTheCallbacks) {
    HostRecord h(TONALIS_XG, 3, out, 0);
    entry(&h.record, TONALIS_MODE_RESET_DEFAULTS);
    // Marking channel index 9 as a drum channel with note 38 on adds drum messages at the end of
    // the short messages.
    h.values->drums.drumChannel[9] = 1;
    h.values->drums.note[9][38].enabled = 1;
    h.values->programs[0] = 5;
    entry(&h.record, TONALIS_MODE_SEND_ALL);

    const auto sysEx = longMessages();
    ASSERT_EQ(sysEx.size(), 2u + 19 + 20 + 23);
    EXPECT_EQ(sysEx[0], bytes({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    EXPECT_EQ(sysEx[1], bytes({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}));
    EXPECT_EQ(sysEx[2], bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x01, 0x00, 0xF7}));
    EXPECT_EQ(sysEx[42], bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x42, 0x1A, 0x05, 0xF7}));
    const std::vector<uint32_t> shorts = standin.shortMessages();
    ASSERT_EQ(shorts.size(), 7u * 16 + 8 * 16 * 3 + 16 + 11 * 3);
    EXPECT_EQ(shorts[16], 0x285BB0u);
    EXPECT_EQ(shorts[4 * 16 + 5 * 16 * 3 + 16], 0x05C0u); // the programs after row 9
    EXPECT_EQ(shorts[shorts.size() - 3], 0x1F63B9u);       // drum note 38, "VAR"
    EXPECT_EQ(shorts[shorts.size() - 2], 0x2662B9u);
    for (const StandinEntry &e : standin.log())
        EXPECT_EQ(e.output, 0);

    // Every message sent was reported, SysEx with the header's user data = port.
    EXPECT_EQ(reportsOf("sysex"), sysEx.size());
    EXPECT_EQ(reportsOf("short"), shorts.size());
    EXPECT_EQ(reportsOf("controller"), 7u * 16);
    EXPECT_EQ(reportsOf("nrpn"), 8u * 16 + 11);
    EXPECT_EQ(reportsOf("program"), 16u);
    // The first report is the first SysEx: port 3 as header user data, its six bytes and the
    // leading 0xF0, matching sysEx[0].
    EXPECT_EQ(reports()[0], (Report{"sysex", 3, 3, 6, 0xF0}));
    // The controller callback gets the parameter number and value as single numbers: 0x1C * 128 +
    // 38 = 3622 and 64 * 128 = 8192.
    const Report drumNrpn{"nrpn", 3, 9, 0x1C * 128 + 38, 64 * 128};
    EXPECT_NE(std::find(reports().begin(), reports().end(), drumNrpn), reports().end());
}

TEST_F(TonalisDll, SendAllGs) {
    HostRecord h(TONALIS_GS, 1, out, 0);
    entry(&h.record, TONALIS_MODE_RESET_DEFAULTS);
    entry(&h.record, TONALIS_MODE_SEND_ALL);
    const auto sysEx = longMessages();
    ASSERT_EQ(sysEx.size(), 2u + 7 + 8);
    EXPECT_EQ(sysEx[1], bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}));
    EXPECT_EQ(sysEx[5], bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x33, 0x40, 0x4C, 0xF7})); // LEVEL 64
    // The same short count as the XG test without its final 11 * 3 term, as no drum note is
    // enabled here.
    EXPECT_EQ(standin.shortMessages().size(), 7u * 16 + 8 * 16 * 3 + 16);
}

TEST_F(TonalisDll, WithoutAnOutputNothingIsSentOrReported) {
    // A null output handle; the record is otherwise complete, callbacks included.
    HostRecord h(TONALIS_XG, 3, nullptr, 0);
    entry(&h.record, TONALIS_MODE_RESET_DEFAULTS);
    h.values->drums.note[9][38].enabled = 1;
    h.record.channel = 9;
    h.record.arg1 = 7;
    h.record.arg2 = 38;
    // The three sending modes, each with arguments that would send something on a real output.
    for (uint32_t mode : {TONALIS_MODE_SEND_ALL, TONALIS_MODE_SEND_EFFECT, TONALIS_MODE_SEND_DRUM_PARAMETER})
        entry(&h.record, mode);
    // Nothing is sent and no callback runs: the reports only describe messages that actually went
    // out.
    EXPECT_TRUE(standin.log().empty());
    EXPECT_TRUE(reports().empty());
}

// The driver keeps the first message in flight; the second send waits for
// it (the clock is frozen, so the wait cannot run out) and the first
// message reaches the driver's end intact.
TEST_F(TonalisDll, OneSysExMessageInFlight) {
    HostRecord h(TONALIS_XG, 3, out, 0);
    entry(&h.record, TONALIS_MODE_RESET_DEFAULTS);
    // With the clock frozen, the second send's wait has no timeout to reach, so it ends only
    // through the driver thread.
    standin.freezeTime(1000);
    standin.holdLongMessages(true);
    h.record.arg1 = -1;
    h.record.arg2 = 0;
    entry(&h.record, TONALIS_MODE_SEND_EFFECT);
    EXPECT_EQ(standin.longMessagesInFlight(), 1u);

    // The test thread is blocked inside entry by then, so the completion has to come from another
    // thread.
    std::thread driver([this] {
        Sleep(50);
        standin.completeLongMessage();
    });
    h.record.arg2 = 1;
    entry(&h.record, TONALIS_MODE_SEND_EFFECT);
    driver.join();
    // The first message was given back, so the one held now is the second.
    EXPECT_EQ(standin.longMessagesInFlight(), 1u);
    EXPECT_TRUE(standin.completeLongMessage());
    // Both reach the log in order, and the first is whole although a second send was waiting.
    EXPECT_EQ(longMessages(), (std::vector<std::vector<uint8_t>>{
                                  bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x01, 0x00, 0xF7}),
                                  bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x20, 0x41, 0x00, 0xF7})}));
    EXPECT_EQ(reportsOf("sysex"), 2u);
}

TEST_F(TonalisDll, BuildModesFillTheOutFields) {
    HostRecord h(TONALIS_XG, 3, out, 0);
    entry(&h.record, TONALIS_MODE_RESET_DEFAULTS);
    h.record.channel = 2;
    h.values->programs[2] = 9;
    h.values->rows[9][2] = 126;
    h.record.arg1 = TONALIS_ROW_BANK_MSB;
    entry(&h.record, TONALIS_MODE_BUILD_CONTROLLER);
    // Build modes fill outCount, the messages and their lengths in the record instead of sending:
    // two messages here, of three bytes and two.
    ASSERT_EQ(h.record.outCount, 2);
    EXPECT_EQ(h.record.outData.message[0], 0x7E00B2u);
    EXPECT_EQ(h.record.outData.message[1], 0x09C2u);
    EXPECT_EQ(h.record.outLength[0], 3);
    EXPECT_EQ(h.record.outLength[1], 2);

    h.values->effects.type[2] = 21; // CHORUS1 on the variation block
    h.record.arg1 = -1;
    h.record.arg2 = 2;
    entry(&h.record, TONALIS_MODE_BUILD_EFFECT);
    ASSERT_EQ(h.record.outCount, 1);
    ASSERT_EQ(h.record.outLength[0], 10);
    EXPECT_EQ(std::vector<uint8_t>(h.record.outData.bytes, h.record.outData.bytes + 10),
              bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x41, 0x00, 0xF7}));

    h.record.channel = 9;
    h.values->drums.note[9][38].enabled = 1;
    h.record.arg1 = 7;
    h.record.arg2 = 38;
    entry(&h.record, TONALIS_MODE_BUILD_DRUM);
    ASSERT_EQ(h.record.outCount, 3);
    EXPECT_EQ(h.record.outData.message[0], 0x2662B9u);
    EXPECT_EQ(h.record.outData.message[1], 0x1C63B9u);
    EXPECT_EQ(h.record.outData.message[2], 0x4006B9u);
    h.record.arg2 = 200; // outside the notes
    entry(&h.record, TONALIS_MODE_BUILD_DRUM);
    // A note outside the range builds nothing, and outCount is set to 0.
    EXPECT_EQ(h.record.outCount, 0);
    // No build mode sent anything to the output.
    EXPECT_TRUE(standin.log().empty());
}

TEST_F(TonalisDll, SendFindAndDefaultModes) {
    HostRecord h(TONALIS_XG, 6, out, 0);
    entry(&h.record, TONALIS_MODE_RESET_DEFAULTS);
    h.record.arg1 = -1;
    h.record.arg2 = 2;
    entry(&h.record, TONALIS_MODE_SEND_EFFECT);
    h.record.arg1 = 0;
    entry(&h.record, TONALIS_MODE_SEND_EFFECT);
    // With the XG mask cleared the third send is dropped, so only two messages are logged.
    h.record.xgSendMask = 0;
    entry(&h.record, TONALIS_MODE_SEND_EFFECT); // masked: nothing
    EXPECT_EQ(longMessages(), (std::vector<std::vector<uint8_t>>{
                                  bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x05, 0x00, 0xF7}),
                                  bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x42, 0x1A, 0x05, 0xF7})}));

    h.record.channel = 9;
    h.values->drums.note[9][38].enabled = 1;
    h.record.arg1 = 7;
    h.record.arg2 = 38;
    entry(&h.record, TONALIS_MODE_SEND_DRUM_PARAMETER);
    // The same three messages the drum build produced, sent here in a different order, with
    // 0x1C63B9 first.
    EXPECT_EQ(standin.shortMessages(), (std::vector<uint32_t>{0x1C63B9, 0x2662B9, 0x4006B9}));
    // The last report is the parameter's NRPN on port 6, the record's port.
    EXPECT_EQ(reports().back(), (Report{"nrpn", 6, 9, 0x1C * 128 + 38, 64 * 128}));

    // With arg2 = 2, codes that name a type give its index, and an unknown code gives -1.
    for (auto [code, found] : {std::pair{0x0900, 13}, std::pair{0x0901, 14}, std::pair{0x1234, -1}}) {
        h.record.arg1 = static_cast<int16_t>(code);
        h.record.arg2 = 2;
        entry(&h.record, TONALIS_MODE_FIND_EFFECT_TYPE);
        EXPECT_EQ(h.record.foundIndex, found) << code;
    }

    h.values->effects.type[1] = 12; // SYMPHONIC
    h.record.arg2 = 1;
    // Applies the defaults of type 12 to entry 1's type parameters.
    entry(&h.record, TONALIS_MODE_APPLY_TYPE_DEFAULTS);
    EXPECT_EQ(h.values->effects.typeParameter[1][0], 12);
    EXPECT_EQ(h.values->effects.typeParameter[1][2], 16);
    EXPECT_EQ(h.values->effects.typeParameter[1][3], 0);
}

TEST_F(TonalisDll, SettingsFileRoundTrip) {
    char directory[MAX_PATH];
    GetTempPathA(MAX_PATH, directory);
    const std::string path = std::string(directory) + "tonalis_settings_test.ini";
    // Deleted first so that no key from an earlier run is read back.
    DeleteFileA(path.c_str());

    HostRecord h(TONALIS_XG, 2, out, 0);
    entry(&h.record, TONALIS_MODE_RESET_DEFAULTS);
    h.record.settingsPath = path.c_str();
    h.values->rows[5][7] = 99;
    h.values->effects.type[0] = 4;
    h.values->drums.drumChannel[1] = 1;
    h.values->drums.drumChannel[11] = 1;
    // Eleven values and the enabled flag, the twelve fields the DRNOTE key lists.
    h.values->drums.note[1][12] = {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1};
    h.values->drums.note[11][2] = {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 1};
    entry(&h.record, TONALIS_MODE_SAVE_SETTINGS);
    EXPECT_EQ(h.record.status, 0);

    char text[256] = "";
    GetPrivateProfileStringA("GS-XG-2", "VIBDEPTH", "", text, sizeof text, path.c_str());
    // Every channel holds 64 after the reset, except channel index 7, which holds the 99 set
    // above.
    EXPECT_STREQ(text, "64,64,64,64,64,64,64,99,64,64,64,64,64,64,64,64");
    GetPrivateProfileStringA("GS-XG-2", "DRNOTE112", "", text, sizeof text, path.c_str());
    EXPECT_STREQ(text, "2,2,2,2,2,2,2,2,2,2,2,1"); // channel index 11 note 2 wrote last
    GetPrivateProfileStringA("GS-XG-2", "DRCHANMAP", "", text, sizeof text, path.c_str());
    // One bit per drum channel index: bits 1 and 11 give 2 + 2048 = 2050.
    EXPECT_STREQ(text, "2050");

    entry(&h.record, TONALIS_MODE_RESET_DEFAULTS);
    // Cleared after the reset, so the load has to bring it back.
    h.values->drums.drumChannel[1] = 0;
    WritePrivateProfileStringA("GS-XG-2", "FX1", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", path.c_str()); // 15 values
    entry(&h.record, TONALIS_MODE_LOAD_SETTINGS);
    EXPECT_EQ(h.record.status, 0);
    EXPECT_EQ(h.values->rows[5][7], 99);
    EXPECT_EQ(h.values->rows[1][0], 40); // the short row loads as its default
    EXPECT_EQ(h.values->effects.type[0], 4);
    EXPECT_EQ(h.values->drums.drumChannel[1], 1);
    EXPECT_EQ(h.values->drums.note[1][12].value[0], 2); // both notes get the shared key's values
    EXPECT_EQ(h.values->drums.note[11][2].value[0], 2);
    DeleteFileA(path.c_str());

    h.record.settingsPath = nullptr;
    entry(&h.record, TONALIS_MODE_SAVE_SETTINGS);
    // Without a path the save fails with its own status and creates no file; the check uses the
    // path deleted above.
    EXPECT_EQ(h.record.status, TONALIS_STATUS_NO_SETTINGS_PATH);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(TonalisDll, EditorDialogsOpenOncePerIdentityBelowEachOther) {
    HostRecord h(TONALIS_XG, 0, out, 0);
    h.record.hostWindow = makeHostWindow();
    entry(&h.record, TONALIS_MODE_OPEN_CONTROLLER_EDITOR);
    entry(&h.record, TONALIS_MODE_OPEN_CONTROLLER_EDITOR); // the same one is raised
    ASSERT_EQ(dialogs().size(), 1u);
    const HWND first = dialogs()[0];
    EXPECT_EQ(title(first), "XG Control Editor - Port: Stand-in MIDI Out A - Channel: 1");

    RECT hostRect, firstRect, secondRect;
    GetWindowRect(hostWindow, &hostRect);
    GetWindowRect(first, &firstRect);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    // The first editor is placed against the host window, offset by the caption and menu heights.
    EXPECT_EQ(firstRect.left, hostRect.left + caption + GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(firstRect.top, hostRect.top + caption + GetSystemMetrics(SM_CYMENU));

    h.record.channel = 4;
    entry(&h.record, TONALIS_MODE_OPEN_CONTROLLER_EDITOR);
    ASSERT_EQ(dialogs().size(), 2u);
    const HWND second = dialogs()[1];
    EXPECT_EQ(title(second), "XG Control Editor - Port: Stand-in MIDI Out A - Channel: 5");
    GetWindowRect(second, &secondRect);
    // Later editors go one caption height right of and below the newest open editor.
    EXPECT_EQ(secondRect.left, firstRect.left + caption);
    EXPECT_EQ(secondRect.top, firstRect.top + caption);

    // The effect editors serve the whole output: one per standard.
    entry(&h.record, TONALIS_MODE_OPEN_EFFECT_EDITOR);
    h.record.channel = 0;
    // Channel 4 and then channel 0 with XG open one effect editor between them; only the change to
    // GS opens a second.
    entry(&h.record, TONALIS_MODE_OPEN_EFFECT_EDITOR);
    h.record.standard = TONALIS_GS;
    entry(&h.record, TONALIS_MODE_OPEN_EFFECT_EDITOR);
    ASSERT_EQ(dialogs().size(), 4u);
    EXPECT_EQ(title(dialogs()[2]), "XG Effect Editor - Port: Stand-in MIDI Out A");
    EXPECT_EQ(title(dialogs()[3]), "GS Effect Editor - Port: Stand-in MIDI Out A");

    // Closing takes a dialog out of the list: opening it again makes a new one.
    SendMessageA(first, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(first));
    h.record.standard = TONALIS_XG;
    entry(&h.record, TONALIS_MODE_OPEN_CONTROLLER_EDITOR);
    ASSERT_EQ(dialogs().size(), 4u);
    // The reopened controller editor is the newest, so it comes last.
    EXPECT_EQ(title(dialogs()[3]), "XG Control Editor - Port: Stand-in MIDI Out A - Channel: 1");
}

TEST_F(TonalisDll, CheckAndRefreshReachTheDialogsOfThePort) {
    HostRecord h(TONALIS_XG, 0, out, 0);
    h.record.hostWindow = makeHostWindow();
    h.record.channel = 9;
    h.values->drums.drumChannel[9] = 1;
    entry(&h.record, TONALIS_MODE_OPEN_CONTROLLER_EDITOR);
    // Created straight through DRDlgProc with the record pointer as the WM_INITDIALOG parameter;
    // template 105 is the one the XG drum editor uses here.
    const HWND drumEditor = CreateDialogParamA(module, MAKEINTRESOURCEA(105), hostWindow,
                                               get<DLGPROC>("DRDlgProc"), reinterpret_cast<LPARAM>(&h.record));
    ASSERT_NE(drumEditor, nullptr);
    EXPECT_EQ(title(drumEditor), "XG Drum Kit Editor - Port: Stand-in MIDI Out A - Chan: 10");
    // A second record on port 1; port 0's modes must not reach its effect editor.
    HostRecord other(TONALIS_XG, 1, out, 0);
    other.record.hostWindow = hostWindow;
    entry(&other.record, TONALIS_MODE_OPEN_EFFECT_EDITOR);
    ASSERT_EQ(dialogs().size(), 3u);
    const HWND controller = dialogs()[0], otherPort = dialogs()[2];
    // Clears the messages from the dialogs' creation, so the peeks below see only what entry
    // posts.
    pump();

    MSG message;
    entry(&h.record, TONALIS_MODE_REFRESH_DIALOGS);
    // Refresh posts TONALIS_REFRESH_MESSAGE to each dialog of port 0 and to none of port 1.
    EXPECT_TRUE(PeekMessageA(&message, controller, TONALIS_REFRESH_MESSAGE, TONALIS_REFRESH_MESSAGE, PM_REMOVE));
    EXPECT_TRUE(PeekMessageA(&message, drumEditor, TONALIS_REFRESH_MESSAGE, TONALIS_REFRESH_MESSAGE, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&message, otherPort, TONALIS_REFRESH_MESSAGE, TONALIS_REFRESH_MESSAGE, PM_REMOVE));

    // Channel 10 is no longer a drum channel and the output changed: the
    // drum-kit editor gets two WM_CLOSE, the controller editor one.
    h.values->drums.drumChannel[9] = 0;
    HMIDIOUT secondOut = nullptr;
    ASSERT_EQ(midiOutOpen(&secondOut, 1, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    h.record.midiOut = secondOut;
    h.record.deviceId = 1;
    // Checking posts WM_CLOSE rather than closing, so the messages can be counted before any is
    // delivered.
    entry(&h.record, TONALIS_MODE_CHECK_DIALOGS);
    int drumCloses = 0, controllerCloses = 0;
    while (PeekMessageA(&message, drumEditor, WM_CLOSE, WM_CLOSE, PM_REMOVE))
        ++drumCloses;
    while (PeekMessageA(&message, controller, WM_CLOSE, WM_CLOSE, PM_REMOVE))
        ++controllerCloses;
    EXPECT_EQ(drumCloses, 2);
    EXPECT_EQ(controllerCloses, 1);
    EXPECT_FALSE(PeekMessageA(&message, otherPort, WM_CLOSE, WM_CLOSE, PM_NOREMOVE));

    // Posted again and delivered, they close the dialogs.
    entry(&h.record, TONALIS_MODE_CHECK_DIALOGS);
    // This time the posted closes are delivered; the port 1 editor survives.
    pump();
    EXPECT_FALSE(IsWindow(drumEditor));
    EXPECT_FALSE(IsWindow(controller));
    EXPECT_TRUE(IsWindow(otherPort));
    midiOutClose(secondOut);
}

TEST_F(TonalisDll, ADrumKitEditorClosesWhenItsChannelStopsBeingADrumChannel) {
    HostRecord h(TONALIS_GS, 0, out, 0);
    h.record.hostWindow = makeHostWindow();
    h.record.channel = 3;
    h.values->drums.drumChannel[3] = 1;
    const HWND drumEditor = CreateDialogParamA(module, MAKEINTRESOURCEA(104), hostWindow,
                                               get<DLGPROC>("DRDlgProc"), reinterpret_cast<LPARAM>(&h.record));
    ASSERT_NE(drumEditor, nullptr);
    EXPECT_EQ(title(drumEditor), "GS Drum Kit Editor - Port: Stand-in MIDI Out A - Chan: 4");
    // While channel index 3 is still a drum channel, checking leaves the editor open.
    entry(&h.record, TONALIS_MODE_CHECK_DIALOGS);
    pump();
    EXPECT_TRUE(IsWindow(drumEditor));
    h.values->drums.drumChannel[3] = 0;
    entry(&h.record, TONALIS_MODE_CHECK_DIALOGS);
    pump();
    EXPECT_FALSE(IsWindow(drumEditor));
}

TEST_F(TonalisDll, ReloadsAfterFreeLibrary) {
    // Freed and loaded again in the same process, so startUp has to register its class anew.
    FreeLibrary(module);
    module = LoadLibraryA("tonalis.dll");
    ASSERT_NE(module, nullptr);
    WNDCLASSA envelope{};
    // Registered under the library's own module, with four extra bytes and as a global class.
    EXPECT_TRUE(GetClassInfoA(module, "gmgsxgenv", &envelope));
    EXPECT_EQ(envelope.cbWndExtra, 4);
    EXPECT_NE(envelope.style & CS_GLOBALCLASS, 0u);
}

// When the envelope class cannot be registered, the library says so with
// no owner and no caption and refuses to load.
TEST(TonalisStartUp, RefusesToLoadWhenTheEnvelopeClassCannotBeRegistered) {
    // A global class of the same name from the test program makes the library's own RegisterClassA
    // fail.
    WNDCLASSA squatter{};
    squatter.style = CS_GLOBALCLASS;
    squatter.lpfnWndProc = DefWindowProcA;
    squatter.hInstance = GetModuleHandleA(nullptr);
    squatter.lpszClassName = "gmgsxgenv";
    ASSERT_NE(RegisterClassA(&squatter), 0);
    {
        MessageBoxWatcher watcher;
        EXPECT_EQ(LoadLibraryA("tonalis.dll"), nullptr);
        ASSERT_EQ(MessageBoxWatcher::boxes().size(), 1u);
        EXPECT_EQ(MessageBoxWatcher::boxes()[0].text, "Not Enough Memory !");
        // No owner, as startUp passes none.
        EXPECT_EQ(MessageBoxWatcher::boxes()[0].owner, nullptr);
    }
    UnregisterClassA("gmgsxgenv", GetModuleHandleA(nullptr));
    // Once the squatter is gone the library loads, so the failed attempt left nothing behind that
    // blocks the next.
    HMODULE module = LoadLibraryA("tonalis.dll");
    EXPECT_NE(module, nullptr);
    FreeLibrary(module);
}

} // namespace
