/*
 * Backs the platform list view with a native list that asks CellText for each cell's text and
 * reports selection changes back to the view. Bounds, column widths and font height come in layout
 * pixels and are multiplied by the form window's scale once the list joins a form. EndRemove
 * removes the row held in removing_ and then resets it to -1, the value for no row.
 */
#include "platform/ui/win32/Win32ListView.h"

#include "platform/core/win32/WideText.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/win32/Win32FormWindow.h"

TWin32ListView::TWin32ListView(TListView& view)
    : view_(view), list_([this](int row, int column) { return CellText(row, column); },
                         [this] { view_.SelectionChanged(); }) {}

void TWin32ListView::EndAppend() {
    // Only the row count is passed on; the text of the new rows comes from CellText when the list
    // asks for it.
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
    const TFont& shown = form->Font();
    // A negative height asks for the character height rather than the cell height; at scale 2 a
    // font height of 8 becomes -16.
    font_.Reset(CreateFontW(-shown.Height * scale_, 0, 0, 0, shown.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                            FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, WideFromUtf8(shown.Name).c_str()));
    list_.SetParent(window.Handle());
    // If CreateFontW failed, no font is sent.
    if (font_.Get() != nullptr)
        SendMessageW(list_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
    // Columns added before the list joined a form have their layout widths; like the font, they take
    // the form's factor now, or the captions no longer fit.
    for (int column = 0; column < view_.ColumnCount(); ++column)
        list_.SetColumnWidth(column, view_.Column(column).Width * scale_);
    ApplyBounds();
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
    // Column n after the caption reads sub-item n - 1, so column 2 reads SubItems()[1]. A column
    // past the sub-items reads as empty, and so does a negative column, because it wraps to a huge
    // index.
    const auto index = static_cast<std::size_t>(column - 1);
    return index < subItems.size() ? subItems[index] : std::string();
}
