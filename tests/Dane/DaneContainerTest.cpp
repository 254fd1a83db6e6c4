/*
 * Tests writing a store to an asset container stream and reading it back. Each item value and the
 * held bytes must survive the trip, default levels and empty blocks must be left out, values must
 * arrive while the store is loading, and a damaged stream with duplicate names must fail.
 * FillStore builds the store these tests share.
 */
#include "Dane/AssetContainer.h"
#include "tests/Dane/DaneTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A store as the tool packs it: one item of each level, one empty item, one with a tag.
void FillStore(TDane& store) {
    store.SetName("Grafika");
    const struct {
        const char* name;
        TCompressionLevel level;
        std::size_t size;
    } items[] = {{"tlo", TCompressionLevel::clMax, 20000},
                 {"wskaz", TCompressionLevel::clNone, 300},
                 {"punkt", TCompressionLevel::clDefault, 536},
                 {"szybki", TCompressionLevel::clFastest, 1000},
                 {"pusty", TCompressionLevel::clNone, 0}};
    unsigned seed = 1;
    for (const auto& entry : items) {
        TDaneItem* item = AddItem(store, entry.name);
        LoadBytes(*item, Pattern(entry.size, seed++));
        item->SetCompression(entry.level);
        // FileName is set between BeginLoading and Loaded because the store ignores FileName
        // writes outside loading, as the third test shows.
        store.BeginLoading();
        item->SetFileName(std::string(entry.name) + ".bin");
        store.Loaded();
    }
    store.ItemByName("szybki")->SetTag(-42);
}

} // namespace

TEST(DaneContainer, RoundTripsEveryValueAndTheHeldBytesUnchanged) {
    TDane written(nullptr);
    FillStore(written);
    TMemoryStream container;
    WriteAssetContainer(written, container);
    // Writing leaves the position at the end, so the stream is rewound before it is read.
    container.SetPosition(0);

    TDane read(nullptr);
    ReadAssetContainer(container, read);
    EXPECT_FALSE(read.Loading());
    EXPECT_EQ(read.Name(), "Grafika");
    ASSERT_EQ(read.StoredItems().Count(), written.StoredItems().Count());
    for (int i = 0; i < written.StoredItems().Count(); ++i) {
        TDaneItem* a = written.ItemByIndex(i);
        TDaneItem* b = read.ItemByIndex(i);
        EXPECT_EQ(b->Name(), a->Name());
        EXPECT_EQ(b->FileName(), a->FileName());
        EXPECT_EQ(b->FileSize(), a->FileSize());
        EXPECT_EQ(b->Compression(), a->Compression());
        EXPECT_EQ(b->Tag(), a->Tag());
        EXPECT_EQ(HeldBytes(*b), HeldBytes(*a)) << a->Name();
        // Comparing the extracted streams also checks that the read items decode to the same
        // content as the originals.
        EXPECT_EQ(Bytes(b->ExtractStream()), Bytes(a->ExtractStream())) << a->Name();
    }
    EXPECT_EQ(read.ItemByName("pusty")->Size(), 0);
}

TEST(DaneContainer, LeavesOutTheDefaultLevelAndEmptyBlocks) {
    TDane store(nullptr);
    FillStore(store);
    TMemoryStream container;
    WriteAssetContainer(store, container);
    const std::string bytes(reinterpret_cast<const char*>(container.Memory()), container.Size());
    // Counts every match, overlapping ones included, because each search resumes one byte past the
    // last match.
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (auto at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + 1))
            ++n;
        return n;
    };
    // The literal is split because a hex escape would swallow the following C as a digit. The
    // escape is the name's length byte, 11, so only the property name itself is counted.
    EXPECT_EQ(count("\x0b"
                    "Compression"),
              4u)
        << "written for all but the clDefault item";
    EXPECT_EQ(count("\x0a"
                    "StoredItem"),
              4u)
        << "written for all but the empty item";
}

TEST(DaneContainer, ValuesArriveWhileTheStoreIsLoading) {
    TDane written(nullptr);
    FillStore(written);
    TMemoryStream container;
    WriteAssetContainer(written, container);
    container.SetPosition(0);
    TDane read(nullptr);
    ReadAssetContainer(container, read);
    // Read while loading: the compressed items are held compressed exactly as written.
    EXPECT_EQ(read.ItemByName("tlo")->Compression(), TCompressionLevel::clMax);
    // The second held byte equals the one the content tests check for a max-level item, which
    // shows the block was not recompressed on reading.
    EXPECT_EQ(HeldBytes(*read.ItemByName("tlo"))[1], 0xDA);
    EXPECT_EQ(read.ItemByName("tlo")->FileSize(), 20000);
    // And after reading the store is out of that state: FileName writes are ignored again.
    read.ItemByName("tlo")->SetFileName("other");
    EXPECT_EQ(read.ItemByName("tlo")->FileName(), "tlo.bin");
}

TEST(DaneContainer, DuplicateNamesInAStoredListFail) {
    TDane written(nullptr);
    AddItem(written, "tlo");
    AddItem(written, "inny");
    TMemoryStream container;
    WriteAssetContainer(written, container);
    // Rename the second item to TLO inside the stream.
    std::string bytes(reinterpret_cast<const char*>(container.Memory()), container.Size());
    const auto at = bytes.find("inny");
    ASSERT_NE(at, std::string::npos);
    // TLO differs from the first name only in case, so the failed read shows that the name check
    // ignores case. The new name is one byte shorter, hence the length patch.
    bytes.replace(at, 4, "TLO");
    bytes[at - 4] = 3; // the string's length
    TMemoryStream damaged;
    damaged.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    damaged.SetPosition(0);
    TDane read(nullptr);
    EXPECT_EQ(MessageOf([&] { ReadAssetContainer(damaged, read); }), "Taka nazwa danych już istnieje");
    // A failed read must still end the loading state.
    EXPECT_FALSE(read.Loading());
}
