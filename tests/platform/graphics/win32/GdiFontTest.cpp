#include "platform/graphics/win32/GdiFont.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

// The height asked for is the em square's, without the internal leading, whatever the TFont's own
// height: the list asks for its font at the screen's factor.
TEST(GdiFont, MakesTheFamilyWeightHeightAndQualityAsked) {
    struct Case {
        TFont font;
        int height;
        DWORD quality;
    };
    for (const Case& c : {Case{TFont{"Tahoma", 11, true, clBlack}, 11, ANTIALIASED_QUALITY},
                          Case{TFont{"Arial", 16, false, clWhite}, 16, ANTIALIASED_QUALITY},
                          Case{TFont{"Tahoma", 11, false, clBlack}, 22, CLEARTYPE_QUALITY}}) {
        const TGdiObject<HFONT> made = MakeGdiFont(c.font, c.height, c.quality);
        ASSERT_NE(made.Get(), nullptr) << c.font.Name;
        LOGFONTW description{};
        ASSERT_EQ(GetObjectW(made.Get(), sizeof description, &description),
                  static_cast<int>(sizeof description));
        EXPECT_EQ(description.lfHeight, -c.height) << c.font.Name;
        EXPECT_EQ(description.lfWeight, c.font.Bold ? FW_BOLD : FW_NORMAL) << c.font.Name;
        EXPECT_EQ(static_cast<DWORD>(description.lfQuality), c.quality) << c.font.Name;
        EXPECT_EQ(std::wstring(description.lfFaceName), std::wstring(c.font.Name.begin(), c.font.Name.end()));
    }
}
