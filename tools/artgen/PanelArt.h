#pragma once

#include <QPainter>

// The orange panel on the right that carries the lap list, the text buttons and the window buttons.
class PanelArt {
public:
    static const QRectF& bounds();
    static void paint(QPainter& painter);
};
