/*
 * Draws a list view as a table of equal-height rows under a horizontal header, scrolling a whole
 * row at a time up and down and by pixels sideways. The vertical scroll bar's value is the top
 * row, so cell positions, hit tests, selection rectangles and painting are all worked out from
 * TopRow and RowHeight. Geometry and scroll ranges are worked out only once the widget has a
 * parent, and again when the font, the parent, a header section or the rows change. The delegate
 * and UpdateSelectionColours together hide the selection when the view asks and the widget lacks
 * focus; focus, pointer and selection changes go back to the view and its form.
 */
#include "platform/ui/qt/ListViewWidget.h"

#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Draws cells as the style does, without a focus frame around single cells of a row, and without the
// selection while the view lacks the focus (when asked).
class TListViewDelegate : public QStyledItemDelegate {
public:
    TListViewDelegate(TListView& listView, QAbstractItemView& view)
        : QStyledItemDelegate(&view), listView_(listView), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The option is const, so a copy carries the changed state; dropping the focus flag here
        // means the style never draws a cell's focus frame.
        QStyleOptionViewItem shown(option);
        shown.state &= ~QStyle::State_HasFocus;
        if (listView_.HideSelection() && !view_.hasFocus())
            shown.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, shown, index);
    }

private:
    TListView& listView_;
    QAbstractItemView& view_;
};

} // namespace

TListViewWidget::TListViewWidget(TListView& view)
    : view_(view), header_(new QHeaderView(Qt::Horizontal, this)) {
    setItemDelegate(new TListViewDelegate(view, *this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No user action starts an edit, even though the model marks captions editable.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Vertical scrolling counts rows: the scroll bar's value is the top row, and one step is one
    // row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(8);
    header_->setSectionsClickable(false);
    header_->setHighlightSections(false);
    header_->setStretchLastSection(false);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Lets SetColumnWidth ask for widths down to a single pixel.
    header_->setMinimumSectionSize(1);
    header_->setFocusPolicy(Qt::NoFocus);
    // A resized column changes the header's length, and with it the horizontal scroll range, and
    // moves every cell to its right.
    connect(header_, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    // shownColours_ keeps the palette as it was before any hiding, so UpdateSelectionColours can
    // always go back to it.
    shownColours_ = palette();
    UpdateSelectionColours();
}

void TListViewWidget::setModel(QAbstractItemModel* model) {
    QAbstractItemView::setModel(model);
    // The header shares the model, so its sections follow the columns. Removals, resets and new
    // columns only change the scroll range; insertions are handled in rowsInserted.
    header_->setModel(model);
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { RowsChanged(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { RowsChanged(); });
    connect(model, &QAbstractItemModel::columnsInserted, this, [this] { RowsChanged(); });
    updateGeometries();
}

int TListViewWidget::RowCount() const {
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int TListViewWidget::ColumnCount() const {
    return model() != nullptr ? model()->columnCount(rootIndex()) : 0;
}

int TListViewWidget::RowHeight() const {
    // A font 13 pixels high gives rows 16 pixels high.
    return fontMetrics().height() + 3;
}

int TListViewWidget::VisibleRows() const {
    // Only whole rows count, and never fewer than one, so paging always moves: a viewport 40
    // pixels high with 16-pixel rows shows 2.
    return std::max(1, viewport()->height() / RowHeight());
}

int TListViewWidget::TopRow() const {
    return verticalScrollBar()->value();
}

int TListViewWidget::ColumnWidth(int column) const {
    return header_->sectionSize(column);
}

void TListViewWidget::SetColumnWidth(int column, int width) {
    header_->resizeSection(column, width);
}

void TListViewWidget::SetGridLines(bool on) {
    gridLines_ = on;
    viewport()->update();
}

QRect TListViewWidget::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex())
        return QRect();
    // With 16-pixel rows and top row 10, row 12 starts at y 32; the header's section position
    // already allows for the horizontal scroll.
    return QRect(header_->sectionViewportPosition(index.column()), (index.row() - TopRow()) * RowHeight(),
                 header_->sectionSize(index.column()), RowHeight());
}

void TListViewWidget::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    const int row = index.row();
    const int visible = VisibleRows();
    const int top = TopRow();
    // EnsureVisible scrolls only when the row lies outside the shown rows: with top 10 and 5 rows
    // shown, row 17 makes 13 the top row, so 17 becomes the last shown; the scroll bar clamps
    // values outside its range.
    if (hint == PositionAtTop || (hint == EnsureVisible && row < top))
        verticalScrollBar()->setValue(row);
    else if (hint == PositionAtBottom || (hint == EnsureVisible && row >= top + visible))
        verticalScrollBar()->setValue(row - visible + 1);
    else if (hint == PositionAtCenter)
        verticalScrollBar()->setValue(row - visible / 2);
}

QModelIndex TListViewWidget::indexAt(const QPoint& point) const {
    if (point.y() < 0 || model() == nullptr)
        return QModelIndex();
    // With 16-pixel rows and top row 10, y 40 falls in row 12; a point below the last row or
    // beside the columns gives an invalid index.
    const int row = TopRow() + point.y() / RowHeight();
    const int column = header_->logicalIndexAt(point.x());
    if (row >= RowCount() || column < 0)
        return QModelIndex();
    return model()->index(row, column, rootIndex());
}

// Up and down a row, a page, or to the first or the last row: a list of rows has no sideways moves.
QModelIndex TListViewWidget::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int rows = RowCount();
    if (rows == 0)
        return QModelIndex();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, 0, rootIndex());
    int row = current.row();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= VisibleRows();
        break;
    case MovePageDown:
        row += VisibleRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    default:
        break;
    }
    // The column is kept and the row clamped into the table: page down from row 8 with 5 rows
    // shown in a 10-row table lands on row 9.
    return model()->index(std::clamp(row, 0, rows - 1), current.column(), rootIndex());
}

int TListViewWidget::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int TListViewWidget::verticalOffset() const {
    // The vertical offset in pixels is the top row times the row height.
    return TopRow() * RowHeight();
}

bool TListViewWidget::isIndexHidden(const QModelIndex&) const {
    return false;
}

void TListViewWidget::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QRect area = rect.normalized();
    const int rows = RowCount();
    // The rectangle's top and bottom become rows, and the selection always spans entire rows
    // across every column.
    const int first = TopRow() + std::max(0, area.top()) / RowHeight();
    const int last = std::min(rows - 1, TopRow() + std::max(0, area.bottom()) / RowHeight());
    QItemSelection selection;
    if (first <= last && ColumnCount() > 0)
        selection.select(model()->index(first, 0, rootIndex()),
                         model()->index(last, ColumnCount() - 1, rootIndex()));
    // A rectangle wholly below the last row gives an empty selection, still passed with command,
    // so a clearing flag still clears.
    selectionModel()->select(selection, command);
}

QRegion TListViewWidget::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int top = TopRow();
    const int bottom = top + VisibleRows();
    for (const QItemSelectionRange& range : selection) {
        const int first = std::max(range.top(), top);
        // Each range becomes one full-width band over its shown rows; bottom is one past the last
        // whole row, so a partly shown row is included.
        const int last = std::min(range.bottom(), bottom);
        if (first <= last)
            region +=
                QRect(0, (first - top) * RowHeight(), viewport()->width(), (last - first + 1) * RowHeight());
    }
    return region;
}

void TListViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int rowHeight = RowHeight();
    const int top = TopRow();
    const int firstShown = top + std::max(0, event->rect().top()) / rowHeight;
    // Only rows that cross the area to repaint are drawn, and never past the last row.
    const int lastShown = std::min(RowCount() - 1, top + event->rect().bottom() / rowHeight);
    const int columns = ColumnCount();
    const QModelIndex current = currentIndex();
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    // With grid lines every cell loses its last pixel column and row, leaving room for the lines
    // drawn after the cells.
    const int gridWidth = gridLines_ ? 1 : 0;
    for (int row = firstShown; row <= lastShown; ++row) {
        // A row's first cell decides whether the whole row is drawn selected.
        const bool selected = selectionModel()->isSelected(model()->index(row, 0, rootIndex()));
        for (int column = 0; column < columns; ++column) {
            if (header_->isSectionHidden(column))
                continue;
            const QModelIndex index = model()->index(row, column, rootIndex());
            QStyleOptionViewItem option(base);
            option.rect = visualRect(index).adjusted(0, 0, -gridWidth, -gridWidth);
            if (!option.rect.intersects(event->rect()))
                continue;
            if (selected)
                option.state |= QStyle::State_Selected;
            if (index == current && hasFocus())
                option.state |= QStyle::State_HasFocus;
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }
    if (!gridLines_)
        return;
    // Grid lines run through the whole view, below the last row too, as in a report list.
    const QColor gridColour =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &base, this)));
    painter.setPen(gridColour);
    const QRect area = viewport()->rect();
    // Each line is on the last pixel of a row slot, at 15, 31, 47 for 16-pixel rows; whole-row
    // scrolling keeps them in line with the cells.
    for (int y = rowHeight - 1; y < area.height(); y += rowHeight)
        painter.drawLine(0, y, area.width(), y);
    for (int column = 0; column < columns; ++column) {
        if (header_->isSectionHidden(column))
            continue;
        const int x = header_->sectionViewportPosition(column) + header_->sectionSize(column) - 1;
        painter.drawLine(x, 0, x, area.height());
    }
}

void TListViewWidget::updateGeometries() {
    // Until the widget is in a form it has the application's font, not the form's: metrics taken then
    // would load a font (and its bold face, for the header) that the list never shows. The form's font
    // comes with the parent, and the geometry is worked out then.
    if (updatingGeometries_ || parentWidget() == nullptr)
        return;
    // The flag stops this method from running again while it is already running.
    updatingGeometries_ = true;
    const int headerHeight = header_->isHidden() ? 0 : header_->sizeHint().height();
    // The header's height is reserved as a top margin of the viewport, and the header is placed in
    // that strip above it.
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    header_->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    RowsChanged();
    horizontalScrollBar()->setPageStep(viewport()->width());
    // 500 pixels of columns in a 300-pixel viewport allow a horizontal scroll of 0 to 200.
    horizontalScrollBar()->setRange(0, std::max(0, header_->length() - viewport()->width()));
    header_->setOffset(horizontalScrollBar()->value());
    QAbstractItemView::updateGeometries();
    updatingGeometries_ = false;
}

// Only the scroll range depends on the number of rows.
void TListViewWidget::RowsChanged() {
    if (parentWidget() == nullptr)
        return;
    const int visible = VisibleRows();
    verticalScrollBar()->setPageStep(visible);
    // 20 rows with 5 shown give a top row of 0 to 15, so the last page ends exactly at the last
    // row.
    verticalScrollBar()->setRange(0, std::max(0, RowCount() - visible));
    viewport()->update();
}

void TListViewWidget::scrollContentsBy(int, int) {
    // The pixel deltas are ignored: painting is worked out from the scroll values, so the header
    // moves and the whole viewport repaints.
    header_->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

void TListViewWidget::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parentWidget() == nullptr)
        return;
    const int visible = VisibleRows();
    // Rows inserted below one past the last shown row change only the scroll range, without a
    // repaint.
    verticalScrollBar()->setRange(0, std::max(0, RowCount() - visible));
    if (start <= TopRow() + visible)
        viewport()->update();
}

// The form routes the mouse among its graphic controls; the pointer over the list is over the list.
void TListViewWidget::enterEvent(QEnterEvent* event) {
    QAbstractItemView::enterEvent(event);
    if (view_.Parent() != nullptr)
        view_.Parent()->PointerEnteredWindowedControl(&view_);
}

void TListViewWidget::focusInEvent(QFocusEvent* event) {
    QAbstractItemView::focusInEvent(event);
    // The form learns of the focus first, then the selection takes its focused colours.
    if (view_.Parent() != nullptr)
        view_.Parent()->FocusChanged(&view_);
    UpdateSelectionColours();
}

void TListViewWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractItemView::focusOutEvent(event);
    UpdateSelectionColours();
}

void TListViewWidget::changeEvent(QEvent* event) {
    QAbstractItemView::changeEvent(event);
    // A new font changes the row height, and a new parent brings the form's font and allows
    // geometry to be worked out at all.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ParentChange)
        updateGeometries();
}

// The style paints a selected cell's background itself, so a hidden selection takes the colours of
// an unselected row.
void TListViewWidget::UpdateSelectionColours() {
    QPalette colours = shownColours_;
    // Hiding swaps the highlight colours for the base and text colours of the active and inactive
    // groups; the disabled group keeps its highlight.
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
    QAbstractItemView::selectionChanged(selected, deselected);
    // The view hears of the change after Qt's selection handling has run.
    view_.SelectionChanged();
}
