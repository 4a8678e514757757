/*
 * Helpers shared by the tests: the library module loaded once by name, a GDI object count that
 * works on Windows and under Wine, memory canvases and bitmap converters. The module is loaded by
 * the first call and kept for the life of the process, so every test sees the same instance and
 * its state. Canvas and pixelsOf both read 32-bit top-down pixels whose memory word is 0x00RRGGBB
 * and turn them into COLORREF values, so results from either compare directly. Canvas pixel reads
 * flush batched drawing first.
 */
#include "vistel_test.h"
#include <winternl.h>

namespace vistel::test {

HMODULE vistelModule() {
    // A function-local static, so the library is loaded once on first use and never freed; if the
    // load fails, every later lookup gets null.
    static HMODULE module = LoadLibraryA("vistel.dll");
    return module;
}

namespace {

// Wine keeps each process's GDI handles in a table the process block points
// to (as Windows once did): 65536 entries of 24 bytes, the object type in
// byte 14, 0 for a free entry.
constexpr size_t kPebGdiHandleTable = 0x94;
constexpr size_t kGdiHandleEntries = 0x10000;
constexpr size_t kGdiHandleEntrySize = 24;
constexpr size_t kGdiHandleTypeOffset = 14;

// Returns -1 when the process information cannot be queried or the table pointer is null.
// Otherwise it counts the entries whose type byte is nonzero.
int wineGdiObjectCount() {
    PROCESS_BASIC_INFORMATION process{};
    ULONG length = 0;
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process, sizeof process, &length) != 0)
        return -1;
    const auto *peb = reinterpret_cast<const uint8_t *>(process.PebBaseAddress);
    const auto *table = *reinterpret_cast<const uint8_t *const *>(peb + kPebGdiHandleTable);
    if (!table)
        return -1;
    int count = 0;
    for (size_t i = 0; i < kGdiHandleEntries; ++i)
        count += table[i * kGdiHandleEntrySize + kGdiHandleTypeOffset] != 0;
    return count;
}

} // namespace

int gdiObjectCount() {
    // Cleared first so a zero count can be told apart: a real zero leaves no error, while a
    // missing implementation sets ERROR_CALL_NOT_IMPLEMENTED and falls back to the handle table.
    SetLastError(ERROR_SUCCESS);
    const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (count == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED)
        return wineGdiObjectCount();
    return static_cast<int>(count);
}

Canvas::Canvas(int width, int height, COLORREF fillColour) : width_(width), height_(height) {
    BITMAPINFO info{};
    // A negative height makes the bitmap top-down, so row 0 is at the top and bits_[y * width + x]
    // is pixel (x, y).
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<const uint32_t *>(bits);
    // The context's original bitmap is kept so it can be selected back before the DIB section is
    // deleted.
    previous_ = SelectObject(dc_, bitmap_);
    fill(fillColour);
}

Canvas::~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

COLORREF Canvas::pixel(int x, int y) const {
    // Drawing calls may be batched, and flushing makes them reach the bits before they are read.
    // For example, a word 0x00FF8000 reads as RGB(255, 128, 0).
    GdiFlush();
    const uint32_t bgr = bits_[y * width_ + x]; // 0x00RRGGBB in memory order B, G, R
    return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
}

void Canvas::fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

std::vector<std::string> Canvas::picture(const RECT &area, const std::map<COLORREF, char> &legend) const {
    std::vector<std::string> rows;
    for (int y = area.top; y < area.bottom; ++y) {
        std::string row;
        for (int x = area.left; x < area.right; ++x) {
            const auto found = legend.find(pixel(x, y));
            row += found == legend.end() ? '?' : found->second;
        }
        rows.push_back(row);
    }
    return rows;
}

// Callers keep area inside both canvases. The scan stops at the first differing pixel.
bool Canvas::sameAs(const Canvas &other, const RECT &area) const {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (pixel(x, y) != other.pixel(x, y))
                return false;
    return true;
}

DRAWITEMSTRUCT drawItem(const Canvas &canvas, RECT item, UINT action, UINT state, HWND window, ULONG_PTR data) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = action;
    dis.itemState = state;
    dis.hwndItem = window;
    dis.hDC = canvas.dc();
    dis.rcItem = item;
    dis.itemData = data;
    return dis;
}

HBITMAP bitmapOf(int width, int height, const std::vector<COLORREF> &pixels) {
    HDC screen = GetDC(nullptr);
    // Made compatible with the screen rather than with a fresh memory context, whose default
    // bitmap is monochrome, so the colours survive.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(dc, x, y, pixels[y * width + x]);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return bitmap;
}

HBITMAP solidBitmap(int width, int height, COLORREF colour) {
    return bitmapOf(width, height, std::vector<COLORREF>(static_cast<size_t>(width) * height, colour));
}

std::vector<COLORREF> pixelsOf(HBITMAP bitmap) {
    BITMAP size{};
    GetObjectA(bitmap, sizeof size, &size);
    BITMAPINFO info{};
    // Asks for 32-bit top-down pixels whatever the bitmap's own depth, so bitmaps of different
    // formats compare as the same list.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.bmWidth, -size.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> bits(static_cast<size_t>(size.bmWidth) * size.bmHeight);
    HDC screen = GetDC(nullptr);
    // The bitmap must not be selected into any context while its bits are read.
    GetDIBits(screen, bitmap, 0, size.bmHeight, bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    std::vector<COLORREF> pixels;
    for (uint32_t bgr : bits)
        pixels.push_back(RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF));
    return pixels;
}

} // namespace vistel::test
