#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

// The visible top-level windows of a thread with the window class, newest first as Windows lists them.
inline std::vector<HWND> ThreadWindowsOfClass(DWORD thread, const std::wstring& className) {
    struct Search {
        const std::wstring* className;
        std::vector<HWND> found;
    } search{&className, {}};
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM data) CALLBACK -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (*search.className == name && IsWindowVisible(window))
                search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits, from another thread, until the thread shows a window of the class that is none of the
// windows named; nullptr when none comes within the limit.
inline HWND WaitForThreadWindow(DWORD thread, const std::wstring& className, std::chrono::milliseconds limit,
                                const std::vector<HWND>& besides = {}) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        for (HWND window : ThreadWindowsOfClass(thread, className)) {
            bool known = false;
            for (HWND other : besides)
                known = known || other == window;
            if (!known)
                return window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}
