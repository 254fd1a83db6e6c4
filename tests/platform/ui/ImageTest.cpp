/*
 * Tests a TImage placed 20 by 20 at (20, 20) on a shown form whose background is the key colour,
 * by reading back the pixels the fake window composed. Any form pixel that reads as KeyPixel
 * therefore shows that nothing of the image was drawn there. The cases cover centring with
 * truncating halving and clipping, keyed transparency of bitmaps, PNG alpha, auto-size, a failed
 * load that leaves the picture alone, and the visible area of a picture.
 */
#include "platform/ui/Image.h"

#include "platform/core/MemoryStream.h"
#include "platform/graphics/PngImage.h"
#include "platform/graphics/RgbPixels.h"
#include "platform/ui/Form.h"
#include "tests/support/fake/FakeFormWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Key and KeyPixel are the same colour: 221, 48 and 134 are 0xDD, 0x30 and 0x86.
constexpr TColor Key = RGBColor(221, 48, 134);
constexpr std::uint32_t KeyPixel = 0xDD3086u;

// Sets every pixel of a new ARGB picture to one premultiplied value; with alpha 0xFF the low three
// bytes are the colour as drawn.
TArgbPixels Filled(int width, int height, std::uint32_t premultiplied) {
    TArgbPixels pixels(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.Row(y)[x] = premultiplied;
    return pixels;
}

// The most significant byte of rgb goes first in each three-byte pixel, so 0x010203 is stored as
// bytes 1, 2, 3.
TRgbPixels Bitmap(int width, int height, std::uint32_t rgb) {
    TRgbPixels bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows hold red, green, blue.
            std::uint8_t* pixel = bitmap.Scanline(y) + 3 * x;
            pixel[0] = std::uint8_t(rgb >> 16);
            pixel[1] = std::uint8_t(rgb >> 8);
            pixel[2] = std::uint8_t(rgb);
        }
    return bitmap;
}

// Uses the same byte order as Bitmap, so the key the transparency test rebuilds from a scanline
// matches the rgb values written here.
void SetPixel(TRgbPixels& bitmap, int x, int y, std::uint32_t rgb) {
    std::uint8_t* pixel = bitmap.Scanline(y) + 3 * x;
    pixel[0] = std::uint8_t(rgb >> 16);
    pixel[1] = std::uint8_t(rgb >> 8);
    pixel[2] = std::uint8_t(rgb);
}

class ImageTest : public testing::Test {
protected:
    // The form is shown before the image joins it, so each later change to the image has to
    // repaint an already visible window. The fixture keeps only a raw pointer to the image and
    // never deletes it; the image is created with the form.
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(100, 80);
        form->SetColor(Key);
        form->Show();
        image = new TImage(form.get());
        // The image covers form pixels 20 to 39 on both axes, so 19 and 40 lie just outside it.
        image->SetBounds(20, 20, 20, 20);
        image->SetParent(form.get());
    }

    // Returns the composed form pixel as 0xRRGGBB, with no alpha.
    std::uint32_t Pixel(int x, int y) const { return FakeWindowOf(*form).Pixel(x, y); }

    std::unique_ptr<TForm> form;
    TImage* image = nullptr;
};

TEST_F(ImageTest, CentresWithTruncatingHalvingAndClipsToTheControl) {
    image->SetCenter(true);
    // 23 wide in 20: (20 - 23) / 2 = -1 (towards zero), so the picture starts one pixel left.
    TArgbPixels picture = Filled(23, 23, 0xFF00FF00u);
    // Marker pixels: at offset -1, picture pixel (1, 1) lands on form pixel (20, 20), while (0, 0)
    // would land on (19, 19), which lies outside the control and must stay background.
    picture.Row(0)[0] = 0xFFFFFF00u;
    picture.Row(1)[1] = 0xFF000000u;
    image->SetPicture(picture);
    EXPECT_EQ(image->PictureOffset(), (TPoint{-1, -1}));
    EXPECT_EQ(Pixel(20, 20), 0x000000u) << "picture pixel (1, 1) at the control's corner";
    EXPECT_EQ(Pixel(19, 19), KeyPixel) << "nothing outside the control";
    EXPECT_EQ(Pixel(40, 40), KeyPixel);
    // Form pixel 39 is picture pixel 39 - 20 + 1 = 20, still inside the 23-pixel picture.
    EXPECT_EQ(Pixel(39, 39), 0x00FF00u);
    // 17 wide in 20: (20 - 17) / 2 = 1.
    image->SetPicture(Filled(17, 17, 0xFF00FF00u));
    EXPECT_EQ(image->PictureOffset(), (TPoint{1, 1}));
    // At offset 1 the picture fills form pixels 21 to 21 + 16 = 37, so 20 and 38 stay background.
    EXPECT_EQ(Pixel(20, 20), KeyPixel);
    EXPECT_EQ(Pixel(21, 21), 0x00FF00u);
    EXPECT_EQ(Pixel(37, 37), 0x00FF00u);
    EXPECT_EQ(Pixel(38, 38), KeyPixel) << "never scaled";
    image->SetCenter(false);
    EXPECT_EQ(Pixel(20, 20), 0x00FF00u) << "without centring the picture sits at the corner";
}

TEST_F(ImageTest, ATransparentBitmapGivesItsPictureAsAssignedAndLeavesOutItsKey) {
    TRgbPixels first = Bitmap(4, 3, 0x010203u);
    SetPixel(first, 2, 1, 0xC86432u);
    // The second bitmap has the first one's key colour inside it and a key of its own.
    TRgbPixels second = Bitmap(4, 3, 0x070707u);
    SetPixel(second, 1, 0, 0x010203u);
    const struct {
        const char* what;
        bool transparentBefore;
        std::vector<bool> afterwards;
    } cases[] = {
        {"transparent before the bitmap", true, {}},
        {"made transparent after it", false, {true}},
        {"transparency off again", true, {false}},
        {"on, off and on again", false, {true, false, true}},
    };
    for (const auto& c : cases) {
        image->SetTransparent(c.transparentBefore);
        for (const TRgbPixels* bitmap : {&first, &second}) {
            image->SetBitmap(*bitmap);
            for (bool transparent : c.afterwards)
                image->SetTransparent(transparent);
            // A bitmap's key is its bottom-left pixel: 0x010203 for the first bitmap and 0x070707
            // for the second.
            const std::uint8_t* bottomLeft = bitmap->Scanline(2);
            const std::uint32_t key =
                std::uint32_t(bottomLeft[0]) << 16 | std::uint32_t(bottomLeft[1]) << 8 | bottomLeft[2];
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x) {
                    const std::uint8_t* p = bitmap->Scanline(y) + 3 * x;
                    const std::uint32_t rgb = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
                    // Picture() holds every bitmap pixel as fully opaque whether or not
                    // transparency is on, so the key only affects drawing.
                    EXPECT_EQ(image->Picture().Pixel(x, y), 0xFF000000u | rgb) << c.what;
                    // Only pixels of the key colour are left out, and only while transparency is
                    // on. The second bitmap's 0x010203 pixel must show, which proves the first
                    // bitmap's key is not carried over.
                    EXPECT_EQ(Pixel(20 + x, 20 + y), image->Transparent() && rgb == key ? KeyPixel : rgb)
                        << c.what << " at " << x << "," << y;
                }
        }
        // A picture with alpha that follows keeps its wholly transparent pixels.
        TArgbPixels withAlpha(4, 3);
        // Every other pixel keeps the zero alpha of a new picture, so form pixel (20, 20) shows
        // the background whatever the transparency setting is.
        withAlpha.Row(1)[1] = 0xFF090909u;
        image->SetPicture(withAlpha);
        EXPECT_EQ(image->Picture(), withAlpha) << c.what;
        EXPECT_EQ(Pixel(20, 20), KeyPixel) << c.what;
    }
}

TEST_F(ImageTest, TakesAPngPictureWithItsAlpha) {
    TPngImage png;
    png.CreateBlank(TPngImage::ColorTypeRgbAlpha, 8, 2, 1);
    // The first pixel's red, green and blue are 10, 20 and 30, which the form shows as 0x0A141E.
    png.Scanline(0)[0] = 10;
    png.Scanline(0)[1] = 20;
    png.Scanline(0)[2] = 30;
    png.AlphaScanline(0)[0] = 255;
    // The second pixel gets zero alpha, so form pixel (21, 20) must show the background.
    png.AlphaScanline(0)[1] = 0;
    image->SetPicture(png);
    EXPECT_TRUE(image->HasAlpha());
    EXPECT_EQ(Pixel(20, 20), 0x0A141Eu);
    EXPECT_EQ(Pixel(21, 20), KeyPixel) << "alpha counts even on a control that is not transparent";
    // Assigning an empty PNG empties the image and clears what it drew.
    image->SetPicture(TPngImage());
    EXPECT_TRUE(image->Empty());
    EXPECT_EQ(Pixel(20, 20), KeyPixel);
}

TEST_F(ImageTest, AutoSizeTakesThePicturesSize) {
    image->SetAutoSize(true);
    image->SetPicture(Filled(30, 10, 0xFF090807u));
    // The bounds take the picture's 30 by 10 size and keep their left and top.
    EXPECT_EQ(image->BoundsRect(), (TRect{20, 20, 30, 10}));
    image->SetAutoSize(false);
    image->SetPicture(Filled(5, 5, 0xFF090807u));
    // Once auto-size is off, a 5 by 5 picture leaves the 30 by 10 bounds as they were.
    EXPECT_EQ(image->BoundsRect(), (TRect{20, 20, 30, 10}));
}

TEST_F(ImageTest, AFailedBitmapLoadKeepsThePicture) {
    image->SetPicture(Filled(30, 20, 0xFF090807u));
    TMemoryStream damaged;
    // The 13 bytes begin with the "BM" bitmap signature but hold no valid header after it, so the
    // load has to fail while decoding.
    damaged.WriteBuffer("BM not really", 13);
    // Rewinds the stream after writing, so the load reads from the first byte.
    damaged.SetPosition(0);
    EXPECT_THROW(image->LoadBitmapFromStream(damaged), EInvalidGraphic);
    EXPECT_EQ(image->Picture().Width(), 30);
    EXPECT_EQ(Pixel(21, 21), 0x090807u);
}

TEST_F(ImageTest, TheVisibleAreaHoldsEveryPixelThatIsNotWhollyTransparent) {
    // With no picture the area is empty.
    EXPECT_TRUE(image->VisibleArea().Empty());
    TArgbPixels picture(10, 10);
    // An alpha of 0x01 is enough to count as visible.
    picture.Row(2)[3] = 0x01000000u;
    picture.Row(6)[8] = 0xFF000000u;
    image->SetPicture(picture);
    // The pixels at (3, 2) and (8, 6) span 8 - 3 + 1 = 6 columns and 6 - 2 + 1 = 5 rows from (3,
    // 2).
    EXPECT_EQ(image->VisibleArea(), (TRect{3, 2, 6, 5}));
}

} // namespace
