#pragma once

class QAbstractItemView;
class TListViewWidget;

// Qt's stock item views, set up as the lap list's own view is: whole rows selected, nothing edited,
// rows of one height scrolled a row at a time, the same columns, delegate and selection.
enum class TStockView { Table, Tree };

// Puts the stock view in the own view's place, over the same model and selection; the own view is
// hidden and no longer hears of the model's changes. The form's widget owns the new view.
QAbstractItemView* StockViewInPlace(TListViewWidget& own, TStockView kind);
