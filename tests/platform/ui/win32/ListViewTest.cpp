/*
 * Tests that a TListView on a shown TForm drives a native list-view child window. The fixture
 * builds a 300 by 200 form with a 13-high Courier New font, adds a list through AddRecordingList
 * (which fills notices with caption and selected-flag pairs), shows the form and finds the control
 * among the form window's children by class. Each test then acts through the TListView or its
 * items and checks the native control by sending list-view messages. Positions and font heights
 * are compared after multiplying by the form window's Scale.
 */
#include "platform/ui/ListView.h"

#include "platform/ui/Form.h"
#include "platform/ui/win32/FormWindow.h"
#include "tests/support/RecordingControls.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using TNotices = std::vector<std::pair<std::string, bool>>;

class Win32ListViewTest : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(300, 200);
        TFont font;
        font.Name = "Courier New";
        font.Height = 13;
        form->SetFont(font);
        list = AddRecordingList(*form, notices);
        form->Show();
        // FindWindowExW returns the first child of the form's window with the list-view class, so
        // the fixture relies on the list being the only such child; a fatal assert here stops
        // SetUp and gtest then skips the test body.
        control = FindWindowExW(Win32WindowOf(*form).Handle(), nullptr, WC_LISTVIEWW, nullptr);
        ASSERT_NE(control, nullptr) << "the list control is a child of the form's window";
    }

    // Each new item's caption is the item count after adding it, so captions are 1-based, while
    // its single subitem uses the 0-based loop index: Append(3) on an empty list gives rows
    // ("1","t0"), ("2","t1"), ("3","t2").
    void Append(int count) {
        for (int i = 0; i < count; ++i) {
            TListItem* item = list->Items().Add();
            item->SetCaption(std::to_string(list->Items().Count()));
            item->AddSubItem("t" + std::to_string(i));
        }
    }

    // Column 0 is the caption and column 1 the subitem; the buffer starts zeroed so an unanswered
    // request yields an empty string, and text beyond 63 characters is cut off.
    std::wstring CellText(int row, int column) const {
        wchar_t text[64] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = static_cast<int>(std::size(text));
        SendMessageW(control, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }

    // Counts rows in the native control rather than in list->Items(), so tests check what the
    // control actually holds.
    int ControlRows() const { return static_cast<int>(SendMessageW(control, LVM_GETITEMCOUNT, 0, 0)); }

    // Searching from -1 with LVNI_SELECTED gives the index of the first selected row, or -1 when
    // none is selected.
    int ControlSelection() const {
        return static_cast<int>(
            SendMessageW(control, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }

    std::unique_ptr<TForm> form;
    TListView* list = nullptr;
    HWND control = nullptr;
    // Filled by the recording list with one entry per selection report, in the order the reports
    // arrive.
    TNotices notices;
};

TEST_F(Win32ListViewTest, SitsAtItsRectangleTimesTheScaleInTheFormsFont) {
    const int scale = Win32WindowOf(*form).Scale();
    RECT bounds{};
    ASSERT_TRUE(GetWindowRect(control, &bounds));
    // GetWindowRect gives screen coordinates; mapping both corners into the form window's client
    // area lets them be compared with the list's rectangle of 10,10 to 210,155 times the scale.
    MapWindowPoints(HWND_DESKTOP, Win32WindowOf(*form).Handle(), reinterpret_cast<POINT*>(&bounds), 2);
    EXPECT_EQ(bounds.left, 10 * scale);
    EXPECT_EQ(bounds.top, 10 * scale);
    EXPECT_EQ(bounds.right, 210 * scale);
    EXPECT_EQ(bounds.bottom, 155 * scale);
    EXPECT_TRUE(IsWindowVisible(control));

    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW description{};
    ASSERT_NE(GetObjectW(font, sizeof description, &description), 0);
    EXPECT_EQ(std::wstring(description.lfFaceName), L"Courier New");
    // A negative lfHeight is a character height, so a font Height of 13 shows up as -13 times the
    // scale.
    EXPECT_EQ(description.lfHeight, -13 * scale);

    // The last two arguments act as width and height: bottom becomes 30 + 50 = 80 before scaling.
    list->SetBounds(20, 30, 100, 50);
    ASSERT_TRUE(GetWindowRect(control, &bounds));
    MapWindowPoints(HWND_DESKTOP, Win32WindowOf(*form).Handle(), reinterpret_cast<POINT*>(&bounds), 2);
    EXPECT_EQ(bounds.left, 20 * scale);
    EXPECT_EQ(bounds.bottom, 80 * scale);
    list->SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(control));
}

TEST_F(Win32ListViewTest, ShowsTheTextsOfTheRowsAppended) {
    Append(3);
    EXPECT_EQ(ControlRows(), 3);
    EXPECT_EQ(CellText(0, 0), L"1");
    EXPECT_EQ(CellText(1, 0), L"2");
    EXPECT_EQ(CellText(1, 1), L"t1");
    EXPECT_EQ(CellText(2, 1), L"t2");
    // The caption is given as UTF-8 bytes and must appear in the control as the matching UTF-16
    // text.
    list->Items()[1]->SetCaption("zmiana \xc5\x82");
    EXPECT_EQ(CellText(1, 0), L"zmiana \u0142");
    EXPECT_EQ(ControlSelection(), -1) << "appending selects nothing";
    EXPECT_TRUE(notices.empty());
}

TEST_F(Win32ListViewTest, ReportsEveryChangeOfSelectionByTheProgramOldRowFirst) {
    Append(3);
    list->Items()[0]->SetSelected(true);
    EXPECT_EQ(ControlSelection(), 0);
    list->SetSelected(list->Items()[2]);
    EXPECT_EQ(ControlSelection(), 2);
    list->Items()[2]->SetSelected(false);
    EXPECT_EQ(ControlSelection(), -1);
    // Moving the selection with list->SetSelected reports the old row's loss before the new row's
    // gain: ("1",false) comes before ("3",true).
    EXPECT_EQ(notices, (TNotices{{"1", true}, {"1", false}, {"3", true}, {"3", false}}));
}

TEST_F(Win32ListViewTest, DeletingTheSelectedItemDeselectsItAndNoNeighbourTakesOver) {
    Append(3);
    list->Items()[2]->SetSelected(true);
    notices.clear();
    // Deleting row 0 while row 2 is selected sends no report; the selected item "3" is now at
    // index 1.
    list->Items().Delete(0);
    ASSERT_NE(list->Selected(), nullptr);
    EXPECT_EQ(list->Selected()->Caption(), "3");
    EXPECT_EQ(ControlSelection(), 1) << "the selection moves up with its row";
    EXPECT_EQ(ControlRows(), 2);
    EXPECT_TRUE(notices.empty());

    list->Selected()->Delete();
    EXPECT_EQ(notices, (TNotices{{"3", false}}));
    EXPECT_EQ(list->Selected(), nullptr);
    EXPECT_EQ(ControlSelection(), -1);
    EXPECT_EQ(ControlRows(), 1);
    // After both deletions only the item with caption "2" remains, and its subitem "t1" is now row
    // 0's second column.
    EXPECT_EQ(CellText(0, 1), L"t1");
}

TEST_F(Win32ListViewTest, ClearingReportsTheLossOfTheSelection) {
    Append(3);
    list->Items()[1]->SetSelected(true);
    notices.clear();
    list->Items().Clear();
    EXPECT_EQ(notices, (TNotices{{"2", false}}));
    EXPECT_EQ(ControlRows(), 0);
    // Append restarts its subitem index but takes the caption from the count, so the new row is
    // ("1","t0"); the cleared selection must not come back with it.
    Append(1);
    EXPECT_EQ(ControlSelection(), -1);
    EXPECT_EQ(list->Selected(), nullptr);
}

TEST_F(Win32ListViewTest, LeavingTheFormGivesTheControlBack) {
    list->SetParent(nullptr);
    EXPECT_EQ(FindWindowExW(Win32WindowOf(*form).Handle(), nullptr, WC_LISTVIEWW, nullptr), nullptr);
    list->SetParent(form.get());
    // Re-parenting must bring back the very same native window that SetUp found, not a new one.
    EXPECT_EQ(FindWindowExW(Win32WindowOf(*form).Handle(), nullptr, WC_LISTVIEWW, nullptr), control);
}

TEST_F(Win32ListViewTest, ThePointerOverTheListIsOverTheList) {
    std::vector<std::string> events;
    list->OnMouseEnter = [&](TPersistent*) { events.push_back("enter"); };
    list->OnMouseLeave = [&](TPersistent*) { events.push_back("leave"); };
    // Two moves inside the list must produce a single "enter"; the coordinates are in the
    // control's client area.
    SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(5, 30));
    SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(6, 30));
    EXPECT_EQ(form->MouseControl(), list);
    SendMessageW(control, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(form->MouseControl(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(Win32ListViewTest, TakesTheFormsFontWhenItChanges) {
    TFont font;
    font.Name = "Tahoma";
    font.Height = 17;
    // The font is changed after the list is shown, so the control must pick up the new font rather
    // than keep the one it got at creation.
    form->SetFont(font);
    const auto shown = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW description{};
    ASSERT_NE(GetObjectW(shown, sizeof(description), &description), 0);
    EXPECT_EQ(std::wstring(description.lfFaceName), L"Tahoma");
    EXPECT_EQ(description.lfHeight, -17 * Win32WindowOf(*form).Scale());
}

} // namespace
