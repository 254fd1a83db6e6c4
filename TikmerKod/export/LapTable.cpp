/*
 * An index past the caption list gets a static empty text, so the returned reference stays valid.
 */
#include "TikmerKod/export/LapTable.h"

const std::string& ColumnCaption(const LapTable& table, std::size_t column) {
    static const std::string empty;
    return column < table.ColumnCaptions.size() ? table.ColumnCaptions[column] : empty;
}
