#pragma once

#include <QPainter>

// The orange panel on the right that carries the lap list, the text buttons and the window buttons.
namespace PanelArt {

void Paint(QPainter& painter);

} // namespace PanelArt
