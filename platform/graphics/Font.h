#pragma once

#include "platform/graphics/Colors.h"

#include <string>

// A font as the system makes it: a family, the height of its em square in pixels (the internal
// leading not counted), boldness and a text colour.
struct TFont {
    std::string Name = "Tahoma";
    int Height = 11;
    bool Bold = false;
    TColor Color = clWindowText;
};
