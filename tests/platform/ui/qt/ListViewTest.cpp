/*
 * Checks the Qt item view behind TListView against the list's own items and selection. The fixture
 * shows a 300 by 200 form with a recording list whose selection changes gather in notices as a
 * caption and a flag. Append adds items, each captioned with the new item count and given a
 * sub-item "t" plus its zero-based index. Tests read the view's model, selection model, scroll bar
 * and grabbed pixels to see that they follow each change to the list.
 */
#include "platform/ui/ListView.h"
#include "platform/core/Exception.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/ListView.h"
#include "tests/support/RecordingControls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

class ListViewTest : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(300, 200);
        list = AddRecordingList(*form, notices);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWindowOf(*form).Widget()));
    }

    // The caption is the count after Add, so row i is captioned i + 1 and has sub-item "t" + i;
    // for example, row 1 holds "2" and "t1".
    void Append(int count) {
        for (int i = 0; i < count; ++i) {
            TListItem* item = list->Items().Add();
            item->SetCaption(std::to_string(list->Items().Count()));
            item->AddSubItem("t" + std::to_string(i));
        }
    }

    // The list's Qt widget as an item view, or null if it is of another kind.
    QAbstractItemView* View() const { return qobject_cast<QAbstractItemView*>(QtWidgetOf(*list)); }

    std::unique_ptr<TForm> form;
    TListView* list = nullptr;
    std::vector<std::pair<std::string, bool>> notices;
};

TEST_F(ListViewTest, AppendingNeitherSelectsNorScrolls) {
    Append(500);
    // Lets the view lay out its rows, so the scroll bar has its range before it is read.
    QApplication::processEvents();
    EXPECT_EQ(list->Items().Count(), 500);
    EXPECT_EQ(View()->model()->rowCount(), 500);
    EXPECT_EQ(View()->verticalScrollBar()->value(), 0);
    EXPECT_GT(View()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(list->Selected(), nullptr);
    EXPECT_TRUE(View()->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(View()->model()->index(499, 1).data().toString(), "t499");
}

TEST_F(ListViewTest, ShowsCaptionsAndSubItemsInTheirColumns) {
    Append(2);
    QAbstractItemModel* model = View()->model();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Czas");
    EXPECT_EQ(model->index(1, 0).data().toString(), "2");
    EXPECT_EQ(model->index(1, 1).data().toString(), "t1");
    EXPECT_FALSE(model->flags(model->index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(View()->visualRect(model->index(0, 0)).width(), 22);
    EXPECT_EQ(View()->visualRect(model->index(0, 1)).width(), 80);
    // The second column starts where the 22-pixel first column ends.
    EXPECT_EQ(View()->visualRect(model->index(0, 1)).left(), 22);
}

TEST_F(ListViewTest, AnIndexOutsideTheItemsRaises) {
    Append(1);
    EXPECT_THROW(list->Items().Item(1), EListError);
    EXPECT_THROW(list->Items().Item(-1), EListError);
    EXPECT_THROW(list->Items().Delete(5), EListError);
    EXPECT_EQ(list->Items().Count(), 1);
}

TEST_F(ListViewTest, ReportsEveryChangeOfSelectionOldRowFirst) {
    Append(3);
    list->Items()[0]->SetSelected(true);
    list->SetSelected(list->Items()[2]);
    list->Items()[2]->SetSelected(false);
    // Selecting row 0 reports "1" on. Moving the selection to row 2 reports the old row's loss
    // first and then "3" on. Clearing it reports "3" off.
    EXPECT_EQ(notices, (std::vector<std::pair<std::string, bool>>{
                           {"1", true}, {"1", false}, {"3", true}, {"3", false}}));
}

TEST_F(ListViewTest, DeletingAnotherRowKeepsTheSelectedItem) {
    Append(3);
    list->Items()[2]->SetSelected(true);
    notices.clear();
    list->Items().Delete(0);
    ASSERT_NE(list->Selected(), nullptr);
    EXPECT_EQ(list->Selected()->Caption(), "3");
    // Deleting row 0 moves the selected item from index 2 to 1 and reports nothing.
    EXPECT_EQ(list->Selected()->Index(), 1);
    EXPECT_TRUE(notices.empty());
    list->Selected()->Delete();
    EXPECT_EQ(notices, (std::vector<std::pair<std::string, bool>>{{"3", false}}));
    EXPECT_EQ(list->Selected(), nullptr);
    // Deleting the selected item reports its loss, and no other row is selected in its place.
    EXPECT_TRUE(View()->selectionModel()->selectedIndexes().isEmpty()) << "no neighbour takes the selection";
}

TEST_F(ListViewTest, ClearingReportsTheLossOfTheSelection) {
    Append(3);
    list->Items()[1]->SetSelected(true);
    notices.clear();
    list->Items().Clear();
    // Clearing reports the loss once, for the one selected item.
    EXPECT_EQ(notices, (std::vector<std::pair<std::string, bool>>{{"2", false}}));
    EXPECT_EQ(list->Items().Count(), 0);
    Append(1);
    EXPECT_EQ(list->Selected(), nullptr);
}

TEST_F(ListViewTest, KeysMoveTheSelectionOneRowAtMost) {
    Append(3);
    View()->setFocus();
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                      View()->visualRect(View()->model()->index(0, 0)).center());
    QTest::keyClick(View(), Qt::Key_Down);
    QTest::keyClick(View(), Qt::Key_End);
    EXPECT_EQ(View()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list->Selected(), list->Items()[2]);
    // The click selects row 0, Down moves to row 1, and End to row 2; each change reports the old
    // row off before the new one on.
    EXPECT_EQ(notices, (std::vector<std::pair<std::string, bool>>{
                           {"1", true}, {"1", false}, {"2", true}, {"2", false}, {"3", true}}));
}

TEST_F(ListViewTest, TheSelectionIsHiddenWithoutFocus) {
    Append(3);
    auto* other = new QWidget(QtWindowOf(*form).Widget());
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(250, 10, 20, 20);
    other->show();
    // The window must be active so that focus can actually move to the other widget and away from
    // the view.
    QApplication::setActiveWindow(QtWindowOf(*form).Widget());
    other->setFocus();
    QApplication::processEvents();
    const QImage unselected = View()->viewport()->grab().toImage();
    list->Items()[1]->SetSelected(true);
    QApplication::processEvents();
    // Selecting while the view has no focus leaves its pixels as they were.
    EXPECT_EQ(View()->viewport()->grab().toImage(), unselected);
    View()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(View()->hasFocus());
    EXPECT_NE(View()->viewport()->grab().toImage(), unselected);
}

} // namespace

namespace {

TEST_F(ListViewTest, KeysAndScrollingReachTheEndOfALongList) {
    Append(100'000);
    View()->setFocus();
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                      View()->visualRect(View()->model()->index(1, 0)).center());
    ASSERT_EQ(list->Selected(), list->Items()[1]);
    QTest::keyClick(View(), Qt::Key_End);
    // End moves from row 1 straight to the last of 100 000 rows.
    EXPECT_EQ(list->Selected(), list->Items()[99'999]);
    const QRect last = View()->visualRect(View()->model()->index(99'999, 1));
    EXPECT_TRUE(View()->viewport()->rect().contains(last)) << "the selected row is scrolled into view";
    EXPECT_EQ(View()->indexAt(last.center()).row(), 99'999);
    QTest::keyClick(View(), Qt::Key_PageUp);
    EXPECT_LT(list->Selected()->Index(), 99'999);
    // PageUp moves back by less than one page of the viewport, so the new row lies between 99 980
    // and 99 999.
    EXPECT_GT(list->Selected()->Index(), 99'980);
    QTest::keyClick(View(), Qt::Key_Home);
    EXPECT_EQ(list->Selected(), list->Items()[0]);
    EXPECT_EQ(View()->verticalScrollBar()->value(), 0);
    View()->scrollToBottom();
    const QRect bottom = View()->viewport()->rect();
    // A point half a row above the viewport's bottom edge, which lies in the last row shown.
    const QModelIndex lastShown = View()->indexAt(
        QPoint(5, bottom.bottom() - View()->visualRect(View()->model()->index(0, 0)).height() / 2 - 1));
    EXPECT_EQ(lastShown.row(), 99'999);
    // A click below the last row of a short list selects nothing.
    list->Items().Clear();
    Append(2);
    // After the list is refilled with two rows, the point near the bottom lies below them.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, QPoint(10, bottom.bottom() - 2));
    EXPECT_EQ(list->Selected(), nullptr);
}

TEST_F(ListViewTest, DrawsTheRowsItHolds) {
    Append(3);
    QApplication::processEvents();
    const QImage shown = View()->viewport()->grab().toImage();
    list->Items().Clear();
    QApplication::processEvents();
    // Clearing changes the grab, so the rows' text was painted before.
    EXPECT_NE(View()->viewport()->grab().toImage(), shown) << "the rows' text was painted";
}

// A list filled before it is put in its form scrolls as one filled inside it, by rows of the form's
// font.
TEST_F(ListViewTest, AListFilledBeforeItIsInTheFormScrollsByTheFormsRows) {
    // Filled with 50 items and a column before it has a parent, and only then placed in the form.
    auto* early = new TListView(form.get());
    early->SetBounds(220, 10, 70, 145);
    early->AddColumn("#", 60);
    for (int i = 0; i < 50; ++i)
        early->Items().Add()->SetCaption(std::to_string(i));
    early->SetParent(form.get());
    early->SetVisible(true);
    QApplication::processEvents();
    auto* view = qobject_cast<QAbstractItemView*>(QtWidgetOf(*early));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->font(), QtWindowOf(*form).Widget()->font());
    // Rows that fit in the viewport at the form's font height plus 3 pixels; for example, a
    // 141-pixel viewport with 17-pixel rows fits 8.
    const int rows = view->viewport()->height() / (QFontMetrics(view->font()).height() + 3);
    ASSERT_GT(rows, 1);
    EXPECT_EQ(view->verticalScrollBar()->pageStep(), rows);
    // Scrolling is by rows, so the maximum is the item count less one page; with 8 rows, that is
    // 50 − 8 = 42.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 50 - rows);
}

} // namespace
