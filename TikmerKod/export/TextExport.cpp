/*
 * Builds the lap list as tab-separated lines in UTF-8, converts the whole text to Windows-1250
 * once, and hands it to SaveFile.
 */
#include "TikmerKod/export/TextExport.h"

#include "platform/core/FileSave.h"
#include "platform/sys/CodePage.h"

namespace {

constexpr std::string_view LineEnd = "\r\n";

} // namespace

std::string LapListText(const LapTable& table) {
    std::string text;
    // About 32 bytes a line, header included; only a capacity hint.
    text.reserve(32 * (table.Rows.size() + 1));
    text.append(ColumnCaption(table, 0)).append("\t");
    // The header has two tabs before the third caption, where rows have one.
    text.append(ColumnCaption(table, 1)).append("\t\t");
    text.append(ColumnCaption(table, 2)).append(LineEnd);
    for (const TLapRow& row : table.Rows) {
        text.append(row.number).append("\t");
        text.append(row.time).append("\t");
        text.append(row.action).append(LineEnd);
    }
    // Conversion comes last, so the captions and rows are joined in UTF-8.
    return Utf8ToWindows1250(text);
}

void SaveLapListText(const LapTable& table, const std::string& fileName) {
    SaveFile(fileName, LapListText(table));
}
