#pragma once

#include <windows.h>

// A child window's own handler of the notifications (WM_NOTIFY) that Windows sends to its parent. The
// parent window looks the handler up on the child that sent the notification and hands it over.
class TNotifyTarget {
public:
    virtual ~TNotifyTarget() = default;

    // Returns the notification's result, as the window procedure would.
    virtual LRESULT Notify(const NMHDR& header) = 0;

    static void Attach(HWND child, TNotifyTarget* target) { SetPropW(child, PropertyName, target); }
    static void Detach(HWND child) { RemovePropW(child, PropertyName); }
    static TNotifyTarget* Of(HWND child) {
        return static_cast<TNotifyTarget*>(GetPropW(child, PropertyName));
    }

private:
    static constexpr const wchar_t* PropertyName = L"TNotifyTarget";
};
