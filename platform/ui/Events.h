#pragma once

#include "platform/core/Persistent.h"

#include <functional>
#include <string>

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

// A key, the same on every system. Letters and digits are their upper-case ASCII codes; the keypad's
// Enter is Enter and its digits are digits.
enum TKeyCode : int {
    kcNone = 0,
    kcBackspace = 8,
    kcTab = 9,
    kcEnter = 13,
    kcEscape = 27,
    kcSpace = 32,
    kcDelete = 0x100,
    kcInsert,
    kcHome,
    kcEnd,
    kcPageUp,
    kcPageDown,
    kcLeft,
    kcUp,
    kcRight,
    kcDown,
    kcF1,
    kcF4 = kcF1 + 3,
    kcF12 = kcF1 + 11,
};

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
