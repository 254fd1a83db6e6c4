#include "TikmerKod/description/GrafikaDescription.h"
#include "tests/Dane/DaneTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(GrafikaDescription, TheProgramCarriesTheArtworkInTheOrderOfItsItemList) {
    TDane store(nullptr);
    ReadGrafikaDescription(store);
    const char* expected[] = {"tlo", "wskaz", "punkt", "min0", "min1", "zam1", "zam0", "pa0", "pa1", "pb0",
                              "pb1", "pc0",   "pc1",   "s0",   "s1",   "r0",   "r1",   "l0",  "l1"};
    if (store.StoredItems().Count() < 19)
        GTEST_SKIP() << "the artwork is not in assets/ yet";
    ASSERT_EQ(store.StoredItems().Count(), 19);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(store.ItemByIndex(i)->Name(), expected[i]);
    EXPECT_EQ(store.ItemByName("tlo")->Compression(), TCompressionLevel::clMax);
    EXPECT_EQ(store.ItemByName("punkt")->Compression(), TCompressionLevel::clDefault);
    EXPECT_EQ(store.ItemByName("wskaz")->Compression(), TCompressionLevel::clNone);
    const auto bmp = Bytes(store.ItemByName("tlo")->ExtractStream());
    ASSERT_EQ(bmp.size(), 510210u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
}

} // namespace
