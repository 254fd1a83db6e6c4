#include "platform/core/win32/WideText.h"
#include "tests/support/ExpectedErrorBox.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// The controls of a message box that hold its text and its icon.
constexpr int MessageBoxTextId = 0xFFFF;
constexpr int MessageBoxIconId = 0x14;

bool IsMessageBox(HWND window) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    return std::wstring(className) == L"#32770" && GetDlgItem(window, MessageBoxIconId) != nullptr;
}

// Fails the running test on a message box it did not expect and closes the box, which would otherwise
// keep the test in its modal loop until the test's time runs out. The hook sees every window of the
// test's thread as it is activated.
LRESULT CALLBACK WatchBoxes(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        wchar_t text[1024] = {};
        if (IsMessageBox(box) &&
            GetDlgItemTextW(box, MessageBoxTextId, text, static_cast<int>(std::size(text))) > 0 &&
            !TExpectedErrorBox::Shown(Utf8FromWide(text)))
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// The main of the tests that show windows on Windows.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const HHOOK hook = SetWindowsHookExW(WH_CBT, &WatchBoxes, nullptr, GetCurrentThreadId());
    const int result = RUN_ALL_TESTS();
    if (hook != nullptr)
        UnhookWindowsHookEx(hook);
    return result;
}
