/*
 * Drives a form's Win32 window as the mouse would. Each call sends its message straight to the
 * window procedure with SendMessageW, so the form has handled it when the call returns. Positions
 * are layout points multiplied by the window's scale. held_ carries the MK_ button bits across
 * calls, so a move sent while a button is down reports that button.
 */
#include "tests/platform/ui/win32/FormPointer.h"

#include "platform/ui/Form.h"
#include "platform/ui/win32/FormWindow.h"

TFormPointer::TFormPointer(const TForm& form)
    : window_(Win32WindowOf(form).Handle()), scale_(Win32WindowOf(form).Scale()) {}

namespace {

// Maps a button message to its MK_ bit. Any message that is not a right or middle button message,
// double clicks included, counts as the left button.
WPARAM ButtonOf(UINT message) {
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return MK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return MK_MBUTTON;
    default:
        return MK_LBUTTON;
    }
}

} // namespace

void TFormPointer::Move(TPoint at) const {
    Send(WM_MOUSEMOVE, held_, at);
}

void TFormPointer::Press(UINT message, TPoint at) const {
    held_ |= ButtonOf(message);
    Send(message, held_, at);
}

void TFormPointer::Release(UINT message, TPoint at) const {
    held_ &= ~ButtonOf(message);
    Send(message, held_, at);
}

void TFormPointer::Leave() const {
    SendMessageW(window_, WM_MOUSELEAVE, 0, 0);
}

// A throwaway popup takes the capture, so a form window that held it receives WM_CAPTURECHANGED.
// held_ is cleared because the buttons' releases now go elsewhere.
void TFormPointer::LoseCapture() const {
    const HWND other =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SetCapture(other);
    ReleaseCapture();
    DestroyWindow(other);
    held_ = 0;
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
    // Example: layout (10, 5) at scale 2 becomes client pixel (20, 10). That pixel goes both to
    // the real cursor and to the message.
    POINT screen{at.X * scale_, at.Y * scale_};
    ClientToScreen(window_, &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(window_, message, keys, MAKELPARAM(at.X * scale_, at.Y * scale_));
}
