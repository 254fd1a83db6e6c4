// Reads arbitrary bytes as a PNG picture, once through TPngImage::LoadFromStream (the quick path where
// it takes the file, libpng otherwise) and once through libpng alone. Either both load, with the same
// size, colour type and pixels, leaving the stream at the same place, or both fail with the same
// message. Any failure must be one of our exceptions: no crash, no leak, no undefined behaviour.
// Each input is also tried with the checksums of its chunks made right, since mutated chunks with wrong
// checksums never reach the quick path.
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/PngDecoder.h"
#include "platform/graphics/PngImage.h"
#include "platform/graphics/PngPlainDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

struct Outcome {
    std::optional<std::string> failure;
    std::int64_t position = 0;
};

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "PNG decoding: %s\n", what);
    std::abort();
}

template <typename Decode>
Outcome Run(const std::uint8_t* data, std::size_t size, TPngImage& image, Decode decode) {
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<std::int64_t>(size));
    stream.SetPosition(0);
    Outcome outcome;
    try {
        decode(stream, image);
    } catch (const Exception& error) {
        outcome.failure = error.Message();
    }
    outcome.position = stream.Position();
    return outcome;
}

bool SamePixels(const TPngImage& a, const TPngImage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.ColorType() != b.ColorType())
        return false;
    if (a.Empty())
        return true;
    const std::size_t pixels = std::size_t(a.Width()) * std::size_t(a.Height());
    if (std::memcmp(a.Scanline(0), b.Scanline(0), pixels * 3) != 0)
        return false;
    return !a.HasAlpha() || std::memcmp(a.AlphaScanline(0), b.AlphaScanline(0), pixels) == 0;
}

// The bytes with every whole chunk after the signature given its right CRC.
std::vector<std::uint8_t> WithRightChecksums(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::size_t length = std::size_t(bytes[at]) << 24 | std::size_t(bytes[at + 1]) << 16 |
                                   std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length > bytes.size() - at - 12)
            break;
        const uLong crc = crc32(crc32(0, nullptr, 0), bytes.data() + at + 4, uInt(length + 4));
        std::uint8_t* stored = bytes.data() + at + 8 + length;
        stored[0] = std::uint8_t(crc >> 24);
        stored[1] = std::uint8_t(crc >> 16);
        stored[2] = std::uint8_t(crc >> 8);
        stored[3] = std::uint8_t(crc);
        at += length + 12;
    }
    return bytes;
}

void Check(const std::uint8_t* data, std::size_t size) {
    TPngImage loaded;
    const Outcome load =
        Run(data, size, loaded, [](TStream& stream, TPngImage& image) { image.LoadFromStream(stream); });
    TPngImage reference;
    const Outcome libpng = Run(data, size, reference, [](TStream& stream, TPngImage& image) {
        TPngDecoder::DecodeWithLibpng(stream, image);
    });

    // Where the quick path takes the file, libpng must read the same picture from it.
    TPngImage quick;
    bool quickTook = false;
    Run(data, size, quick,
        [&](TStream& stream, TPngImage& image) { quickTook = TPngPlainDecoder(stream).Decode(image); });
    if (quickTook && libpng.failure)
        Finding("the quick path took a file that libpng refuses");
    if (quickTook && !SamePixels(quick, reference))
        Finding("the quick path and libpng read different pictures");

    if (load.failure.has_value() != libpng.failure.has_value())
        Finding("one loads, the other fails");
    if (load.failure && *load.failure != *libpng.failure)
        Finding("the failures differ");
    if (load.failure && !loaded.Empty())
        Finding("a failed load changed the picture");
    if (!load.failure && (!SamePixels(loaded, reference) || load.position != libpng.position))
        Finding("the pictures or the stream positions differ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check(data, size);
    const std::vector<std::uint8_t> repaired = WithRightChecksums(data, size);
    if (size > 0 && std::memcmp(repaired.data(), data, size) != 0)
        Check(repaired.data(), repaired.size());
    return 0;
}
