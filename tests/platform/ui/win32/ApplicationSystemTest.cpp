/*
 * Drives the win32 application with real window messages. It covers timer ticks delivered only
 * while messages are pumped, exceptions from OnTimer and mouse handlers shown in the error box
 * while later events still arrive, WM_SETTINGCHANGE raising OnLocaleChange, Run returning once the
 * main form closes, and WM_ENDSESSION freeing the application's components only when the session
 * really ends. Every test expects the global Application made by TApplicationEnvironment.
 */
#include "platform/ui/Application.h"

#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Timer.h"
#include "platform/ui/win32/FormWindow.h"
#include "tests/platform/ui/win32/FormPointer.h"
#include "tests/platform/ui/win32/MessageBoxWatcher.h"
#include "tests/platform/ui/win32/MessagePump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Generous limits: they only keep a fault from hanging the run.
constexpr auto Patience = 10s;

// The form is shown before the image is added; the image covers the whole 100 by 80 client area,
// so every pointer click lands on it.
class Win32ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Application, nullptr);
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(100, 80);
        form->Show();
        image = new TImage(form.get());
        image->SetBounds(0, 0, 100, 80);
        image->SetParent(form.get());
    }

    std::unique_ptr<TForm> form;
    TImage* image = nullptr;
};

TEST_F(Win32ApplicationTest, TimerTicksArriveInTheMessageLoopAndStopWhenDisabled) {
    TTimer timer(nullptr);
    timer.SetInterval(10);
    int ticks = 0;
    timer.OnTimer = [&](TPersistent* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    };
    // The timer has already started, but nothing has been pumped yet, so no tick can have arrived.
    EXPECT_EQ(ticks, 0) << "no tick outside the message loop";
    ASSERT_TRUE(PumpMessagesUntil([&] { return ticks >= 3; }, Patience));

    timer.SetEnabled(false);
    const int stoppedAt = ticks;
    // 200 ms is twenty intervals of 10 ms, long enough for a tick to show if disabling failed.
    PumpMessagesFor(200ms);
    EXPECT_EQ(ticks, stoppedAt);

    timer.SetEnabled(true);
    EXPECT_TRUE(PumpMessagesUntil([&] { return ticks > stoppedAt; }, Patience)) << "enabled again";
}

TEST_F(Win32ApplicationTest, AnExceptionFromOnTimerShowsTheErrorBoxAndTheTimerGoesOn) {
    TTimer timer(nullptr);
    timer.SetInterval(10);
    int ticks = 0;
    timer.OnTimer = [&](TPersistent*) {
        if (++ticks == 1)
            throw std::runtime_error("Nie działa zegar");
    };
    TMessageBoxWatcher watcher;
    ASSERT_TRUE(PumpMessagesUntil([&] { return ticks >= 1; }, Patience));
    const auto seen = watcher.Seen();
    ASSERT_TRUE(seen.has_value()) << "no error box showed";
    EXPECT_THAT(seen->Texts, testing::Contains(std::wstring(L"Nie dzia\u0142a zegar")));
    EXPECT_TRUE(PumpMessagesUntil([&] { return ticks >= 3; }, Patience));
}

// Trace: the first click makes enter throw and still records down and click (size 2); on the
// second click, click is the fourth event and throws; the third click adds two more with no box,
// for six in all.
TEST_F(Win32ApplicationTest, AnExceptionFromAMouseHandlerShowsTheErrorBoxAndTheRoutingGoesOn) {
    std::vector<std::string> events;
    // Each handler fails once only: the box comes up under the pointer, which leaves the form for it
    // and enters the picture again when the box goes.
    bool entered = false;
    image->OnMouseEnter = [&](TPersistent*) {
        // std::exchange returns the earlier false only once, so only the first entry throws.
        if (!std::exchange(entered, true))
            throw std::runtime_error("enter failed");
    };
    image->OnMouseDown = [&](TPersistent*, TMouseButton, TShiftState, int, int) { events.push_back("down"); };
    image->OnClick = [&](TPersistent*) {
        events.push_back("click");
        if (events.size() == 4)
            throw std::runtime_error("click failed");
    };
    const TFormPointer pointer(*form);
    {
        TMessageBoxWatcher watcher;
        pointer.LeftClick({10, 10});
        const auto seen = watcher.Seen();
        ASSERT_TRUE(seen.has_value());
        EXPECT_THAT(seen->Texts, testing::Contains(std::wstring(L"enter failed")));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click"}));
    {
        TMessageBoxWatcher watcher;
        pointer.LeftClick({12, 10});
        const auto seen = watcher.Seen();
        ASSERT_TRUE(seen.has_value());
        EXPECT_THAT(seen->Texts, testing::Contains(std::wstring(L"click failed")));
    }
    pointer.LeftClick({14, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "down", "click", "down", "click"}));
}

TEST_F(Win32ApplicationTest, AChangeOfTheSettingsRaisesOnLocaleChangeOnce) {
    int changes = 0;
    form->OnLocaleChange = [&](TPersistent* sender) {
        EXPECT_EQ(sender, form.get());
        ++changes;
    };
    // SendMessageW delivers the message synchronously, so the count can be checked right after it
    // returns.
    SendMessageW(Win32WindowOf(*form).Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(changes, 1);
}

TEST(Win32ApplicationRunTest, ClosingTheMainFormEndsTheMessageLoop) {
    ASSERT_NE(Application, nullptr);
    ASSERT_EQ(Application->MainForm(), nullptr);
    TForm* form = nullptr;
    // CreateForm fills form and makes it the main form; owned then frees it when the test ends.
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
    const std::unique_ptr<TForm> owned(form);

    // Should the loop not end, a thread timer ends it and the test fails.
    static bool gaveUp;
    // Static because the timer callback is a captureless lambda turned into a TIMERPROC; it is
    // reset here because a static keeps its value between runs of the test.
    gaveUp = false;
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 10'000, [](HWND, UINT, UINT_PTR, DWORD) CALLBACK {
        gaveUp = true;
        PostQuitMessage(1);
    });
    ASSERT_NE(watchdog, 0u);
    // The close is posted before Run, so it is handled inside Run's own loop.
    PostMessageW(Win32WindowOf(*form).Handle(), WM_CLOSE, 0, 0);
    const int result = Application->Run();
    KillTimer(nullptr, watchdog);

    EXPECT_FALSE(gaveUp) << "the loop went on after the main form was closed";
    // A quit from the watchdog would give 1; a close of the main form is expected to give 0.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(form->Showing()) << "Run showed the main form";
}

} // namespace

namespace {

// The hidden top-level windows of the program's own class on this thread.
std::vector<HWND> HiddenHelperWindows() {
    // Passes found through the LPARAM; names longer than the 64-character buffer are cut off and
    // cannot match.
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) CALLBACK -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) == L"THelperWindow" && !IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Sets the flag when destroyed, so the test can see when the application frees the components it
// owns.
class WatchedComponent : public TComponent {
public:
    WatchedComponent(TComponent* owner, bool& gone) : TComponent(owner), gone_(gone) {}
    ~WatchedComponent() override { gone_ = true; }

private:
    bool& gone_;
};

// Windows tells every top-level window that the session ends and may end the process as soon as they
// have answered: the application's forms go before that, as at a normal end, and only when the
// session really ends.
TEST(Win32ApplicationSessionTest, SessionEndDestroysTheFormsAtOnce) {
    ASSERT_NE(Application, nullptr);
    bool gone = false;
    // Not deleted here: Application is its owner, and its destruction is what the test watches.
    new WatchedComponent(Application, gone);
    const std::vector<HWND> helpers = HiddenHelperWindows();
    ASSERT_FALSE(helpers.empty());
    // wParam FALSE tells the windows that the session end was called off; nothing may be freed
    // yet.
    for (HWND window : helpers)
        SendMessageW(window, WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(gone) << "a session end that was called off destroyed the forms";
    for (HWND window : helpers)
        SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(gone);
    MSG quit{};
    // PM_REMOVE takes the quit message out of the queue, so it is not left for a later message
    // loop on this thread.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the message loop was not ended";
}

} // namespace
