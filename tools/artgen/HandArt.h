#pragma once

#include <QImage>

// The second hand ("wskaz") and the centre dot ("punkt"). Both are centred on their picture's centre,
// which the window places on the dial's pivot.
class HandArt {
public:
    static constexpr int HandSize = 180;
    static constexpr int DotSize = 12;

    static QImage hand();
    static QImage dot();
};
