#pragma once

#include "platform/ui/Events.h"
#include "platform/ui/Geometry.h"

class TDibSurface;

// What a TLayeredWindow asks of its owner and tells it. Positions are in layout pixels relative to the
// window's client area. The window catches whatever these calls throw and reports it.
class TLayeredWindowSink {
public:
    virtual ~TLayeredWindowSink() = default;

    // The client area's picture in layout pixels, up to date at least within dirty. The window copies
    // it to the screen scaled by its factor.
    virtual const TDibSurface& Composed(const TRect& dirty) = 0;

    virtual void PointerMoved(TPoint position) = 0;
    // The pointer has left the client area.
    virtual void PointerLeft() = 0;
    // shift holds the keys and the buttons down, the pressed one included, and ssDouble with
    // secondOfDouble.
    virtual void ButtonPressed(TPoint position, TMouseButton button, TShiftState shift,
                               bool secondOfDouble) = 0;
    virtual void ButtonReleased(TPoint position, TMouseButton button) = 0;
    // Whether the pointer shows as a hand at position rather than as the arrow.
    virtual bool HandCursorAt(TPoint position) = 0;
    // Whether the window is there at position: false where its colour key lets what lies beneath show.
    virtual bool InShape(TPoint position) const = 0;

    // The user or the program asked the window to close; the sink decides what happens.
    virtual void CloseRequested() = 0;
    // A system setting changed, perhaps the locale's formats.
    virtual void SettingsChanged() = 0;
};
