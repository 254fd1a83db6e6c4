/*
 * A second thread waits for a "#32770" dialog owned by the thread that built the object and acts
 * on it once. It then polls every 100 ms until Finish; after 20 s it presses Cancel on each such
 * dialog of that thread.
 */
#include "tests/platform/ui/win32/DialogUser.h"

#include "tests/platform/ui/win32/ThreadWindows.h"

using namespace std::chrono_literals;

// thread_ is read on the test's thread; worker_ is declared after every other member, so the
// thread starts only once they are set.
DialogUser::DialogUser(Action act) : thread_(GetCurrentThreadId()), worker_([this, act] { Run(act); }) {}

void DialogUser::Finish() {
    finished_ = true;
    if (worker_.joinable())
        worker_.join();
}

void DialogUser::Run(const Action& act) {
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    HWND dialog = nullptr;
    // Gives up without acting if Finish comes first or no dialog shows within 20 s.
    while (!finished_ && dialog == nullptr && std::chrono::steady_clock::now() < giveUp) {
        dialog = WaitForThreadWindow(thread_, L"#32770", 100ms);
    }
    if (dialog == nullptr)
        return;
    found_ = true;
    act(dialog);
    const auto cancelAt = std::chrono::steady_clock::now() + 20s;
    while (!finished_) {
        if (std::chrono::steady_clock::now() >= cancelAt) {
            cancelledForTime_ = true;
            for (HWND open : ThreadWindowsOfClass(thread_, L"#32770"))
                PressDialogButton(open, IDCANCEL);
        }
        std::this_thread::sleep_for(100ms);
    }
}
