#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <windows.h>

// Plays the user of a modal dialog that the test's thread is about to open: a second thread waits
// for the dialog (class "#32770") and acts on it. Should the test's thread still be inside a dialog
// long after, it cancels every dialog of the thread, so that a fault fails the test instead of
// hanging it. Finish (or the destructor) once the dialog call has returned.
class DialogUser {
public:
    using Action = std::function<void(HWND dialog)>;

    explicit DialogUser(Action act);
    ~DialogUser() { Finish(); }
    DialogUser(const DialogUser&) = delete;
    DialogUser& operator=(const DialogUser&) = delete;

    void Finish();
    // Whether the dialog appeared and had to be cancelled because the test's thread stayed in it.
    bool Found() const { return found_; }
    bool CancelledForTime() const { return cancelledForTime_; }

private:
    void Run(const Action& act);

    DWORD thread_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> found_{false};
    std::atomic<bool> cancelledForTime_{false};
    std::thread worker_;
};

// Presses a dialog's button as a click would.
inline void PressDialogButton(HWND dialog, int button) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}
