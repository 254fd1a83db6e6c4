#include "platform/ui/ListView.h"

#include "platform/core/Exception.h"
#include "platform/ui/ListViewModel.h"
#include "platform/ui/ListViewWidget.h"

#include <QHeaderView>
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

void TListItem::SetSelected(bool selected) {
    if (selected)
        owner_->view_.SetSelected(this);
    else if (Selected())
        owner_->view_.SetSelected(nullptr);
}

void TListItem::Delete() {
    owner_->Delete(index_);
}

TListView& TListItem::ListView() const {
    return owner_->view_;
}

TListItem* TListItems::Add() {
    const int row = Count();
    {
        TListView::RowChange change(view_);
        view_.model_->BeginAppend(row);
        items_.push_back(std::make_unique<TListItem>(*this, row));
        view_.model_->EndAppend();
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
    view_.ItemsAboutToGo(item, 1);
    {
        TListView::RowChange change(view_);
        view_.ForgetCurrentRow(index);
        view_.model_->BeginRemove(index);
        items_.erase(items_.begin() + index);
        for (std::size_t i = static_cast<std::size_t>(index); i < items_.size(); ++i)
            items_[i]->index_ = static_cast<int>(i);
        view_.model_->EndRemove();
    }
    view_.SelectionChanged();
}

void TListItems::Clear() {
    if (items_.empty())
        return;
    view_.ItemsAboutToGo(items_.front().get(), Count());
    {
        TListView::RowChange change(view_);
        view_.model_->BeginClear();
        items_.clear();
        view_.model_->EndClear();
    }
    view_.SelectionChanged();
}

TListView::TListView(TComponent* owner)
    : TControl(owner), items_(*this), model_(std::make_unique<TListViewModel>(*this)),
      widget_(std::make_unique<TListViewWidget>(*this)) {
    widget_->setModel(model_.get());
    widget_->hide();
    SetBounds(0, 0, 250, 150);
}

TListView::~TListView() {
    // The widget goes before the model it shows.
    widget_.reset();
}

QWidget* TListView::Widget() const {
    return widget_.get();
}

void TListView::BoundsChanged() {
    widget_->setGeometry(BoundsRect());
}

void TListView::AddColumn(const std::string& caption, int width) {
    const int column = ColumnCount();
    model_->BeginColumns(column);
    columns_.push_back(TListColumn{caption, width});
    model_->EndColumns();
    widget_->SetColumnWidth(column, width);
}

void TListView::SetGridLines(bool on) {
    widget_->SetGridLines(on);
}

void TListView::SetRowSelect(bool on) {
    widget_->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TListView::SetMultiSelect(bool on) {
    widget_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TListView::SetHideSelection(bool on) {
    hideSelection_ = on;
    widget_->UpdateSelectionColours();
}

std::string TListView::AccessibleName() const {
    return widget_->accessibleName().toStdString();
}

void TListView::SetAccessibleName(const std::string& name) {
    widget_->setAccessibleName(QString::fromStdString(name));
}

void TListView::SetBorderStyle(TBorderStyle style) {
    widget_->setFrameShape(style == TBorderStyle::bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TListView::SetSelected(TListItem* item) {
    QItemSelectionModel* selection = widget_->selectionModel();
    if (item == nullptr) {
        selection->clearSelection();
        return;
    }
    selection->select(model_->index(item->Index(), 0),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Qt would move the current row, and with it the selection, to a neighbour of a removed current row.
void TListView::ForgetCurrentRow(int row) {
    QItemSelectionModel* selection = widget_->selectionModel();
    if (selection->currentIndex().isValid() && selection->currentIndex().row() == row)
        selection->clearCurrentIndex();
}

void TListView::ItemChanged(const TListItem& item) {
    model_->RowChanged(item.Index());
}

// The item that Qt shows as selected now; with several, the first.
void TListView::SelectionChanged() {
    TListItem* now = nullptr;
    if (changingRows_)
        return;
    const QModelIndexList indexes = widget_->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : indexes) {
        if (index.row() < items_.Count() && (now == nullptr || index.row() < now->Index()))
            now = items_.Item(index.row());
    }
    if (now == selected_)
        return;
    TListItem* previous = selected_;
    selected_ = now;
    // The old row's loss is told before the new row's selection, so the last word is the new state.
    if (previous != nullptr)
        RaiseSelectItem(previous, false);
    if (now != nullptr && selected_ == now)
        RaiseSelectItem(now, true);
}

void TListView::ItemsAboutToGo(TListItem* first, int count) {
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
