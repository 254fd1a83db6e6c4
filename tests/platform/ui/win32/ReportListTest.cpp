/*
 * Tests TReportList, a list whose cell texts come from a source callback and whose selection
 * changes call a second callback. TestForm is a plain top-level window whose WM_NOTIFY handler
 * forwards each notification to the TNotifyTarget found for the sending window. The fixture adds
 * three columns, parents the list to the form, positions and shows it, then pumps messages. Tests
 * drive the list either through its API or through posted key and mouse messages followed by
 * PumpMessagesFor. They read the result back through list-view messages and the selectionChanges
 * counter.
 */
#include "platform/ui/win32/ReportList.h"

#include "platform/core/win32/WideText.h"
#include "tests/platform/ui/win32/MessagePump.h"

#include <commctrl.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A top-level window that hands its children's notifications over as the program's forms do.
class TestForm {
public:
    TestForm() {
        // The static local registers the window class once per process, however many fixtures are
        // built; the cast to void only marks the result as used.
        static const ATOM registered = [] {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = &Procedure;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"TikmerReportListTestForm";
            return RegisterClassExW(&windowClass);
        }();
        (void)registered;
        // WS_VISIBLE shows the form at once, so lists parented to it are on screen without another
        // step.
        handle_ = CreateWindowExW(0, L"TikmerReportListTestForm", L"Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  0, 0, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~TestForm() { DestroyWindow(handle_); }
    TestForm(const TestForm&) = delete;
    TestForm& operator=(const TestForm&) = delete;

    HWND Handle() const { return handle_; }

private:
    // A notification whose sender has no TNotifyTarget is answered with 0; every other message
    // takes the default handling.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (TNotifyTarget* target = TNotifyTarget::Of(header->hwndFrom))
                return target->Notify(*header);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND handle_ = nullptr;
};

// The text depends only on row and column, so tests recompute what each cell should show; e.g.
// CellText(0, 1) is "wiersz 0 kolumna 1 źł", whose last letters check the UTF-8 to UTF-16
// conversion.
std::string CellText(int row, int column) {
    return "wiersz " + std::to_string(row) + " kolumna " + std::to_string(column) + " źł";
}

// A list of three columns on a shown form, counting the selection changes it reports.
class ReportListTest : public testing::Test {
protected:
    // Members are built in declaration order, so form and selectionChanges exist before list's
    // constructor and the body can parent the list to form.Handle(); list is destroyed before
    // form.
    ReportListTest() : list(&CellText, [this] { ++selectionChanges; }) {
        list.AddColumn("Nr", 40);
        list.AddColumn("Czas", 120);
        list.AddColumn("Różnica", 120);
        list.SetParent(form.Handle());
        list.SetBounds({10, 10, 360, 240});
        list.SetVisible(true);
        // Lets the newly shown windows handle their queued messages before a test starts.
        PumpMessagesFor(50ms);
    }

    std::wstring ShownText(int row, int column) const {
        wchar_t buffer[256] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = 256;
        SendMessageW(list.Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
        return buffer;
    }

    int ShownRowCount() const {
        return static_cast<int>(SendMessageW(list.Handle(), LVM_GETITEMCOUNT, 0, 0));
    }

    // Focus goes to the list first; the key messages are posted, so they act only when
    // PumpMessagesFor dispatches them. The key-up lParam 0xC0000001 has a repeat count of 1 with
    // the previous-state and transition bits set, as a real key release has.
    void PressKey(WPARAM key) {
        SetFocus(list.Handle());
        PostMessageW(list.Handle(), WM_KEYDOWN, key, 1);
        PostMessageW(list.Handle(), WM_KEYUP, key, 0xC0000001);
        PumpMessagesFor(50ms);
    }

    // LVM_GETITEMRECT reads which part of the item to measure from rect.left, so LVIR_LABEL must
    // be stored there first; the click lands in the middle of that label.
    void ClickRow(int row) {
        RECT rect{};
        rect.left = LVIR_LABEL;
        SendMessageW(list.Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rect));
        // MAKELPARAM packs x into the low word and y into the high word, in the list's client
        // coordinates.
        const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        PostMessageW(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
        PostMessageW(list.Handle(), WM_LBUTTONUP, 0, point);
        PumpMessagesFor(100ms);
    }

    TestForm form;
    int selectionChanges = 0;
    TReportList list;
};

} // namespace

TEST_F(ReportListTest, ShowsTheTextsOfItsSourceForEveryCell) {
    list.SetRowCount(3);
    ASSERT_EQ(ShownRowCount(), 3);
    ASSERT_EQ(list.ColumnCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(ShownText(row, column), WideFromUtf8(CellText(row, column))) << row << ", " << column;
}

TEST_F(ReportListTest, ColumnsHaveTheirCaptionsAndWidths) {
    wchar_t caption[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = caption;
    column.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(list.Handle(), LVM_GETCOLUMNW, 2, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(std::wstring(caption), L"R\u00F3\u017Cnica");
    EXPECT_EQ(column.cx, 120);
}

TEST_F(ReportListTest, AColumnTakesANewWidthAndTheOthersKeepTheirs) {
    list.SetColumnWidth(0, 80);
    EXPECT_EQ(SendMessageW(list.Handle(), LVM_GETCOLUMNWIDTH, 0, 0), 80);
    EXPECT_EQ(SendMessageW(list.Handle(), LVM_GETCOLUMNWIDTH, 1, 0), 120);
    EXPECT_EQ(SendMessageW(list.Handle(), LVM_GETCOLUMNWIDTH, 2, 0), 120);
}

// Only real changes are reported: reselecting row 1 or clearing an already empty selection leaves
// the count unchanged, giving 1, 1, 2, 3, 3.
TEST_F(ReportListTest, SelectingARowReportsOnce) {
    list.SetRowCount(3);
    list.SelectRow(1);
    EXPECT_EQ(selectionChanges, 1);
    EXPECT_EQ(list.SelectedRow(), 1);
    list.SelectRow(1);
    EXPECT_EQ(selectionChanges, 1) << "selecting the selected row again changes nothing";
    list.SelectRow(2);
    EXPECT_EQ(selectionChanges, 2);
    EXPECT_EQ(list.SelectedRow(), 2);
    list.SelectRow(-1);
    EXPECT_EQ(selectionChanges, 3);
    EXPECT_EQ(list.SelectedRow(), -1);
    list.SelectRow(-1);
    EXPECT_EQ(selectionChanges, 3);
}

TEST_F(ReportListTest, TheUsersChoiceIsReported) {
    list.SetRowCount(3);
    ClickRow(2);
    EXPECT_EQ(list.SelectedRow(), 2);
    // Compared with at least and greater than because one user action may produce more than one
    // report.
    EXPECT_GE(selectionChanges, 1);
    const int afterClick = selectionChanges;
    PressKey(VK_UP);
    EXPECT_EQ(list.SelectedRow(), 1);
    EXPECT_GT(selectionChanges, afterClick);
}

// Without a parent the list is hidden and not a child of the form, yet it still answers text
// requests; once re-parented it is visible again, and Down with no selection selects row 0.
TEST_F(ReportListTest, NotificationsArriveWithoutAndAfterAParent) {
    list.SetParent(nullptr);
    list.SetRowCount(3);
    EXPECT_NE(GetParent(list.Handle()), form.Handle());
    EXPECT_FALSE(IsWindowVisible(list.Handle()));
    EXPECT_EQ(ShownText(0, 1), WideFromUtf8(CellText(0, 1)));
    list.SetParent(form.Handle());
    EXPECT_EQ(GetParent(list.Handle()), form.Handle());
    EXPECT_TRUE(IsWindowVisible(list.Handle()));
    PressKey(VK_DOWN);
    EXPECT_EQ(list.SelectedRow(), 0);
    EXPECT_GE(selectionChanges, 1);
}

TEST_F(ReportListTest, ClearingEmptiesTheListAndItsSelection) {
    list.SetRowCount(3);
    list.SelectRow(1);
    const int beforeClear = selectionChanges;
    list.Clear();
    EXPECT_EQ(ShownRowCount(), 0);
    EXPECT_EQ(list.SelectedRow(), -1);
    // Clearing while row 1 is selected must report the loss; SetRowCount(2) afterwards must not
    // bring a selection back.
    EXPECT_GT(selectionChanges, beforeClear);
    list.SetRowCount(2);
    EXPECT_EQ(ShownText(1, 0), WideFromUtf8(CellText(1, 0)));
    EXPECT_EQ(list.SelectedRow(), -1);
}

TEST_F(ReportListTest, RemovingARowAboveMovesTheSelectionWithItsRow) {
    list.SetRowCount(5);
    list.SelectRow(3);
    // Removing row 1 while row 3 is selected shifts the selection up to row 2, with 4 rows left.
    list.RemoveRow(1);
    EXPECT_EQ(ShownRowCount(), 4);
    EXPECT_EQ(list.SelectedRow(), 2);
}

TEST_F(ReportListTest, RemovingTheSelectedRowLeavesNoneSelected) {
    list.SetRowCount(5);
    list.SelectRow(2);
    const int beforeRemoval = selectionChanges;
    // The test calls ForgetCurrentRow for the row before removing it, then pumps so that any
    // queued notifications arrive before the checks.
    list.ForgetCurrentRow(2);
    list.RemoveRow(2);
    PumpMessagesFor(50ms);
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_GT(selectionChanges, beforeRemoval);
}

// Rows 1 and 3 are selected straight through the control. In single-select mode only the last one
// (3) stays selected; in multi-select both stay, and SelectedRow gives the first, 1.
TEST_F(ReportListTest, MultiSelectKeepsSeveralRows) {
    list.SetRowCount(4);
    for (const bool multi : {false, true}) {
        list.SetMultiSelect(multi);
        list.SelectRow(-1);
        for (int row : {1, 3}) {
            LVITEMW item{};
            item.state = LVIS_SELECTED;
            item.stateMask = LVIS_SELECTED;
            SendMessageW(list.Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(&item));
        }
        EXPECT_EQ(SendMessageW(list.Handle(), LVM_GETSELECTEDCOUNT, 0, 0), multi ? 2 : 1) << multi;
        EXPECT_EQ(list.SelectedRow(), multi ? 1 : 3) << multi;
    }
}

// Defaults: selection hidden when not focused, single selection, a client-edge border and double
// buffering. The setters change only their own bits: double buffering survives every change, and
// turning grid lines off keeps full-row select.
TEST_F(ReportListTest, StylesFollowTheSettings) {
    const auto style = [&] { return GetWindowLongPtrW(list.Handle(), GWL_STYLE); };
    const auto extended = [&] { return GetWindowLongPtrW(list.Handle(), GWL_EXSTYLE); };
    const auto listStyle = [&] { return SendMessageW(list.Handle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); };
    EXPECT_FALSE(style() & LVS_SHOWSELALWAYS);
    EXPECT_TRUE(style() & LVS_SINGLESEL);
    EXPECT_TRUE(extended() & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(listStyle() & LVS_EX_DOUBLEBUFFER);
    list.SetHideSelection(false);
    list.SetBorder(false);
    list.SetGridLines(true);
    list.SetRowSelect(true);
    EXPECT_TRUE(style() & LVS_SHOWSELALWAYS);
    EXPECT_FALSE(extended() & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(listStyle() & LVS_EX_GRIDLINES);
    EXPECT_TRUE(listStyle() & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(listStyle() & LVS_EX_DOUBLEBUFFER);
    list.SetGridLines(false);
    EXPECT_FALSE(listStyle() & LVS_EX_GRIDLINES);
    EXPECT_TRUE(listStyle() & LVS_EX_FULLROWSELECT);
}

TEST_F(ReportListTest, AccessibleNameIsTheWindowText) {
    // The name is stored as the window's UTF-16 text and read back as the same UTF-8 string.
    list.SetAccessibleName("Lista międzyczasów");
    wchar_t text[64] = {};
    GetWindowTextW(list.Handle(), text, 64);
    EXPECT_EQ(std::wstring(text), WideFromUtf8("Lista międzyczasów"));
    EXPECT_EQ(list.AccessibleName(), "Lista międzyczasów");
}

// The list holds nothing per row: a million rows cost what ten do. Under Wine each append to a shown
// list redraws its scroll bar at once, some milliseconds apiece, so a thousand are appended one by
// one and the rest in one step.
TEST_F(ReportListTest, AMillionRows) {
    constexpr int Rows = 1'000'000;
    // Rows 1 to 1000 are added one count at a time, then row 999 (the last of these) is selected
    // before the jump to a million.
    for (int count = 1; count <= 1000; ++count)
        list.SetRowCount(count);
    list.SelectRow(999);
    list.SetRowCount(Rows);
    PumpMessagesFor(50ms);
    ASSERT_EQ(ShownRowCount(), Rows);
    EXPECT_EQ(list.SelectedRow(), 999);
    // The text of the last of a million rows is produced on request from CellText(999999, 2).
    EXPECT_EQ(ShownText(Rows - 1, 2), WideFromUtf8(CellText(Rows - 1, 2)));
    list.SelectRow(Rows - 1);
    EXPECT_EQ(list.SelectedRow(), Rows - 1);
}

TEST(ReportList, CellsWhoseTextFailsStayEmpty) {
    // The list has no parent and an empty selection callback, and its text source always throws.
    TReportList list([](int, int) -> std::string { throw std::runtime_error("no text"); }, {});
    list.AddColumn("Nr", 40);
    list.SetRowCount(1);
    wchar_t buffer[16] = L"old";
    LVITEMW item{};
    item.pszText = buffer;
    item.cchTextMax = 16;
    SendMessageW(list.Handle(), LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
    // The buffer starts as "old", so an empty result shows the list wrote an empty string rather
    // than leaving the buffer untouched.
    EXPECT_EQ(std::wstring(buffer), L"");
}
