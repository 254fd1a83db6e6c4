/*
 * Tests how an item handles its content: switching compression on and off, extraction that decodes
 * only once, decoded copies that leave the item untouched, ratio text, store totals, quiet
 * handling of missing streams, hook order, and failures on damaged blocks. Helpers build raw zlib
 * data and stored blocks by hand and feed them to ReadStoredItem.
 */
#include "platform/sys/DecimalSeparator.h"
#include "tests/Dane/DaneTestSupport.h"

#include <cstdint>
#include <gtest/gtest.h>

#include <memory>

#include <zlib.h>

namespace {

class DaneContent : public ::testing::Test {
protected:
    // Ratios print with the locale's separator; fixing it to a comma makes the expected texts hold
    // on any machine.
    void SetUp() override { SetDecimalSeparatorForTesting(","); }
    TDane store{nullptr};
};

std::vector<unsigned char> Inflate(const std::vector<unsigned char>& packed, std::size_t expected) {
    // Sixteen spare bytes let a result longer than expected still inflate, so it fails the size
    // check rather than failing uncompress for lack of room.
    std::vector<unsigned char> out(expected + 16);
    uLongf length = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(out.data(), &length, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
    out.resize(length);
    return out;
}

} // namespace

TEST_F(DaneContent, CompressingAThousandBytesAndBack) {
    TDaneItem* item = AddItem(store, "a");
    item->SetCompression(TCompressionLevel::clNone);
    const auto bytes = Pattern(1000);
    LoadBytes(*item, bytes);
    EXPECT_EQ(item->FileSize(), 0) << "a raw load keeps FileSize";
    EXPECT_EQ(item->Size(), 1000);

    // Switching to a compressed level compresses the held bytes into a zlib stream. Its inflated
    // form starts with the original length as 4 little-endian bytes, here 1000, followed by the
    // bytes themselves.
    item->SetCompression(TCompressionLevel::clDefault);
    const auto held = HeldBytes(*item);
    ASSERT_GE(held.size(), 2u);
    EXPECT_EQ(held[0], 0x78);
    EXPECT_EQ(held[1], 0x9C);
    const auto inflated = Inflate(held, 1004);
    ASSERT_EQ(inflated.size(), 1004u);
    EXPECT_EQ(inflated[0] | inflated[1] << 8 | inflated[2] << 16 | inflated[3] << 24, 1000);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), inflated.begin() + 4));
    EXPECT_EQ(item->FileSize(), 1000);

    // Switching back decodes the held bytes to the originals and keeps FileSize.
    item->SetCompression(TCompressionLevel::clNone);
    EXPECT_EQ(HeldBytes(*item), bytes);
    EXPECT_EQ(item->FileSize(), 1000);
}

TEST_F(DaneContent, FirstExtractionDecodesOnceAndLaterOnesOnlyRewind) {
    TDaneItem* tlo = AddItem(store, "tlo");
    tlo->SetCompression(TCompressionLevel::clMax);
    auto bytes = Pattern(510210);
    bytes[0] = 'B';
    bytes[1] = 'M';
    LoadBytes(*tlo, bytes);
    EXPECT_EQ(HeldBytes(*tlo)[1], 0xDA);
    EXPECT_EQ(tlo->FileSize(), 510210);

    int decodes = 0;
    // OnBeforeSave fires during the decoding step, so counting its calls counts the decodes.
    tlo->OnBeforeSave = [&](TDaneItem*, TStream*) { ++decodes; };
    TStream& first = tlo->ExtractStream();
    EXPECT_EQ(first.Position(), 0);
    EXPECT_EQ(first.Size(), 510210);
    EXPECT_EQ(Bytes(first), bytes);
    // Extraction leaves the item uncompressed, so the ratio becomes 100,00%.
    EXPECT_EQ(tlo->Compression(), TCompressionLevel::clNone);
    EXPECT_EQ(tlo->Size(), 510210);
    EXPECT_EQ(tlo->FileSize(), 510210);
    EXPECT_EQ(tlo->Ratio(), "100,00%");

    TStream& second = tlo->ExtractStream();
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.Position(), 0);
    EXPECT_EQ(decodes, 1);
}

TEST_F(DaneContent, ADecodedCopyLeavesTheItemAsItWas) {
    for (auto level : {TCompressionLevel::clNone, TCompressionLevel::clFastest, TCompressionLevel::clMax}) {
        TDane local(nullptr);
        TDaneItem* item = AddItem(local, "tlo");
        item->SetCompression(level);
        const auto bytes = Pattern(70000);
        LoadBytes(*item, bytes);
        const auto held = HeldBytes(*item);
        // Ratio is recorded first so the loop can show that a copy changes neither the level, the
        // held bytes nor the ratio.
        const std::string ratio = item->Ratio();
        int events = 0;
        item->OnBeforeSave = [&](TDaneItem*, TStream*) { ++events; };
        item->OnAfterSave = [&](TPersistent*) { ++events; };
        item->OnBeforeLoad = [&](TDaneItem*, TStream*) { ++events; };
        item->OnAfterLoad = [&](TPersistent*) { ++events; };

        // Two rounds show that the first copy did not turn the item into its decoded form.
        for (int round = 0; round < 2; ++round) {
            const std::unique_ptr<TMemoryStream> copy = item->DecodedContent();
            EXPECT_EQ(copy->Position(), 0) << CompressionLevelName(level);
            EXPECT_EQ(Bytes(*copy), bytes) << CompressionLevelName(level);
            EXPECT_EQ(item->Compression(), level) << CompressionLevelName(level);
            EXPECT_EQ(HeldBytes(*item), held) << CompressionLevelName(level);
            EXPECT_EQ(item->Ratio(), ratio) << CompressionLevelName(level);
        }
        // A copy fires no hooks, unlike extraction, which fires the save hooks.
        EXPECT_EQ(events, 0) << CompressionLevelName(level);
        EXPECT_EQ(Bytes(item->ExtractStream()), bytes)
            << "extraction after a copy, " << CompressionLevelName(level);
    }
    TDaneItem* empty = AddItem(store, "empty");
    // An item with no content gives an empty copy instead of failing.
    EXPECT_EQ(empty->DecodedContent()->Size(), 0);
}

TEST_F(DaneContent, RatiosUseTheLocaleSeparatorAndTwoDecimals) {
    // Each case is part, whole and text. For example, 97376 of 510210 is 19.085...%, shown as
    // 19,09%. A part above the whole goes past 100%, and a whole of 0 gives the bare 100%.
    const struct {
        std::int64_t part, whole;
        const char* text;
    } cases[] = {{97376, 510210, "19,09%"},
                 {551, 536, "102,80%"},
                 {119507, 533570, "22,40%"},
                 {5, 0, "100%"},
                 {1, 800, "0,13%"},
                 {0, 10, "0,00%"},
                 // Exact halves that a floating-point product puts just below the half.
                 {21, 160, "13,13%"},
                 {47, 160, "29,38%"},
                 {-21, 160, "-13,13%"},
                 // Magnitudes up to 2^63, whose products with 10000 do not fit 64 bits.
                 {INT64_MAX, 1, "922337203685477580700,00%"},
                 {INT64_MIN, -1, "922337203685477580800,00%"},
                 {INT64_MAX, INT64_MIN, "-100,00%"},
                 {INT64_MAX - 1, INT64_MAX, "100,00%"},
                 {1, INT64_MAX, "0,00%"},
                 {INT64_MAX / 3, INT64_MAX, "33,33%"},
                 {INT64_MAX / 8 * 5 + 1, INT64_MAX / 8 * 8, "62,50%"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatRatio(c.part, c.whole), c.text) << c.part << " of " << c.whole;

    TDaneItem* empty = AddItem(store, "e");
    // An empty item and a store of empty items both show the bare 100%, as a whole of 0 does.
    EXPECT_EQ(empty->Ratio(), "100%");
    EXPECT_EQ(store.Ratio(), "100%");
}

TEST_F(DaneContent, StoreTotalsAddUpItsItems) {
    TDaneItem* a = AddItem(store, "a");
    LoadBytes(*a, Pattern(3000));
    TDaneItem* b = AddItem(store, "b");
    b->SetCompression(TCompressionLevel::clNone);
    LoadBytes(*b, Pattern(100, 7));
    // The store's size is the sum of the held sizes. Its original size is 3000, from a alone,
    // because b was loaded uncompressed and keeps FileSize 0.
    EXPECT_EQ(store.Size(), a->Size() + 100);
    EXPECT_EQ(store.OriginalSize(), 3000);
    // b's 100 raw bytes count in the size but not in the original size, so they raise the ratio.
    EXPECT_EQ(store.Ratio(), FormatRatio(a->Size() + 100, 3000));
}

TEST_F(DaneContent, EmptySourcesAndDestinationsAreQuiet) {
    TDaneItem* item = AddItem(store, "a");
    LoadBytes(*item, Pattern(50));
    ASSERT_EQ(item->FileSize(), 50);
    int hooks = 0;
    item->OnBeforeLoad = [&](TDaneItem*, TStream*) { ++hooks; };
    item->OnAfterLoad = [&](TPersistent*) { ++hooks; };
    item->OnBeforeSave = [&](TDaneItem*, TStream*) { ++hooks; };
    item->OnAfterSave = [&](TPersistent*) { ++hooks; };

    // A null destination writes nothing and fires no hooks.
    item->SaveContent(nullptr);
    EXPECT_EQ(hooks, 0);

    // A null source empties the content but keeps FileSize; an empty stream then loads nothing,
    // again without hooks.
    item->LoadContent(nullptr);
    EXPECT_EQ(item->Size(), 0);
    EXPECT_EQ(item->FileSize(), 50);
    TMemoryStream empty;
    item->LoadContent(&empty);
    EXPECT_EQ(hooks, 0);

    // A level change on an empty item changes the level only: no load hooks, FileSize kept.
    item->SetCompression(TCompressionLevel::clMax);
    EXPECT_EQ(item->Compression(), TCompressionLevel::clMax);
    EXPECT_EQ(item->Size(), 0);
    EXPECT_EQ(item->FileSize(), 50);
    EXPECT_EQ(hooks, 2) << "only the save hooks of the decoding step";
}

TEST_F(DaneContent, HooksSeeTheItemAndTheStreamInOrder) {
    TDaneItem* item = AddItem(store, "a");
    std::vector<std::string> calls;
    TMemoryStream source;
    source.WriteBuffer("xyz", 3);
    item->OnBeforeLoad = [&](TDaneItem* s, TStream* st) {
        calls.push_back(std::string("before-load ") + (s == item && st == &source ? "ok" : "bad"));
    };
    item->OnAfterLoad = [&](TPersistent* s) { calls.push_back(s == item ? "after-load" : "bad"); };
    TMemoryStream destination;
    destination.WriteBuffer("12", 2);
    item->OnBeforeSave = [&](TDaneItem*, TStream* st) {
        calls.push_back(st == &destination ? "before-save" : "bad");
    };
    item->OnAfterSave = [&](TPersistent*) { calls.push_back("after-save"); };
    // The item has the default level, so loading compresses, while saving writes the decoded
    // bytes, as the final xyz shows.
    item->LoadContent(&source);
    item->SaveContent(&destination);
    EXPECT_EQ(calls, (std::vector<std::string>{"before-load ok", "after-load", "before-save", "after-save"}));
    // The destination is written from its position, not rewound.
    destination.SetPosition(0);
    const auto written = Bytes(destination);
    EXPECT_EQ(std::string(written.begin(), written.end()), "12xyz");
}

TEST_F(DaneContent, ZeroLengthInflatedDataDecodesToNothing) {
    TDaneItem* item = AddItem(store, "a");
    TMemoryStream block;
    // The inflated block holds only a zero length, so the content decodes to nothing and
    // extraction leaves the level at clNone.
    const unsigned char zero[4] = {0, 0, 0, 0};
    unsigned char packed[64];
    uLongf packedLength = sizeof packed;
    ASSERT_EQ(compress(packed, &packedLength, zero, 4), Z_OK);
    // A stored block is a 32-bit little-endian byte count followed by that many held bytes.
    block.WriteInt32LE(static_cast<std::int32_t>(packedLength));
    block.WriteBuffer(packed, static_cast<std::int64_t>(packedLength));
    block.SetPosition(0);
    item->ReadStoredItem(block);
    EXPECT_EQ(item->ExtractStream().Size(), 0);
    EXPECT_EQ(item->Compression(), TCompressionLevel::clNone);
}

namespace {

// An item whose held bytes are the given zlib stream, as read from a stored block.
void HoldStream(TDaneItem& item, const std::vector<unsigned char>& held) {
    TMemoryStream block;
    block.WriteInt32LE(static_cast<std::int32_t>(held.size()));
    block.WriteBuffer(held.data(), static_cast<std::int64_t>(held.size()));
    block.SetPosition(0);
    item.ReadStoredItem(block);
}

std::vector<unsigned char> Deflated(const std::vector<unsigned char>& inflated) {
    // compressBound gives the largest deflate output possible, so compress cannot run out of room.
    std::vector<unsigned char> out(compressBound(static_cast<uLong>(inflated.size())));
    uLongf length = static_cast<uLongf>(out.size());
    EXPECT_EQ(compress(out.data(), &length, inflated.data(), static_cast<uLong>(inflated.size())), Z_OK);
    out.resize(length);
    return out;
}

std::vector<unsigned char> WithLength(std::int32_t length, std::vector<unsigned char> bytes) {
    const auto bits = static_cast<std::uint32_t>(length);
    // Prepends the length as four little-endian bytes, the way an item's inflated data begins; the
    // damage cases give lengths that disagree with the bytes that follow.
    bytes.insert(bytes.begin(),
                 {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                  static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)});
    return bytes;
}

} // namespace

TEST_F(DaneContent, DamagedCompressedItemsFailAndKeepTheirLevelAndContent) {
    // Flipping bits in the middle of valid deflate data damages it past the header.
    auto corrupt = Deflated(WithLength(400, Pattern(400)));
    corrupt[corrupt.size() / 2] ^= 0xFF;
    corrupt[corrupt.size() / 2 + 1] ^= 0x55;
    // Malformed zlib data gives the message Error, while data that inflates but holds too few
    // bytes for its length gives Stream read error.
    const struct {
        const char* what;
        std::vector<unsigned char> held;
        const char* message;
    } cases[] = {
        {"not zlib", {1, 2, 3, 4, 5, 6}, "Error"},
        {"corrupt deflate data", corrupt, "Error"},
        {"inflated data shorter than its length", Deflated(WithLength(500, Pattern(400))),
         "Stream read error"},
        {"length prefix cut short", Deflated({7, 0}), "Stream read error"},
        {"negative length", Deflated(WithLength(-5, Pattern(10))), "Stream read error"},
        {"length far beyond what the data can hold", Deflated(WithLength(0x7FFFFFF0, Pattern(10))),
         "Stream read error"},
        {"truncated zlib stream",
         [] {
             // Half of a valid stream starts decoding but ends early.
             auto cut = Deflated(WithLength(5000, Pattern(5000)));
             cut.resize(cut.size() / 2);
             return cut;
         }(),
         "Stream read error"},
    };
    for (const auto& c : cases) {
        TDane local(nullptr);
        TDaneItem* item = AddItem(local, "x");
        // Setting the level while loading marks the item as compressed without converting
        // anything; HoldStream then installs the damaged bytes as the held data.
        local.BeginLoading();
        item->SetCompression(TCompressionLevel::clMax);
        local.Loaded();
        HoldStream(*item, c.held);
        // Every decoding path must fail the same way and leave the level and held bytes as they
        // were: extraction, a copy and a level change.
        EXPECT_EQ(MessageOf([&] { item->ExtractStream(); }), c.message) << c.what;
        EXPECT_EQ(item->Compression(), TCompressionLevel::clMax) << c.what;
        EXPECT_EQ(HeldBytes(*item), c.held) << c.what;
        EXPECT_EQ(MessageOf([&] { item->DecodedContent(); }), c.message) << c.what;
        EXPECT_EQ(HeldBytes(*item), c.held) << c.what;
        EXPECT_EQ(MessageOf([&] { item->SetCompression(TCompressionLevel::clFastest); }), c.message)
            << c.what;
        EXPECT_EQ(item->Compression(), TCompressionLevel::clMax) << c.what;
    }
}

TEST_F(DaneContent, StoredBlocksRoundTripAndShortOnesFail) {
    TDaneItem* item = AddItem(store, "a");
    TMemoryStream block;
    // A zero count is a valid empty block.
    block.WriteInt32LE(0);
    block.SetPosition(0);
    item->ReadStoredItem(block);
    EXPECT_EQ(item->Size(), 0);

    // Counts are signed 32-bit little-endian, so FF FF FF FF is -1 and FF FF FF 7F is the largest
    // positive count, far more than the stream holds.
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } bad[] = {{"no count", {1, 0}},
               {"fewer bytes than counted", {5, 0, 0, 0, 'a', 'b'}},
               {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
               {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}}};
    for (const auto& c : bad) {
        TMemoryStream stream;
        stream.WriteBuffer(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size()));
        stream.SetPosition(0);
        EXPECT_EQ(MessageOf([&] { item->ReadStoredItem(stream); }), "Stream read error") << c.what;
    }
}
