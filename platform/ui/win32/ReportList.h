#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/win32/HelperWindow.h"
#include "platform/ui/win32/NotifyTarget.h"

#include <functional>
#include <string>
#include <windows.h>

#include <commctrl.h>

// A list control (SysListView32) in report style that holds no texts: it is virtual (LVS_OWNERDATA)
// and asks its text source for a cell whenever it shows one, so its rows cost nothing until they are
// seen. Every change of the selection, by mouse, keys or the program, is told once to the
// selection-changed function. Until it has a parent it lives, hidden, under a window of its own,
// which also keeps receiving its notifications: the control sends them to the parent it was created
// under, whatever SetParent did since.
class TReportList : public TNotifyTarget {
public:
    // The cell's text in UTF-8; column 0 is the first.
    using TTextSource = std::function<std::string(int row, int column)>;

    TReportList(TTextSource text, std::function<void()> selectionChanged);
    ~TReportList() override;
    TReportList(const TReportList&) = delete;
    TReportList& operator=(const TReportList&) = delete;

    HWND Handle() const { return handle_; }

    // Grows or shrinks the rows at the end without redrawing the rows in view or scrolling, so that
    // appending stays cheap.
    void SetRowCount(int count);
    int RowCount() const;
    // Removes one row; the rows below move up with their selection.
    void RemoveRow(int row);
    void Clear();
    // The row's texts changed.
    void RowChanged(int row);
    // Column widths are in client pixels, as the bounds are.
    void AddColumn(const std::string& caption, int width);
    void SetColumnWidth(int column, int width);
    int ColumnCount() const { return columns_; }

    // In client pixels of the parent.
    void SetBounds(const TRect& bounds);
    void SetVisible(bool visible);
    // nullptr gives the control back to its hidden window.
    void SetParent(HWND parent);
    void SetHandCursor(bool hand) { handCursor_ = hand; }
    // Told on every move of the pointer over the list, and when it leaves the list.
    void SetPointerHandlers(std::function<void()> moved, std::function<void()> left) {
        pointerMoved_ = std::move(moved);
        pointerLeft_ = std::move(left);
    }

    // Told of every key message the list gets before the list acts on it; a filter that returns true
    // keeps the message from the list.
    void SetKeyFilter(std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)> filter) {
        keyFilter_ = std::move(filter);
    }
    // Told whenever the list gets the keyboard focus.
    void SetFocusHandler(std::function<void()> focused) { focused_ = std::move(focused); }
    void Focus();

    void SetGridLines(bool on);
    void SetRowSelect(bool on);
    void SetMultiSelect(bool on);
    // Whether the selection is hidden while the control lacks the focus.
    void SetHideSelection(bool on);
    void SetBorder(bool on);
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(const std::string& name);

    // Selects the row alone and brings it into view, or clears the selection with -1.
    void SelectRow(int row);
    // The selected row (the first of several), or -1.
    int SelectedRow() const;
    // The row is about to be removed: it stops being the current row, so that the selection does not
    // move to a neighbour.
    void ForgetCurrentRow(int row);

    LRESULT Notify(const NMHDR& header) override;

private:
    void SetStyle(LONG_PTR style, bool on);
    void SetExtendedListStyle(DWORD style, bool on);
    void SetRowState(int row, UINT state, UINT mask);
    void HoldSelectionReports();
    // Reports once if the selection changed meanwhile or the caller knows it did.
    void ReleaseSelectionReports(bool changed);
    void ReportSelectionChange();
    LRESULT GiveText(NMLVDISPINFOW& request) const;
    // The row from start on, wrapping round, whose first column begins with the text (ignoring case),
    // or -1: the list's type-ahead.
    LRESULT FindRow(const NMLVFINDITEMW& request) const;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self) noexcept;

    TTextSource text_;
    std::function<void()> selectionChanged_;
    THelperWindow hiddenParent_;
    HWND handle_ = nullptr;
    std::function<void()> pointerMoved_;
    std::function<void()> pointerLeft_;
    std::function<bool(UINT, WPARAM, LPARAM)> keyFilter_;
    std::function<void()> focused_;
    int columns_ = 0;
    bool handCursor_ = false;
    std::string accessibleName_;
    // While the list changes its selection in several steps for one call, it reports the change once.
    bool holdingSelectionReports_ = false;
    bool selectionChangedMeanwhile_ = false;
};
