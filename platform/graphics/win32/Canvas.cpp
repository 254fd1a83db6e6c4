#include "platform/graphics/Bitmap.h"

#include "platform/core/Exception.h"
#include "platform/core/win32/WideText.h"
#include "platform/graphics/win32/GdiFont.h"

#include <algorithm>
#include <cstring>
#include <windows.h>

// windows.h names TextOutA or TextOutW TextOut; here TextOut is the canvas's own.
#undef TextOut

namespace {

constexpr int DefaultPixelsPerInch = 96;

// Copies rows between the bitmap's pixels (R, G, B) and a DIB's (B, G, R); both lay rows out alike.
void SwapRedAndBlue(const std::uint8_t* from, std::uint8_t* to, int width) {
    for (int x = 0; x < width; ++x, from += 3, to += 3) {
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
    }
}

} // namespace

// A memory device context with GDI's fonts and, while drawing, a DIB section that holds a copy of the
// bitmap's pixels; EndPainting copies them back. GDI draws only on its own bitmaps, never on memory
// it is given.
class TCanvasDevice {
public:
    TCanvasDevice() : context_(CreateCompatibleDC(nullptr)) {
        if (context_ == nullptr)
            throw EOutOfMemory();
        originalFont_ = static_cast<HFONT>(GetCurrentObject(context_, OBJ_FONT));
        originalBitmap_ = static_cast<HBITMAP>(GetCurrentObject(context_, OBJ_BITMAP));
        SetBkMode(context_, TRANSPARENT);
        SetTextAlign(context_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    }
    ~TCanvasDevice() {
        EndPainting();
        SelectObject(context_, originalFont_);
        DeleteDC(context_);
    }
    TCanvasDevice(const TCanvasDevice&) = delete;
    TCanvasDevice& operator=(const TCanvasDevice&) = delete;

    // The context with the font selected; the font is sized by the height of its em square, as Qt's
    // pixel size is.
    HDC WithFont(const TCanvasFont& wanted) {
        const int pixelSize = std::max(1, wanted.PixelSize());
        if (font_.Get() == nullptr || fontName_ != wanted.Name || fontPixelSize_ != pixelSize) {
            SelectObject(context_, originalFont_);
            font_ = MakeGdiFont(wanted.ToFont(), pixelSize, ANTIALIASED_QUALITY);
            if (font_.Get() == nullptr)
                throw Exception("Cannot create the font " + wanted.Name);
            SelectObject(context_, font_.Get());
            fontName_ = wanted.Name;
            fontPixelSize_ = pixelSize;
        }
        return context_;
    }

    // The context drawing on a copy of pixels, made at the first call after EndPainting.
    HDC Painting(TRgbPixels& pixels) {
        if (painted_ == &pixels)
            return context_;
        EndPainting();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = pixels.Width();
        info.bmiHeader.biHeight = -pixels.Height(); // rows top to bottom
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        surface_.Reset(CreateDIBSection(context_, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (surface_.Get() == nullptr)
            throw EOutOfMemory();
        surfaceBits_ = static_cast<std::uint8_t*>(bits);
        for (int y = 0; y < pixels.Height(); ++y)
            SwapRedAndBlue(pixels.Scanline(y), surfaceBits_ + pixels.BytesPerLine() * y, pixels.Width());
        SelectObject(context_, surface_.Get());
        painted_ = &pixels;
        return context_;
    }

    void EndPainting() {
        if (painted_ == nullptr)
            return;
        GdiFlush();
        for (int y = 0; y < painted_->Height(); ++y)
            SwapRedAndBlue(surfaceBits_ + painted_->BytesPerLine() * y, painted_->Scanline(y),
                           painted_->Width());
        SelectObject(context_, originalBitmap_);
        surface_.Reset(nullptr);
        surfaceBits_ = nullptr;
        painted_ = nullptr;
    }

private:
    HDC context_;
    HFONT originalFont_;
    HBITMAP originalBitmap_;
    TGdiObject<HFONT> font_;
    std::string fontName_;
    int fontPixelSize_ = 0;
    TGdiObject<HBITMAP> surface_;
    std::uint8_t* surfaceBits_ = nullptr;
    TRgbPixels* painted_ = nullptr;
};

int ScreenPixelsPerInch() {
    const HDC screen = GetDC(nullptr);
    if (screen == nullptr)
        return DefaultPixelsPerInch;
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch > 0 ? pixelsPerInch : DefaultPixelsPerInch;
}

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap), device_(std::make_unique<TCanvasDevice>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::EndPainting() {
    device_->EndPainting();
}

int TCanvas::TextHeight(const std::string&) const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(device_->WithFont(Font), &metrics);
    return metrics.tmHeight;
}

int TCanvas::TextWidth(const std::string& text) const {
    const std::wstring wide = WideFromUtf8(text);
    SIZE extent{};
    GetTextExtentPoint32W(device_->WithFont(Font), wide.data(), static_cast<int>(wide.size()), &extent);
    return extent.cx;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    TRgbPixels* pixels = bitmap_.WritablePixels();
    if (pixels == nullptr)
        return;
    if (Brush.Style == TBrushStyle::bsSolid)
        FillRect(x, y, x + TextWidth(text), y + TextHeight(text));
    const std::wstring wide = WideFromUtf8(text);
    device_->WithFont(Font);
    const HDC context = device_->Painting(*pixels);
    // Colours are COLORREF values already: red in the low byte.
    SetTextColor(context, static_cast<COLORREF>(Font.Color));
    ExtTextOutW(context, x, y, 0, nullptr, wide.data(), static_cast<UINT>(wide.size()), nullptr);
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top || Brush.Style == TBrushStyle::bsClear)
        return;
    TRgbPixels* pixels = bitmap_.WritablePixels();
    if (pixels == nullptr)
        return;
    const RECT area{left, top, right, bottom};
    const TGdiObject<HBRUSH> brush(CreateSolidBrush(static_cast<COLORREF>(Brush.Color)));
    ::FillRect(device_->Painting(*pixels), &area, brush.Get());
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top)
        return;
    TRgbPixels* pixels = bitmap_.WritablePixels();
    if (pixels == nullptr)
        return;
    FillRect(left, top, right, bottom);
    const RECT area{left, top, right, bottom};
    const TGdiObject<HBRUSH> outline(CreateSolidBrush(static_cast<COLORREF>(Pen.Color)));
    FrameRect(device_->Painting(*pixels), &area, outline.Get());
}
