/*
 * Checks that the font cache gives back one GDI font for each family, height and weight, whatever
 * the colour. It also checks that a font asked for again between each new one stays cached when
 * more fonts are asked for than the cache holds. Each new font is read back with GetObjectW to
 * confirm its LOGFONT height and weight.
 */
#include "platform/ui/win32/FontCache.h"

#include <gtest/gtest.h>
#include <windows.h>

TEST(FontCache, OneFontPerFamilyHeightAndWeightWhateverTheColour) {
    TFontCache cache;
    const TFont plain{"Tahoma", 14, false, RGBColor(0, 0, 0)};
    const HFONT first = cache.Get(plain);
    ASSERT_NE(first, nullptr);
    // Only the colour differs from plain, so the same handle must come back.
    EXPECT_EQ(cache.Get(TFont{"Tahoma", 14, false, RGBColor(255, 0, 0)}), first);

    for (const TFont& other :
         {TFont{"Tahoma", 15, false}, TFont{"Tahoma", 14, true}, TFont{"Arial", 14, false}}) {
        const HFONT made = cache.Get(other);
        EXPECT_NE(made, first) << other.Name << ' ' << other.Height << ' ' << other.Bold;
        LOGFONTW description{};
        ASSERT_EQ(GetObjectW(made, sizeof description, &description), static_cast<int>(sizeof description));
        // A negative lfHeight asks GDI for a character height rather than a cell height, so height
        // 15 must read back as -15.
        EXPECT_EQ(description.lfHeight, -other.Height);
        EXPECT_EQ(description.lfWeight, other.Bold ? FW_BOLD : FW_NORMAL);
    }
    // Still held: the cache has room for all four.
    EXPECT_EQ(cache.Get(plain), first);
}

TEST(FontCache, KeepsTheFontsUsedLastWhenFull) {
    TFontCache cache;
    const TFont often{"Tahoma", 11, false};
    const HFONT kept = cache.Get(often);
    // Asks for three times the capacity of new heights, from 20 upward. Getting the often-used
    // font after each one keeps it among the fonts used last, so it must never be dropped.
    for (int height = 20; height < 20 + 3 * static_cast<int>(TFontCache::Capacity); ++height) {
        const HFONT other = cache.Get(TFont{"Tahoma", height, false});
        LOGFONTW description{};
        ASSERT_EQ(GetObjectW(other, sizeof description, &description), static_cast<int>(sizeof description));
        EXPECT_EQ(description.lfHeight, -height);
        ASSERT_EQ(cache.Get(often), kept) << "after height " << height;
    }
}
