/*
 * Translates Win32 key messages into the form's key events. KeyCodeOf maps a virtual key to a
 * neutral code, and the modifiers are read from the thread's keyboard state. Pass builds a
 * TKeyPress for each key-down or key-up and calls KeyPressed or KeyReleased. It remembers whether
 * the form took the last key-down, so that the character message following it can be swallowed.
 */
#include "platform/ui/win32/Keys.h"

#include "platform/ui/FormWindowEvents.h"

#include <cctype>

namespace {

TShiftState KeyboardShiftState() {
    TShiftState shift = 0;
    // A negative result means the high bit is set: the key was down when the current message was
    // posted.
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

// The character the key types without dead keys or the keyboard's state being touched: letters in
// the case that Shift gives them, digits and the space.
std::string TextOf(TKeyCode key, TShiftState shift) {
    if (key == kcSpace || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    // Ctrl or Alt with a letter types nothing. For example, 'A' without Shift gives "a", and with
    // Shift gives "A".
    if (key >= 'A' && key <= 'Z' && (shift & (ssCtrl | ssAlt)) == 0)
        return std::string(1, static_cast<char>(shift & ssShift ? key : std::tolower(key)));
    return {};
}

} // namespace

TKeyCode KeyCodeOf(WPARAM virtualKey) {
    // The virtual keys of letters and top-row digits equal their ASCII codes.
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return static_cast<TKeyCode>(virtualKey);
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return static_cast<TKeyCode>('0' + (virtualKey - VK_NUMPAD0));
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
        return static_cast<TKeyCode>(kcF1 + (virtualKey - VK_F1));
    switch (virtualKey) {
    case VK_BACK:
        return kcBackspace;
    case VK_TAB:
        return kcTab;
    case VK_RETURN:
        return kcEnter;
    case VK_ESCAPE:
        return kcEscape;
    case VK_SPACE:
        return kcSpace;
    case VK_DELETE:
        return kcDelete;
    case VK_INSERT:
        return kcInsert;
    case VK_HOME:
        return kcHome;
    case VK_END:
        return kcEnd;
    case VK_PRIOR:
        return kcPageUp;
    case VK_NEXT:
        return kcPageDown;
    case VK_LEFT:
        return kcLeft;
    case VK_UP:
        return kcUp;
    case VK_RIGHT:
        return kcRight;
    case VK_DOWN:
        return kcDown;
    default:
        return kcNone;
    }
}

bool TKeyMessages::Pass(TFormWindowEvents& events, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        TKeyPress key;
        key.Key = KeyCodeOf(wParam);
        key.Shift = KeyboardShiftState();
        key.Text = TextOf(key.Key, key.Shift);
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        // Bit 30 holds whether the key was down before this message.
        key.Repeat = down && (lParam & (1 << 30)) != 0;
        const bool taken = down ? events.KeyPressed(key) : events.KeyReleased(key);
        // Only a key-down sets the flag. A key-down the form did not take clears it, so its
        // character passes through.
        if (down)
            dropCharacter_ = taken;
        return taken;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
        // The flag covers a single character message and is cleared whether or not it dropped one.
        const bool drop = dropCharacter_;
        dropCharacter_ = false;
        return drop;
    }
    default:
        return false;
    }
}
