/*
 * Stands in for a list view's system control. The list view reports row changes through the
 * Begin/End pairs, and the fake keeps the row count and the selected row. The view is notified
 * through ChangeSelection whenever the selected index changes.
 */
#include "tests/support/fake/FakeListViewNative.h"

#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"

#include <algorithm>
#include <cctype>

std::unique_ptr<TListViewNative> TListViewNative::Create(TListView& view) {
    return std::make_unique<TFakeListViewNative>(view);
}

TFakeListViewNative& FakeListOf(const TListView& view) {
    return static_cast<TFakeListViewNative&>(view.Native());
}

void TFakeListViewNative::BeginAppend(int row) {
    requests_.push_back("append " + std::to_string(row));
}

void TFakeListViewNative::EndAppend() {
    ++rows_;
}

void TFakeListViewNative::BeginRemove(int row) {
    requests_.push_back("remove " + std::to_string(row));
    removing_ = row;
}

void TFakeListViewNative::EndRemove() {
    --rows_;
    // Keeps the selection on its row: if row 3 is selected and row 1 is removed, the selection
    // becomes 2 and the view is told because the index changed; removing the selected row clears
    // the selection.
    if (selected_ == removing_)
        ChangeSelection(-1);
    else if (selected_ > removing_)
        ChangeSelection(selected_ - 1);
    removing_ = -1;
}

void TFakeListViewNative::BeginClear() {
    requests_.push_back("clear");
}

void TFakeListViewNative::EndClear() {
    rows_ = 0;
    ChangeSelection(-1);
}

void TFakeListViewNative::RowChanged(int row) {
    requests_.push_back("row " + std::to_string(row) + " changed");
}

void TFakeListViewNative::ColumnAdded(int column) {
    requests_.push_back("column " + std::to_string(column));
}

void TFakeListViewNative::SelectRow(int row) {
    // A row outside 0..rows-1 clears the selection instead.
    ChangeSelection(row >= 0 && row < rows_ ? row : -1);
}

void TFakeListViewNative::ForgetCurrentRow(int) {}

void TFakeListViewNative::ChangeSelection(int row) {
    if (row == selected_)
        return;
    selected_ = row;
    view_.SelectionChanged();
}

void TFakeListViewNative::UserKey(TKeyCode key, TShiftState shift, bool repeat) {
    TKeyPress press;
    press.Key = key;
    press.Shift = shift;
    press.Repeat = repeat;
    // Space and key codes from '0' to 'Z' carry their character, lower-cased unless Shift is held.
    if (key == kcSpace || (key >= '0' && key <= 'Z'))
        press.Text = std::string(1, static_cast<char>(shift & ssShift ? key : std::tolower(key)));
    if (form_ != nullptr && form_->KeyPressed(press))
        return;
    int row = selected_;
    switch (key) {
    case kcDown:
        // Clamped at the last row; from no selection (-1), Down goes to row 0.
        row = std::min(selected_ + 1, rows_ - 1);
        break;
    case kcUp:
        // Clamped at row 0, which is also where Up goes from no selection.
        row = std::max(selected_ - 1, 0);
        break;
    case kcHome:
        row = 0;
        break;
    case kcEnd:
        row = rows_ - 1;
        break;
    default:
        return;
    }
    // Recorded even when the list is empty, in which case the selection is left alone.
    requests_.push_back("key " + std::to_string(key));
    if (rows_ > 0)
        ChangeSelection(row);
}

void TFakeListViewNative::UserSelects(int row) {
    ChangeSelection(row);
}

void TFakeListViewNative::SetFocus() {
    requests_.push_back("focus");
    UserFocuses();
}

void TFakeListViewNative::UserFocuses() {
    if (form_ != nullptr)
        form_->FocusChanged(&view_);
}
