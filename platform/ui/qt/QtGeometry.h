/*
 * Inline conversions between the program's rectangles and points and Qt's, field by field;
 * rectangles travel as left, top, width and height.
 */
#pragma once

#include "platform/ui/Geometry.h"

#include <QPoint>
#include <QRect>

inline QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width, rect.Height);
}

inline QPoint ToQPoint(TPoint point) {
    return QPoint(point.X, point.Y);
}

inline TPoint ToTPoint(QPoint point) {
    return TPoint{point.x(), point.y()};
}

inline TRect ToTRect(const QRect& rect) {
    return TRect{rect.left(), rect.top(), rect.width(), rect.height()};
}
