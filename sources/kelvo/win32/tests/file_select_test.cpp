// kelvoFileSel on the platform's real open and save dialogs. The test
// replaces kelvo.dll's imports of GetOpenFileNameA and GetSaveFileNameA by
// recorders that keep the request and call the real dialogs; a timer on
// this thread plays the user: it types a file name, presses OK or Cancel
// and answers the dialogs' own questions.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>
#include <cstring>
#include <string>
#include "kelvo.h"
#include "test_support.h"

namespace {

using DialogProc = BOOL(WINAPI *)(OPENFILENAMEA *);

struct Recorded {
    OPENFILENAMEA request;
    char fileAtEntry;
    bool save;
    int calls;
};
Recorded recorded;
DialogProc realOpen, realSave;

BOOL WINAPI recordOpen(OPENFILENAMEA *request) {
    recorded = {*request, request->lpstrFile[0], false, recorded.calls + 1};
    return realOpen(request);
}
BOOL WINAPI recordSave(OPENFILENAMEA *request) {
    recorded = {*request, request->lpstrFile[0], true, recorded.calls + 1};
    return realSave(request);
}

// The slot through which `module` calls `function` of `dll`.
void **importSlot(HMODULE module, const char *dll, const char *function) {
    auto *base = reinterpret_cast<BYTE *>(module);
    auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + reinterpret_cast<IMAGE_DOS_HEADER *>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto *entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        if (lstrcmpiA(reinterpret_cast<char *>(base + entry->Name), dll) != 0)
            continue;
        auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->OriginalFirstThunk);
        auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto *byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<char *>(byName->Name), function) == 0)
                return reinterpret_cast<void **>(&slots->u1.Function);
        }
    }
    return nullptr;
}

template <typename F> F replaceImport(HMODULE module, const char *function, F replacement) {
    void **slot = importSlot(module, "comdlg32.dll", function);
    if (!slot)
        return nullptr;
    DWORD protection;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    auto previous = reinterpret_cast<F>(*slot);
    *slot = reinterpret_cast<void *>(replacement);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return previous;
}

// ---- The user, on a timer of this thread ----

struct User {
    HWND owner = nullptr;             // the file dialog is the dialog it owns
    std::string typed;                // file name to type, then OK; empty: Cancel at once
    UINT answer = IDOK;               // button for the dialog's question, if one comes
    bool cancelAfterQuestion = false; // Cancel once the question is answered
    bool pressedOk = false;
    bool asked = false; // a question came up
    int ticks = 0;
};
User user;
constexpr int kGiveUpTicks = 1000; // only if a dialog never shows up
constexpr UINT kTickMs = 10;

struct DialogSearch {
    HWND owner, found;
};

BOOL CALLBACK isOwnedDialog(HWND window, LPARAM data) {
    auto *search = reinterpret_cast<DialogSearch *>(data);
    char name[16];
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, "#32770") == 0 && GetWindow(window, GW_OWNER) == search->owner && IsWindowVisible(window))
        search->found = window;
    return search->found == nullptr;
}

// The visible dialog window of this thread that `owner` owns: the file
// dialog of the test's owner window, or the file dialog's question.
HWND findOwnedDialog(HWND owner) {
    DialogSearch search{owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), isOwnedDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void CALLBACK playUser(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = findOwnedDialog(user.owner);
    if (!dialog)
        return;
    if (HWND question = findOwnedDialog(dialog)) {
        user.asked = true;
        PostMessageA(question, WM_COMMAND, user.answer, 0);
    } else if (user.typed.empty() || (user.asked && user.cancelAfterQuestion) || ++user.ticks > kGiveUpTicks) {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    } else if (!user.pressedOk) {
        HWND name = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
        SetWindowTextA(name, user.typed.c_str());
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        user.pressedOk = true;
    }
}

class FileSelect : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library = LoadLibraryA("kelvo.dll");
        realOpen = replaceImport<DialogProc>(library, "GetOpenFileNameA", recordOpen);
        realSave = replaceImport<DialogProc>(library, "GetSaveFileNameA", recordSave);
    }
    static void TearDownTestSuite() {
        replaceImport<DialogProc>(library, "GetOpenFileNameA", realOpen);
        replaceImport<DialogProc>(library, "GetSaveFileNameA", realSave);
        FreeLibrary(library);
    }
    void SetUp() override {
        ASSERT_NE(realOpen, nullptr) << "kelvo.dll does not import GetOpenFileNameA";
        ASSERT_NE(realSave, nullptr) << "kelvo.dll does not import GetSaveFileNameA";
        recorded = {};
        owner = CreateWindowA("STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                              nullptr);
        focused = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, owner, nullptr, nullptr, nullptr);
        SetFocus(focused);
    }
    void TearDown() override { DestroyWindow(owner); }

    // kelvoFileSel with the user playing `script`; the file buffer starts
    // with a proposed name.
    uint32_t select(uint32_t save, const char *title, const User &script, char (&file)[MAX_PATH]) {
        user = script;
        std::strcpy(file, "proposed.set");
        const UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, playUser);
        user.owner = owner;
        const uint32_t result = reinterpret_cast<decltype(&kelvoFileSel)>(reinterpret_cast<void *>(
            GetProcAddress(library, "kelvoFileSel")))(owner, save, title, kFilter, file, MAX_PATH);
        KillTimer(nullptr, timer);
        return result;
    }

    static constexpr char kFilter[] = "Settings (*.SET)\0*.SET\0";
    static HMODULE library;
    HWND owner = nullptr, focused = nullptr;
    TempFolder temp;
};
HMODULE FileSelect::library = nullptr;

TEST_F(FileSelect, TheRequestOfOpenAndSave) {
    struct Case {
        uint32_t save;
        DWORD flags;
    };
    for (const Case c :
         {Case{0, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST}, Case{7, OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT}}) {
        SCOPED_TRACE(c.save);
        char file[MAX_PATH];
        EXPECT_EQ(select(c.save, "Choose settings", User{}, file), 0u); // the user cancels
        ASSERT_EQ(recorded.calls, 1);
        recorded.calls = 0;
        EXPECT_EQ(recorded.save, c.save != 0);
        const OPENFILENAMEA &r = recorded.request;
        EXPECT_EQ(r.lStructSize, 76u);
        EXPECT_EQ(r.hwndOwner, owner);
        EXPECT_EQ(r.hInstance, library);
        EXPECT_EQ(r.lpstrFilter, kFilter);
        EXPECT_EQ(r.nFilterIndex, 1u);
        EXPECT_EQ(r.lpstrFile, file);
        EXPECT_EQ(recorded.fileAtEntry, '\0');
        EXPECT_EQ(r.nMaxFile, static_cast<DWORD>(MAX_PATH));
        EXPECT_STREQ(r.lpstrTitle, "Choose settings");
        EXPECT_EQ(r.Flags, c.flags);
        EXPECT_EQ(r.lpstrCustomFilter, nullptr);
        EXPECT_EQ(r.lpstrFileTitle, nullptr);
        EXPECT_EQ(r.lpstrInitialDir, nullptr);
        EXPECT_EQ(r.lpstrDefExt, nullptr);
        EXPECT_EQ(r.lpfnHook, nullptr);
        EXPECT_EQ(r.lpTemplateName, nullptr);
        EXPECT_EQ(GetFocus(), focused) << "the focus is given back";
    }
}

// Few cases on purpose: under Wine without a window manager each closing
// dialog window waits 2 s for the manager to withdraw it.
TEST_F(FileSelect, WhatTheUserMayChoose) {
    const std::string existing = temp.path() + "EXISTS.SET", missing = temp.path() + "MISSING.SET";
    writeTextFile(existing, "x");
    struct Case {
        const char *what;
        uint32_t save;
        std::string typed;
        UINT answer;
        bool cancelAfterQuestion;
        uint32_t result;
        bool asked;
        std::string chosen;
    };
    const Case cases[] = {
        {"open an existing file", 0, existing, IDOK, false, 1, false, existing},
        {"open refuses a missing file", 0, missing, IDOK, true, 0, true, ""},
        {"save asks before overwriting", 1, existing, IDYES, false, 1, true, existing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        char file[MAX_PATH];
        User picks;
        picks.typed = c.typed;
        picks.answer = c.answer;
        picks.cancelAfterQuestion = c.cancelAfterQuestion;
        const uint32_t result = select(c.save, "Pick", picks, file);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(user.asked, c.asked);
        if (result) {
            EXPECT_EQ(lstrcmpiA(file, c.chosen.c_str()), 0) << file;
        }
        EXPECT_LE(user.ticks, kGiveUpTicks) << "the dialog did not go as the user expected";
    }
}

} // namespace
