#pragma once

#include <QTableView>

class TListView;

// The Qt view of a list view: whole rows, no in-place editing, the selection hidden while it lacks
// the focus (when asked), and every selection change passed to the list view.
class TListViewWidget : public QTableView {
public:
    explicit TListViewWidget(TListView& view);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    friend class TListView;
    void UpdateSelectionColours();

    TListView& view_;
    QPalette shownColours_;
};
