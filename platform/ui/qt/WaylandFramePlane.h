#pragma once

#include <QRegion>
#include <QSize>
#include <functional>
#include <memory>

class QPainter;
class QWindow;

// A form window's pixels on Wayland, shown on a surface of the program's own beneath Qt's surface of
// the window: a desynchronised sub-surface that takes no input, with two shared-memory buffers. Qt's
// surface above it stays transparent except where a windowed control draws, so a frame of the clock
// commits only this surface: one buffer release comes back for it, where a frame through Qt's backing
// store brings a frame callback and a release, each of which wakes Qt's event threads and then the
// main thread.
class TWaylandFramePlane {
public:
    // Draws the given area of the layout. The painter's device has the buffer's whole factor as its
    // device pixel ratio and the composition mode Source.
    using TDraw = std::function<void(QPainter& painter, const QRegion& area)>;

    // Null unless the window has a Wayland surface and the compositor offers sub-surfaces and shared
    // memory.
    static std::unique_ptr<TWaylandFramePlane> Create(QWindow& window, TDraw draw);
    ~TWaylandFramePlane();
    TWaylandFramePlane(const TWaylandFramePlane&) = delete;
    TWaylandFramePlane& operator=(const TWaylandFramePlane&) = delete;

    // Whether the plane still hangs from the window's surface: Qt makes a new one each time a hidden
    // window is shown.
    bool Serves(QWindow& window) const;
    // Shows the area anew: at once when a buffer is free, otherwise as soon as the compositor releases
    // one. The plane covers size (layout pixels) at factor device pixels per layout pixel. Raises
    // std::system_error when no shared memory can be had for a new size.
    void Present(const QRegion& area, QSize size, int factor);

private:
    struct TConnection;
    explicit TWaylandFramePlane(std::unique_ptr<TConnection> connection);

    std::unique_ptr<TConnection> connection_;
};
