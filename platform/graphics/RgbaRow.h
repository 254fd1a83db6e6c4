#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Splits one decoded row of RGBA into a picture's colour and alpha rows (see TPngImage). Both PNG
// decoders share it. The colour row takes four bytes a pixel, the fourth overwritten by the next
// pixel, so the byte after the row's last pixel is written too: it lands on the next row or in the
// picture's spare bytes. The artwork is mostly transparent black, so the all-zero pixels at either end
// of the row, found eight bytes at a time, are written as zeros.
inline void SplitRgbaRow(const std::uint8_t* source, std::uint8_t* color, std::uint8_t* alpha,
                         std::uint32_t width) {
    const auto load64 = [](const std::uint8_t* bytes) {
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    };
    const std::size_t bytes = std::size_t(width) * 4;
    std::size_t begin = 0;
    while (begin + 8 <= bytes && load64(source + begin) == 0)
        begin += 8;
    std::size_t end = bytes;
    while (end >= begin + 8 && load64(source + end - 8) == 0)
        end -= 8;
    const std::size_t first = begin / 4;
    const std::size_t last = end / 4;
    std::memset(color, 0, first * 3);
    std::memset(alpha, 0, first);
    for (std::size_t x = first; x < last; ++x) {
        std::memcpy(color + 3 * x, source + 4 * x, 4);
        alpha[x] = source[4 * x + 3];
    }
    std::memset(color + 3 * last, 0, (width - last) * 3);
    std::memset(alpha + last, 0, width - last);
}
