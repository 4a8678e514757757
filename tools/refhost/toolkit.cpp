// refhost toolkit: vistel.dll's version and its shared resources as a host
// receives them.
#include <cstdio>
#include <exception>
#include "commands.h"
#include "library.h"
#include "vistel.h"

// Prints the version from its high and low bytes (0x0105 shows 1.05). load fills both arrays and
// fails as a whole, and only bitmap slots with a handle are listed.
int runToolkit(int, char **) try {
    Library vistel("vistel.dll");
    auto version = EXPORT_OF(vistel, ZVersion);
    auto load = EXPORT_OF(vistel, ZLoadCommonRes);
    auto unload = EXPORT_OF(vistel, ZUnLoadCommonRes);
    auto palette = EXPORT_OF(vistel, ZGetPalette);

    const UINT v = version();
    std::printf("vistel.dll version %u.%02u\n", v >> 8, v & 0xFF);
    HBITMAP bitmaps[VISTEL_TOOL_BITMAPS];
    HFONT fonts[VISTEL_FONT_SLOTS];
    if (!load(bitmaps, fonts)) {
        std::printf("the shared resources could not be loaded (is %s beside the program?)\n", VISTEL_FONT_FILE);
        return 1;
    }
    std::printf("tool bitmaps:");
    for (int i = 0; i < VISTEL_TOOL_BITMAPS; ++i)
        if (bitmaps[i])
            std::printf(" %d", i);
    std::printf("\n");

    // A memory DC measures the digit font; the previous font is selected back before the DC is
    // deleted.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, fonts[VISTEL_DIGIT_FONT]);
    char face[LF_FACESIZE] = "";
    TEXTMETRICA metrics{};
    GetTextFaceA(dc, sizeof face, face);
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    std::printf("digit font: %s, %ld x %ld pixels\n", face, metrics.tmAveCharWidth, metrics.tmHeight);
    HPALETTE shared = palette();
    // A null palette is reported as none.
    std::printf("shared palette: %s\n", shared ? "256 entries" : "none (display of fewer than 256 colours)");
    unload(fonts);
    return 0;
} catch (const std::exception &error) {
    std::fprintf(stderr, "refhost: %s\n", error.what());
    return 1;
}
