#pragma once

#include <QImage>

// The program icon: the stopwatch with the bear's ears, 48 x 48 with alpha.
class IconArt {
public:
    static constexpr int Size = 48;
    static QImage icon();
};
