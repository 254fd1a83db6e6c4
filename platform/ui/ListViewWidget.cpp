#include "ListViewWidget.h"

#include "ListView.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

// Draws rows as the style does, without the selection while the view lacks the focus.
class TListViewDelegate : public QStyledItemDelegate {
public:
    TListViewDelegate(TListView& listView, QAbstractItemView& view)
        : QStyledItemDelegate(&view), listView_(listView), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shown(option);
        if (listView_.HideSelection() && !view_.hasFocus())
            shown.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, shown, index);
    }

private:
    TListView& listView_;
    QAbstractItemView& view_;
};

} // namespace

TListViewWidget::TListViewWidget(TListView& view) : view_(view) {
    setItemDelegate(new TListViewDelegate(view, *this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 3);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(1);
    shownColours_ = palette();
    UpdateSelectionColours();
}

void TListViewWidget::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    UpdateSelectionColours();
}

void TListViewWidget::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    UpdateSelectionColours();
}

// The style paints the row's selection background itself, so a hidden selection takes the colours of
// an unselected row.
void TListViewWidget::UpdateSelectionColours() {
    QPalette colours = shownColours_;
    if (view_.HideSelection() && !hasFocus()) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            colours.setColor(group, QPalette::Highlight, shownColours_.color(group, QPalette::Base));
            colours.setColor(group, QPalette::HighlightedText, shownColours_.color(group, QPalette::Text));
        }
    }
    setPalette(colours);
    viewport()->update();
}

void TListViewWidget::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    view_.SelectionChanged();
}

// In a list of rows, Home and End go to the first and the last row, not to the ends of the row.
QModelIndex TListViewWidget::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    if (cursorAction == MoveHome || cursorAction == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(cursorAction, modifiers);
}
