#pragma once

#include <functional>
#include <optional>
#include <windows.h>

// A window of the program's own class that no one sees, for the places where Windows needs a window
// but the program shows none: a message-only window receives a timer's ticks, a hidden top-level
// window owns a pop-up menu or holds a control that has no form yet. Like a form, it hands every
// notification (WM_NOTIFY) to the TNotifyTarget of the child that sent it.
class THelperWindow {
public:
    enum class TKind { MessageOnly, HiddenTopLevel };
    // Sees each message first; a message it answers with no value goes on to the default handling.
    // It runs inside the system's dispatch of messages and so must not throw.
    using THandler = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

    explicit THelperWindow(TKind kind, THandler handler = {});
    ~THelperWindow();
    THelperWindow(const THelperWindow&) = delete;
    THelperWindow& operator=(const THelperWindow&) = delete;

    HWND Handle() const { return handle_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    THandler handler_;
    HWND handle_ = nullptr;
};
