/*
 * Tests the stopwatch behaviour of TTikmerOkno: how the elapsed time is formatted, how rows are
 * recorded and numbered, deletion and the caption colour that follows the selection, which control
 * takes a click, error boxes from handlers and from the timer, repainting on a tick, and the
 * window's geometry and fonts. Before each window is created, the fixture installs a counter that
 * returns its member now at one unit per nanosecond, and a ":" separator; both are reset after the
 * window is destroyed. Time therefore moves only when a test advances now, and WaitForTick lets
 * the real timer catch up. The last test runs the whole application loop through CreateForm.
 */
#include "TikmerKod/TikmerKod.h"
#include "platform/core/Exception.h"
#include "platform/graphics/qt/QtFont.h"
#include "platform/sys/PerformanceCounter.h"
#include "platform/sys/TimeSeparator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Timer.h"
#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/ListView.h"
#include "platform/ui/qt/QtGeometry.h"
#include "tests/TikmerKod/ShownWindowTest.h"
#include "tests/support/CaseName.h"
#include "tests/support/ExpectedErrorBox.h"
#include "tests/support/FinnishLocale.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Counter units: the fixture's counter reports nanoseconds.
constexpr std::int64_t Second = 1'000'000'000;
constexpr std::int64_t Millisecond = 1'000'000;

using Row = std::array<std::string, 3>;

class TikmerOknoTest : public ShownWindowTest {
protected:
    // StartStamp, TickPeriod, ElapsedDays and TimeText are shared state outside the window, so
    // they are cleared before each window is created.
    void BeforeCreate() override {
        StartStamp = 0;
        TickPeriod = 0;
        ElapsedDays = 0;
        TimeText.clear();
        // The counter reads the fixture's now, so a test sets the clock simply by assigning to
        // now.
        SetPerformanceCounterForTesting([this] { return now; }, Second);
        SetTimeSeparatorForTesting(":");
    }

    // Restores the real counter and the locale separator so that tests outside this fixture see
    // them.
    void AfterDestroy() override {
        ResetPerformanceCounterForTesting();
        SetTimeSeparatorForTesting(std::nullopt);
    }

    QWindow* Window() const { return QtWindowOf(*window).Widget()->windowHandle(); }

    QPoint CenterOf(TControl* control) const { return ToQRect(control->BoundsRect()).center(); }

    void ClickAt(QPoint point) { QTest::mouseClick(Window(), Qt::LeftButton, {}, point); }
    void DoubleClickAt(QPoint point) { QTest::mouseDClick(Window(), Qt::LeftButton, {}, point); }
    // A point where control is the topmost control: its centre, or the nearest uncovered column of it
    // (a caption label covers all but a strip of its picture button).
    QPoint TopmostPointOf(TControl* control) const {
        // Tries columns outward from the centre along the middle row: centre, then one left, one
        // right, and so on up to the control's width. It returns the first point where
        // ControlAtPos gives the control itself.
        const QRect bounds = ToQRect(control->BoundsRect());
        for (int dx = 0; dx <= bounds.width(); ++dx) {
            for (int x : {bounds.center().x() - dx, bounds.center().x() + dx}) {
                const QPoint point(x, bounds.center().y());
                if (window->ControlAtPos(ToTPoint(point)) == control)
                    return point;
            }
        }
        // The test is marked as failed, but the function still returns (0, 0), so the caller's
        // click goes on.
        ADD_FAILURE() << control->Name() << " is covered everywhere";
        return {};
    }
    void Click(TControl* control) { ClickAt(TopmostPointOf(control)); }

    // Lets the real 10 ms timer tick until the clock has caught up with the fake counter.
    void WaitForTick() {
        const std::int64_t target = now;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Compares in whole milliseconds. Example: target - StartStamp of 5'123'000'000 ns
                // gives 5123, which must equal ElapsedDays * 86'400'000 rounded.
                return std::llround(ElapsedDays * 86400.0 * 1000.0) ==
                       std::llround((target - StartStamp) / 1e6);
            },
            5000))
            << "no tick came";
        // Waits 30 ms more after the match, processing events, before the test reads the label.
        QTest::qWait(30);
    }

    void Start(std::int64_t at) {
        // Setting now before the click makes the start stamp equal at, which the assertion below
        // checks.
        now = at;
        Click(window->StartStop);
        ASSERT_TRUE(window->work->Enabled());
        ASSERT_EQ(StartStamp, at);
    }

    // Missing sub-items stay as empty strings, and any beyond the second are ignored, so each row
    // always has three cells.
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (int i = 0; i < window->czasy->Items().Count(); ++i) {
            const TListItem* item = window->czasy->Items()[i];
            Row row{item->Caption(), "", ""};
            for (std::size_t s = 0; s < item->SubItems().size() && s < 2; ++s)
                row[s + 1] = item->SubItems()[s];
            rows.push_back(row);
        }
        return rows;
    }

    QAbstractItemView* ListWidget() const {
        // qobject_cast gives nullptr if the list's widget is not a QAbstractItemView.
        return qobject_cast<QAbstractItemView*>(QtWidgetOf(*window->czasy));
    }

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        QAbstractItemView* view = ListWidget();
        // Clicks the centre of the row's second column, in viewport coordinates; with
        // Qt::ControlModifier the click toggles the row's selection.
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    // Starting at 5000 s makes StartStamp non-zero, so an unset stamp cannot pass for a correct
    // one.
    std::int64_t now = 5'000 * Second;
};

struct ClockCase {
    const char* what;
    std::int64_t elapsed;
    const char* separator;
    const char* shown;
};

void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << c.what;
}

class TikmerOknoClockTest : public TikmerOknoTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(TikmerOknoClockTest, TheLabelShowsTheElapsedTime) {
    const ClockCase& c = GetParam();
    // This separator replaces the ":" set before creation; the milliseconds keep their "." in
    // every case.
    SetTimeSeparatorForTesting(c.separator);
    Start(now);
    now += c.elapsed;
    WaitForTick();
    EXPECT_EQ(window->czas->Caption(), c.shown) << c.what;
    EXPECT_EQ(TimeText, c.shown);
    // ElapsedDays is the elapsed nanoseconds in days: elapsed / 1e9 / 86400.
    EXPECT_DOUBLE_EQ(ElapsedDays, double(c.elapsed) / 1e9 / 86400.0);
}

// Cases traced: 25 h 3 min shows 01:03:00.000 because the hours wrap each day; 86400 s less 0.4 ms
// rounds up to a full day and wraps to 00:00:00.000; 59.9996 s rounds to 60.000 s and carries into
// the minutes; 65.25 s with "." shows 00.01.05.250.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, TikmerOknoClockTest,
    testing::Values(
        ClockCase{"25 h 3 min", (25 * 3600 + 180) * Second, ":", "01:03:00.000"},
        ClockCase{"the last half millisecond of a day", 86400 * Second - 400'000, ":", "00:00:00.000"},
        ClockCase{"59.9996 s", 59 * Second + 999'600'000, ":", "00:01:00.000"},
        ClockCase{"65.25 s with a full stop", 65 * Second + 250 * Millisecond, ".", "00.01.05.250"}),
    NamedByWhat());

TEST_F(TikmerOknoTest, TwentyFiveHoursKeepTheWholeDayInElapsedDays) {
    Start(now);
    now += (25 * 3600 + 180) * Second;
    WaitForTick();
    // (25 * 3600 + 180) / 86400 = 90180 / 86400 = 1.04375, so the whole day stays in ElapsedDays
    // even though the label wraps.
    EXPECT_NEAR(ElapsedDays, 1.04375, 1e-12);
}

TEST_F(TikmerOknoTest, TheStopRowCarriesTheTextThatTheLabelShows) {
    Start(now);
    now += 5 * Second + 123 * Millisecond;
    WaitForTick();
    Click(window->StartStop);
    EXPECT_FALSE(window->work->Enabled());
    ASSERT_EQ(Rows(), (std::vector<Row>{{"1", "00:00:05.123", "Stop"}}));
    EXPECT_EQ(window->czas->Caption(), "00:00:05.123");
    now += 10 * Second;
    QTest::qWait(60);
    // Ten more seconds pass on the counter, but the label must not change while the timer is off.
    EXPECT_EQ(window->czas->Caption(), "00:00:05.123") << "the label stands still while stopped";
}

TEST_F(TikmerOknoTest, ANewStartCountsFromZeroAgain) {
    Start(now);
    now += 7 * Second;
    WaitForTick();
    Click(window->StartStop);
    now += 100 * Second;
    // The start comes 100 s after the stop, and the label must count from this start, not from the
    // first.
    Start(now);
    // The label keeps the old time until the first tick, which may already have come during the click.
    const std::string afterStart = window->czas->Caption();
    EXPECT_TRUE(afterStart == "00:00:07.000" || afterStart == "00:00:00.000") << afterStart;
    now += 2 * Second;
    WaitForTick();
    EXPECT_EQ(window->czas->Caption(), "00:00:02.000");
}

TEST_F(TikmerOknoTest, ResetWhileStoppedChangesNothing) {
    Start(now);
    now += 3 * Second;
    WaitForTick();
    Click(window->StartStop);
    // A stopped reset must leave the rows, the stamp, the elapsed time and the text untouched,
    // even though 60 s have passed on the counter.
    const auto rowsBefore = Rows();
    const std::int64_t stampBefore = StartStamp;
    const double elapsedBefore = ElapsedDays;
    now += 60 * Second;
    Click(window->Reset);
    EXPECT_EQ(Rows(), rowsBefore);
    EXPECT_EQ(StartStamp, stampBefore);
    EXPECT_EQ(ElapsedDays, elapsedBefore);
    EXPECT_EQ(TimeText, "00:00:03.000");
    EXPECT_EQ(window->czas->Caption(), "00:00:03.000");
    EXPECT_FALSE(window->work->Enabled());
}

// The worked numbering: Next 1, Next 2, Reset 4, Stop 4; deleting row 2 and pressing Next gives 4.
TEST_F(TikmerOknoTest, RowsAreNumberedByTheCountAfterTheAppendPlusTheOffset) {
    Start(now);
    now += 1 * Second;
    WaitForTick();
    Click(window->Next);
    now += 1 * Second;
    WaitForTick();
    Click(window->Next);
    now += 1 * Second + 500 * Millisecond;
    Click(window->Reset);
    // Reset restarts the count at the moment it is pressed.
    EXPECT_EQ(StartStamp, now);
    // Reset ticks before it restarts the count: the Reset row below carries 3.5 s. The label may
    // already show the next tick, which can come during the click.
    const std::string afterReset = window->czas->Caption();
    EXPECT_TRUE(afterReset == "00:00:03.500" || afterReset == "00:00:00.000") << afterReset;
    WaitForTick();
    EXPECT_EQ(window->czas->Caption(), "00:00:00.000");
    Click(window->StartStop);
    // As these rows show, the Reset row takes the row count after its append plus one (3 + 1 = 4),
    // while the rows after it take the count alone: Stop is the fourth row and is numbered 4.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "00:00:01.000", "Następny"},
                                        {"2", "00:00:02.000", "Następny"},
                                        {"4", "00:00:03.500", "Reset"},
                                        {"4", "00:00:00.000", "Stop"}}));
    // Row 1 is the second row, the one numbered 2, which is the one deleted.
    ClickRow(1);
    Click(window->UsunZaznaczone);
    Click(window->Next);
    // After the deletion there are three rows; the new Next row is the fourth and is numbered 4,
    // so the numbers already given stay as they are.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "00:00:01.000", "Następny"},
                                        {"4", "00:00:03.500", "Reset"},
                                        {"4", "00:00:00.000", "Stop"},
                                        {"4", "00:00:00.000", "Następny"}}));
    EXPECT_EQ(window->czasy->Selected(), nullptr) << "no other row becomes selected";
}

TEST_F(TikmerOknoTest, NextBeforeAnyStartRecordsAnEmptyTime) {
    Click(window->Next);
    // With no start, TimeText is still the empty text cleared before creation, so the row records
    // it as it is.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "", "Następny"}}));
}

TEST_F(TikmerOknoTest, AResetRowFirstInTheListIsNumberedTwo) {
    Start(now);
    Click(window->Reset);
    // A Reset as the only row gets 1 + 1 = 2.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"2", "00:00:00.000", "Reset"}}));
}

TEST_F(TikmerOknoTest, ClearingStartsTheNumberingAgain) {
    for (int i = 0; i < 3; ++i)
        Click(window->Next);
    // UsunWszystkie empties the list, after which numbering restarts at 1.
    Click(window->UsunWszystkie);
    EXPECT_TRUE(Rows().empty());
    Click(window->Next);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "", "Następny"}}));
}

TEST_F(TikmerOknoTest, DeleteWithoutSelectionAndClearOnAnEmptyListDoNothing) {
    Click(window->UsunWszystkie);
    Click(window->UsunZaznaczone);
    EXPECT_TRUE(Rows().empty());
    Click(window->Next);
    Click(window->Next);
    Click(window->UsunZaznaczone);
    EXPECT_EQ(Rows().size(), 2u);
    // With no row selected, Label1 keeps the clSilver colour.
    EXPECT_EQ(window->Label1->Font().Color, clSilver);
}

TEST_F(TikmerOknoTest, CaptionLabelsClickLikeTheirButtons) {
    for (int i = 0; i < 3; ++i)
        Click(window->Next);
    ClickRow(0);
    Click(window->Label1);
    EXPECT_EQ(Rows().size(), 2u);
    // The remaining first row keeps its number 2: deletion does not renumber the rows.
    EXPECT_EQ(Rows()[0][0], "2");
    // The strip of the delete picture that its caption leaves uncovered.
    ClickRow(0);
    // (230, 360) lies in the strip of the delete picture that its caption does not cover.
    ASSERT_EQ(window->ControlAtPos({230, 360}), window->UsunZaznaczone);
    ClickAt({230, 360});
    EXPECT_EQ(Rows().size(), 1u);
    Click(window->Label2);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(TikmerOknoTest, DeleteCaptionFollowsTheSelectionByMouseAndByKeys) {
    for (int i = 0; i < 3; ++i)
        Click(window->Next);
    std::vector<std::pair<int, bool>> notices;
    // The original handler is kept and called, so the caption colour still follows the selection
    // while every notice is recorded.
    auto handler = window->czasy->OnSelectItem;
    window->czasy->OnSelectItem = [&](TPersistent* sender, TListItem* item, bool selected) {
        notices.emplace_back(item->Index(), selected);
        handler(sender, item, selected);
    };
    EXPECT_EQ(window->Label1->Font().Color, clSilver);
    ClickRow(0);
    EXPECT_EQ(window->Label1->Font().Color, clWhite);
    QTest::keyClick(ListWidget(), Qt::Key_Down);
    EXPECT_EQ(window->czasy->Selected(), window->czasy->Items()[1]);
    EXPECT_EQ(window->Label1->Font().Color, clWhite);
    // Ctrl+Space toggles the current row's selection off, leaving no row selected.
    QTest::keyClick(ListWidget(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(window->czasy->Selected(), nullptr);
    EXPECT_EQ(window->Label1->Font().Color, clSilver);
    ClickRow(2);
    EXPECT_EQ(window->Label1->Font().Color, clWhite);
    ClickRow(2, Qt::ControlModifier);
    EXPECT_EQ(window->Label1->Font().Color, clSilver);
    // Each change of selection sends exactly one deselect for the old row and one select for the
    // new one, in that order, whether made by mouse or by keys.
    EXPECT_EQ(notices, (std::vector<std::pair<int, bool>>{
                           {0, true}, {0, false}, {1, true}, {1, false}, {2, true}, {2, false}}));
}

TEST_F(TikmerOknoTest, DeletingTheSelectedRowTurnsTheCaptionSilver) {
    Click(window->Next);
    Click(window->Next);
    ClickRow(1);
    ASSERT_EQ(window->Label1->Font().Color, clWhite);
    // Deleting the selected row leaves nothing selected, and the caption must turn back to silver.
    Click(window->UsunZaznaczone);
    EXPECT_EQ(window->czasy->Selected(), nullptr);
    EXPECT_EQ(window->Label1->Font().Color, clSilver);
    ClickRow(0);
    Click(window->UsunWszystkie);
    EXPECT_EQ(window->Label1->Font().Color, clSilver);
}

TEST_F(TikmerOknoTest, ADoubleClickActsOnce) {
    // The second press of a double click must not act again: one row, StartStop toggled once so
    // the timer runs, one clear, and one Reset row.
    DoubleClickAt(CenterOf(window->Next));
    EXPECT_EQ(Rows().size(), 1u);
    DoubleClickAt(CenterOf(window->StartStop));
    EXPECT_TRUE(window->work->Enabled()) << "toggled once";
    DoubleClickAt(CenterOf(window->Label2));
    EXPECT_TRUE(Rows().empty());
    Click(window->Next);
    DoubleClickAt(CenterOf(window->Reset));
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(TikmerOknoTest, StackingDecidesWhoGetsThePress) {
    int tloPresses = 0;
    int ipngPresses = 0;
    window->Tlo->OnMouseDown = [&](TPersistent*, TMouseButton, TShiftState, int, int) { ++tloPresses; };
    window->ipng->OnMouseDown = [&](TPersistent*, TMouseButton, TShiftState, int, int) { ++ipngPresses; };

    // The time label lies under ipng, so ipng takes the press.
    EXPECT_EQ(window->ControlAtPos(ToTPoint(CenterOf(window->czas))), window->ipng);
    ClickAt(CenterOf(window->czas));
    EXPECT_EQ(ipngPresses, 1);
    EXPECT_EQ(tloPresses, 0);

    // punkt takes its press without passing it on, so neither counter moves.
    EXPECT_EQ(window->ControlAtPos({108, 275}), window->punkt);
    ClickAt({108, 275});
    EXPECT_EQ(ipngPresses, 1);
    EXPECT_EQ(tloPresses, 0);

    // The corner is in the key colour and outside the window's shape; the bear's head is not.
    ClickAt({5, 5});
    EXPECT_EQ(tloPresses, 0);
    ClickAt({150, 60});
    EXPECT_EQ(tloPresses, 1);

    // Reset and Next overlap the top of ipng and lie above it.
    Start(now);
    const QPoint resetOverIpng(20, 185);
    const QPoint nextOverIpng(190, 190);
    ASSERT_TRUE(ToQRect(window->ipng->BoundsRect()).contains(resetOverIpng));
    ASSERT_TRUE(ToQRect(window->ipng->BoundsRect()).contains(nextOverIpng));
    ClickAt(nextOverIpng);
    ClickAt(resetOverIpng);
    EXPECT_EQ(ipngPresses, 1);
    // Next comes before any tick, so its time is still empty. Reset ticks first and records
    // 00:00:00.000. It is the second row, so its number is 2 + 1 = 3.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "", "Następny"}, {"3", "00:00:00.000", "Reset"}}));
}

TEST_F(TikmerOknoTest, ThePictureButtonsShowTheHandCursor) {
    for (TControl* button : {(TControl*)window->StartStop, (TControl*)window->Reset, (TControl*)window->Next,
                             (TControl*)window->Label1, (TControl*)window->Zamknij}) {
        QTest::mouseMove(Window(), CenterOf(button));
        // A caption label shows the same hand cursor as the picture buttons.
        EXPECT_EQ(QtWindowOf(*window).Widget()->cursor().shape(), Qt::PointingHandCursor) << button->Name();
    }
    QTest::mouseMove(Window(), {5, 5});
    EXPECT_EQ(QtWindowOf(*window).Widget()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TikmerOknoTest, AnExceptionInAHandlerShowsItsMessageAndTheProgramGoesOn) {
    // The handler is saved and restored afterwards, so the last click checks that the window still
    // works.
    const TNotifyEvent next = window->Next->OnClick;
    window->Next->OnClick = [](TPersistent*) { throw Exception("Brak miejsca na liście"); };
    const TExpectedErrorBox expected;
    QString shown;
    // The error box is modal and blocks the click, so it is answered from a timer that fires while
    // it is open.
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            shown = box->text();
            box->accept();
        }
    });
    Click(window->Next);
    EXPECT_EQ(shown, QString::fromUtf8("Brak miejsca na liście"));
    window->Next->OnClick = next;
    Click(window->Next);
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(TikmerOknoTest, AFailingTickShowsOneMessageAtATime) {
    window->work->OnTimer = [](TPersistent*) { throw Exception("Zegar stanął"); };
    const TExpectedErrorBox expected;
    // Boxes live on the stack, so a new one may reuse an old one's address: a guarded pointer tells
    // them apart.
    QPointer<QMessageBox> handled;
    int boxes = 0;
    int mostAtOnce = 0;
    QTimer watcher;
    // Every 20 ms the watcher counts the visible message boxes, keeping the highest count, and
    // handles each new modal box once. It checks the box's text, stops the timer at the third box,
    // and accepts each box 100 ms later.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        int open = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible();
        mostAtOnce = std::max(mostAtOnce, open);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box == handled)
            return;
        handled = box;
        ++boxes;
        EXPECT_EQ(box->text(), QString::fromUtf8("Zegar stanął"));
        // Each box stays open for several ticks of the 10 ms timer.
        if (boxes == 3)
            window->work->SetEnabled(false);
        // The box is the context of the single-shot call, so the accept is dropped if the box is
        // already gone.
        QTimer::singleShot(100, box, &QMessageBox::accept);
    });
    watcher.start(20);
    window->work->SetEnabled(true);
    // The wait ends when the timer is off and no box is left open.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !window->work->Enabled() && QApplication::activeModalWidget() == nullptr; }, 10000));
    EXPECT_EQ(boxes, 3);
    // While a box is open, further failing ticks must not open another one.
    EXPECT_EQ(mostAtOnce, 1);
}

TEST_F(TikmerOknoTest, ARunningClockTakesANewSeparatorAfterALocaleChange) {
    const std::string locales = FinnishLocaleFolder();
    if (locales.empty())
        GTEST_SKIP() << "localedef or the fi_FI locale source is missing";
    SetTimeSeparatorForTesting(std::nullopt);
    setenv("LOCPATH", locales.c_str(), 1);
    setenv("LC_ALL", "C", 1);
    // Rereading under C gives ":" at the start.
    RereadTimeSeparator();
    Start(now);
    now += 1 * Second;
    WaitForTick();
    EXPECT_EQ(window->czas->Caption(), "00:00:01.000");
    setenv("LC_ALL", "fi_FI.UTF-8", 1);
    QEvent change(QEvent::LocaleChange);
    // The LocaleChange event makes the running window read the separator again, so the next tick
    // uses ".".
    QApplication::sendEvent(QtWindowOf(*window).Widget(), &change);
    now += 1 * Second;
    WaitForTick();
    EXPECT_EQ(window->czas->Caption(), "00.00.02.000");
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
    // With LC_ALL and LOCPATH unset, the separator is read again so that later tests see the
    // default locale's.
    RereadTimeSeparator();
}

// The areas of the paint events that a widget receives.
class PaintRecorder : public QObject {
public:
    // Union of the regions of all paint events seen, so repeated or split repaints add up.
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets each paint event go on to the widget; the filter only watches.
        return false;
    }
};

TEST_F(TikmerOknoTest, ATickRepaintsOnlyTheTimeLabel) {
    // The hand's timer repaints ipng, and the click on Start lights the button under the pointer.
    window->anim->SetEnabled(false);
    Start(now);
    // Composing and waiting here clears what the start click left to redraw, so only the tick's
    // changes are recorded below.
    QtWindowOf(*window).ComposedSurface();
    QTest::qWait(100);
    QRegion composed;
    QtWindowOf(*window).OnSurfaceComposed = [&](const QRegion& area) { composed += area; };
    PaintRecorder recorder;
    QtWindowOf(*window).Widget()->installEventFilter(&recorder);
    now += 1234 * Millisecond;
    WaitForTick();
    QtWindowOf(*window).ComposedSurface();
    // The tick must recompose exactly the time label's rectangle and nothing else.
    EXPECT_EQ(composed, QRegion(ToQRect(window->czas->BoundsRect())));
    // The see-through window is repainted no more than an opaque one would be.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }, 1000));
    QTest::qWait(100);
    QtWindowOf(*window).Widget()->removeEventFilter(&recorder);
    EXPECT_EQ(recorder.painted, QRegion(ToQRect(window->czas->BoundsRect())));
    const QImage& surface = QtWindowOf(*window).ComposedSurface();
    // The pixel one inside the label's top-left corner must be qRgb(255, 128, 0) after the tick.
    EXPECT_EQ(surface.pixel(window->czas->Left() + 1, window->czas->Top() + 1), qRgb(255, 128, 0));
}

TEST_F(TikmerOknoTest, TheWindowIsFramelessFixedAndCentred) {
    QWidget* widget = QtWindowOf(*window).Widget();
    EXPECT_TRUE(widget->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(widget->size(), QSize(444, 383));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
    const QRect screen = widget->screen()->availableGeometry();
    // The centres are compared after halving, which lets some one-pixel rounding differences pass.
    EXPECT_EQ(widget->geometry().center().x() / 2, screen.center().x() / 2);
    EXPECT_EQ(widget->geometry().center().y() / 2, screen.center().y() / 2);
    const QFontInfo windowFont(widget->font());
    EXPECT_EQ(windowFont.family(), "Tahoma");
    EXPECT_EQ(windowFont.pixelSize(), 11);
    EXPECT_FALSE(windowFont.bold());
    EXPECT_EQ(QFontInfo(QtWidgetOf(*window->czasy)->font()).family(), "Tahoma");
    EXPECT_EQ(QFontInfo(QtWidgetOf(*window->czasy)->font()).pixelSize(), 11);
    const QFontInfo timeFont(ToQFont(window->czas->Font()));
    EXPECT_EQ(timeFont.family(), "Tahoma");
    EXPECT_TRUE(timeFont.bold());
}

} // namespace

namespace {

// CreateForm leaves the window hidden; only the message loop shows it. The timer checks this
// inside Run and closes the window, which must end Run with 0.
TEST(TikmerOknoRun, TheLoopShowsTheWindowAndEndsWhenItCloses) {
    Application->CreateForm(TikmerOkno);
    EXPECT_FALSE(TikmerOkno->Showing()) << "hidden until the message loop starts";
    bool shownInLoop = false;
    QTimer::singleShot(100, [&] {
        shownInLoop = TikmerOkno->Showing();
        TikmerOkno->Close();
    });
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_TRUE(shownInLoop);
    EXPECT_EQ(Application->MainForm(), TikmerOkno);
    EXPECT_EQ(QtWindowOf(*TikmerOkno).Widget()->windowTitle(), "Tikmer");
    // The test owns the form, so it deletes it and clears the global for the tests that follow.
    delete TikmerOkno;
    TikmerOkno = nullptr;
}

} // namespace
