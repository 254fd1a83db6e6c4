#pragma once

#include "platform/ui/qt/Desktop.h"

#include <QRegion>
#include <QSize>
#include <memory>

// A form window's pixels on Wayland, shown on a surface of the program's own beneath Qt's surface of
// the window: a desynchronised sub-surface that takes no input, with two shared-memory buffers. Qt's
// surface above it stays transparent except where a windowed control draws, so a frame of the clock
// commits only this surface: one buffer release comes back for it, where a frame through Qt's backing
// store brings a frame callback and a release, each of which wakes Qt's event threads and then the
// main thread.
class TWaylandFramePlane : public TFramePlane {
public:
    // Null unless the window has a Wayland surface and the compositor offers sub-surfaces and shared
    // memory.
    static std::unique_ptr<TWaylandFramePlane> Create(QWindow& window, TDraw draw);
    ~TWaylandFramePlane() override;
    TWaylandFramePlane(const TWaylandFramePlane&) = delete;
    TWaylandFramePlane& operator=(const TWaylandFramePlane&) = delete;

    bool Serves(QWindow& window) const override;
    // At once when a buffer is free, otherwise as soon as the compositor releases one.
    void Present(const QRegion& area, QSize size, int factor) override;

private:
    struct TConnection;
    explicit TWaylandFramePlane(std::unique_ptr<TConnection> connection);

    std::unique_ptr<TConnection> connection_;
};
