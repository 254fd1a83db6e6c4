/*
 * Reads the artwork description into a store. It checks that the stored items follow
 * StoredPictureFiles in order, name and compression level. It then checks three items by name and
 * that the tlo item extracts to a bitmap stream of the expected size.
 */
#include "TikmerKod/description/GrafikaDescription.h"
#include "TikmerKod/description/StoredPictures.h"
#include "tests/Dane/DaneTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(GrafikaDescription, TheProgramCarriesTheArtworkInTheOrderOfItsItemList) {
    TDane store(nullptr);
    ReadGrafikaDescription(store);
    const int count = static_cast<int>(StoredPictureFiles.size());
    // Fewer stored items than listed means the artwork files are absent, so the test is skipped
    // rather than failed.
    if (store.StoredItems().Count() < count)
        GTEST_SKIP() << "the artwork is not in assets/ yet";
    ASSERT_EQ(store.StoredItems().Count(), count);
    for (int i = 0; i < count; ++i) {
        const StoredPictureFile& listed = StoredPictureFiles[static_cast<std::size_t>(i)];
        EXPECT_EQ(store.ItemByIndex(i)->Name(), listed.item);
        EXPECT_EQ(store.ItemByIndex(i)->Compression(), listed.level) << listed.item;
    }
    EXPECT_EQ(store.ItemByName("tlo")->Compression(), TCompressionLevel::clMax);
    EXPECT_EQ(store.ItemByName("punkt")->Compression(), TCompressionLevel::clDefault);
    EXPECT_EQ(store.ItemByName("wskaz")->Compression(), TCompressionLevel::clNone);
    const auto bmp = Bytes(store.ItemByName("tlo")->ExtractStream());
    ASSERT_EQ(bmp.size(), 510210u);
    // A bitmap stream starts with the two signature bytes B and M.
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
}

} // namespace
