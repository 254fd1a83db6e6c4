/*
 * Wraps MessageBoxW for errors, warnings and yes/no questions, turning the UTF-8 texts into wide
 * ones. Each box is task modal and owned by the calling thread's active window. The question box
 * gets its button words from a thread-local CBT hook, which is set just before the box and removed
 * at the box's first activation or right after it returns.
 */
#include "platform/ui/win32/MessageBox.h"

#include "platform/core/win32/WideText.h"

#include <string>
#include <windows.h>

void ShowMessageBox(const std::string& title, const std::string& text) {
    MessageBoxW(GetActiveWindow(), WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

namespace {

// The system's box words its buttons in the system's language; the hook gives them the program's
// words as the box is activated, before it is first drawn.
thread_local std::wstring yesWords;
thread_local std::wstring noWords;
thread_local HHOOK wordingHook = nullptr;

// On HCBT_ACTIVATE, wParam is the window about to be activated, the box itself. The hook removes
// itself there, so later activations in the thread keep their own button texts.
LRESULT CALLBACK WordButtons(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        SetDlgItemTextW(box, IDYES, yesWords.c_str());
        SetDlgItemTextW(box, IDNO, noWords.c_str());
        UnhookWindowsHookEx(wordingHook);
        wordingHook = nullptr;
        return 0;
    }
    return CallNextHookEx(wordingHook, code, wParam, lParam);
}

} // namespace

bool AskInMessageBox(const std::string& title, const std::string& question, const std::string& yes,
                     const std::string& no) {
    // The leading '&' makes the first character of each word the button's access key.
    yesWords = L"&" + WideFromUtf8(yes);
    noWords = L"&" + WideFromUtf8(no);
    wordingHook = SetWindowsHookExW(WH_CBT, WordButtons, nullptr, GetCurrentThreadId());
    const int answer =
        MessageBoxW(GetActiveWindow(), WideFromUtf8(question).c_str(), WideFromUtf8(title).c_str(),
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1 | MB_TASKMODAL);
    // The hook is still set only if the box never reached activation; it goes here so it can touch
    // no later window of the thread.
    if (wordingHook != nullptr) {
        UnhookWindowsHookEx(wordingHook);
        wordingHook = nullptr;
    }
    // Any other result, including 0 from a box that could not be shown, counts as no.
    return answer == IDYES;
}

void ShowNoticeBox(const std::string& title, const std::string& text) {
    MessageBoxW(GetActiveWindow(), WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(),
                MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}
