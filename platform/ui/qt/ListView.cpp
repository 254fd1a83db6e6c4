/*
 * Connects a list view to Qt: TQtListView owns a model over the view's items and the widget that
 * shows that model, and passes each change of the view on to one of them. Row changes reach the
 * model as Begin/End pairs, so the widget hears of them in the order Qt's item views expect.
 * Looks, focus and selection go straight to the widget. The free functions find the Qt widget of a
 * control through the list view's native part.
 */
#include "platform/ui/qt/ListView.h"

#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/ListViewModel.h"
#include "platform/ui/qt/ListViewWidget.h"

std::unique_ptr<TListViewNative> TListViewNative::Create(TListView& view) {
    return std::make_unique<TQtListView>(view);
}

QWidget* QtWidgetOf(const TControl& control) {
    // Only list views have a Qt widget here; any other control gives nullptr.
    if (const auto* list = dynamic_cast<const TListView*>(&control))
        return &QtListWidgetOf(*list);
    return nullptr;
}

TListViewWidget& QtListWidgetOf(const TListView& view) {
    // Takes the view's native part to be the TQtListView that Create makes; the static_cast does
    // not check this.
    return *static_cast<TQtListView&>(view.Native()).Widget();
}

TQtListView::TQtListView(TListView& view)
    : view_(view), model_(std::make_unique<TListViewModel>(view)),
      widget_(std::make_unique<TListViewWidget>(view)) {
    widget_->setModel(model_.get());
    // The widget starts hidden and without a parent; SetVisible and SetParentForm bring it onto a
    // form.
    widget_->hide();
}

TQtListView::~TQtListView() {
    // The widget goes before the model it shows.
    widget_.reset();
}

void TQtListView::BeginAppend(int row) {
    model_->BeginAppend(row);
}

void TQtListView::EndAppend() {
    model_->EndAppend();
}

void TQtListView::BeginRemove(int row) {
    model_->BeginRemove(row);
}

void TQtListView::EndRemove() {
    model_->EndRemove();
}

void TQtListView::BeginClear() {
    model_->BeginClear();
}

void TQtListView::EndClear() {
    model_->EndClear();
}

void TQtListView::RowChanged(int row) {
    model_->RowChanged(row);
}

void TQtListView::ColumnAdded(int column) {
    model_->AddColumn();
    // The model gains its column first, so the header has a section at column when its width is
    // set.
    widget_->SetColumnWidth(column, view_.Column(column).Width);
}

void TQtListView::SetBounds(const TRect& bounds) {
    widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void TQtListView::SetVisible(bool visible) {
    widget_->setVisible(visible);
}

void TQtListView::SetParentForm(TForm* form) {
    // Without a form the widget has no parent, and TListViewWidget then leaves its geometry and
    // scroll ranges unworked.
    widget_->setParent(form != nullptr ? QtWindowOf(*form).Widget() : nullptr);
}

void TQtListView::SetFocus() {
    widget_->setFocus(Qt::ActiveWindowFocusReason);
}

void TQtListView::SetHandCursor(bool hand) {
    widget_->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TQtListView::SetGridLines(bool on) {
    widget_->SetGridLines(on);
}

void TQtListView::SetRowSelect(bool on) {
    widget_->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TQtListView::SetMultiSelect(bool on) {
    widget_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TQtListView::SetHideSelection(bool) {
    // The flag is not passed on: the widget reads HideSelection from the view when it recomputes
    // its colours.
    widget_->UpdateSelectionColours();
}

void TQtListView::SetBorder(bool on) {
    widget_->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

std::string TQtListView::AccessibleName() const {
    return widget_->accessibleName().toStdString();
}

void TQtListView::SetAccessibleName(const std::string& name) {
    widget_->setAccessibleName(QString::fromStdString(name));
}

void TQtListView::SelectRow(int row) {
    QItemSelectionModel* selection = widget_->selectionModel();
    // A negative row clears the selection; any other row replaces the whole selection with that
    // entire row, whatever the row-select setting.
    if (row < 0) {
        selection->clearSelection();
        return;
    }
    selection->select(model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TQtListView::SelectedRow() const {
    // Returns the lowest selected row, or -1 when nothing is selected. selectedIndexes lists
    // cells, so a row may appear once per column; with rows 5 and 2 selected the result is 2.
    int first = -1;
    const QModelIndexList indexes = widget_->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : indexes) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

// Qt would move the current row, and with it the selection, to a neighbour of a removed current row.
void TQtListView::ForgetCurrentRow(int row) {
    QItemSelectionModel* selection = widget_->selectionModel();
    // Only the current index is cleared; the selection itself is left as it is.
    if (selection->currentIndex().isValid() && selection->currentIndex().row() == row)
        selection->clearCurrentIndex();
}
