/*
 * Draws onto a test's pixel surface. SetPlacement sets an origin that is added to every area and a
 * clip that is already in surface coordinates. Visible cuts each area to that clip and to the
 * surface. Pictures and fills write only the pixels inside that cut, while texts are only
 * recorded.
 */
#include "tests/support/fake/FakeCanvas.h"

#include "platform/graphics/Font.h"

namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFFu;
}

// Premultiplied source over an opaque destination, rounded to the nearest.
std::uint32_t SourceOver(std::uint32_t source, std::uint32_t destination) {
    // Each channel is the source plus the destination times (255 - alpha) / 255, with 127 added
    // for rounding, and alpha stays 255; for example, alpha 128 with source red 64 over red 255
    // gives 64 + 32512 / 255 = 64 + 127 = 191.
    const std::uint32_t keep = 255 - Channel(source, 24);
    std::uint32_t result = 0xFF000000u;
    for (int shift : {16, 8, 0})
        result |= (Channel(source, shift) + (Channel(destination, shift) * keep + 127) / 255) << shift;
    return result;
}

} // namespace

std::uint32_t OpaquePixel(TColor color) {
    return 0xFF000000u | std::uint32_t(RedOf(color)) << 16 | std::uint32_t(GreenOf(color)) << 8 |
           std::uint32_t(BlueOf(color));
}

void TFakeCanvas::SetPlacement(TPoint origin, const TRect& clip) {
    origin_ = origin;
    clip_ = clip;
}

TRect TFakeCanvas::Visible(const TRect& area) const {
    return area.Translated(origin_.X, origin_.Y)
        .Intersected(clip_)
        .Intersected(TRect{0, 0, surface_.Width(), surface_.Height()});
}

void TFakeCanvas::DrawPicture(const TArgbPixels& picture, TPoint at) {
    const TRect placed{at.X, at.Y, picture.Width(), picture.Height()};
    const TRect part = Visible(placed);
    // The surface position of the picture's top-left pixel, which maps each visible surface pixel
    // back into the picture.
    const int left = origin_.X + at.X;
    const int top = origin_.Y + at.Y;
    for (int y = part.Top; y < part.Bottom(); ++y)
        for (int x = part.Left; x < part.Right(); ++x)
            surface_.Row(y)[x] = SourceOver(picture.Pixel(x - left, y - top), surface_.Pixel(x, y));
}

void TFakeCanvas::FillRect(const TRect& area, TColor color) {
    const TRect part = Visible(area);
    for (int y = part.Top; y < part.Bottom(); ++y)
        for (int x = part.Left; x < part.Right(); ++x)
            surface_.Row(y)[x] = OpaquePixel(color);
}

void TFakeCanvas::DrawText(const std::string& text, const TRect& area, const TFont& font,
                           TAlignment alignment, TTextLayout layout) {
    texts_.push_back(
        TText{text, area.Translated(origin_.X, origin_.Y), clip_, font.Color, alignment, layout});
}
