#pragma once

#include <QPainter>

// The friendly bear who holds the stopwatch: its body and head lie behind the watch, its paws grip the
// top of the case in front of it.
namespace FigureArt {

void PaintBehind(QPainter& painter);
void PaintPaws(QPainter& painter);

} // namespace FigureArt
