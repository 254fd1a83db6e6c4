/*
 * Tests TCompressionStream and TDecompressionStream against zlib. Each compression level must
 * write a zlib stream whose header matches the level, and both zlib's uncompress and the library's
 * decompressor must turn it back into the input. Operations a one-way stream cannot do are refused
 * with an error. Damaged input raises an error, while input cut short makes ReadBuffer fail as a
 * short read.
 */
#include "platform/core/ZLibStream.h"
#include "platform/core/MemoryStream.h"
#include "tests/support/ExceptionMessage.h"

#include <gtest/gtest.h>

#include <vector>
#include <zlib.h>

namespace {

// A repeating pattern of i * 7 mod 251, e.g. 0, 7, 14 and, at i = 36, 1: compressible without
// being trivial.
std::vector<unsigned char> Sample(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 7) % 251);
    return bytes;
}

} // namespace

TEST(ZLibStream, EachLevelWritesAZlibStreamWithItsHeader) {
    const auto input = Sample(5000);
    // 0x78 marks deflate with a 32 KB window; the second byte holds the level hint and makes the
    // pair a multiple of 31, as 0x7801, 0x789C and 0x78DA are.
    const struct {
        TCompressionLevel level;
        unsigned char second;
    } cases[] = {{TCompressionLevel::clFastest, 0x01},
                 {TCompressionLevel::clDefault, 0x9C},
                 {TCompressionLevel::clMax, 0xDA}};
    for (const auto& c : cases) {
        TMemoryStream packed;
        {
            TCompressionStream compressor(c.level, packed);
            compressor.WriteBuffer(input.data(), static_cast<std::int64_t>(input.size()));
            // The inner scope ends the compressor before packed is inspected.
            compressor.Finish();
        }
        ASSERT_GT(packed.Size(), 2);
        EXPECT_EQ(packed.Memory()[0], 0x78);
        EXPECT_EQ(packed.Memory()[1], c.second);

        // Independent check with zlib itself, Adler-32 trailer included.
        std::vector<unsigned char> inflated(input.size());
        // uncompress takes the buffer's size in length and gives back the count it wrote through
        // it.
        uLongf length = static_cast<uLongf>(inflated.size());
        ASSERT_EQ(uncompress(inflated.data(), &length, packed.Memory(), static_cast<uLong>(packed.Size())),
                  Z_OK);
        EXPECT_EQ(inflated, input);

        // Writing left packed at its end, so it is rewound before the decompressor reads it.
        packed.SetPosition(0);
        TDecompressionStream decompressor(packed);
        std::vector<unsigned char> read(input.size());
        decompressor.ReadBuffer(read.data(), static_cast<std::int64_t>(read.size()));
        EXPECT_EQ(read, input);
        unsigned char extra;
        // At the end of the data Read returns 0 instead of throwing.
        EXPECT_EQ(decompressor.Read(&extra, 1), 0);
    }
}

TEST(ZLibStream, RefusesTheOperationsAZlibStreamCannotDo) {
    TMemoryStream packed;
    TCompressionStream compressor(TCompressionLevel::clDefault, packed);
    char byte = 0;
    EXPECT_EQ(MessageOf([&] { compressor.Read(&byte, 1); }), "Invalid stream operation");

    TMemoryStream source;
    TDecompressionStream decompressor(source);
    EXPECT_EQ(MessageOf([&] { decompressor.Write(&byte, 1); }), "Invalid stream operation");
    EXPECT_EQ(MessageOf([&] { decompressor.Size(); }), "Invalid stream operation");
    // An uncounted copy asks for the size first and is refused the same way.
    TMemoryStream dest;
    EXPECT_EQ(MessageOf([&] { dest.CopyFrom(decompressor, 0); }), "Invalid stream operation");
}

TEST(ZLibStream, DamagedDataRaisesErrorAndTruncatedDataReadsShort) {
    const auto input = Sample(20000);
    TMemoryStream packed;
    {
        TCompressionStream compressor(TCompressionLevel::clMax, packed);
        compressor.WriteBuffer(input.data(), static_cast<std::int64_t>(input.size()));
        compressor.Finish();
    }
    TMemoryStream damaged;
    // A count of 0 copies all of packed from its start, so packed need not be rewound first.
    damaged.CopyFrom(packed, 0);
    damaged.Memory()[0] = 0x00; // not a zlib header
    damaged.SetPosition(0);
    TDecompressionStream bad(damaged);
    std::vector<unsigned char> out(input.size());
    // A bad header makes the decompressor throw with the message Error.
    EXPECT_EQ(MessageOf([&] { bad.ReadBuffer(out.data(), 10); }), "Error");

    TMemoryStream truncated;
    // Half the bytes end the stream mid-way, so decompression runs out of input before out is full
    // and ReadBuffer reports a short read.
    truncated.WriteBuffer(packed.Memory(), packed.Size() / 2);
    truncated.SetPosition(0);
    TDecompressionStream shortened(truncated);
    EXPECT_EQ(MessageOf([&] { shortened.ReadBuffer(out.data(), static_cast<std::int64_t>(out.size())); }),
              "Stream read error");
}
