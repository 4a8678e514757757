// Library entry: the module handle and the stock objects.
#include "library.h"

namespace vistel::win32 {

namespace {
HINSTANCE libraryModule = nullptr;
StockObjects stockObjects{};
} // namespace

HINSTANCE instance() { return libraryModule; }
const StockObjects &stock() { return stockObjects; }

// On every call, whatever the reason: the stock objects live as long as the process.
void attach(HINSTANCE module) {
    libraryModule = module;
    auto brush = [](int id) { return static_cast<HBRUSH>(GetStockObject(id)); };
    stockObjects = {brush(LTGRAY_BRUSH), brush(BLACK_BRUSH), brush(WHITE_BRUSH), brush(DKGRAY_BRUSH),
                    brush(GRAY_BRUSH),   brush(NULL_BRUSH),  static_cast<HPEN>(GetStockObject(WHITE_PEN))};
}

} // namespace vistel::win32

BOOL WINAPI DllMain(HINSTANCE module, DWORD, LPVOID) {
    vistel::win32::attach(module);
    return TRUE;
}
