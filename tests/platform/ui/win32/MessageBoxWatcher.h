#pragma once

#include "tests/support/ExpectedErrorBox.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

// Watches the calling thread for a message box from another thread: records what the box shows and
// presses its OK button. It gives up after a while, so that a box that never comes fails the test
// rather than hanging it. While it watches, the test expects the box.
class TMessageBoxWatcher {
public:
    struct TSeenBox {
        std::wstring Title;
        // The texts of the box's controls: the message, the button's caption.
        std::vector<std::wstring> Texts;
        HWND Owner = nullptr;
    };

    explicit TMessageBoxWatcher(std::chrono::milliseconds patience = std::chrono::seconds(10));
    ~TMessageBoxWatcher();
    TMessageBoxWatcher(const TMessageBoxWatcher&) = delete;
    TMessageBoxWatcher& operator=(const TMessageBoxWatcher&) = delete;

    // Waits for the watch to end: the box that was seen and closed, or nothing.
    std::optional<TSeenBox> Seen();

private:
    void Watch(DWORD thread, std::chrono::milliseconds patience);

    TExpectedErrorBox expected_;
    std::optional<TSeenBox> seen_;
    std::thread watcher_;
};
