#pragma once

#include "platform/graphics/Colors.h"

#include <QColor>
#include <QFont>

struct TFont;

// Qt's font of the family, sized in pixels, so that its metrics do not depend on a device's resolution.
QFont ToQFont(const TFont& font);
QColor ToQColor(TColor color);
