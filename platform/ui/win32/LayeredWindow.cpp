#include "platform/ui/win32/LayeredWindow.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"
#include "platform/core/win32/WideText.h"
#include "platform/ui/Control.h"
#include "platform/ui/FormWindowEvents.h"
#include "platform/ui/win32/ControlCanvas.h"
#include "platform/ui/win32/MessageBox.h"
#include "platform/ui/win32/NotifyTarget.h"

#include <algorithm>
#include <new>
#include <windowsx.h>

namespace {

constexpr wchar_t ClassName[] = L"TLayeredWindow";
constexpr DWORD Style = WS_POPUP | WS_MINIMIZEBOX | WS_SYSMENU;
constexpr DWORD ExtendedStyle = WS_EX_APPWINDOW;

Exception SystemFailure(const std::string& what) {
    return Exception(what + ": " + SystemErrorMessage(static_cast<int>(GetLastError())));
}

// Rounds towards minus infinity, so that pointer positions left of or above the window, as a captured
// mouse reports them, stay outside it.
int FloorDivide(int value, int divisor) {
    const int quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

int CeilDivide(int value, int divisor) {
    return -FloorDivide(-value, divisor);
}

// The window class, registered with the first window and unregistered when the program ends.
class TWindowClass {
public:
    explicit TWindowClass(WNDPROC procedure) : instance_(GetModuleHandleW(nullptr)) {
        WNDCLASSEXW description{};
        description.cbSize = sizeof description;
        description.style = CS_DBLCLKS;
        description.lpfnWndProc = procedure;
        description.hInstance = instance_;
        description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        description.lpszClassName = ClassName;
        if (RegisterClassExW(&description) == 0)
            throw SystemFailure("Cannot register the window class");
    }
    ~TWindowClass() { UnregisterClassW(ClassName, instance_); }
    TWindowClass(const TWindowClass&) = delete;
    TWindowClass& operator=(const TWindowClass&) = delete;

    HINSTANCE Instance() const { return instance_; }

private:
    HINSTANCE instance_;
};

// BeginPaint and EndPaint, the latter also when painting fails, so that the area counts as painted and
// a failure is not repeated at once.
class TPaintScope {
public:
    explicit TPaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window_, &paint_); }
    ~TPaintScope() { EndPaint(window_, &paint_); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

    HDC Dc() const { return dc_; }
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

TShiftState ShiftState(WPARAM wParam) {
    TShiftState shift = 0;
    if (wParam & MK_SHIFT)
        shift |= ssShift;
    if (wParam & MK_CONTROL)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    if (wParam & MK_LBUTTON)
        shift |= ssLeft;
    if (wParam & MK_RBUTTON)
        shift |= ssRight;
    if (wParam & MK_MBUTTON)
        shift |= ssMiddle;
    return shift;
}

// A surface pixel (0x..RRGGBB) against a colour value (0x00BBGGRR).
bool IsColor(std::uint32_t pixel, TColor color) {
    const std::uint32_t rgb =
        std::uint32_t(RedOf(color)) << 16 | std::uint32_t(GreenOf(color)) << 8 | std::uint32_t(BlueOf(color));
    return (pixel & 0x00FFFFFFu) == rgb;
}

} // namespace

TLayeredWindow::TLayeredWindow(TFormWindowEvents& events, int scale)
    : events_(events), scale_(scale < 1 ? 1 : scale) {
    static const TWindowClass windowClass(&TLayeredWindow::Procedure);
    // The window procedure keeps window_ from WM_NCCREATE on.
    if (CreateWindowExW(ExtendedStyle, ClassName, L"", Style, 0, 0, 0, 0, nullptr, nullptr,
                        windowClass.Instance(), this) == nullptr)
        throw SystemFailure("Cannot create the window");
}

TLayeredWindow::~TLayeredWindow() {
    if (window_ == nullptr)
        return;
    // The form may be going as well: nothing reaches it from here on.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

void TLayeredWindow::SetFailureReporter(std::function<void(const std::string&)> reporter) {
    reporter_ = std::move(reporter);
}

void TLayeredWindow::SetAccessibleObjectProvider(std::function<LRESULT(WPARAM)> provider) {
    accessibleObjectProvider_ = std::move(provider);
}

void TLayeredWindow::SetColorKey(bool enabled, TColor key) {
    keyOn_ = enabled;
    key_ = key;
    const LONG_PTR extended = GetWindowLongPtrW(window_, GWL_EXSTYLE);
    if (!enabled) {
        SetWindowLongPtrW(window_, GWL_EXSTYLE, extended & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
        return;
    }
    // A layered window shows nothing until its attributes are set, so the style comes only with them.
    SetWindowLongPtrW(window_, GWL_EXSTYLE, extended | WS_EX_LAYERED);
    if (!SetLayeredWindowAttributes(window_, static_cast<COLORREF>(key), 0, LWA_COLORKEY))
        throw SystemFailure("Cannot set the window's colour key");
}

void TLayeredWindow::SetClientSize(int width, int height) {
    surface_.SetSize(width, height);
    dirty_ = TRect{0, 0, width, height};
    Invalidate(dirty_);
    RECT bounds{0, 0, std::max(0, width) * scale_, std::max(0, height) * scale_};
    AdjustWindowRectEx(&bounds, Style, FALSE, ExtendedStyle);
    SetWindowPos(window_, nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TLayeredWindow::SetTitle(const std::string& utf8) {
    SetWindowTextW(window_, WideFromUtf8(utf8).c_str());
    title_ = utf8;
}

void TLayeredWindow::SetIcon(HINSTANCE instance, int resourceId) {
    const auto load = [&](int widthMetric, int heightMetric) {
        OwnedIcon icon(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                                     GetSystemMetrics(widthMetric),
                                                     GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR)));
        if (!icon)
            throw SystemFailure("Cannot load the icon " + std::to_string(resourceId));
        return icon;
    };
    OwnedIcon big = load(SM_CXICON, SM_CYICON);
    OwnedIcon small = load(SM_CXSMICON, SM_CYSMICON);
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
    // The window no longer uses the icons it had; they go now.
    bigIcon_ = std::move(big);
    smallIcon_ = std::move(small);
}

void TLayeredWindow::Invalidate(const TRect& layoutArea) {
    if (layoutArea.Empty())
        return;
    dirty_ = dirty_.United(layoutArea);
    const RECT area{layoutArea.Left * scale_, layoutArea.Top * scale_, layoutArea.Right() * scale_,
                    layoutArea.Bottom() * scale_};
    InvalidateRect(window_, &area, FALSE);
}

const TDibSurface& TLayeredWindow::ComposedSurface() {
    Compose();
    return surface_;
}

void TLayeredWindow::Compose() {
    const TRect area = dirty_.Intersected(TRect{0, 0, surface_.Width(), surface_.Height()});
    dirty_ = TRect{};
    if (area.Empty())
        return;
    TWin32ControlCanvas canvas(surface_);
    events_.Compose(canvas, area);
}

bool TLayeredWindow::KeyColouredAt(TPoint point) const {
    if (!keyOn_ || point.X < 0 || point.Y < 0 || point.X >= surface_.Width() || point.Y >= surface_.Height())
        return false;
    return IsColor(surface_.Row(point.Y)[point.X], key_);
}

void TLayeredWindow::ShowCentred() {
    Compose();
    if (!placed_) {
        const HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        RECT window{};
        if (GetMonitorInfoW(monitor, &info) && GetWindowRect(window_, &window)) {
            const RECT& work = info.rcWork;
            const int width = window.right - window.left;
            const int height = window.bottom - window.top;
            SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                         work.top + (work.bottom - work.top - height) / 2, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        placed_ = true;
    }
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
}

void TLayeredWindow::Hide() {
    ShowWindow(window_, SW_HIDE);
}

void TLayeredWindow::Minimize() {
    ShowWindow(window_, SW_MINIMIZE);
}

bool TLayeredWindow::Visible() const {
    return IsWindowVisible(window_) != FALSE;
}

void TLayeredWindow::Close() {
    SendMessageW(window_, WM_CLOSE, 0, 0);
}

TPoint TLayeredWindow::Position() const {
    RECT window{};
    GetWindowRect(window_, &window);
    return {FloorDivide(window.left, scale_), FloorDivide(window.top, scale_)};
}

void TLayeredWindow::MoveTo(TPoint position) {
    SetWindowPos(window_, nullptr, position.X * scale_, position.Y * scale_, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    placed_ = true;
}

void TLayeredWindow::BeginSystemMove() {
    // The system's move loop follows the pointer until the left button goes up.
    ReleaseCapture();
    SendMessageW(window_, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

TPoint TLayeredWindow::DragDistance() const {
    return {GetSystemMetrics(SM_CXDRAG) / scale_, GetSystemMetrics(SM_CYDRAG) / scale_};
}

LRESULT CALLBACK TLayeredWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created =
            static_cast<TLayeredWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<TLayeredWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    std::string failure;
    try {
        return self->Handle(message, wParam, lParam);
    } catch (...) {
        failure = CurrentExceptionMessage();
    }
    self->ReportFailure(failure);
    return 0;
}

LRESULT TLayeredWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (keys_.Pass(events_, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // The picture covers the client area.
        return 1;
    case WM_MOUSEMOVE:
        PointerMoved(wParam, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        // A menu, a box or the system's move loop took the pointer; a release now goes to them.
        if (!releasingCapture_ && reinterpret_cast<HWND>(lParam) != window_)
            events_.PointerCaptureLost();
        return 0;
    case WM_MOUSELEAVE:
        trackingLeave_ = false;
        events_.PointerLeft();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Press(mbLeft, wParam, lParam, message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        Press(mbRight, wParam, lParam, message == WM_RBUTTONDBLCLK);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        Press(mbMiddle, wParam, lParam, message == WM_MBUTTONDBLCLK);
        return 0;
    case WM_LBUTTONUP:
        Release(mbLeft, wParam, lParam);
        return 0;
    case WM_RBUTTONUP:
        Release(mbRight, wParam, lParam);
        return 0;
    case WM_MBUTTONUP:
        Release(mbMiddle, wParam, lParam);
        return 0;
    case WM_SETCURSOR:
        return SetCursorShape(wParam, lParam);
    case WM_NCHITTEST:
        return HitTest(lParam);
    case WM_CLOSE:
        events_.CloseRequested();
        return 0;
    case WM_SETTINGCHANGE:
        events_.SettingsChanged();
        return 0;
    case WM_ACTIVATE: {
        // The default handling gives the window itself the focus; the form may then pass it on.
        const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
        const bool active = LOWORD(wParam) != WA_INACTIVE;
        events_.ActivationChanged(active);
        // A minimised window is activated before it is restored, while the system refuses the focus to
        // its children. Wine activates it once more after the restore, with the focus on the window
        // itself: the form passes it on then.
        if (active && HIWORD(wParam) != 0) {
            activatedMinimised_ = true;
        } else if (activatedMinimised_) {
            activatedMinimised_ = false;
            if (active && GetFocus() == window_)
                events_.FocusChanged(nullptr);
        }
        return result;
    }
    case WM_SETFOCUS:
        events_.FocusChanged(nullptr);
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (TNotifyTarget* target = TNotifyTarget::Of(header->hwndFrom))
            return target->Notify(*header);
        break;
    }
    case WM_GETOBJECT:
        if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT) && accessibleObjectProvider_)
            return accessibleObjectProvider_(wParam);
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        window_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void TLayeredWindow::Paint() {
    const TPaintScope paint(window_);
    const RECT& area = paint.Area();
    const int left = FloorDivide(area.left, scale_);
    const int top = FloorDivide(area.top, scale_);
    const TRect dirty{left, top, CeilDivide(area.right, scale_) - left,
                      CeilDivide(area.bottom, scale_) - top};
    if (dirty.Empty())
        return;
    Compose();
    const TDibSurface& surface = surface_;
    const TRect part = dirty.Intersected({0, 0, surface.Width(), surface.Height()});
    if (part.Empty())
        return;
    // Nearest-neighbour scaling repeats each pixel, so a key pixel stays exactly the key colour.
    SetStretchBltMode(paint.Dc(), COLORONCOLOR);
    StretchBlt(paint.Dc(), part.Left * scale_, part.Top * scale_, part.Width * scale_, part.Height * scale_,
               surface.Dc(), part.Left, part.Top, part.Width, part.Height, SRCCOPY);
}

TPoint TLayeredWindow::ToLayout(LPARAM lParam) const {
    return {FloorDivide(GET_X_LPARAM(lParam), scale_), FloorDivide(GET_Y_LPARAM(lParam), scale_)};
}

void TLayeredWindow::PointerMoved(WPARAM wParam, LPARAM lParam) {
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = window_;
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    const TPoint position = ToLayout(lParam);
    events_.PointerMoved(position, Position() + position, ShiftState(wParam) & (ssLeft | ssRight | ssMiddle));
}

void TLayeredWindow::Press(TMouseButton button, WPARAM wParam, LPARAM lParam, bool secondOfDouble) {
    // The release comes here as well when the pointer is outside the window by then.
    if (GetCapture() != window_)
        SetCapture(window_);
    TShiftState shift = ShiftState(wParam);
    if (secondOfDouble)
        shift |= ssDouble;
    events_.ButtonPressed(ToLayout(lParam), button, shift, secondOfDouble);
}

void TLayeredWindow::Release(TMouseButton button, WPARAM wParam, LPARAM lParam) {
    if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && GetCapture() == window_) {
        // The window gives the capture back itself, after the last button's release: no capture lost.
        releasingCapture_ = true;
        ReleaseCapture();
        releasingCapture_ = false;
    }
    events_.ButtonReleased(ToLayout(lParam), button);
}

LRESULT TLayeredWindow::SetCursorShape(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(lParam) != HTCLIENT)
        return DefWindowProcW(window_, WM_SETCURSOR, wParam, lParam);
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(window_, &cursor);
    const bool hand = events_.CursorAt({FloorDivide(cursor.x, scale_), FloorDivide(cursor.y, scale_)}) ==
                      TCursor::crHandPoint;
    SetCursor(LoadCursorA(nullptr, hand ? IDC_HAND : IDC_ARROW));
    return TRUE;
}

// Windows itself passes the pointer through the key-coloured pixels of a layered window. Wine cuts them
// out of the window on the screen but still counts them as the window's when it looks for the window
// under the pointer, so a pointer that leaves through them would never be told to have left.
LRESULT TLayeredWindow::HitTest(LPARAM lParam) {
    const LRESULT found = DefWindowProcW(window_, WM_NCHITTEST, 0, lParam);
    if (found != HTCLIENT)
        return found;
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(window_, &point);
    return events_.InShape({FloorDivide(point.x, scale_), FloorDivide(point.y, scale_)}) ? HTCLIENT
                                                                                         : HTTRANSPARENT;
}

void TLayeredWindow::ReportFailure(const std::string& message) noexcept {
    try {
        if (reporter_) {
            reporter_(message);
            return;
        }
    } catch (...) {
        // A reporter that fails itself leaves the message to the box below.
    }
    try {
        ShowMessageBox(title_, message);
    } catch (...) {
        // Nothing is left to tell the user with.
    }
}
