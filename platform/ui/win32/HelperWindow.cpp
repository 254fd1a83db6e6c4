/*
 * Creates an invisible window of a class registered once per process, either message-only or
 * hidden top-level, and routes its messages. The constructor passes the object as the creation
 * parameter. The window procedure stores it on WM_NCCREATE and clears it on WM_NCDESTROY. In
 * between, the handler sees each message first. An unanswered WM_NOTIFY goes to the sending
 * child's TNotifyTarget, and anything else gets the default handling.
 */
#include "platform/ui/win32/HelperWindow.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"
#include "platform/ui/win32/NotifyTarget.h"

namespace {

constexpr const wchar_t* ClassName = L"THelperWindow";

HINSTANCE ModuleInstance() {
    return GetModuleHandleW(nullptr);
}

void RegisterHelperClass(WNDPROC procedure) {
    // Registered once for the process; Windows removes it when the process ends.
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = ModuleInstance();
        windowClass.lpszClassName = ClassName;
        // A class already registered under this name in the module counts as success.
        if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            throw Exception("Cannot register the helper window class: " +
                            SystemErrorMessage(static_cast<int>(GetLastError())));
        return true;
    }();
    (void)registered;
}

} // namespace

THelperWindow::THelperWindow(TKind kind, THandler handler) : handler_(std::move(handler)) {
    RegisterHelperClass(&THelperWindow::Procedure);
    const HWND parent = kind == TKind::MessageOnly ? HWND_MESSAGE : nullptr;
    // WS_POPUP, never shown: a top-level window without a taskbar button or a frame.
    handle_ = CreateWindowExW(WS_EX_TOOLWINDOW, ClassName, L"", WS_POPUP, 0, 0, 0, 0, parent, nullptr,
                              ModuleInstance(), this);
    if (handle_ == nullptr)
        throw Exception("Cannot create a helper window: " +
                        SystemErrorMessage(static_cast<int>(GetLastError())));
}

THelperWindow::~THelperWindow() {
    DestroyWindow(handle_);
}

LRESULT CALLBACK THelperWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    // This is stored before the lookup below, so the handler already sees WM_NCCREATE. Messages
    // sent before it find no object and go straight to default handling.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<THelperWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && self->handler_) {
        if (const std::optional<LRESULT> result = self->handler_(message, wParam, lParam))
            return *result;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (TNotifyTarget* target = TNotifyTarget::Of(header->hwndFrom))
            return target->Notify(*header);
        // A notification from a child without a target is answered with 0 and never reaches
        // DefWindowProcW.
        return 0;
    }
    // After this, any later message finds no object, so the handler is never called on a window
    // that is going.
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, message, wParam, lParam);
}
