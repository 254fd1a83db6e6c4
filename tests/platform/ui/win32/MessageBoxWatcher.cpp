/*
 * A thread polls every 20 ms, until a deadline, for a visible dialog-class window belonging to the
 * thread that built the watcher. When it finds one, it copies the box's title, owner and every
 * descendant's text into seen_. It then posts an OK click so the modal call on the watched thread
 * returns. Seen and the destructor both join the thread, so seen_ is read only after the thread
 * has finished writing it.
 */
#include "tests/platform/ui/win32/MessageBoxWatcher.h"

namespace {

// Texts longer than 511 characters are cut off.
std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

// EnumThreadWindows visits the thread's top-level windows; returning FALSE at the first visible
// window of the standard dialog class "#32770" stops the walk and leaves it in found.
HWND FindDialog(DWORD thread) {
    HWND found = nullptr;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM result) CALLBACK -> BOOL {
            wchar_t className[16] = {};
            GetClassNameW(window, className, static_cast<int>(std::size(className)));
            if (std::wstring(className) != L"#32770" || !IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

// watcher_ is declared after expected_ and seen_, so both exist before the thread starts; the
// thread id captured is that of the constructing thread.
TMessageBoxWatcher::TMessageBoxWatcher(std::chrono::milliseconds patience)
    : watcher_(&TMessageBoxWatcher::Watch, this, GetCurrentThreadId(), patience) {}

TMessageBoxWatcher::~TMessageBoxWatcher() {
    if (watcher_.joinable())
        watcher_.join();
}

std::optional<TMessageBoxWatcher::TSeenBox> TMessageBoxWatcher::Seen() {
    if (watcher_.joinable())
        watcher_.join();
    return seen_;
}

void TMessageBoxWatcher::Watch(DWORD thread, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const HWND box = FindDialog(thread)) {
            TSeenBox seen;
            seen.Title = TextOf(box);
            seen.Owner = GetWindow(box, GW_OWNER);
            // EnumChildWindows walks all descendants, so Texts holds the message and the button
            // captions alike.
            EnumChildWindows(
                box,
                [](HWND child, LPARAM texts) CALLBACK -> BOOL {
                    reinterpret_cast<std::vector<std::wstring>*>(texts)->push_back(TextOf(child));
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&seen.Texts));
            seen_ = std::move(seen);
            // Posted rather than sent, so this thread does not wait on the box; the box closes
            // when the watched thread's modal loop dispatches the click.
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
