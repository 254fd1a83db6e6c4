/*
 * Checks a BMP file's headers field by field and copies its rows into a TRgbPixels, bottom row
 * first unless the height is negative. All fields are little-endian and read through Read16 and
 * Read32. Each offset is compared with the file's size before use, and a short or unsupported file
 * gives nullopt. Paletted pixels are looked up in a table built from the bytes after the
 * information header. 24- and 32-bit pixels are read as blue, green and red, and the fourth byte
 * of a 32-bit pixel is skipped.
 */
#include "platform/graphics/BmpDecoder.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t NoCompression = 0;
constexpr std::uint32_t BitFields = 3;
// 2^28 pixels at 3 bytes each caps the output at 768 MiB.
constexpr std::int64_t MaxPixels = std::int64_t(1) << 28;

std::uint32_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8;
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

struct TPaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

} // namespace

std::optional<TRgbPixels> DecodeBmp(std::span<const std::uint8_t> file) {
    constexpr std::size_t FileHeaderSize = 14;
    // A 14-byte file header plus an information header of at least 40 bytes, so every fixed field
    // up to offset 54 can be read.
    if (file.size() < FileHeaderSize + 40 || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    const std::uint32_t dataOffset = Read32(file, 10);
    const std::uint32_t headerSize = Read32(file, 14);
    // The subtraction cannot wrap, since at least 54 bytes are present.
    if (headerSize < 40 || headerSize > file.size() - FileHeaderSize)
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(Read32(file, 18));
    const auto rawHeight = static_cast<std::int32_t>(Read32(file, 22));
    const std::uint32_t planes = Read16(file, 26);
    const std::uint32_t bits = Read16(file, 28);
    const std::uint32_t compression = Read32(file, 30);
    std::uint32_t colorsUsed = Read32(file, 46);
    // INT32_MIN is refused because std::abs of it overflows.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || planes != 1)
        return std::nullopt;
    const bool topDown = rawHeight < 0;
    const std::int32_t height = std::abs(rawHeight);
    // Multiplied in 64 bits: 65536 x 65536 is 2^32, over the limit, and cannot wrap.
    if (std::int64_t(width) * height > MaxPixels)
        return std::nullopt;
    const bool paletted = bits == 1 || bits == 4 || bits == 8;
    if (!paletted && bits != 24 && bits != 32)
        return std::nullopt;
    // Only uncompressed data is taken, or bit fields at 32 bits.
    if (!(compression == NoCompression || (compression == BitFields && bits == 32)))
        return std::nullopt;
    if (compression == BitFields) {
        // The masks follow a 40-byte header, or lie inside a longer one.
        const std::size_t masks = FileHeaderSize + 40;
        // Only the plain BGRX masks are accepted, so those pixels are read exactly as uncompressed
        // 32-bit ones.
        if (file.size() < masks + 12 || Read32(file, masks) != 0x00FF0000u ||
            Read32(file, masks + 4) != 0x0000FF00u || Read32(file, masks + 8) != 0x000000FFu)
            return std::nullopt;
    }

    std::vector<TPaletteEntry> palette;
    if (paletted) {
        const std::uint32_t most = 1u << bits;
        // A count of 0 or above 2^bits means the full table, e.g. 256 entries at 8 bits.
        if (colorsUsed == 0 || colorsUsed > most)
            colorsUsed = most;
        const std::size_t start = FileHeaderSize + headerSize;
        if (file.size() < start + std::size_t(colorsUsed) * 4)
            return std::nullopt;
        for (std::uint32_t i = 0; i < colorsUsed; ++i)
            palette.push_back({file[start + 4 * i + 2], file[start + 4 * i + 1], file[start + 4 * i]});
    }

    // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 x 4 = 12 bytes.
    const std::size_t stride = ((std::size_t(width) * bits + 31) / 32) * 4;
    // Dividing rather than multiplying stride by height avoids overflow.
    if (dataOffset > file.size() || (file.size() - dataOffset) / stride < std::size_t(height))
        return std::nullopt;

    TRgbPixels pixels(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        // Bottom-up files store the picture's last row first.
        const std::int32_t sourceRow = topDown ? y : height - 1 - y;
        const std::uint8_t* from = file.data() + dataOffset + stride * std::size_t(sourceRow);
        std::uint8_t* to = pixels.Scanline(y);
        for (std::int32_t x = 0; x < width; ++x) {
            TPaletteEntry colour;
            if (paletted) {
                const std::size_t bit = std::size_t(x) * bits;
                // Pixels are packed from the high bit: at 4 bits, x = 0 shifts by 4 for the high
                // nibble, and x = 1 shifts by 0 for the low one.
                const unsigned index = (from[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index past a shortened palette rejects the whole file.
                if (index >= palette.size())
                    return std::nullopt;
                colour = palette[index];
            } else {
                // bits / 8 is 3 or 4; at 4 the fourth byte is not read.
                const std::uint8_t* pixel = from + std::size_t(x) * (bits / 8);
                colour = {pixel[2], pixel[1], pixel[0]};
            }
            to[3 * x] = colour.red;
            to[3 * x + 1] = colour.green;
            to[3 * x + 2] = colour.blue;
        }
    }
    return pixels;
}
