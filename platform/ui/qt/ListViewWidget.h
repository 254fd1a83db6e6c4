#pragma once

#include <QAbstractItemView>

class QHeaderView;
class TListView;

// The Qt view of a list view: rows of one height under a header of columns, scrolled a row at a
// time. Every row's place follows from its number, so appending, painting and hit-testing cost the
// same at a million rows as at ten. Whole rows are selected, nothing is edited in place, the
// selection is hidden while the view lacks the focus (when asked), and every selection change is
// passed to the list view.
class TListViewWidget : public QAbstractItemView {
public:
    explicit TListViewWidget(TListView& view);

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

    QHeaderView* Header() const { return header_; }
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    void SetGridLines(bool on);
    bool GridLines() const { return gridLines_; }
    int RowHeight() const;
    // The first row shown at the top.
    int TopRow() const;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void enterEvent(QEnterEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    friend class TQtListView;

    void UpdateSelectionColours();
    int RowCount() const;
    int ColumnCount() const;
    int VisibleRows() const;
    void RowsChanged();

    TListView& view_;
    QHeaderView* header_;
    QPalette shownColours_;
    bool gridLines_ = false;
    bool updatingGeometries_ = false;
};
