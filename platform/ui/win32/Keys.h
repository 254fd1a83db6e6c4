#pragma once

#include "platform/ui/Events.h"

#include <windows.h>

class TFormWindowEvents;

// The system-neutral code of a virtual key; kcNone for keys the form has no code for.
TKeyCode KeyCodeOf(WPARAM virtualKey);

// Hands the key messages of one window to its form. Pass returns true when the form took the key, and
// the message must then not reach the window's own handling; the character message that Windows
// makes of a key the form took is dropped too, so that a command key types nothing into the list.
class TKeyMessages {
public:
    bool Pass(TFormWindowEvents& events, UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool dropCharacter_ = false;
};
