#pragma once

#include "TikmerKod/ControlTable.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <string_view>

// The window's control table in Qt's terms, for drawing the artwork to the window's layout.
namespace ArtLayout {

// The rectangle of the named control of the window.
QRect RectOf(std::string_view controlName);
QRect RectOf(const ControlDescription& control);

// The dial's pivot, in pixel edges: the corner shared by pixels 107/108 and 274/275.
inline const QPointF DialCenter{::DialCenter.x, ::DialCenter.y};

inline const QColor KeyColor{RedOf(::KeyColor), GreenOf(::KeyColor), BlueOf(::KeyColor)};

QColor ToQColor(TColor color);

} // namespace ArtLayout
