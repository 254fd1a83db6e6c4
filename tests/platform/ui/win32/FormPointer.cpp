#include "tests/platform/ui/win32/FormPointer.h"

#include "platform/ui/Form.h"
#include "platform/ui/win32/Win32FormWindow.h"

TFormPointer::TFormPointer(const TForm& form)
    : window_(Win32WindowOf(form).Handle()), scale_(Win32WindowOf(form).Scale()) {}

void TFormPointer::Move(TPoint at) const {
    Send(WM_MOUSEMOVE, 0, at);
}

void TFormPointer::Press(UINT message, TPoint at) const {
    WPARAM keys = MK_LBUTTON;
    if (message == WM_RBUTTONDOWN)
        keys = MK_RBUTTON;
    else if (message == WM_MBUTTONDOWN)
        keys = MK_MBUTTON;
    Send(message, keys, at);
}

void TFormPointer::Release(UINT message, TPoint at) const {
    Send(message, 0, at);
}

void TFormPointer::Leave() const {
    SendMessageW(window_, WM_MOUSELEAVE, 0, 0);
}

void TFormPointer::LeftClick(TPoint at) const {
    Press(WM_LBUTTONDOWN, at);
    Release(WM_LBUTTONUP, at);
}

void TFormPointer::RightClick(TPoint at) const {
    Press(WM_RBUTTONDOWN, at);
    Release(WM_RBUTTONUP, at);
}

void TFormPointer::Send(UINT message, WPARAM keys, TPoint at) const {
    POINT screen{at.X * scale_, at.Y * scale_};
    ClientToScreen(window_, &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(window_, message, keys, MAKELPARAM(at.X * scale_, at.Y * scale_));
}
