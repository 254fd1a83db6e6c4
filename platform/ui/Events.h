#pragma once

#include "platform/core/Persistent.h"

#include <functional>

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateFlag : unsigned {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssDouble = 1 << 6,
};
using TShiftState = unsigned;

// X and Y are relative to the control that raises the event.
using TMouseEvent =
    std::function<void(TPersistent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// Runs a handler so that no exception escapes into the system's event loop: an exception goes to the
// application's default handler, which shows its message, and the program carries on.
void CallHandler(const std::function<void()>& handler);
