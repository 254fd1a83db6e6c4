#include "platform/ui/PopupMenu.h"

#include "tests/platform/ui/win32/ThreadWindows.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Plays the user of a pop-up menu that the test's thread opens: waits for the menu's window and
// posts keys to it, as the keyboard would.
class MenuUser {
public:
    explicit MenuUser(std::vector<WPARAM> keys)
        : thread_(GetCurrentThreadId()), worker_([this, keys] { Run(keys); }) {}
    ~MenuUser() {
        if (worker_.joinable())
            worker_.join();
    }
    MenuUser(const MenuUser&) = delete;
    MenuUser& operator=(const MenuUser&) = delete;

    // The texts of the menu as it showed them.
    std::vector<std::wstring> Texts() {
        if (worker_.joinable())
            worker_.join();
        return texts_;
    }

private:
    void Run(const std::vector<WPARAM>& keys) {
        HWND menuWindow = WaitForThreadWindow(thread_, L"#32768", 20s);
        if (menuWindow == nullptr)
            return;
        DWORD_PTR menu = 0;
        SendMessageTimeoutW(menuWindow, MN_GETHMENU, 0, 0, SMTO_ABORTIFHUNG, 5000, &menu);
        for (int i = 0; i < GetMenuItemCount(reinterpret_cast<HMENU>(menu)); ++i) {
            wchar_t text[128] = {};
            GetMenuStringW(reinterpret_cast<HMENU>(menu), static_cast<UINT>(i), text, 128, MF_BYPOSITION);
            texts_.push_back(text);
        }
        for (WPARAM key : keys) {
            PostMessageW(menuWindow, WM_KEYDOWN, key, 1);
            PostMessageW(menuWindow, WM_KEYUP, key, 0xC0000001);
            std::this_thread::sleep_for(50ms);
        }
        // A menu that ignored the keys is closed, so that the test fails instead of hanging.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (IsWindowVisible(menuWindow) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(50ms);
        for (int attempt = 0; attempt < 3 && IsWindowVisible(menuWindow); ++attempt) {
            PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 1);
            std::this_thread::sleep_for(500ms);
        }
    }

    DWORD thread_;
    std::vector<std::wstring> texts_;
    std::thread worker_;
};

struct CountingMenu {
    TPopupMenu menu{nullptr};
    TMenuItem remove{nullptr};
    TMenuItem clear{nullptr};
    int removeClicks = 0;
    int clearClicks = 0;

    CountingMenu() {
        remove.Caption = "Usuń";
        remove.OnClick = [this](TPersistent* sender) {
            EXPECT_EQ(sender, &remove);
            ++removeClicks;
        };
        clear.Caption = "Wyczyść & zapisz";
        clear.OnClick = [this](TPersistent* sender) {
            EXPECT_EQ(sender, &clear);
            ++clearClicks;
        };
        menu.Add(&remove);
        menu.Add(&clear);
    }
};

} // namespace

TEST(PopupMenu, ChoosingAnItemRunsItsClickOnly) {
    CountingMenu counting;
    MenuUser user({VK_DOWN, VK_DOWN, VK_RETURN});
    counting.menu.Popup(100, 100);
    EXPECT_EQ(counting.clearClicks, 1);
    EXPECT_EQ(counting.removeClicks, 0);
}

TEST(PopupMenu, DismissingRunsNothing) {
    CountingMenu counting;
    MenuUser user({VK_DOWN, VK_ESCAPE});
    counting.menu.Popup(100, 100);
    EXPECT_EQ(counting.clearClicks, 0);
    EXPECT_EQ(counting.removeClicks, 0);
}

TEST(PopupMenu, ShowsCaptionsAsTheyStand) {
    CountingMenu counting;
    MenuUser user({VK_ESCAPE});
    counting.menu.Popup(100, 100);
    // An '&' is doubled so that the menu shows it instead of underlining the next letter.
    EXPECT_EQ(user.Texts(), (std::vector<std::wstring>{L"Usu\u0144", L"Wyczy\u015B\u0107 && zapisz"}));
}
