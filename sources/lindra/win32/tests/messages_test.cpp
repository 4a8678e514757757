// lindra_ErrorMsg in the three languages: each box is read back and closed
// as it opens, from a hook on the calling thread. Every other code's text
// is covered by the core's tests.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "private_lindra.h"

namespace {

constexpr int kMessageTextId = 0xFFFF; // the text of a message box

std::wstring wide(const std::string &utf8) {
    std::wstring text(utf8.size() + 1, L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), static_cast<int>(text.size())) - 1);
    return text;
}

// "%s" in order replaced by the arguments.
std::string fill(std::string format, std::initializer_list<std::string> arguments) {
    for (const std::string &argument : arguments)
        format.replace(format.find("%s"), 2, argument);
    return format;
}

struct Box {
    std::wstring caption, text;
    LONG result = 0;
};

thread_local Box *openBox = nullptr;

// After the box's WM_INITDIALOG its text is set: read it, then close the box.
LRESULT CALLBACK readAndClose(int code, WPARAM wParam, LPARAM lParam) {
    const auto *call = reinterpret_cast<const CWPRETSTRUCT *>(lParam);
    if (code == HC_ACTION && openBox && call->message == WM_INITDIALOG) {
        wchar_t text[1024] = {};
        GetWindowTextW(call->hwnd, text, 1024);
        openBox->caption = text;
        GetDlgItemTextW(call->hwnd, kMessageTextId, text, 1024);
        openBox->text = text;
        PostMessageW(call->hwnd, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

Box showError(PrivateLindra &lindra, LONG code) {
    Box box;
    openBox = &box;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, readAndClose, nullptr, GetCurrentThreadId());
    box.result = lindra.ErrorMsg(nullptr, code);
    UnhookWindowsHookEx(hook);
    openBox = nullptr;
    return box;
}

struct Language {
    LONG id;
    const char *process, *memory, *format, *properties, *add, *connect;
    const char *presetName, *presetSelection, *exclusion; // captions of dialogs 102, 103, 105
};

// The texts as the host's users read them.
const Language kLanguages[] = {
    {LINDRA_LANGUAGE_ENGLISH,
     "Process Error !\nReal-time process might be impossible for one of the modules of Line '%s' (%s)  ...",
     "Not enough memory to perform current operation !", "Module %s format is incompatible !",
     "No properties available ...", "Cannot add module %s to process line !",
     "Error while connecting module %s !\nCurrent audio format has probably been rejected by its input ...",
     "Preset Name", "Preset Selection", "DirectX Processor Exclusion"},
    {LINDRA_LANGUAGE_GERMAN,
     "Prozeßfehler !\nEchtzeitprozeß evtl. nicht möglich für eines der Module in Zeile '%s' (%s)  ...",
     "Nicht genug Speicher um aktuellen Vorgang durchzuführen !", "Modul %s Format inkompatibel !",
     "Keine Eigenschaften verfügbar ...", "Modul %s kann der Prozeßfolge nicht hinzugefügt werden !",
     "Fehler während Verbindung zum Modul %s !\nAktuelles Audioformat wurde evtl. durch seinen Eingang "
     "zurückgewiesen ...",
     "Presetname", "Preset Selection", "DirectX Prozessorausschluß"},
    {LINDRA_LANGUAGE_FRENCH,
     "Erreur de traitement  !\nUn des modules de la ligne '%s' (%s) ne peut vraisemblablement pas effectuer le "
     "traitement en temps réel ...",
     "Pas assez de mémoire pour effectuer cette opération !", "Format du Module %s incompatible !",
     "Pas de propriétés pour ce module ...", "Impossible d'ajouter le module %s  à la ligne de traitement !",
     "Erreur de connection du module %s !\nProbable refus du format audio proposé en entrée ...",
     "Nom du Préset", "Sélection Préset", "Exclusion de Processeurs DirectX"},
};

// String `id` of the module in exactly that language; "" if there is none.
std::wstring resourceString(HMODULE module, LONG language, UINT id) {
    HRSRC found = FindResourceExW(module, reinterpret_cast<LPCWSTR>(RT_STRING), MAKEINTRESOURCEW(id / 16 + 1),
                                  static_cast<WORD>(language));
    const auto *entry = found ? static_cast<const WCHAR *>(LockResource(LoadResource(module, found))) : nullptr;
    if (!entry)
        return {};
    for (UINT i = 0; i < id % 16; ++i)
        entry += 1 + *entry;
    return std::wstring(entry + 1, *entry);
}

// Skips a name-or-ordinal field of a dialog template.
const WCHAR *skipNameOrOrdinal(const WCHAR *field) {
    if (*field == 0xFFFF)
        return field + 2;
    return field + wcslen(field) + 1;
}

// The caption of dialog `id` in exactly that language; null if there is no such dialog.
const WCHAR *dialogCaption(HMODULE module, LONG language, UINT id) {
    HRSRC found = FindResourceExW(module, reinterpret_cast<LPCWSTR>(RT_DIALOG), MAKEINTRESOURCEW(id),
                                  static_cast<WORD>(language));
    const auto *dialog = found ? static_cast<const BYTE *>(LockResource(LoadResource(module, found))) : nullptr;
    if (!dialog)
        return nullptr;
    const size_t headerSize = 26; // DLGTEMPLATEEX up to the menu field
    const auto *menu = reinterpret_cast<const WCHAR *>(dialog + headerSize);
    return skipNameOrOrdinal(skipNameOrOrdinal(menu));
}

TEST(Messages, EveryLanguageHasItsStringsAndDialogs) {
    PrivateLindra lindra("messages-resources");
    ASSERT_NE(lindra.module(), nullptr);
    for (const Language &language : kLanguages) {
        SCOPED_TRACE(language.id);
        const std::pair<UINT, const char *> strings[] = {
            {256 + 2, language.process}, {256 + 4, language.memory}, {256 + 6, language.format},
            {256 + 9, language.properties}, {256 + 11, language.add}, {256 + 13, language.connect}};
        for (const auto &[id, text] : strings)
            EXPECT_EQ(resourceString(lindra.module(), language.id, id), wide(text)) << id;
        const std::pair<UINT, const char *> captions[] = {{101, ""}, {102, language.presetName},
                                                          {103, language.presetSelection}, {104, ""},
                                                          {105, language.exclusion}};
        for (const auto &[id, caption] : captions) {
            const WCHAR *found = dialogCaption(lindra.module(), language.id, id);
            ASSERT_NE(found, nullptr) << "dialog " << id;
            EXPECT_EQ(std::wstring(found), wide(caption)) << "dialog " << id;
        }
    }
    EXPECT_EQ(dialogCaption(lindra.module(), 0x0410, 101), nullptr) << "no Italian set";
}

// What one language's copy of the library showed for each code.
struct Shown {
    explicit Shown(LONG id) : language(id) {}
    LONG language;
    std::vector<std::pair<LONG, Box>> boxes;
    std::vector<std::pair<LONG, std::string>> expected;
    bool ready = false;
};

// Discovery runs one copy at a time: the platform's first enumeration of
// its audio devices is not safe from several threads at once.
CRITICAL_SECTION discoveryLock;

// One copy of the library per language, each on its own thread with its
// own COM and message boxes: closing a box waits for the window manager,
// so the boxes of the languages are shown side by side.
DWORD WINAPI showInLanguage(void *context) {
    Shown &shown = *static_cast<Shown *>(context);
    PrivateLindra lindra("messages-" + std::to_string(shown.language));
    EnterCriticalSection(&discoveryLock);
    const bool ready = lindra.initialise(shown.language) == 1 && lindra.GetFilterNumber() >= 4 &&
                       lindra.AddFilterToLine(0, LINDRA_GROUP_POST, 5) == 0 &&
                       lindra.SetLineName(LINDRA_GROUP_POST, 5, "Bass") == 0;
    LeaveCriticalSection(&discoveryLock);
    if (!ready)
        return 1;
    const Language *texts = nullptr;
    for (const Language &language : kLanguages)
        if (language.id == shown.language)
            texts = &language;
    // One box each: closing a box is slow under a display without window
    // manager, and the texts of every code are checked above and in the core.
    shown.expected = {texts ? std::pair<LONG, std::string>{LINDRA_PROCESS_ERROR(1, 5), fill(texts->process, {"Bass", "Post"})}
                            : std::pair<LONG, std::string>{781, "Err #13"}};
    for (const auto &[code, text] : shown.expected)
        shown.boxes.emplace_back(code, showError(lindra, code));
    shown.ready = true;
    return 0;
}

TEST(Messages, ErrorTextsInEachLanguageReadBackFromTheBox) {
    const LONG italian = 0x0410; // no resources: every code shows its number
    std::vector<Shown> languages;
    for (LONG id : {LONG{LINDRA_LANGUAGE_GERMAN}, LONG{LINDRA_LANGUAGE_ENGLISH}, LONG{LINDRA_LANGUAGE_FRENCH}, italian})
        languages.emplace_back(id);
    InitializeCriticalSection(&discoveryLock);
    std::vector<HANDLE> threads;
    for (Shown &shown : languages)
        threads.push_back(CreateThread(nullptr, 0, showInLanguage, &shown, 0, nullptr));
    WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, INFINITE);
    for (HANDLE thread : threads)
        CloseHandle(thread);
    DeleteCriticalSection(&discoveryLock);

    for (const Shown &shown : languages) {
        SCOPED_TRACE(shown.language);
        ASSERT_TRUE(shown.ready);
        ASSERT_EQ(shown.boxes.size(), shown.expected.size());
        for (size_t i = 0; i < shown.boxes.size(); ++i) {
            const auto &[code, box] = shown.boxes[i];
            EXPECT_EQ(box.caption, L"DirectX") << code;
            EXPECT_EQ(box.text, wide(shown.expected[i].second)) << code;
            EXPECT_EQ(box.result, IDOK) << code;
        }
    }
}

} // namespace
