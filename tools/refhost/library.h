// Loading a suite DLL and its exports by name, as a host does.
#pragma once
#include <windows.h>
#include <cstdio>
#include <stdexcept>
#include <string>

class Library {
public:
    explicit Library(const char *file) : module_(LoadLibraryA(file)), file_(file) {
        if (!module_)
            throw std::runtime_error("cannot load " + file_ + " (error " + std::to_string(GetLastError()) + ")");
    }
    ~Library() { FreeLibrary(module_); }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    HMODULE module() const { return module_; }

    // The export `name` as a function pointer of type F.
    template <typename F> F get(const char *name) const {
        FARPROC address = GetProcAddress(module_, name);
        if (!address)
            throw std::runtime_error(file_ + " has no export " + name);
        return reinterpret_cast<F>(reinterpret_cast<void *>(address));
    }

private:
    HMODULE module_;
    std::string file_;
};

// The export of the function declared as `name` in the library's public
// header, with that declaration's type.
#define EXPORT_OF(library, name) (library).get<decltype(&name)>(#name)
