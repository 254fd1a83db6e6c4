/*
 * Checks that ToQColor reads each channel from its own byte of a TColor and makes it fully opaque,
 * and that ToQFont keeps a TFont's name, pixel height and boldness.
 */
#include "platform/graphics/qt/QtFont.h"

#include "platform/graphics/Font.h"

#include <gtest/gtest.h>

// Colours are 0x00BBGGRR: red in the low byte, as the window description and GDI give them.
TEST(QtFont, ColoursKeepEachChannelInItsPlace) {
    struct Case {
        TColor color;
        int red, green, blue;
    };
    for (const Case& c :
         {Case{RGBColor(221, 48, 134), 221, 48, 134}, Case{0x0000FF, 255, 0, 0}, Case{0x00FF00, 0, 255, 0},
          Case{0xFF0000, 0, 0, 255}, Case{clWhite, 255, 255, 255}}) {
        const QColor made = ToQColor(c.color);
        EXPECT_EQ(made.red(), c.red) << std::hex << c.color;
        EXPECT_EQ(made.green(), c.green) << std::hex << c.color;
        EXPECT_EQ(made.blue(), c.blue) << std::hex << c.color;
        // Every colour must come out fully opaque.
        EXPECT_EQ(made.alpha(), 255) << std::hex << c.color;
    }
}

TEST(QtFont, FontsAreSizedInPixelsWithTheirFamilyAndWeight) {
    for (const TFont& font : {TFont{"Tahoma", 11, true, clBlack}, TFont{"Arial", 16, false, clWhite}}) {
        const QFont made = ToQFont(font);
        EXPECT_EQ(made.family().toStdString(), font.Name);
        EXPECT_EQ(made.pixelSize(), font.Height) << font.Name;
        // QFont reports -1 as its point size when its size was set in pixels.
        EXPECT_EQ(made.pointSize(), -1) << font.Name;
        EXPECT_EQ(made.bold(), font.Bold) << font.Name;
    }
}
