#pragma once

#include "TikmerKod/LapRow.h"

#include <string>
#include <vector>

// What the exports read from the lap list: its column captions and its rows, top to bottom, as the
// list view shows them at the moment of saving. Texts are UTF-8. A caption that is missing is
// exported as an empty text.
struct LapTable {
    std::vector<std::string> ColumnCaptions;
    std::vector<TLapRow> Rows;
};

// The text of a column caption, or an empty text where there is none.
const std::string& ColumnCaption(const LapTable& table, std::size_t column);
