// Draws the pictures of docs/vistel.md: a page of drawing primitives and
// the two alert looks, captured from the real windows.
//   vistel_screenshots <folder>
#include <windows.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include "png_file.h"
#include "vistel.h"

namespace {

HMODULE library;
// Looks up an export of the loaded library by name and casts it to the given function pointer
// type. Passing through void * avoids a direct cast between function pointer types.
template <typename F> F exportOf(const char *name) {
    return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(library, name)));
}
// The pointer type is taken from the header's declaration of the same export, so calls are checked
// against its parameters.
#define VISTEL(name) exportOf<decltype(&::name)>(#name)

std::string folder;

// The pixels of a context's area as a PNG file.
bool savePng(HDC source, int x, int y, int width, int height, const char *name) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    HDC copy = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, source, x, y, SRCCOPY);
    // Makes sure the blit has finished before the section's bits are read.
    GdiFlush();
    std::vector<uint8_t> rgb;
    for (int i = 0; i < width * height; ++i) {
        // Pixels are stored as 0x00RRGGBB, so the shifts by 16, 8 and 0 give red, green and blue.
        const uint32_t pixel = static_cast<const uint32_t *>(bits)[i];
        rgb.insert(rgb.end(), {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                               static_cast<uint8_t>(pixel)});
    }
    SelectObject(copy, previous);
    DeleteObject(bitmap);
    DeleteDC(copy);
    const std::vector<uint8_t> png = vistel::assets::pngFile(width, height, rgb);
    const std::string path = folder + "/" + name;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char *>(png.data()), static_cast<std::streamsize>(png.size()));
    // Reports and returns the stream state after writing, so a failed open or write shows as
    // "could not write".
    std::printf("%s %s\n", file ? "wrote" : "could not write", path.c_str());
    return static_cast<bool>(file);
}

void label(HDC dc, int x, int y, const char *text) {
    // A transparent background keeps the box fill visible behind the text.
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, x, y, text, lstrlenA(text));
}

// Builds a draw-entire request for an owner-drawn button, which is what ZBox checks for before
// drawing.
DRAWITEMSTRUCT item(HDC dc, RECT r, UINT state = 0, HWND window = nullptr, ULONG_PTR data = 0) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = window;
    dis.hDC = dc;
    dis.rcItem = r;
    dis.itemData = data;
    return dis;
}

// Everything is drawn into a 560 by 330 memory section with a light grey background, then saved as
// one PNG.
bool primitivesPage(const HBITMAP *tools) {
    constexpr int kWidth = 560, kHeight = 330;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP page = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, page);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));

    // Boxes by identifier.
    const int boxes[] = {1989, 1991, 1993, 1995, 1996, 1997, 1999};
    for (int i = 0; i < 7; ++i) {
        // Box i spans x from 10 + 78i to 80 + 78i, so box 1 runs from 88 to 158 and its label sits
        // at 106.
        DRAWITEMSTRUCT dis = item(dc, {10 + i * 78, 10, 80 + i * 78, 60});
        VISTEL(ZBox)(boxes[i], reinterpret_cast<LPARAM>(&dis));
        label(dc, 28 + i * 78, 62, std::to_string(boxes[i]).c_str());
    }

    // Standard buttons: plain, red and green rings, pressed, focused, disabled.
    struct Button {
        const char *text;
        UINT state;
        ULONG_PTR data;
    };
    const Button buttons[] = {{"plain", 0, 0}, {"red", 0, 1}, {"green", 0, 2},
                              {"pressed", ODS_SELECTED, 0}, {"focus", ODS_FOCUS, 0}, {"off", ODS_DISABLED, 0}};
    for (int i = 0; i < 6; ++i) {
        // Each button is given a real window as its item, created just for the call and destroyed
        // right after.
        HWND window = CreateWindowA("BUTTON", buttons[i].text, WS_POPUP | BS_OWNERDRAW, 0, 0, 10, 10, nullptr, nullptr,
                                    nullptr, nullptr);
        DRAWITEMSTRUCT dis = item(dc, {10 + i * 90, 90, 90 + i * 90, 112}, buttons[i].state, window, buttons[i].data);
        VISTEL(ZStdButton)(&dis);
        DestroyWindow(window);
    }

    // Labels on boxes, a frame, the metal fill with a raised frame.
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    DRAWITEMSTRUCT text = item(dc, {10, 130, 170, 160});
    VISTEL(ZSelectableText)("  Selectable text  ", reinterpret_cast<LPARAM>(&text), white, VISTEL_BLACK);
    RECT framed{180, 130, 260, 160};
    VISTEL(ZFrame)(dc, &framed, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DRAWITEMSTRUCT metal = item(dc, {270, 130, 550, 160});
    // Frame type 1 asks for the raised frame over the metal fill.
    VISTEL(ZFrame3DDegDis)(&metal, 0, 1);

    // The tool bitmaps as buttons, the second one focused.
    int x = 10;
    for (int entry = 0; entry < VISTEL_TOOL_BITMAPS; ++entry) {
        if (!tools[entry])
            continue;
        // x starts at 10 and grows by 34 per drawn bitmap, so 44 is the second bitmap actually
        // drawn. That one gets the focus.
        DRAWITEMSTRUCT dis = item(dc, {x, 180, x + 24, 204}, x == 44 ? ODS_FOCUS : 0);
        VISTEL(ZSingleBitmap)(tools[entry], reinterpret_cast<LPARAM>(&dis));
        x += 34;
    }

    // The alert pictures, each drawn with light grey transparent on black.
    for (int i = 0; i < 4; ++i) {
        DRAWITEMSTRUCT dis = item(dc, {0, 0, 48, 64});
        // Another name for the same context. The picture is drawn at the context's origin, so
        // moving the viewport origin to (330 + 56i, 176) places picture i.
        HDC shifted = dc;
        SetViewportOrgEx(shifted, 330 + i * 56, 176, nullptr);
        VISTEL(ZBox)(ZPIC_FIRST_BITMAP + 1 + i, reinterpret_cast<LPARAM>(&dis));
        // The origin is reset so later drawing uses page coordinates again.
        SetViewportOrgEx(shifted, 0, 0, nullptr);
    }

    // A transparent blit of a tool bitmap onto the texture.
    RECT strip{10, 250, 300, 320};
    // The strip gets the metal texture, so the transparent corners of the tool bitmaps show it
    // through.
    VISTEL(ZFillRectDeg)(dc, &strip, ZBOX_METAL_FILL);
    for (int i = 0; i < 4; ++i)
        VISTEL(ZDrawTransBmp)(dc, tools[VISTEL_BMP_ARROW + i], static_cast<SHORT>(20 + i * 40), 270, VISTEL_LIGHT_GREY);
    label(dc, 320, 270, "ZDrawTransBmp, light grey transparent");

    // The context is released whether or not the file was written. The result only reports the
    // save.
    const bool saved = savePng(dc, 0, 0, kWidth, kHeight, "vistel-primitives.png");
    SelectObject(dc, previous);
    DeleteObject(page);
    DeleteDC(dc);
    return saved;
}

// The alert's owner: captures the alert once it is idle, then presses Esc.
const char *captureName = nullptr;
bool captured = false;

LRESULT CALLBACK ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_ENTERIDLE with MSGF_DIALOGBOX carries the modal dialog in lParam. captureName being set
    // limits this to one capture per alert.
    if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && captureName) {
        HWND dialog = reinterpret_cast<HWND>(lParam);
        // Forces a full repaint of the dialog and its controls before the capture, so the picture
        // shows them drawn.
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT r;
        GetWindowRect(dialog, &r);
        // The window context includes the caption and borders, matching the window rectangle's
        // size.
        HDC dc = GetWindowDC(dialog);
        captured = savePng(dc, 0, 0, r.right - r.left, r.bottom - r.top, captureName);
        ReleaseDC(dialog, dc);
        // Cleared before closing, so a later idle message cannot capture again.
        captureName = nullptr;
        // Escape goes to the focused control to close the alert as a user would.
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// alert returns only when the dialog is closed. captured is true only if an idle capture happened
// and its file was written.
bool alertShot(HWND owner, decltype(&ZAlertBox) alert, const char *text, const char *name) {
    captureName = name;
    captured = false;
    alert(owner, text);
    return captured;
}

} // namespace

int main(int argc, char **argv) {
    // Exit code 2 for wrong usage, 1 for a failed load or any failed picture, 0 otherwise.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vistel_screenshots <folder>\n");
        return 2;
    }
    folder = argv[1];
    library = LoadLibraryA("vistel.dll");
    HBITMAP tools[VISTEL_TOOL_BITMAPS];
    // ZLoadCommonRes fills the tool bitmap array and is passed no font array.
    if (!library || !VISTEL(ZLoadCommonRes)(tools, nullptr)) {
        std::fprintf(stderr, "vistel_screenshots: cannot load vistel.dll and its resources\n");
        return 1;
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = ownerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VistelScreenshotOwner";
    RegisterClassA(&wc);
    // A hidden popup serves as the owner that receives the alerts' idle messages.
    HWND owner = CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);

    bool ok = primitivesPage(tools);
    // &= keeps ok false once any picture fails, while still taking the remaining pictures.
    ok &= alertShot(owner, VISTEL(ZAlertBox), "2.3.Save the changes to the song before closing it?|Oui|Non|Annuler",
                    "vistel-alert.png");
    ok &= alertShot(owner, VISTEL(ZAlertBox2), "1.4.The key map was saved.|O K", "vistel-alert-plain.png");
    DestroyWindow(owner);
    VISTEL(ZUnLoadCommonRes)(nullptr);
    return ok ? 0 : 1;
}
