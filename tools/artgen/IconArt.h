#pragma once

#include <QImage>
#include <array>

// The program icon: the stopwatch with the bear's ears, with alpha. The drawing is laid out on a
// 48-unit square and painted afresh at each size, with strokes kept at least a pixel wide.
namespace IconArt {

inline constexpr int Size = 48;
// The sizes that the Windows icon carries.
inline constexpr std::array<int, 6> WindowsSizes{16, 24, 32, 48, 64, 256};

QImage Icon(int size = Size);

} // namespace IconArt
