#pragma once

#include "platform/ui/Geometry.h"

#include <windows.h>

class TForm;

// Plays the mouse on a form's window as Windows delivers it: each message goes straight to the window
// procedure at a point of the layout, scaled to the window's pixels. The system's cursor is moved to
// the same point first, so that the window's leave tracking finds the pointer over it.
class TFormPointer {
public:
    explicit TFormPointer(const TForm& form);

    void Move(TPoint at) const;
    void Press(UINT message, TPoint at) const;
    void Release(UINT message, TPoint at) const;
    // The pointer left the window.
    void Leave() const;
    // Another window takes the mouse capture, as a menu or a box does, and every button's release goes
    // to it.
    void LoseCapture() const;
    void LeftClick(TPoint at) const;
    void RightClick(TPoint at) const;

private:
    void Send(UINT message, WPARAM keys, TPoint at) const;

    HWND window_;
    int scale_;
    // The buttons held, as each message of the system says them.
    mutable WPARAM held_ = 0;
};
