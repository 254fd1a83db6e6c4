/*
 * Declares conversions from the program's font and colour types to Qt's.
 */
#pragma once

#include "platform/ui/Colors.h"

#include <QColor>
#include <QFont>

struct TFont;

QFont ToQFont(const TFont& font);
QColor ToQColor(TColor color);
