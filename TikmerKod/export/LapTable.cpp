#include "TikmerKod/export/LapTable.h"

namespace {

const std::string& ItemOrEmpty(const std::vector<std::string>& items, std::size_t index) {
    static const std::string empty;
    return index < items.size() ? items[index] : empty;
}

} // namespace

const std::string& ColumnCaption(const LapTable& table, std::size_t column) {
    return ItemOrEmpty(table.ColumnCaptions, column);
}

const std::string& SubItem(const LapRow& row, std::size_t index) {
    return ItemOrEmpty(row.SubItems, index);
}
