/*
 * Keeps a list view's items, each knowing its own index, and mirrors them in a native control made
 * by TListViewNative. Each change of rows goes to the native control between a Begin and an End
 * call, inside a TListView::RowChange scope. The native control reports selection back through
 * SelectionChanged. The view remembers the selected item in selected_ and raises OnSelectItem when
 * it changes: ItemsAboutToGo for items being removed, then SelectionChanged once the rows are
 * settled.
 */
#include "platform/ui/ListView.h"

#include "platform/core/Exception.h"
#include "platform/ui/ListViewNative.h"

#include <string>

void TListItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    owner_->view_.ItemChanged(*this);
}

void TListItem::AddSubItem(const std::string& text) {
    subItems_.push_back(text);
    owner_->view_.ItemChanged(*this);
}

bool TListItem::Selected() const {
    return owner_->view_.Selected() == this;
}

// Clearing the selection acts only when this item is the selected one; clearing another item
// leaves the selection alone.
void TListItem::SetSelected(bool selected) {
    if (selected)
        owner_->view_.SetSelected(this);
    else if (Selected())
        owner_->view_.SetSelected(nullptr);
}

// Destroys this item: nothing may use it once the call returns.
void TListItem::Delete() {
    owner_->Delete(index_);
}

TListView& TListItem::ListView() const {
    return owner_->view_;
}

TListItem* TListItems::Add() {
    // The new item's index is the count before it is added: with three items, the fourth gets
    // index 3.
    const int row = Count();
    {
        TListView::RowChange change(view_);
        view_.native_->BeginAppend(row);
        items_.push_back(std::make_unique<TListItem>(*this, row));
        view_.native_->EndAppend();
    }
    return items_.back().get();
}

TListItem* TListItems::Item(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)].get();
}

void TListItems::Delete(int index) {
    TListItem* item = Item(index);
    // The selected item's loss is told while it still exists and holds its index; after the rows
    // settle, SelectionChanged reads the native selection afresh.
    view_.ItemsAboutToGo(item, 1);
    {
        TListView::RowChange change(view_);
        view_.ForgetCurrentRow(index);
        view_.native_->BeginRemove(index);
        items_.erase(items_.begin() + index);
        // Items after the removed one move down by one: deleting index 1 of four renumbers the
        // items at 2 and 3 to 1 and 2.
        for (std::size_t i = static_cast<std::size_t>(index); i < items_.size(); ++i)
            items_[i]->index_ = static_cast<int>(i);
        view_.native_->EndRemove();
    }
    view_.SelectionChanged();
}

void TListItems::Clear() {
    if (items_.empty())
        return;
    view_.ItemsAboutToGo(items_.front().get(), Count());
    {
        TListView::RowChange change(view_);
        view_.native_->BeginClear();
        items_.clear();
        view_.native_->EndClear();
    }
    view_.SelectionChanged();
}

TListView::TListView(TComponent* owner) : TControl(owner), items_(*this) {
    // Made in the body: the control may report a selection while it is being made, and the view
    // must then see that it holds none yet.
    native_ = TListViewNative::Create(*this);
    SetBounds(0, 0, 250, 150);
}

TListView::~TListView() = default;

void TListView::ParentChanged() {
    native_->SetParentForm(Parent());
    native_->SetBounds(BoundsRect());
    // The native control shows only while the view is visible and has a parent.
    native_->SetVisible(Visible() && Parent() != nullptr);
}

void TListView::BoundsChanged() {
    native_->SetBounds(BoundsRect());
}

void TListView::VisibleChanged() {
    native_->SetVisible(Visible() && Parent() != nullptr);
}

void TListView::CursorChanged() {
    native_->SetHandCursor(Cursor() == TCursor::crHandPoint);
}

void TListView::AddColumn(const std::string& caption, int width) {
    columns_.push_back(TListColumn{caption, width});
    native_->ColumnAdded(ColumnCount() - 1);
}

void TListView::SetFocus() {
    native_->SetFocus();
}

void TListView::SetGridLines(bool on) {
    native_->SetGridLines(on);
}

void TListView::SetRowSelect(bool on) {
    native_->SetRowSelect(on);
}

void TListView::SetMultiSelect(bool on) {
    native_->SetMultiSelect(on);
}

void TListView::SetHideSelection(bool on) {
    hideSelection_ = on;
    native_->SetHideSelection(on);
}

void TListView::AccessibleChanged() {
    native_->SetAccessibleName(Accessible().name);
}

void TListView::SetBorderStyle(TBorderStyle style) {
    native_->SetBorder(style != TBorderStyle::bsNone);
}

void TListView::SetSelected(TListItem* item) {
    native_->SelectRow(item == nullptr ? -1 : item->Index());
}

void TListView::ForgetCurrentRow(int row) {
    native_->ForgetCurrentRow(row);
}

void TListView::ItemChanged(const TListItem& item) {
    native_->RowChanged(item.Index());
}

// The item that the control shows as selected now; with several, the first.
void TListView::SelectionChanged() {
    // The control may report while it is being made, before the view holds it.
    if (changingRows_ || !native_)
        return;
    const int row = native_->SelectedRow();
    // A row that the native control reports outside the items counts as no selection.
    TListItem* now = row >= 0 && row < items_.Count() ? items_.Item(row) : nullptr;
    if (now == selected_)
        return;
    TListItem* previous = selected_;
    selected_ = now;
    // The old row's loss is told before the new row's selection, so the last word is the new state.
    if (previous != nullptr)
        RaiseSelectItem(previous, false);
    // A handler for the old item may change the selection again; the new item is told only if it
    // is still the one selected.
    if (now != nullptr && selected_ == now)
        RaiseSelectItem(now, true);
}

void TListView::ItemsAboutToGo(TListItem* first, int count) {
    // Acts only when the selected item lies among the count items starting at first: first at
    // index 2 with count 3 covers indexes 2 to 4.
    if (selected_ == nullptr || selected_->Index() < first->Index() ||
        selected_->Index() >= first->Index() + count)
        return;
    TListItem* leaving = selected_;
    selected_ = nullptr;
    RaiseSelectItem(leaving, false);
}

void TListView::RaiseSelectItem(TListItem* item, bool selected) {
    if (OnSelectItem)
        CallHandler([&] { OnSelectItem(this, item, selected); });
}
