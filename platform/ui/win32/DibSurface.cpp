#include "platform/ui/win32/DibSurface.h"

#include "platform/core/Exception.h"
#include "platform/core/win32/WideText.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// x * factor / 255, rounded to the nearest whole number, for x and factor from 0 to 255.
std::uint32_t MultiplyBy255th(std::uint32_t x, std::uint32_t factor) {
    const std::uint32_t product = x * factor + 0x80;
    return (product + (product >> 8)) >> 8;
}

std::uint32_t SourceOver(std::uint32_t source, std::uint32_t destination) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 0xFF)
        return source & 0x00FFFFFF;
    const std::uint32_t remaining = 0xFF - alpha;
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t channel =
            ((source >> shift) & 0xFF) + MultiplyBy255th((destination >> shift) & 0xFF, remaining);
        // A colour above its alpha is no valid premultiplied pixel; it saturates instead of spilling
        // into the next channel.
        result |= std::min<std::uint32_t>(channel, 0xFF) << shift;
    }
    return result;
}

// Where a run of the given extent starts within the span from first to first + length, as the alignment
// says; centring drops the fraction towards zero, as DrawText does.
int Placed(int first, int length, int extent, bool atStart, bool atEnd) {
    if (atStart)
        return first;
    if (atEnd)
        return first + length - extent;
    return first + (length - extent) / 2;
}

} // namespace

TDibSurface::TDibSurface() : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_ == nullptr)
        throw EOutOfMemory();
    originalBitmap_ = GetCurrentObject(dc_, OBJ_BITMAP);
    originalFont_ = GetCurrentObject(dc_, OBJ_FONT);
    SetBkMode(dc_, TRANSPARENT);
}

TDibSurface::~TDibSurface() {
    SelectObject(dc_, originalFont_);
    SelectObject(dc_, originalBitmap_);
    DeleteDC(dc_);
}

void TDibSurface::SetSize(int width, int height) {
    if (width < 1 || height < 1)
        width = height = 0;
    if (width == width_ && height == height_)
        return;
    SelectObject(dc_, originalBitmap_);
    bitmap_.Reset(nullptr);
    bits_ = nullptr;
    width_ = height_ = 0;
    if (width == 0)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // A new DIB section's memory is zero: black.
    bitmap_.Reset(CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap_.Get() == nullptr || bits == nullptr) {
        bitmap_.Reset(nullptr);
        throw EOutOfMemory();
    }
    SelectObject(dc_, bitmap_.Get());
    bits_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
}

std::uint32_t* TDibSurface::Row(int y) {
    GdiFlush();
    return Pixels(y);
}

const std::uint32_t* TDibSurface::Row(int y) const {
    GdiFlush();
    return Pixels(y);
}

std::uint32_t* TDibSurface::Pixels(int y) const {
    return bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
}

void TDibSurface::Fill(const TRect& area, TColor color) {
    const TRect part = area.Intersected(Bounds());
    if (part.Empty())
        return;
    const std::uint32_t pixel =
        static_cast<std::uint32_t>(RedOf(color) << 16 | GreenOf(color) << 8 | BlueOf(color));
    GdiFlush();
    for (int y = part.Top; y < part.Bottom(); ++y)
        std::fill_n(Pixels(y) + part.Left, part.Width, pixel);
}

void TDibSurface::Blend(const TArgbPixels& pixels, int x, int y, const TRect& clip) {
    const TRect part = TRect{x, y, pixels.Width(), pixels.Height()}.Intersected(clip).Intersected(Bounds());
    if (part.Empty())
        return;
    GdiFlush();
    for (int row = part.Top; row < part.Bottom(); ++row) {
        const std::uint32_t* from = pixels.Row(row - y) + (part.Left - x);
        std::uint32_t* to = Pixels(row) + part.Left;
        for (int column = 0; column < part.Width; ++column) {
            if (from[column] >> 24 != 0)
                to[column] = SourceOver(from[column], to[column]);
        }
    }
}

void TDibSurface::DrawText(const std::string& utf8, const TRect& area, const TFont& font,
                           THorizontal horizontal, TVertical vertical, const TRect& clip) {
    const TRect visible = area.Intersected(clip).Intersected(Bounds());
    if (visible.Empty() || utf8.empty())
        return;
    const HFONT handle = fonts_.Get(font);
    std::wstring text = WideFromUtf8(utf8);
    const TGdiObject<HRGN> region(
        CreateRectRgn(visible.Left, visible.Top, visible.Right(), visible.Bottom()));
    if (region.Get() == nullptr)
        throw EOutOfMemory();
    SelectClipRgn(dc_, region.Get());
    SelectObject(dc_, handle);
    // Colours are COLORREF values already: red in the low byte.
    SetTextColor(dc_, static_cast<COLORREF>(font.Color));
    // Each character is placed by the advance that GDI measures for it. Wine draws some fonts wider
    // than it measures them, which would push a text that fits by its measure out of its area.
    const int count = static_cast<int>(text.size());
    std::vector<int> ends(text.size());
    SIZE extent{};
    GetTextExtentExPointW(dc_, text.data(), count, 0, nullptr, ends.data(), &extent);
    std::vector<int> advances(text.size());
    for (int i = 0; i < count; ++i)
        advances[i] = ends[i] - (i == 0 ? 0 : ends[i - 1]);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    const int x = Placed(area.Left, area.Width, extent.cx, horizontal == THorizontal::Left,
                         horizontal == THorizontal::Right);
    const int y = Placed(area.Top, area.Height, metrics.tmHeight, vertical == TVertical::Top,
                         vertical == TVertical::Bottom);
    ExtTextOutW(dc_, x, y, 0, nullptr, text.data(), static_cast<UINT>(count), advances.data());
    SelectObject(dc_, originalFont_);
    SelectClipRgn(dc_, nullptr);
    GdiFlush();
}
