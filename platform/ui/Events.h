#pragma once

#include "platform/core/Persistent.h"
#include "platform/ui/KeyCode.h"

#include <functional>
#include <string>

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// X and Y are relative to the control that raises the event.
using TMouseEvent =
    std::function<void(TPersistent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// A key going down (or coming up). Shift holds ssShift, ssCtrl and ssAlt; Text is what the key types
// (UTF-8), empty for keys that type nothing. A key held down repeats its key-down with Repeat set.
// Whoever acts on the key sets Handled, and nobody after it gets the key.
struct TKeyPress {
    TKeyCode Key = kcNone;
    TShiftState Shift = 0;
    std::string Text;
    bool Repeat = false;
    bool Handled = false;
};

using TKeyEvent = std::function<void(TPersistent* Sender, TKeyPress& Key)>;

// Runs a handler so that no exception escapes into the system's event loop: an exception goes to the
// application's default handler, which shows its message, and the program carries on.
void CallHandler(const std::function<void()>& handler);
