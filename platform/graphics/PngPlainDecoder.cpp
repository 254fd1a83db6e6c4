#include "platform/graphics/PngPlainDecoder.h"

#include "platform/core/Stream.h"
#include "platform/core/UniqueHandle.h"
#include "platform/graphics/PngImage.h"
#include "platform/graphics/RgbaRow.h"

#include <cstring>
#include <libdeflate.h>
#include <mutex>
#include <new>
#include <zlib.h>

namespace {

constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

constexpr std::uint32_t ChunkType(const char (&name)[5]) {
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}

constexpr std::uint32_t Ihdr = ChunkType("IHDR");
constexpr std::uint32_t Phys = ChunkType("pHYs");
constexpr std::uint32_t Idat = ChunkType("IDAT");
constexpr std::uint32_t Iend = ChunkType("IEND");

// Larger pictures and chunks go to libpng, which needs no buffer of the whole compressed and filtered
// data; the bound is also libpng's own limit on the length of a chunk that it reads whole.
constexpr std::size_t MaxBufferedBytes = 8000000;

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
           std::uint32_t(bytes[3]);
}

std::uint64_t Load64(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Adds eight pairs of bytes at once, each modulo 256, as the Up filter needs.
std::uint64_t AddBytes(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t high = 0x8080808080808080ull;
    return ((a & low7) + (b & low7)) ^ ((a ^ b) & high);
}

std::uint8_t Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = estimate > left ? estimate - left : left - estimate;
    const int toUp = estimate > up ? estimate - up : up - estimate;
    const int toUpLeft = estimate > upLeft ? estimate - upLeft : upLeft - estimate;
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return std::uint8_t(left);
    return std::uint8_t(toUp <= toUpLeft ? up : upLeft);
}

struct TDecompressorTraits {
    using Handle = libdeflate_decompressor*;
    static Handle Invalid() noexcept { return nullptr; }
    static void Free(Handle decompressor) noexcept { libdeflate_free_decompressor(decompressor); }
};

using TDecompressor = TUniqueHandle<TDecompressorTraits>;

// The decompressor kept from one picture to the next: the hand's picture is decoded ten times a second,
// and a decompressor holds no state from one call to the next. A decode borrows it, or makes one of its
// own while another thread has it, and gives it back. A thread-local one would do the same, but its
// storage in a position-independent library makes the program call the dynamic loader itself.
class TKeptDecompressor {
public:
    TDecompressor Borrow() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (kept_)
                return std::move(kept_);
        }
        return TDecompressor(libdeflate_alloc_decompressor());
    }

    void GiveBack(TDecompressor decompressor) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!kept_)
            kept_ = std::move(decompressor);
    }

private:
    std::mutex mutex_;
    TDecompressor kept_;
};

TKeptDecompressor& KeptDecompressor() {
    static TKeptDecompressor kept;
    return kept;
}

} // namespace

bool TPngPlainDecoder::Take(std::size_t count) {
    const std::size_t start = consumed_.size();
    consumed_.resize(start + count);
    std::size_t done = 0;
    try {
        while (done < count) {
            const std::int64_t step =
                stream_.Read(consumed_.data() + start + done, std::int64_t(count - done));
            if (step <= 0)
                break;
            done += std::size_t(step);
        }
    } catch (...) {
        failure_ = std::current_exception();
    }
    consumed_.resize(start + done);
    return done == count;
}

// Reads one chunk whole, its checksum included, and checks the checksum.
bool TPngPlainDecoder::TakeChunk(std::uint32_t& length, std::uint32_t& type, std::size_t& dataOffset) {
    if (!Take(8))
        return false;
    const std::uint8_t* head = consumed_.data() + consumed_.size() - 8;
    length = BigEndian32(head);
    type = BigEndian32(head + 4);
    if (length > 0x7FFFFFFFu || length > MaxBufferedBytes)
        return false;
    dataOffset = consumed_.size();
    if (!Take(std::size_t(length) + 4))
        return false;
    const std::uint8_t* typeAndData = consumed_.data() + dataOffset - 4;
    const uLong crc = crc32(crc32(0, nullptr, 0), typeAndData, uInt(length + 4));
    return crc == BigEndian32(consumed_.data() + dataOffset + length);
}

bool TPngPlainDecoder::Decode(TPngImage& image) {
    try {
        consumed_.reserve(1024);
        if (!Take(sizeof Signature) || std::memcmp(consumed_.data(), Signature, sizeof Signature) != 0)
            return false;

        std::uint32_t length = 0;
        std::uint32_t type = 0;
        std::size_t data = 0;
        if (!TakeChunk(length, type, data) || type != Ihdr || length != 13)
            return false;
        const std::uint8_t* header = consumed_.data() + data;
        const std::uint32_t width = BigEndian32(header);
        const std::uint32_t height = BigEndian32(header + 4);
        const int bitDepth = header[8];
        const int colorType = header[9];
        if (width == 0 || height == 0 || width > TPngImage::MaxSide || height > TPngImage::MaxSide ||
            std::int64_t(width) * height > TPngImage::MaxPixels || bitDepth != 8 ||
            (colorType != TPngImage::ColorTypeRgb && colorType != TPngImage::ColorTypeRgbAlpha) ||
            header[10] != 0 || header[11] != 0 || header[12] != 0)
            return false;
        const int bytesPerPixel = colorType == TPngImage::ColorTypeRgbAlpha ? 4 : 3;
        const std::size_t rowBytes = std::size_t(width) * bytesPerPixel;
        const std::size_t filteredSize = (rowBytes + 1) * height;
        if (filteredSize > MaxBufferedBytes)
            return false;

        // pHYs at most once before the image data, the image data in consecutive chunks (nothing else
        // is accepted between them), then IEND.
        bool physSeen = false;
        bool idatSeen = false;
        for (;;) {
            if (!TakeChunk(length, type, data))
                return false;
            if (type == Phys && !physSeen && !idatSeen && length == 9) {
                physSeen = true;
                continue;
            }
            if (type == Idat) {
                idatSeen = true;
                compressed_.insert(compressed_.end(), consumed_.begin() + std::ptrdiff_t(data),
                                   consumed_.begin() + std::ptrdiff_t(data + length));
                if (compressed_.size() > MaxBufferedBytes)
                    return false;
                continue;
            }
            if (type == Iend && idatSeen && length == 0)
                break;
            return false;
        }
        if (!Inflate(filteredSize) || !Unfilter(rowBytes, height, bytesPerPixel))
            return false;

        TPngImage decoded;
        decoded.CreateUninitialized(colorType, int(width), int(height));
        const std::uint8_t* row = filtered_.data() + 1;
        if (bytesPerPixel == 3) {
            for (std::uint32_t y = 0; y < height; ++y, row += rowBytes + 1)
                std::memcpy(decoded.Scanline(int(y)), row, rowBytes);
        } else {
            for (std::uint32_t y = 0; y < height; ++y, row += rowBytes + 1)
                SplitRgbaRow(row, decoded.Scanline(int(y)), decoded.AlphaScanline(int(y)), width);
        }
        image.Swap(decoded);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The whole image data must inflate to exactly the filtered rows, its Adler-32 checksum right and no
// byte left over. libdeflate inflates several times faster than zlib, whose byte-by-byte copies of
// long runs dominate a picture that is mostly transparent. zlib also refuses a distance beyond the
// window that the stream's header declares, which libdeflate never checks: a stream with a smaller
// window is taken only when its whole output fits in that window, so that no distance can exceed it.
bool TPngPlainDecoder::Inflate(std::size_t outputSize) {
    if (compressed_.size() < 2)
        return false;
    const int windowBits = (compressed_[0] >> 4) + 8;
    if (windowBits < 15 && outputSize > (std::size_t(1) << windowBits))
        return false;
    filtered_.resize(outputSize);
    TDecompressor inflater = KeptDecompressor().Borrow();
    if (!inflater)
        return false;
    std::size_t in = 0;
    std::size_t out = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        inflater.Get(), compressed_.data(), compressed_.size(), filtered_.data(), outputSize, &in, &out);
    KeptDecompressor().GiveBack(std::move(inflater));
    return result == LIBDEFLATE_SUCCESS && in == compressed_.size() && out == outputSize;
}

// Undoes the row filters in place: each row starts with its filter type, followed by the row's bytes.
bool TPngPlainDecoder::Unfilter(std::size_t rowBytes, std::uint32_t rows, int bytesPerPixel) {
    const std::size_t stride = rowBytes + 1;
    const std::size_t b = std::size_t(bytesPerPixel);
    const std::uint8_t* previous = nullptr;
    for (std::uint32_t y = 0; y < rows; ++y) {
        std::uint8_t* row = filtered_.data() + y * stride + 1;
        const int filter = row[-1];
        switch (filter) {
        case 0:
            break;
        case 1:
            for (std::size_t i = b; i < rowBytes; ++i)
                row[i] = std::uint8_t(row[i] + row[i - b]);
            break;
        case 2:
            if (previous != nullptr) {
                std::size_t i = 0;
                for (; i + 8 <= rowBytes; i += 8) {
                    const std::uint64_t sum = AddBytes(Load64(row + i), Load64(previous + i));
                    std::memcpy(row + i, &sum, sizeof sum);
                }
                for (; i < rowBytes; ++i)
                    row[i] = std::uint8_t(row[i] + previous[i]);
            }
            break;
        case 3:
            for (std::size_t i = 0; i < rowBytes; ++i) {
                const int left = i >= b ? row[i - b] : 0;
                const int up = previous != nullptr ? previous[i] : 0;
                row[i] = std::uint8_t(row[i] + ((left + up) >> 1));
            }
            break;
        case 4:
            for (std::size_t i = 0; i < rowBytes; ++i) {
                const int left = i >= b ? row[i - b] : 0;
                const int up = previous != nullptr ? previous[i] : 0;
                const int upLeft = i >= b && previous != nullptr ? previous[i - b] : 0;
                row[i] = std::uint8_t(row[i] + Paeth(left, up, upLeft));
            }
            break;
        default:
            return false;
        }
        previous = row;
    }
    return true;
}
