#pragma once

// Plain values only: the window's control table names its keys with them.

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
