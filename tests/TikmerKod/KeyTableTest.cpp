/*
 * Tests the table of command keys over the fake backend: each key clicks its button once even when
 * held, a session by keys yields the same rows as by clicks, and the list's own keys pass through
 * to it. The fixture replaces the performance counter with its now field and fixes the time
 * separator before the form exists, and Wait moves that counter and the fake timer driver
 * together. Press delivers keys through the fake list, so they take the path that a focused list
 * gives them.
 */
#include "TikmerKod/ControlTable.h"
#include "TikmerKod/TikmerKod.h"
#include "platform/sys/PerformanceCounter.h"
#include "platform/sys/TimeSeparator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Timer.h"
#include "tests/support/fake/FakeApplicationSystem.h"
#include "tests/support/fake/FakeFormWindow.h"
#include "tests/support/fake/FakeListViewNative.h"
#include "tests/support/fake/FakeMenuAndDialog.h"
#include "tests/support/fake/FakeTimerDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The key's name in the test's description.
void PrintTo(const CommandKey& command, std::ostream* out) {
    *out << command.name;
}

namespace {

// Counter ticks per second, so one millisecond is 1'000'000 ticks.
constexpr std::int64_t Second = 1'000'000'000;

// The window over the recording backend, as the program creates it.
class KeyTableTest : public testing::Test {
protected:
    void SetUp() override {
        // The counter reads now, so time moves only when Wait moves it.
        SetPerformanceCounterForTesting([this] { return now; }, Second);
        SetTimeSeparatorForTesting(":");
        Application->CreateForm(TikmerOkno);
        window = TikmerOkno;
        // The hand's timer is off so that only Wait drives the timers.
        window->anim->SetEnabled(false);
        window->Show();
        window->ActivationChanged(true);
        // Drops what showing the window requested, so each test sees only its own requests.
        TakeMenuAndDialogRequests();
    }

    void TearDown() override {
        delete window;
        TikmerOkno = nullptr;
        ResetPerformanceCounterForTesting();
        // nullopt returns the separator to its untested source.
        SetTimeSeparatorForTesting(std::nullopt);
    }

    // A key as the system delivers it while the list has the focus: the form sees it first.
    void Press(TKeyCode key, TShiftState shift = 0, bool repeat = false) {
        FakeListOf(*window->czasy).UserKey(key, shift, repeat);
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < window->czasy->Items().Count(); ++i) {
            const TListItem* item = window->czasy->Items()[i];
            rows.push_back(item->Caption() + " " + item->SubItems().at(0) + " " + item->SubItems().at(1));
        }
        return rows;
    }

    // Time passes: the counter moves on and the timers tick.
    void Wait(int milliseconds) {
        // Each millisecond step moves the counter before ticking, so a timer that fires reads the
        // matching time; Wait(2000) takes 2000 steps.
        for (int i = 0; i < milliseconds; ++i) {
            now += Second / 1000;
            TFakeTimerDriver::Pass(1);
        }
    }

    std::int64_t now = 0;
    TTikmerOkno* window = nullptr;
};

class EachCommandKey : public KeyTableTest, public testing::WithParamInterface<CommandKey> {};

// Each key runs the click handler of its control once; held down, it runs nothing more; with other
// modifiers it runs nothing of its own.
TEST_P(EachCommandKey, RunsItsControlsClickOnceHowLongItIsHeld) {
    const CommandKey& command = GetParam();
    std::vector<std::string> clicked;
    bool found = false;
    for (int i = 0; i < window->ComponentCount(); ++i) {
        auto* image = dynamic_cast<TImage*>(window->Components(i));
        if (image == nullptr || !image->OnClick)
            continue;
        found = found || image->Name() == command.control;
        // Every image with a click handler gets a recorder instead, so a key that reached the
        // wrong button would show up in clicked.
        image->OnClick = [&clicked, image](TPersistent*) { clicked.push_back(image->Name()); };
    }
    ASSERT_TRUE(found) << "a button with a click handler named " << command.control;

    Press(command.key, command.shift);
    // Both repeats carry repeat = true, as when the key is held down; the expected result is still
    // a single click.
    Press(command.key, command.shift, true);
    Press(command.key, command.shift, true);
    EXPECT_EQ(clicked, std::vector<std::string>{std::string(command.control)});
    EXPECT_EQ(window->czasy->Selected(), nullptr) << "the list got nothing of the key";

    clicked.clear();
    // XOR toggles Ctrl: a key defined with Ctrl is pressed without it, and one without it is
    // pressed with it.
    Press(command.key, command.shift ^ ssCtrl);
    for (const std::string& name : clicked)
        EXPECT_NE(name, command.control) << "the same key with other modifiers";
}

INSTANTIATE_TEST_SUITE_P(Table, EachCommandKey, testing::ValuesIn(CommandKeys),
                         [](const testing::TestParamInfo<CommandKey>& info) {
                             // Each instance is named by its control.
                             return std::string(info.param.control);
                         });

// A whole session by keys alone gives the rows that the same session gives by clicks.
TEST_F(KeyTableTest, AKeyboardSessionGivesTheRowsOfTheSameSessionByMouse) {
    // Space starts, Enter at 2000 ms gives "1 00:00:02.000 Następny", R at 3000 ms gives "3
    // 00:00:03.000 Reset", and Space after another 1500 ms gives "3 00:00:01.500 Stop", the time
    // counted from the reset.
    Press(kcSpace);
    Wait(2000);
    Press(kcEnter);
    Wait(1000);
    Press(TKeyCode('R'));
    Wait(1500);
    Press(kcSpace);
    const std::vector<std::string> byKeys = Rows();
    // Emptied so the click session's rows stand alone for the comparison.
    window->czasy->Items().Clear();

    window->StartStop->Click();
    Wait(2000);
    window->Next->Click();
    Wait(1000);
    window->Reset->Click();
    Wait(1500);
    window->StartStop->Click();
    EXPECT_EQ(byKeys, (std::vector<std::string>{"1 00:00:02.000 Następny", "3 00:00:03.000 Reset",
                                                "3 00:00:01.500 Stop"}));
    EXPECT_EQ(byKeys, Rows());
}

TEST_F(KeyTableTest, DeleteRemovesTheSelectedRowAndShiftDeleteClearsTheList) {
    for (int i = 0; i < 3; ++i)
        Press(kcEnter);
    // The test expects two Downs after three Enters to select index 1.
    Press(kcDown);
    Press(kcDown);
    ASSERT_NE(window->czasy->Selected(), nullptr) << "the arrows reach the list";
    EXPECT_EQ(window->czasy->Selected()->Index(), 1);
    Press(kcDelete);
    EXPECT_EQ(window->czasy->Items().Count(), 2);
    Press(kcDelete, ssShift);
    EXPECT_EQ(window->czasy->Items().Count(), 0);
}

TEST_F(KeyTableTest, CtrlSOpensTheSaveMenuWhereTheButtonOpensIt) {
    Press(TKeyCode('S'), ssCtrl);
    // Ctrl+S must make exactly one request, the same one the button then makes.
    const std::vector<std::string> byKey = TakeMenuAndDialogRequests();
    window->Wyeksportuj->Click();
    EXPECT_EQ(byKey.size(), 1u);
    EXPECT_EQ(byKey, TakeMenuAndDialogRequests());
}

TEST_F(KeyTableTest, AltF4AndCtrlMActAsTheirButtons) {
    Press(TKeyCode('M'), ssCtrl);
    EXPECT_EQ(FakeWindowOf(*window).Requests().back(), "minimise");
    const int quits = TFakeApplicationSystem::Current().Quits();
    // Closing the main window also counts one more quit on the fake system.
    Press(kcF4, ssAlt);
    EXPECT_EQ(FakeWindowOf(*window).Requests().back(), "close");
    EXPECT_EQ(TFakeApplicationSystem::Current().Quits(), quits + 1)
        << "closing the main window ends the program";
}

TEST_F(KeyTableTest, TheListKeepsItsOwnKeys) {
    for (int i = 0; i < 5; ++i)
        Press(kcEnter);
    // Each key must reach the list as "key <code>"; after Home and Up the selection is at 0 and no
    // row was added or removed.
    for (TKeyCode key : {kcDown, kcEnd, kcHome, kcUp}) {
        Press(key);
        EXPECT_EQ(FakeListOf(*window->czasy).Requests().back(), "key " + std::to_string(key));
    }
    EXPECT_EQ(window->czasy->Selected()->Index(), 0);
    EXPECT_EQ(window->czasy->Items().Count(), 5) << "no command ran";
}

TEST(CommandKeys, NoKeyRunsTwoCommandsAndEachNamesAButton) {
    for (const CommandKey& command : CommandKeys) {
        // Looking up an entry's own key and shift must return that very entry, so a second entry
        // with the same key and shift fails here.
        EXPECT_EQ(FindCommandKey(command.key, command.shift), &command) << command.name;
        const ControlDescription* control = FindControl(command.control);
        ASSERT_NE(control, nullptr) << command.name;
        EXPECT_EQ(control->kind, ControlKind::Button) << command.name;
    }
}

} // namespace
