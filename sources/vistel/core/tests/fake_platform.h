// A resource platform for native tests: hands out numbered handles, records
// every call, and can be told to fail at a step.
#pragma once
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>
#include "platform.h"

namespace vistel::test {

class FakeResourcePlatform : public ResourcePlatform {
public:
    // Failure switches.
    bool fontFileMissing = false;
    bool memoryDCFails = false;
    bool classFails = false;
    bool displayNeedsPalette = true;
    std::set<int> presentBitmaps = {105, 123, 124, 125, 126, 127, 128, 129, 130, 10000};

    std::vector<std::string> calls;  // "kind handle" in call order
    std::set<Handle> live;           // objects created and not yet deleted
    int fontsInstalled = 0;          // AddFontResource minus RemoveFontResource
    std::vector<FontRequest> fontsCreated;
    std::vector<std::pair<int, Handle>> bitmapLoads; // resource id, palette used

    bool addFontResource() override {
        calls.push_back("addFont");
        if (fontFileMissing)
            return false;
        ++fontsInstalled;
        return true;
    }
    void removeFontResource() override {
        calls.push_back("removeFont");
        --fontsInstalled;
    }
    Handle createCompatibleDC() override { return memoryDCFails ? nullptr : create("dc"); }
    void deleteDC(Handle dc) override { destroy("deleteDC", dc); }
    bool registerKeyboardClass() override {
        calls.push_back("registerClass");
        return !classFails;
    }
    Handle createPalette() override { return displayNeedsPalette ? create("palette") : nullptr; }
    Handle loadBitmap(int id, Handle palette) override {
        bitmapLoads.push_back({id, palette});
        return presentBitmaps.count(id) ? create("bitmap" + std::to_string(id)) : nullptr;
    }
    Handle createFont(const FontRequest &request) override {
        fontsCreated.push_back(request);
        return create(std::string("font ") + request.face);
    }
    void deleteObject(Handle object) override { destroy("delete", object); }

    // The name an object was created under ("dc", "palette", "bitmap105", ...).
    std::string nameOf(Handle object) const {
        const uintptr_t number = reinterpret_cast<uintptr_t>(object);
        return number > 0 && number <= names.size() ? names[number - 1] : "?";
    }
    // Names of the objects deleted so far, in order.
    std::vector<std::string> deletions() const { return deleted; }

private:
    Handle create(const std::string &name) {
        names.push_back(name);
        Handle handle = reinterpret_cast<Handle>(static_cast<uintptr_t>(names.size()));
        live.insert(handle);
        calls.push_back("create " + name);
        return handle;
    }
    void destroy(const char *how, Handle object) {
        calls.push_back(std::string(how) + " " + nameOf(object));
        deleted.push_back(nameOf(object));
        live.erase(object);
    }
    std::vector<std::string> names;
    std::vector<std::string> deleted;
};

} // namespace vistel::test
