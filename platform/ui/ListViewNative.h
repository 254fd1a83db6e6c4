#pragma once

#include "platform/ui/Geometry.h"

#include <memory>
#include <string>

class TForm;
class TListView;

// The system's list control behind a TListView, in report style: a header of columns and one row per
// item. It holds no texts of its own: it asks the view for them (Items().Item(row)->Caption() for the
// first column, SubItems()[column - 1] for the others) whenever it shows a row, so appending costs the
// same at a million rows as at ten. Every change of the selection, by mouse, by keys or by the program,
// is told to the view through TListView::SelectionChanged, which asks SelectedRow().
class TListViewNative {
public:
    virtual ~TListViewNative() = default;

    // Made by the backend of the system the program is built for; hidden until it has a parent form.
    static std::unique_ptr<TListViewNative> Create(TListView& view);

    // Around every change of the rows; the view's items already hold the change at the End call.
    virtual void BeginAppend(int row) = 0;
    virtual void EndAppend() = 0;
    virtual void BeginRemove(int row) = 0;
    virtual void EndRemove() = 0;
    virtual void BeginClear() = 0;
    virtual void EndClear() = 0;
    // A row's texts changed.
    virtual void RowChanged(int row) = 0;
    // The view has a new last column (TListView::Column(column)).
    virtual void ColumnAdded(int column) = 0;

    // Where the form puts it (client coordinates of the form, pixels of the layout), whether it shows,
    // and which form holds it (nullptr: none).
    virtual void SetBounds(const TRect& bounds) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetParentForm(TForm* form) = 0;
    virtual void SetHandCursor(bool hand) = 0;
    // Gives the control the keyboard focus.
    virtual void SetFocus() = 0;

    virtual void SetGridLines(bool on) = 0;
    virtual void SetRowSelect(bool on) = 0;
    virtual void SetMultiSelect(bool on) = 0;
    // Whether the selection is hidden while the control lacks the focus.
    virtual void SetHideSelection(bool on) = 0;
    virtual void SetBorder(bool on) = 0;
    virtual std::string AccessibleName() const = 0;
    virtual void SetAccessibleName(const std::string& name) = 0;

    // Selects the row alone, or clears the selection with -1.
    virtual void SelectRow(int row) = 0;
    // The selected row (the first of several), or -1.
    virtual int SelectedRow() const = 0;
    // The row is about to be removed: the control must not move its current row, and with it the
    // selection, to a neighbour.
    virtual void ForgetCurrentRow(int row) = 0;
};
