#pragma once

#include <QPainter>

// The big stopwatch the figure holds: case, dial face, crown (StartStop) and the two pushers (Reset,
// Next). The crown and pushers are drawn by the same code for the background and for the button
// pictures, so that a button picture lies exactly on the part of the background it replaces.
class StopwatchArt {
public:
    static constexpr double CaseRadius = 104.0;
    static constexpr double FaceRadius = 92.5;

    enum class Pusher { Reset, Next };

    static void paintCase(QPainter& painter);
    static void paintDial(QPainter& painter);
    static void paintCrown(QPainter& painter, bool lit);
    static void paintPusher(QPainter& painter, Pusher pusher, bool lit);

    // Direction of a pusher from the dial centre, in degrees clockwise from straight up.
    static double pusherAngle(Pusher pusher);
};
