/*
 * Drives a virtual report-style list view through its messages. The constructor creates the
 * control under a hidden window, subclasses it with Procedure and registers the object for
 * WM_NOTIFY. Notify then answers the control's requests for cell text and type-ahead, and turns
 * its state notifications into selection reports. Methods that change the selection in several
 * steps bracket the work with HoldSelectionReports and ReleaseSelectionReports, so one call yields
 * at most one report. Procedure shows every message to the key filter and focus handler first,
 * reports pointer moves and leaves, and can put up a hand cursor over the client area.
 */
#include "platform/ui/win32/ReportList.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"
#include "platform/core/win32/WideText.h"

#include <algorithm>

namespace {

// Together with Procedure this id names the subclass; installing and removing must use the same
// pair.
constexpr UINT_PTR SubclassId = 1;

void LoadListViewClass() {
    // A function-local static, so the list view class is registered once per process, at the first
    // list made; later lists skip the call.
    static const bool loaded = [] {
        INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)loaded;
}

} // namespace

// hiddenParent_ is declared before handle_, so the hidden window already exists when the body
// creates the control under it. The control starts at zero size and without WS_VISIBLE; it shows
// nothing until SetBounds and SetVisible.
TReportList::TReportList(TTextSource text, std::function<void()> selectionChanged)
    : text_(std::move(text)), selectionChanged_(std::move(selectionChanged)),
      hiddenParent_(THelperWindow::TKind::HiddenTopLevel) {
    LoadListViewClass();
    // Hidden selection, one row at a time and a border are the defaults of a list view.
    handle_ =
        CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                        WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL,
                        0, 0, 0, 0, hiddenParent_.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (handle_ == nullptr)
        throw Exception("Cannot create a list control: " +
                        SystemErrorMessage(static_cast<int>(GetLastError())));
    // The style doubles as the mask, so only the double-buffer bit is set and the other extended
    // styles stay.
    SendMessageW(handle_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_DOUBLEBUFFER, LVS_EX_DOUBLEBUFFER);
    // The object's address is the subclass data that Procedure casts back; copying is deleted, so
    // that address stays valid for as long as the subclass is installed.
    SetWindowSubclass(handle_, &TReportList::Procedure, SubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Lets whichever window receives the control's WM_NOTIFY find this object from the sending
    // handle.
    TNotifyTarget::Attach(handle_, this);
}

// Undoes the constructor in reverse, so the messages sent while the window is destroyed reach
// neither Notify nor Procedure with this object half torn down.
TReportList::~TReportList() {
    TNotifyTarget::Detach(handle_);
    RemoveWindowSubclass(handle_, &TReportList::Procedure, SubclassId);
    DestroyWindow(handle_);
}

// A negative count is taken as 0.
void TReportList::SetRowCount(int count) {
    SendMessageW(handle_, LVM_SETITEMCOUNT, static_cast<WPARAM>(std::max(count, 0)),
                 LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

int TReportList::RowCount() const {
    return static_cast<int>(SendMessageW(handle_, LVM_GETITEMCOUNT, 0, 0));
}

void TReportList::RemoveRow(int row) {
    // The row's state has to be read before the row is gone. With row 3 selected, deleting row 3
    // gives wasSelected true, and one report follows whether or not the control sent a
    // notification.
    const bool wasSelected =
        (SendMessageW(handle_, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) !=
        0;
    HoldSelectionReports();
    SendMessageW(handle_, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
    ReleaseSelectionReports(wasSelected);
}

void TReportList::Clear() {
    // Deleting every row tells nothing of the selection that goes with them.
    const bool hadSelection = SelectedRow() != -1;
    HoldSelectionReports();
    SendMessageW(handle_, LVM_DELETEALLITEMS, 0, 0);
    ReleaseSelectionReports(hadSelection);
}

void TReportList::RowChanged(int row) {
    // The first and last row to redraw are the same, so only that row repaints, asking the text
    // source again for its cells.
    SendMessageW(handle_, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
}

void TReportList::AddColumn(const std::string& caption, int width) {
    std::wstring text = WideFromUtf8(caption);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = text.data();
    column.cx = width;
    // iSubItem equals the column's place, so column n asks the text source for column n; columns
    // are only ever appended.
    column.iSubItem = columns_;
    // LVM_INSERTCOLUMNW answers the new column's index, or -1 on failure.
    if (SendMessageW(handle_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(columns_),
                     reinterpret_cast<LPARAM>(&column)) < 0)
        throw Exception("Cannot add the column " + caption + " to a list");
    ++columns_;
}

void TReportList::SetColumnWidth(int column, int width) {
    SendMessageW(handle_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
}

void TReportList::SetBounds(const TRect& bounds) {
    SetWindowPos(handle_, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TReportList::SetVisible(bool visible) {
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

// The scope operator reaches the Windows function, which the member of the same name would
// otherwise hide.
void TReportList::SetParent(HWND parent) {
    ::SetParent(handle_, parent != nullptr ? parent : hiddenParent_.Handle());
}

void TReportList::SetGridLines(bool on) {
    SetExtendedListStyle(LVS_EX_GRIDLINES, on);
}

void TReportList::SetRowSelect(bool on) {
    SetExtendedListStyle(LVS_EX_FULLROWSELECT, on);
}

void TReportList::SetMultiSelect(bool on) {
    // Several rows can be selected exactly when LVS_SINGLESEL is off; in the same way the
    // selection stays visible without the focus exactly when LVS_SHOWSELALWAYS is on.
    SetStyle(LVS_SINGLESEL, !on);
}

void TReportList::SetHideSelection(bool on) {
    SetStyle(LVS_SHOWSELALWAYS, !on);
}

void TReportList::SetBorder(bool on) {
    LONG_PTR extended = GetWindowLongPtrW(handle_, GWL_EXSTYLE);
    extended = on ? extended | WS_EX_CLIENTEDGE : extended & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE);
    SetWindowLongPtrW(handle_, GWL_EXSTYLE, extended);
    // SWP_FRAMECHANGED makes the window recompute its frame; without it the changed border does
    // not appear.
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TReportList::SetAccessibleName(const std::string& name) {
    accessibleName_ = name;
    // Accessibility tools name a list control by its window text.
    SetWindowTextW(handle_, WideFromUtf8(name).c_str());
}

void TReportList::SelectRow(int row) {
    // Rows past the end clear the selection: with 5 rows, SelectRow(7) acts as SelectRow(-1). Any
    // negative row clears it too, since nothing is selected below.
    if (row >= RowCount())
        row = -1;
    HoldSelectionReports();
    // Walks the selected rows, each LVM_GETNEXTITEM starting from the last one found, and
    // deselects all but the target; a target that is already selected stays so.
    for (int selected = SelectedRow(); selected != -1;
         selected = static_cast<int>(
             SendMessageW(handle_, LVM_GETNEXTITEM, static_cast<WPARAM>(selected), LVNI_SELECTED)))
        if (selected != row)
            SetRowState(selected, 0, LVIS_SELECTED);
    if (row >= 0) {
        // Focus and the selection mark go to the row as well, so arrow keys and shift-clicks
        // continue from it.
        SetRowState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        SendMessageW(handle_, LVM_SETSELECTIONMARK, 0, row);
        SendMessageW(handle_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    }
    // Nothing is asserted here: the notifications sent meanwhile decide, so selecting the row that
    // is already the only one selected reports nothing.
    ReleaseSelectionReports(false);
}

int TReportList::SelectedRow() const {
    return static_cast<int>(SendMessageW(handle_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Focus and selection mark are dropped only when they sit on this row.
void TReportList::ForgetCurrentRow(int row) {
    if (SendMessageW(handle_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) == row)
        SetRowState(row, 0, LVIS_FOCUSED);
    if (SendMessageW(handle_, LVM_GETSELECTIONMARK, 0, 0) == row)
        SendMessageW(handle_, LVM_SETSELECTIONMARK, 0, -1);
}

LRESULT TReportList::Notify(const NMHDR& header) {
    switch (header.code) {
    case LVN_GETDISPINFOW:
        // The request's buffer is to be filled, and the header arrives as the first member of that
        // request.
        return GiveText(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        // Only a flip of the selected bit counts; changes of focus or other state alone are not
        // reported.
        if ((change.uChanged & LVIF_STATE) != 0 &&
            ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0)
            ReportSelectionChange();
        return 0;
    }
    // The control sends this for a range of rows at once, as with a shift-click.
    case LVN_ODSTATECHANGED: {
        const auto& change = reinterpret_cast<const NMLVODSTATECHANGE&>(header);
        if (((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0)
            ReportSelectionChange();
        return 0;
    }
    // The answer is the row to jump to, or -1; every other notification answers 0.
    case LVN_ODFINDITEMW:
        return FindRow(reinterpret_cast<const NMLVFINDITEMW&>(header));
    default:
        return 0;
    }
}

void TReportList::SetStyle(LONG_PTR style, bool on) {
    const LONG_PTR styles = GetWindowLongPtrW(handle_, GWL_STYLE);
    SetWindowLongPtrW(handle_, GWL_STYLE, on ? styles | style : styles & ~style);
}

void TReportList::SetExtendedListStyle(DWORD style, bool on) {
    SendMessageW(handle_, LVM_SETEXTENDEDLISTVIEWSTYLE, style, on ? style : 0);
}

// Only the bits in mask change: state 0 with mask LVIS_SELECTED deselects the row and leaves its
// focus alone.
void TReportList::SetRowState(int row, UINT state, UINT mask) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    SendMessageW(handle_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Holds do not nest: one release ends the hold, whatever held it.
void TReportList::HoldSelectionReports() {
    holdingSelectionReports_ = true;
    selectionChangedMeanwhile_ = false;
}

// For RemoveRow of a selected row, changed is true and exactly one report follows, even if
// notifications arrived during the hold as well.
void TReportList::ReleaseSelectionReports(bool changed) {
    holdingSelectionReports_ = false;
    if (changed || selectionChangedMeanwhile_)
        ReportSelectionChange();
}

// Every selection change passes here; while a hold lasts it is only noted.
void TReportList::ReportSelectionChange() {
    if (holdingSelectionReports_)
        selectionChangedMeanwhile_ = true;
    else if (selectionChanged_)
        selectionChanged_();
}

LRESULT TReportList::GiveText(NMLVDISPINFOW& request) const {
    LVITEMW& item = request.item;
    // Nothing is asked for, or there is nowhere to write.
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0)
        return 0;
    // The buffer is emptied first, so every later return leaves an empty cell.
    item.pszText[0] = L'\0';
    if (!text_ || item.iItem < 0 || item.iItem >= RowCount() || item.iSubItem < 0)
        return 0;
    std::wstring text;
    // The request comes through the system's dispatch of messages, which no exception may cross: a
    // cell whose text cannot be had stays empty.
    try {
        text = WideFromUtf8(text_(item.iItem, item.iSubItem));
    } catch (...) {
        return 0;
    }
    // One place is kept for the NUL: with cchTextMax 5, "abcdefg" arrives as "abcd".
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    text.copy(item.pszText, length);
    item.pszText[length] = L'\0';
    return 0;
}

void TReportList::Focus() {
    SetFocus(handle_);
}

LRESULT TReportList::FindRow(const NMLVFINDITEMW& request) const {
    const LVFINDINFOW& find = request.lvfi;
    const int rows = RowCount();
    // String and partial searches are answered; other kinds, or an empty list, find nothing.
    if ((find.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || find.psz == nullptr || rows == 0)
        return -1;
    const std::wstring wanted = find.psz;
    // A start outside the rows begins the search at row 0.
    const int start = request.iStart >= 0 && request.iStart < rows ? request.iStart : 0;
    for (int step = 0; step < rows; ++step) {
        // With 5 rows and start 3 the rows tried are 3, 4, 0, 1, 2.
        const int row = (start + step) % rows;
        const std::wstring caption = WideFromUtf8(text_(row, 0));
        const bool whole = (find.flags & LVFI_PARTIAL) == 0;
        // A whole match needs equal lengths; a partial one needs a caption at least as long as the
        // wanted text.
        if (caption.size() < wanted.size() || (whole && caption.size() != wanted.size()))
            continue;
        // Compares only the caption's first wanted.size() characters with the text, ignoring case.
        if (CompareStringOrdinal(caption.c_str(), static_cast<int>(wanted.size()), wanted.c_str(),
                                 static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL)
            return row;
    }
    return -1;
}

LRESULT CALLBACK TReportList::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self) noexcept {
    // self is the address passed to SetWindowSubclass in the constructor.
    auto* list = reinterpret_cast<TReportList*>(self);
    try {
        // Every message goes through the filter first; one it accepts answers 0 and never reaches
        // the list.
        if (list->keyFilter_ && list->keyFilter_(message, wParam, lParam))
            return 0;
        // The focus handler runs before the list sees WM_SETFOCUS, which still goes on to the
        // list.
        if (message == WM_SETFOCUS && list->focused_)
            list->focused_();
    } catch (...) {
        // The form's handlers report their own failures; nothing may cross the window procedure.
    }
    // Pointer messages are reported and then still passed on to the list.
    if (message == WM_MOUSEMOVE || message == WM_MOUSELEAVE) {
        // The list's own hot tracking asks for the leave message as well; asking again costs nothing.
        if (message == WM_MOUSEMOVE) {
            // Asking on every move ensures a WM_MOUSELEAVE follows each time the pointer goes out.
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
        }
        const std::function<void()>& told =
            message == WM_MOUSEMOVE ? list->pointerMoved_ : list->pointerLeft_;
        try {
            if (told)
                told();
        } catch (...) {
            // The form's handlers report their own failures; nothing may cross the window procedure.
        }
    }
    // Only over this control's own client area; elsewhere, for instance over the column headers,
    // the usual cursor stays. Returning TRUE stops further cursor handling.
    if (message == WM_SETCURSOR && reinterpret_cast<TReportList*>(self)->handCursor_ &&
        reinterpret_cast<HWND>(wParam) == window && LOWORD(lParam) == HTCLIENT) {
        // IDC_HAND is a number, which the ANSI call takes as well as the wide one.
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
        return TRUE;
    }
    // Everything not answered above, including the messages the filter let through, goes to the
    // list's own procedure.
    return DefSubclassProc(window, message, wParam, lParam);
}
