/*
 * Turns entries of the window's control table into Qt rectangles and colours for drawing the
 * artwork.
 */
#include "tools/artgen/ArtLayout.h"

#include <stdexcept>
#include <string>

QRect ArtLayout::RectOf(const ControlDescription& control) {
    return {control.bounds.left, control.bounds.top, control.bounds.width, control.bounds.height};
}

// Throws std::runtime_error naming the control when the table has none by that name.
QRect ArtLayout::RectOf(std::string_view controlName) {
    const ControlDescription* control = FindControl(controlName);
    if (control == nullptr)
        throw std::runtime_error("the window has no control " + std::string(controlName));
    return RectOf(*control);
}

QColor ArtLayout::ToQColor(TColor color) {
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}
