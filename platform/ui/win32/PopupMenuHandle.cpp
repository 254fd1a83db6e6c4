#include "platform/ui/win32/PopupMenuHandle.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"
#include "platform/core/win32/WideText.h"

namespace {

std::wstring LiteralMenuText(const std::string& caption) {
    std::wstring text;
    for (const wchar_t c : WideFromUtf8(caption)) {
        if (c == L'&')
            text += L'&';
        text += c;
    }
    return text;
}

} // namespace

TPopupMenuHandle::TPopupMenuHandle() : menu_(CreatePopupMenu()) {
    if (menu_ == nullptr)
        throw Exception("Cannot create a menu: " + SystemErrorMessage(static_cast<int>(GetLastError())));
}

TPopupMenuHandle::~TPopupMenuHandle() {
    DestroyMenu(menu_);
}

void TPopupMenuHandle::Append(const std::string& caption) {
    if (!AppendMenuW(menu_, MF_STRING, count_ + 1, LiteralMenuText(caption).c_str()))
        throw Exception("Cannot add a menu item: " + SystemErrorMessage(static_cast<int>(GetLastError())));
    ++count_;
}

UINT TPopupMenuHandle::Track(HWND owner, int x, int y) const {
    // Without the owner in the foreground the menu does not close when the user clicks elsewhere, and
    // without a message after it a second menu opens and closes at once; Windows documents both.
    SetForegroundWindow(owner);
    const BOOL chosen = TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON,
                                       x, y, 0, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
    return static_cast<UINT>(chosen);
}
