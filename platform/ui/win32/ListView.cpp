#include "platform/ui/win32/ListView.h"

#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/win32/FontCache.h"
#include "platform/ui/win32/FormWindow.h"

std::unique_ptr<TListViewNative> TListViewNative::Create(TListView& view) {
    return std::make_unique<TWin32ListView>(view);
}

// The form routes the mouse among its graphic controls; the pointer over the list is over the list,
// and a pointer that leaves it is nowhere until the form sees it again.
TWin32ListView::TWin32ListView(TListView& view)
    : view_(view), list_([this](int row, int column) { return CellText(row, column); },
                         [this] { view_.SelectionChanged(); }) {
    list_.SetPointerHandlers(
        [this] {
            if (view_.Parent() != nullptr)
                view_.Parent()->PointerEnteredWindowedControl(&view_);
        },
        [this] {
            if (view_.Parent() != nullptr)
                view_.Parent()->PointerLeft();
        });
    // Keys reach the form before the list, which gets only those the form leaves.
    list_.SetKeyFilter([this](UINT message, WPARAM wParam, LPARAM lParam) {
        return view_.Parent() != nullptr && keys_.Pass(*view_.Parent(), message, wParam, lParam);
    });
    list_.SetFocusHandler([this] {
        if (view_.Parent() != nullptr)
            view_.Parent()->FocusChanged(&view_);
    });
}

void TWin32ListView::EndAppend() {
    list_.SetRowCount(view_.Items().Count());
}

void TWin32ListView::EndRemove() {
    if (removing_ >= 0)
        list_.RemoveRow(removing_);
    removing_ = -1;
}

void TWin32ListView::ColumnAdded(int column) {
    const TListColumn& added = view_.Column(column);
    list_.AddColumn(added.Caption, added.Width * scale_);
}

void TWin32ListView::SetParentForm(TForm* form) {
    if (form == nullptr) {
        list_.SetParent(nullptr);
        return;
    }
    TWin32FormWindow& window = Win32WindowOf(*form);
    scale_ = window.Scale();
    list_.SetParent(window.Handle());
    SetFont(form->Font());
    // Columns added before the list joined a form have their layout widths; like the font, they take
    // the form's factor now, or the captions no longer fit.
    for (int column = 0; column < view_.ColumnCount(); ++column)
        list_.SetColumnWidth(column, view_.Column(column).Width * scale_);
    ApplyBounds();
}

void TWin32ListView::SetFont(const TFont& font) {
    TGdiObject<HFONT> made = MakeGdiFont(font, font.Height * scale_, CLEARTYPE_QUALITY);
    if (made.Get() == nullptr)
        return;
    // The control keeps using the old font until it has the new one; only then may the old one go.
    SendMessageW(list_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(made.Get()), TRUE);
    font_ = std::move(made);
}

void TWin32ListView::SetBounds(const TRect& bounds) {
    bounds_ = bounds;
    ApplyBounds();
}

void TWin32ListView::ApplyBounds() {
    list_.SetBounds(
        TRect{bounds_.Left * scale_, bounds_.Top * scale_, bounds_.Width * scale_, bounds_.Height * scale_});
}

std::string TWin32ListView::CellText(int row, int column) const {
    if (row < 0 || row >= view_.Items().Count())
        return {};
    const TListItem* item = view_.Items().Item(row);
    if (column == 0)
        return item->Caption();
    const std::vector<std::string>& subItems = item->SubItems();
    const auto index = static_cast<std::size_t>(column - 1);
    return index < subItems.size() ? subItems[index] : std::string();
}
