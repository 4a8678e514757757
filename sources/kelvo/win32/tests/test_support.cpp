/*
 * Shared helpers for the kelvo.dll tests: KelvoLibrary loads the library and on destruction calls
 * kelvoFree before unloading it; TempFolder makes a unique folder under the temp path and deletes
 * it with all its contents; copyModule copies built files from beside the test program;
 * SearchPlaces saves, clears and finally restores the win.ini key and the registry values
 * FxPack1Path to FxPack9Path, so each test starts with nothing configured and leaves the machine
 * as it found it.
 */
#include "test_support.h"
#include <gtest/gtest.h>
#include <fstream>

namespace {

constexpr int kRegistryFolders = 9;
constexpr DWORD kTextSize = 512;

std::string valueName(int index) { return "FxPack" + std::to_string(index) + "Path"; }

// The folder must end in a backslash, because names are appended to it directly; subfolders are
// emptied recursively before each folder is removed.
void deleteTree(const std::string &folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                deleteTree(folder + name + "\\");
            else
                DeleteFileA((folder + name).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

} // namespace

KelvoLibrary::KelvoLibrary() : module_(LoadLibraryA("kelvo.dll")) {}

KelvoLibrary::~KelvoLibrary() {
    if (!module_)
        return;
    // kelvoFree runs while the library is still loaded; it is skipped when the load failed.
    get<decltype(&kelvoFree)>("kelvoFree")();
    FreeLibrary(module_);
}

TempFolder::TempFolder() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char unique[MAX_PATH];
    // With 0 as the number, the call creates an empty file under a fresh name; that file is
    // deleted so a folder can take the name.
    GetTempFileNameA(temp, "kxm", 0, unique); // reserves a unique name
    DeleteFileA(unique);
    CreateDirectoryA(unique, nullptr);
    path_ = std::string(unique) + "\\";
}

TempFolder::~TempFolder() { deleteTree(path_); }

std::string TempFolder::folder(const std::string &name) const {
    const std::string folder = path_ + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + "\\";
}

std::string besideProgram(const std::string &name) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = path;
    // The program's folder, keeping its trailing backslash, followed by the name.
    return folder.substr(0, folder.rfind('\\') + 1) + name;
}

void copyModule(const std::string &built, const std::string &folder, const std::string &name) {
    ASSERT_TRUE(CopyFileA(besideProgram(built).c_str(), (folder + name).c_str(), FALSE))
        << built << " -> " << folder << name;
}

void writeTextFile(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

SearchPlaces::SearchPlaces() {
    char text[kTextSize];
    // With no key name, the call returns all the key names of the section, so a length above 0
    // means the section existed before.
    sectionHadKeys_ = GetProfileStringA(KELVO_PROFILE_SECTION, nullptr, "", text, sizeof text) > 0;
    if (GetProfileStringA(KELVO_PROFILE_SECTION, KELVO_PROFILE_KEY, "", text, sizeof text) > 0)
        profile_ = text;
    WriteProfileStringA(KELVO_PROFILE_SECTION, KELVO_PROFILE_KEY, nullptr);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, KELVO_REGISTRY_KEY, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    keyExisted_ = true;
    for (int i = 1; i <= kRegistryFolders; ++i) {
        DWORD size = sizeof text;
        if (RegQueryValueExA(key, valueName(i).c_str(), nullptr, nullptr, reinterpret_cast<BYTE *>(text), &size) ==
            ERROR_SUCCESS) {
            // The size counts the terminating zero, which is dropped; a size of 0 gives an empty
            // string.
            registry_[i] = std::string(text, size > 0 ? size - 1 : 0);
            RegDeleteValueA(key, valueName(i).c_str());
        }
    }
    RegCloseKey(key);
}

SearchPlaces::~SearchPlaces() {
    WriteProfileStringA(KELVO_PROFILE_SECTION, KELVO_PROFILE_KEY, profile_ ? profile_->c_str() : nullptr);
    if (!sectionHadKeys_)
        WriteProfileStringA(KELVO_PROFILE_SECTION, nullptr, nullptr); // no empty section left behind
    // No key before the tests: the key setRegistry may have created is deleted whole instead of
    // restoring values.
    if (!keyExisted_) {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, KELVO_REGISTRY_KEY);
        return;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, KELVO_REGISTRY_KEY, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    // Values that were absent before are deleted and saved ones rewritten with their terminating
    // zero, so values a test added do not remain.
    for (int i = 1; i <= kRegistryFolders; ++i) {
        const auto saved = registry_.find(i);
        if (saved == registry_.end())
            RegDeleteValueA(key, valueName(i).c_str());
        else
            RegSetValueExA(key, valueName(i).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(saved->second.c_str()),
                           static_cast<DWORD>(saved->second.size() + 1));
    }
    RegCloseKey(key);
}

void SearchPlaces::setProfile(const std::string &folder) {
    ASSERT_TRUE(WriteProfileStringA(KELVO_PROFILE_SECTION, KELVO_PROFILE_KEY, folder.c_str()));
}

void SearchPlaces::setRegistry(int index, const std::string &folder) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, KELVO_REGISTRY_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, valueName(index).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(folder.c_str()),
                   static_cast<DWORD>(folder.size() + 1));
    RegCloseKey(key);
}
