#pragma once

#include <QImage>

// The second hand ("wskaz") and the centre dot ("punkt"). Both are centred on their picture's centre,
// which the window places on the dial's pivot.
namespace HandArt {

inline constexpr int HandSize = 180;

QImage Hand();
QImage Dot();

} // namespace HandArt
