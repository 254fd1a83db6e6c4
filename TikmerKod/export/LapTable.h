#pragma once

#include <string>
#include <vector>

// One row of the lap list as the list view shows it: the caption (the row's number) and the texts
// of its sub-items (time, action).
struct LapRow {
    std::string Caption;
    std::vector<std::string> SubItems;
};

// What the exports read from the lap list: its column captions and its rows, top to bottom, as the
// list view shows them at the moment of saving. Texts are UTF-8. A caption or sub-item that is
// missing is exported as an empty text.
struct LapTable {
    std::vector<std::string> ColumnCaptions;
    std::vector<LapRow> Rows;
};

// The text of a column caption or of a row's sub-item, or an empty text where there is none.
const std::string& ColumnCaption(const LapTable& table, std::size_t column);
const std::string& SubItem(const LapRow& row, std::size_t index);
