#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/win32/GdiObject.h"
#include "platform/ui/ListViewNative.h"
#include "platform/ui/win32/Keys.h"
#include "platform/ui/win32/ReportList.h"

// The TListViewNative of Windows: a TReportList whose texts come from the view's items and whose
// selection changes go to the view. On a form it takes the form's font and scale: its rectangle, its
// column widths and its font are the layout's times the form window's whole factor.
class TWin32ListView : public TListViewNative {
public:
    explicit TWin32ListView(TListView& view);

    HWND Handle() const { return list_.Handle(); }

    void BeginAppend(int) override {}
    void EndAppend() override;
    void BeginRemove(int row) override { removing_ = row; }
    void EndRemove() override;
    void BeginClear() override {}
    void EndClear() override { list_.Clear(); }
    void RowChanged(int row) override { list_.RowChanged(row); }
    void ColumnAdded(int column) override;

    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override { list_.SetVisible(visible); }
    void SetParentForm(TForm* form) override;
    // The font the list shows its texts in, in pixels of the layout.
    void SetFont(const TFont& font);
    void SetHandCursor(bool hand) override { list_.SetHandCursor(hand); }
    void SetFocus() override { list_.Focus(); }

    void SetGridLines(bool on) override { list_.SetGridLines(on); }
    void SetRowSelect(bool on) override { list_.SetRowSelect(on); }
    void SetMultiSelect(bool on) override { list_.SetMultiSelect(on); }
    void SetHideSelection(bool on) override { list_.SetHideSelection(on); }
    void SetBorder(bool on) override { list_.SetBorder(on); }
    std::string AccessibleName() const override { return list_.AccessibleName(); }
    void SetAccessibleName(const std::string& name) override { list_.SetAccessibleName(name); }

    void SelectRow(int row) override { list_.SelectRow(row); }
    int SelectedRow() const override { return list_.SelectedRow(); }
    void ForgetCurrentRow(int row) override { list_.ForgetCurrentRow(row); }

private:
    std::string CellText(int row, int column) const;

    void ApplyBounds();

    TListView& view_;
    TReportList list_;
    TRect bounds_;
    int scale_ = 1;
    TGdiObject<HFONT> font_;
    int removing_ = -1;
    TKeyMessages keys_;
};
