#pragma once

#include <QImage>

// The program icon: the stopwatch with the bear's ears, 48 x 48 with alpha.
namespace IconArt {

inline constexpr int Size = 48;
QImage Icon();

} // namespace IconArt
