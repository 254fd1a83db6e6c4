/*
 * Puts a QTableView or QTreeView over the own list view's model, selection model and delegate,
 * with its geometry and column widths. It then hides the own view and cuts the own view's model
 * connections, so only the stock view follows the model's changes. ShareSettings sets what both
 * kinds share; StockViewInPlace adds what each kind needs and swaps the views.
 */
#include "bench/TikmerKod/StockListView.h"

#include "platform/ui/qt/ListViewWidget.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

namespace {

void ShareSettings(TListViewWidget& own, QAbstractItemView& stock, QHeaderView& header) {
    stock.setModel(own.model());
    // One selection model serves the program (the window asks it for the selected row) and the view.
    QItemSelectionModel* made = stock.selectionModel();
    stock.setSelectionModel(own.selectionModel());
    delete made;
    stock.setItemDelegate(own.itemDelegate());
    stock.setSelectionBehavior(QAbstractItemView::SelectRows);
    stock.setSelectionMode(QAbstractItemView::SingleSelection);
    stock.setEditTriggers(QAbstractItemView::NoEditTriggers);
    stock.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    stock.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    stock.setFrameShape(own.frameShape());
    stock.setGeometry(own.geometry());
    stock.setAccessibleName(own.accessibleName());
    header.setSectionsClickable(false);
    header.setHighlightSections(false);
    header.setStretchLastSection(false);
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With a minimum of 1, resizeSection can give each column the own view's width even when that
    // is narrower than the header's default minimum.
    header.setMinimumSectionSize(1);
    for (int column = 0; column < own.model()->columnCount({}); ++column)
        header.resizeSection(column, own.ColumnWidth(column));
}

} // namespace

QAbstractItemView* StockViewInPlace(TListViewWidget& own, TStockView kind) {
    QAbstractItemView* stock = nullptr;
    if (kind == TStockView::Table) {
        auto* table = new QTableView(own.parentWidget());
        ShareSettings(own, *table, *table->horizontalHeader());
        table->verticalHeader()->hide();
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultSectionSize(own.RowHeight());
        table->setShowGrid(own.GridLines());
        table->setWordWrap(false);
        stock = table;
    } else {
        auto* tree = new QTreeView(own.parentWidget());
        ShareSettings(own, *tree, *tree->header());
        tree->setUniformRowHeights(true);
        tree->setRootIsDecorated(false);
        tree->setItemsExpandable(false);
        tree->setIndentation(0);
        stock = tree;
    }
    // Every signal from the model to the own view and to its header is disconnected, so appends no
    // longer update the hidden view.
    QObject::disconnect(own.model(), nullptr, &own, nullptr);
    QObject::disconnect(own.model(), nullptr, own.Header(), nullptr);
    // This is read before own.hide(), so the stock view is shown only where the own view was not
    // hidden.
    stock->setVisible(!own.isHidden());
    own.hide();
    return stock;
}
