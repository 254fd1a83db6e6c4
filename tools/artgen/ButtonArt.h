#pragma once

#include <QImage>

struct ControlDescription;

// The idle and hover pictures of the eight picture buttons of the window's control table.
namespace ButtonArt {

// A window-sized layer with only this button drawn, lit or not.
QImage Layer(const ControlDescription& button, bool lit);

} // namespace ButtonArt
