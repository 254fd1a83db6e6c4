/*
 * Checks TDibSurface sizing, fills, premultiplied blending and GDI text drawing by reading pixels
 * back through Row. The helpers compare only the low 24 bits, which hold red, green and blue as
 * 0xRRGGBB. They also find the box around every pixel that is no longer white and count the pixels
 * of one colour in an area.
 */
#include "platform/ui/win32/DibSurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr std::uint32_t White = 0xFFFFFF;

// GDI leaves the fourth byte of the pixels it draws undefined.
std::uint32_t PixelAt(TDibSurface& surface, int x, int y) {
    // The mask keeps 0xRRGGBB, so GDI's undefined top byte cannot break a comparison.
    return surface.Row(y)[x] & 0x00FFFFFF;
}

// Builds the same 0xRRGGBB layout that PixelAt returns, so a font's colour can be compared with
// pixels.
std::uint32_t Rgb(TColor color) {
    return static_cast<std::uint32_t>(RedOf(color) << 16 | GreenOf(color) << 8 | BlueOf(color));
}

// The smallest rectangle around the pixels that are no longer white, or nothing when all are.
std::optional<TRect> Touched(TDibSurface& surface) {
    // The box starts empty and grows by each non-white pixel; a surface that is all white leaves
    // it empty.
    TRect box;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (PixelAt(surface, x, y) != White)
                box = box.United({x, y, 1, 1});
    if (box.Empty())
        return std::nullopt;
    return box;
}

// The area is half-open: Right and Bottom are not counted.
int CountOf(TDibSurface& surface, std::uint32_t rgb, const TRect& area) {
    int count = 0;
    for (int y = area.Top; y < area.Bottom(); ++y)
        for (int x = area.Left; x < area.Right(); ++x)
            count += PixelAt(surface, x, y) == rgb;
    return count;
}

void MakeWhite(TDibSurface& surface, int width, int height) {
    surface.SetSize(width, height);
    surface.Fill({0, 0, width, height}, clWhite);
}

} // namespace

// A new size gives black pixels, setting the same size again keeps them (0x010203 stays), a new
// width clears them, and a width of 0 empties both sizes.
TEST(DibSurface, NewSizeIsBlackAndTheSameSizeKeepsThePixels) {
    TDibSurface surface;
    EXPECT_EQ(surface.Width(), 0);
    surface.SetSize(5, 3);
    ASSERT_EQ(surface.Width(), 5);
    ASSERT_EQ(surface.Height(), 3);
    EXPECT_NE(surface.Dc(), nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(PixelAt(surface, x, y), 0u) << x << ',' << y;
    surface.Fill({0, 0, 5, 3}, RGBColor(1, 2, 3));
    surface.SetSize(5, 3);
    EXPECT_EQ(PixelAt(surface, 4, 2), 0x010203u);
    surface.SetSize(6, 3);
    EXPECT_EQ(PixelAt(surface, 4, 2), 0u);
    surface.SetSize(0, 7);
    EXPECT_EQ(surface.Width(), 0);
    EXPECT_EQ(surface.Height(), 0);
}

TEST(DibSurface, FillWritesRedGreenBlueAndLeavesOutWhatIsOutside) {
    TDibSurface surface;
    MakeWhite(surface, 4, 3);
    // Red 0x12, green 0x34, blue 0x56.
    surface.Fill({-2, 1, 4, 10}, RGBColor(0x12, 0x34, 0x56));
    // Row is read without the mask: Fill must write a top byte of 0. {-2, 1, 4, 10} cut to the
    // surface is x 0 to 1 and y 1 to 2.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(surface.Row(y)[x], x < 2 && y >= 1 ? 0x123456u : White) << x << ',' << y;
    // GDI reads the same pixel as the colour that was filled.
    EXPECT_EQ(GetPixel(surface.Dc(), 0, 1), static_cast<COLORREF>(RGBColor(0x12, 0x34, 0x56)));
    // Fills wholly outside the surface change nothing, so the touched box stays {0, 1, 2, 2}.
    surface.Fill({100, 100, 5, 5}, clBlack);
    surface.Fill({-100, -100, 5, 5}, clBlack);
    EXPECT_EQ(Touched(surface), (TRect{0, 1, 2, 2}));
}

TEST(DibSurface, BlendComposesPremultipliedPixelsOverTheSurface) {
    struct Case {
        const char* what;
        std::uint32_t source;
        std::uint32_t expected;
    };
    // Over red 200, green 100, blue 50: each channel becomes source + destination * (255 - alpha) / 255,
    // rounded to the nearest.
    for (const Case& c : {
             // Trace for half: alpha 0x80 is 128, so 127/255 of the red below stays: 0x40 plus 200
             // * 127 / 255, about 99.6, rounds to 164 (0xA4); green 32 + 49.8 gives 0x52; blue
             // 24.9 gives 0x19. In the last case 255 + 200 * 239 / 255 would pass 255, and every
             // channel ends at 0xFF.
             Case{"opaque", 0xFF102030, 0x102030},
             Case{"transparent", 0x00000000, 0xC86432},
             Case{"half", 0x80402000, 0xA45219},
             Case{"faint white", 0x01010101, 0xC86533},
             Case{"colour above its alpha", 0x10FFFFFF, 0xFFFFFF},
         }) {
        TDibSurface surface;
        surface.SetSize(1, 1);
        surface.Fill({0, 0, 1, 1}, RGBColor(200, 100, 50));
        TArgbPixels pixel(1, 1);
        pixel.Row(0)[0] = c.source;
        surface.Blend(pixel, 0, 0, {0, 0, 1, 1});
        EXPECT_EQ(PixelAt(surface, 0, 0), c.expected) << c.what;
    }
}

TEST(DibSurface, BlendStaysWithinTheClipAndTheSurface) {
    TArgbPixels square(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            square.Row(y)[x] = 0xFF000000 | static_cast<std::uint32_t>(y * 3 + x);

    TDibSurface surface;
    MakeWhite(surface, 4, 4);
    // Placed at (1, 1), the picture would cover columns 1 to 3 and rows 1 to 3; the clip keeps
    // column 2 only, so the touched box is {2, 1, 1, 3}.
    surface.Blend(square, 1, 1, {2, 0, 1, 4});
    EXPECT_EQ(Touched(surface), (TRect{2, 1, 1, 3}));
    // The picture's column 1 lands on surface column 2.
    EXPECT_EQ(PixelAt(surface, 2, 1), 1u);
    EXPECT_EQ(PixelAt(surface, 2, 3), 7u);

    struct Place {
        int x;
        int y;
        std::optional<TRect> touched;
    };
    // At (-2, -2) only the picture's last pixel, value 8, lands on (0, 0); at (3, 3) its first
    // pixel lands on (3, 3); at x 4 or -3 it misses the 4 by 4 surface; the huge offsets must also
    // touch nothing.
    for (const Place& place :
         {Place{-2, -2, TRect{0, 0, 1, 1}}, Place{3, 3, TRect{3, 3, 1, 1}}, Place{4, 0, std::nullopt},
          Place{-3, 0, std::nullopt}, Place{-2147483000, 2147483000, std::nullopt}}) {
        TDibSurface other;
        MakeWhite(other, 4, 4);
        other.Blend(square, place.x, place.y, {-10, -10, 100, 100});
        EXPECT_EQ(Touched(other), place.touched) << place.x << ',' << place.y;
    }
    TDibSurface other;
    MakeWhite(other, 4, 4);
    other.Blend(square, -2, -2, {-10, -10, 100, 100});
    EXPECT_EQ(PixelAt(other, 0, 0), 8u);
    // An empty picture and an empty clip both leave the surface as it is.
    other.Blend(TArgbPixels(), 0, 0, {0, 0, 4, 4});
    other.Blend(square, 0, 0, {});
    EXPECT_EQ(Touched(other), (TRect{0, 0, 1, 1}));
}

TEST(DibSurface, TextDrawsInTheFontsColourWithinItsAreaAndTheClip) {
    const TFont font{"Tahoma", 20, true, RGBColor(200, 0, 0)};
    const TRect area{10, 10, 100, 40};
    TDibSurface surface;
    MakeWhite(surface, 140, 70);
    surface.DrawText("HHHH", area, font, THorizontal::Left, TVertical::Top, {0, 0, 140, 70});
    const std::optional<TRect> drawn = Touched(surface);
    ASSERT_TRUE(drawn.has_value());
    // Every inked pixel lies within area; more than 20 pixels carry exactly the font's colour.
    EXPECT_EQ(drawn->Intersected(area), *drawn);
    EXPECT_GT(CountOf(surface, Rgb(font.Color), area), 20);

    TDibSurface clipped;
    MakeWhite(clipped, 140, 70);
    const TRect clip{0, 0, 30, 70};
    clipped.DrawText("HHHH", area, font, THorizontal::Left, TVertical::Top, clip);
    const std::optional<TRect> inClip = Touched(clipped);
    ASSERT_TRUE(inClip.has_value());
    // The clip {0, 0, 30, 70} cut to area leaves x 10 to 29, and the ink must stay there.
    EXPECT_EQ(inClip->Intersected(clip.Intersected(area)), *inClip);
    EXPECT_GT(CountOf(clipped, Rgb(font.Color), clip), 0);
}

TEST(DibSurface, TextLongerThanItsAreaIsCutAtTheEdges) {
    const TRect area{20, 5, 40, 20};
    TDibSurface surface;
    MakeWhite(surface, 100, 30);
    surface.DrawText("Zażółć gęślą jaźń, żółty żuk", area, TFont{"Tahoma", 14, false, clBlack},
                     THorizontal::Center, TVertical::Center, {0, 0, 100, 30});
    const std::optional<TRect> drawn = Touched(surface);
    ASSERT_TRUE(drawn.has_value());
    // Letters run over both edges, which cut them.
    EXPECT_LT(drawn->Left, area.Left + 3);
    EXPECT_GT(drawn->Right(), area.Right() - 3);
    EXPECT_EQ(drawn->Intersected(area), *drawn);
}

// The clock's caption in the window's bold Tahoma: drawn in a wide area, its ink stays within the
// width that GDI measures for it, so an area of exactly that width shows it whole.
TEST(DibSurface, TextTakesNoMoreRoomThanItsMeasure) {
    const TFont font{"Tahoma", 11, true, clBlack};
    const std::string caption = "00:00:00.000";
    TDibSurface surface;
    MakeWhite(surface, 200, 20);
    // A negative height asks GDI for a character height of 11, matching the TFont; the font is
    // swapped back out and deleted once measured.
    SelectObject(surface.Dc(),
                 CreateFontW(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma"));
    SIZE measured{};
    ASSERT_TRUE(GetTextExtentPoint32W(surface.Dc(), L"00:00:00.000", 12, &measured));
    DeleteObject(SelectObject(surface.Dc(), GetStockObject(SYSTEM_FONT)));
    surface.DrawText(caption, {0, 0, 200, 20}, font, THorizontal::Left, TVertical::Top, {0, 0, 200, 20});
    const std::optional<TRect> drawn = Touched(surface);
    ASSERT_TRUE(drawn.has_value());
    // The ink ends no further right than the measured width and spans more than half of it.
    EXPECT_LE(drawn->Right(), measured.cx);
    EXPECT_GT(drawn->Width, measured.cx / 2);
}

TEST(DibSurface, TextIsPlacedAsTheAlignmentsSay) {
    const TRect area{10, 10, 200, 80};
    // Left, right, top and bottom margins must be under 10 pixels; centring allows 3 pixels of
    // difference across and 6 down.
    const int slack = 10;
    struct Case {
        THorizontal horizontal;
        TVertical vertical;
    };
    for (const Case& c :
         {Case{THorizontal::Left, TVertical::Top}, Case{THorizontal::Right, TVertical::Bottom},
          Case{THorizontal::Center, TVertical::Center}}) {
        TDibSurface surface;
        MakeWhite(surface, 220, 100);
        surface.DrawText("H", area, TFont{"Tahoma", 24, false, clBlack}, c.horizontal, c.vertical,
                         {0, 0, 220, 100});
        const std::optional<TRect> drawn = Touched(surface);
        ASSERT_TRUE(drawn.has_value());
        const int left = drawn->Left - area.Left;
        const int right = area.Right() - drawn->Right();
        const int top = drawn->Top - area.Top;
        const int bottom = area.Bottom() - drawn->Bottom();
        SCOPED_TRACE(testing::Message() << "margins " << left << ' ' << right << ' ' << top << ' ' << bottom);
        switch (c.horizontal) {
        case THorizontal::Left:
            EXPECT_LT(left, slack);
            break;
        case THorizontal::Right:
            EXPECT_LT(right, slack);
            break;
        case THorizontal::Center:
            EXPECT_LE(std::abs(left - right), 3);
            break;
        }
        switch (c.vertical) {
        case TVertical::Top:
            EXPECT_LT(top, slack);
            break;
        case TVertical::Bottom:
            EXPECT_LT(bottom, slack);
            break;
        case TVertical::Center:
            EXPECT_LE(std::abs(top - bottom), 6);
            break;
        }
    }
}

TEST(DibSurface, NothingToDrawLeavesThePixels) {
    TDibSurface surface;
    MakeWhite(surface, 50, 20);
    const TFont font{"Tahoma", 12, false, clBlack};
    // An empty string, an area of width 0, an empty clip and an area lying beside the 50-pixel
    // surface must each draw nothing.
    surface.DrawText("", {0, 0, 50, 20}, font, THorizontal::Left, TVertical::Top, {0, 0, 50, 20});
    surface.DrawText("Abc", {0, 0, 0, 20}, font, THorizontal::Left, TVertical::Top, {0, 0, 50, 20});
    surface.DrawText("Abc", {0, 0, 50, 20}, font, THorizontal::Left, TVertical::Top, {});
    surface.DrawText("Abc", {60, 0, 50, 20}, font, THorizontal::Left, TVertical::Top, {0, 0, 200, 20});
    EXPECT_FALSE(Touched(surface).has_value());
}
