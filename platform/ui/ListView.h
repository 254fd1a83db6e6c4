#pragma once

#include "platform/ui/Control.h"

#include <memory>
#include <string>
#include <vector>

class TListItems;
class TListView;
class TListViewNative;

// One row of a list view: a caption and sub-item texts (UTF-8).
class TListItem {
public:
    explicit TListItem(TListItems& owner, int index) : owner_(&owner), index_(index) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const std::vector<std::string>& SubItems() const { return subItems_; }
    void AddSubItem(const std::string& text);

    int Index() const { return index_; }
    bool Selected() const;
    void SetSelected(bool selected);
    // Removes the item from its list and frees it.
    void Delete();
    TListView& ListView() const;

private:
    friend class TListItems;

    TListItems* owner_;
    int index_;
    std::string caption_;
    std::vector<std::string> subItems_;
};

// The rows of a list view. Appending is constant time; there is no limit on the count.
class TListItems {
public:
    explicit TListItems(TListView& view) : view_(view) {}

    // Appends an empty item at the end, neither selecting it nor scrolling to it.
    TListItem* Add();
    int Count() const { return static_cast<int>(items_.size()); }
    // The item at index; raises EListError outside 0 .. Count - 1.
    TListItem* Item(int index) const;
    TListItem* operator[](int index) const { return Item(index); }
    void Delete(int index);
    void Clear();
    TListView& ListView() const { return view_; }

private:
    friend class TListItem;

    TListView& view_;
    std::vector<std::unique_ptr<TListItem>> items_;
};

struct TListColumn {
    std::string Caption;
    int Width = 50;
};

// Selected tells whether Item is selected after the change.
using TLVSelectItemEvent = std::function<void(TPersistent* Sender, TListItem* Item, bool Selected)>;

enum class TBorderStyle { bsNone, bsSingle };

// A report-style list view: columns with headers, one row per item. OnSelectItem is raised on every
// change of an item's selected state, whether by mouse, by keys or by the program, and for a selected
// item that is deleted (it loses its selection with it).
class TListView : public TControl {
public:
    explicit TListView(TComponent* owner);
    ~TListView() override;

    TListItems& Items() { return items_; }
    const TListItems& Items() const { return items_; }
    // The selected item, or nullptr.
    TListItem* Selected() const { return selected_; }
    void SetSelected(TListItem* item);

    void AddColumn(const std::string& caption, int width);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const TListColumn& Column(int index) const { return columns_.at(static_cast<std::size_t>(index)); }

    void SetGridLines(bool on);
    void SetReadOnly(bool on) { readOnly_ = on; }
    bool ReadOnly() const { return readOnly_; }
    void SetRowSelect(bool on);
    void SetMultiSelect(bool on);
    void SetHideSelection(bool on);
    bool HideSelection() const { return hideSelection_; }
    void SetBorderStyle(TBorderStyle style);

    TLVSelectItemEvent OnSelectItem;

    // The system's control.
    TListViewNative& Native() const { return *native_; }
    // Told by the system's control after every change of its selection.
    void SelectionChanged();

    bool Windowed() const override { return true; }
    bool CanFocus() const override { return Visible() && Parent() != nullptr; }
    void SetFocus() override;
    std::string ClassName() const override { return "TListView"; }

protected:
    void ParentChanged() override;
    void BoundsChanged() override;
    void VisibleChanged() override;
    void CursorChanged() override;
    // The system's control is named for assistive technology by the name given.
    void AccessibleChanged() override;

private:
    friend class TListItems;
    friend class TListItem;

    // While rows come and go, the control's interim selection reports are ignored; the selection is
    // compared again once the rows are settled.
    struct RowChange {
        explicit RowChange(TListView& view) : view_(view) { view_.changingRows_ = true; }
        ~RowChange() { view_.changingRows_ = false; }
        TListView& view_;
    };

    void ItemChanged(const TListItem& item);
    void ForgetCurrentRow(int row);
    void ItemsAboutToGo(TListItem* first, int count);
    void RaiseSelectItem(TListItem* item, bool selected);

    // The settings come first: the widget reads them while it is being built.
    TListItem* selected_ = nullptr;
    bool readOnly_ = true;
    bool hideSelection_ = true;
    bool changingRows_ = false;
    TListItems items_;
    std::vector<TListColumn> columns_;
    std::unique_ptr<TListViewNative> native_;
};
