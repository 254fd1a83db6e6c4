#pragma once

#include "platform/ui/Events.h"
#include "platform/ui/ListViewNative.h"

#include <string>
#include <vector>

// A list control without a window system: it keeps the row count and the selected row as a system's
// list does (the selection stays with its row while rows before it come and go) and records every
// request.
class TFakeListViewNative : public TListViewNative {
public:
    explicit TFakeListViewNative(TListView& view) : view_(view) {}

    void BeginAppend(int row) override;
    void EndAppend() override;
    void BeginRemove(int row) override;
    void EndRemove() override;
    void BeginClear() override;
    void EndClear() override;
    void RowChanged(int row) override;
    void ColumnAdded(int column) override;
    void SetBounds(const TRect& bounds) override { bounds_ = bounds; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetParentForm(TForm* form) override { form_ = form; }
    void SetHandCursor(bool) override {}
    void SetFocus() override;
    void SetGridLines(bool) override {}
    void SetRowSelect(bool) override {}
    void SetMultiSelect(bool) override {}
    void SetHideSelection(bool) override {}
    void SetBorder(bool) override {}
    std::string AccessibleName() const override { return accessibleName_; }
    void SetAccessibleName(const std::string& name) override { accessibleName_ = name; }
    void SelectRow(int row) override;
    int SelectedRow() const override { return selected_; }
    void ForgetCurrentRow(int row) override;

    // The user presses a key while the list has the focus: the form sees it first, as on every
    // system, and the list acts on the keys it knows (Up, Down, Home, End) when the form leaves them.
    void UserKey(TKeyCode key, TShiftState shift = 0, bool repeat = false);
    // The user clicks a row.
    void UserSelects(int row);
    // The list gets the keyboard focus.
    void UserFocuses();

    int Rows() const { return rows_; }
    bool Shown() const { return visible_ && form_ != nullptr; }
    TRect Bounds() const { return bounds_; }
    TForm* Form() const { return form_; }
    // Every change of the rows and every key the list acted on: "append 0", "remove 2", "clear",
    // "row 1 changed", "column 0", "key 40".
    const std::vector<std::string>& Requests() const { return requests_; }

private:
    void ChangeSelection(int row);

    TListView& view_;
    TForm* form_ = nullptr;
    TRect bounds_;
    bool visible_ = false;
    int rows_ = 0;
    int selected_ = -1;
    int removing_ = -1;
    std::string accessibleName_;
    std::vector<std::string> requests_;
};

// The fake control of a list view made while the fake backend is linked.
TFakeListViewNative& FakeListOf(const TListView& view);
