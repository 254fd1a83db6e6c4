#pragma once

#include "platform/ui/ListViewNative.h"

#include <memory>

class QWidget;
class TControl;
class TListViewModel;
class TListViewWidget;

// A list view's control on Qt: a model over the view's items and the widget that shows it.
class TQtListView : public TListViewNative {
public:
    explicit TQtListView(TListView& view);
    ~TQtListView() override;

    void BeginAppend(int row) override;
    void EndAppend() override;
    void BeginRemove(int row) override;
    void EndRemove() override;
    void BeginClear() override;
    void EndClear() override;
    void RowChanged(int row) override;
    void ColumnAdded(int column) override;
    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override;
    void SetParentForm(TForm* form) override;
    void SetHandCursor(bool hand) override;
    void SetFocus() override;
    void SetGridLines(bool on) override;
    void SetRowSelect(bool on) override;
    void SetMultiSelect(bool on) override;
    void SetHideSelection(bool on) override;
    void SetBorder(bool on) override;
    std::string AccessibleName() const override;
    void SetAccessibleName(const std::string& name) override;
    void SelectRow(int row) override;
    int SelectedRow() const override;
    void ForgetCurrentRow(int row) override;

    TListViewWidget* Widget() const { return widget_.get(); }

private:
    TListView& view_;
    std::unique_ptr<TListViewModel> model_;
    std::unique_ptr<TListViewWidget> widget_;
};

// The Qt widget of a windowed control (a list view), nullptr for a graphic control.
QWidget* QtWidgetOf(const TControl& control);
// The Qt widget of a list view.
TListViewWidget& QtListWidgetOf(const TListView& view);
