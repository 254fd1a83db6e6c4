#pragma once

#include <QPainter>

// The big stopwatch the figure holds: case, dial face, crown (StartStop) and the two pushers (Reset,
// Next). The crown and pushers are drawn by the same code for the background and for the button
// pictures, so that a button picture lies exactly on the part of the background it replaces.
namespace StopwatchArt {

inline constexpr double CaseRadius = 104.0;
inline constexpr double FaceRadius = 92.5;

enum class Pusher { Reset, Next };

void PaintCase(QPainter& painter);
void PaintDial(QPainter& painter);
void PaintCrown(QPainter& painter, bool lit);
void PaintPusher(QPainter& painter, Pusher pusher, bool lit);

} // namespace StopwatchArt
