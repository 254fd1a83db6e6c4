#include "platform/ui/win32/Win32ListView.h"

#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"

// The window of a form; the Win32 form provides it.
HWND FormWindowHandle(const TForm& form);

TWin32ListView::TWin32ListView(TListView& view)
    : view_(view), list_([this](int row, int column) { return CellText(row, column); },
                         [this] { view_.SelectionChanged(); }) {}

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
    list_.AddColumn(added.Caption, added.Width);
}

void TWin32ListView::SetParentForm(TForm* form) {
    list_.SetParent(form != nullptr ? FormWindowHandle(*form) : nullptr);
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
