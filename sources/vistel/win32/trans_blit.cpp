// ZDrawTransBmp: a bitmap drawn with one colour transparent, by masks.
// Self-contained (the platform's headers only) so that other libraries of
// the suite can compile this file into themselves.
#include <windows.h>

namespace {

// Scratch contexts and bitmaps, each bitmap selected into its context;
// everything is put back and deleted when this goes.
class Scratch {
public:
    Scratch(HDC like, HBITMAP bitmap, int width, int height, bool monochrome) {
        dc_ = CreateCompatibleDC(like);
        bitmap_ = bitmap ? bitmap : monochrome ? CreateBitmap(width, height, 1, 1, nullptr)
                                               : CreateCompatibleBitmap(like, width, height);
        owned_ = !bitmap;
        if (dc_ && bitmap_)
            previous_ = SelectObject(dc_, bitmap_);
    }
    ~Scratch() {
        if (previous_)
            SelectObject(dc_, previous_);
        if (owned_ && bitmap_)
            DeleteObject(bitmap_);
        if (dc_)
            DeleteDC(dc_);
    }
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;
    bool ready() const { return previous_ != nullptr; }
    HDC dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    bool owned_ = false;
};

} // namespace

extern "C" void WINAPI ZDrawTransBmp(HDC hdc, HBITMAP hBitmap, SHORT xStart, SHORT yStart, COLORREF cTCol) {
    BITMAP size;
    if (!hdc || !hBitmap || !GetObjectA(hBitmap, sizeof size, &size))
        return;
    const int w = size.bmWidth, h = size.bmHeight;
    Scratch source(hdc, hBitmap, w, h, false); // the caller's bitmap
    Scratch inverse(hdc, nullptr, w, h, true); // 1 where the picture is
    Scratch mask(hdc, nullptr, w, h, true);    // 1 where cTCol is
    Scratch work(hdc, nullptr, w, h, false);
    Scratch saved(hdc, nullptr, w, h, false);
    if (!source.ready() || !inverse.ready() || !mask.ready() || !work.ready() || !saved.ready())
        return; // the bitmap is selected elsewhere, or no room for the scratch bitmaps
    SetMapMode(source.dc(), GetMapMode(hdc));

    BitBlt(saved.dc(), 0, 0, w, h, source.dc(), 0, 0, SRCCOPY);
    const COLORREF background = SetBkColor(source.dc(), cTCol);
    BitBlt(mask.dc(), 0, 0, w, h, source.dc(), 0, 0, SRCCOPY);
    SetBkColor(source.dc(), background);
    BitBlt(inverse.dc(), 0, 0, w, h, mask.dc(), 0, 0, NOTSRCCOPY);

    // The destination with holes where the picture goes, the picture with
    // holes where the destination shows, together.
    BitBlt(work.dc(), 0, 0, w, h, hdc, xStart, yStart, SRCCOPY);
    BitBlt(work.dc(), 0, 0, w, h, mask.dc(), 0, 0, SRCAND);
    BitBlt(source.dc(), 0, 0, w, h, inverse.dc(), 0, 0, SRCAND);
    BitBlt(work.dc(), 0, 0, w, h, source.dc(), 0, 0, SRCPAINT);
    BitBlt(hdc, xStart, yStart, w, h, work.dc(), 0, 0, SRCCOPY);

    BitBlt(source.dc(), 0, 0, w, h, saved.dc(), 0, 0, SRCCOPY); // the caller's bitmap as it was
}
