/*
 * Maps a lap row onto a list item and back, so the list and the journal share one field order:
 * caption, time, action.
 */
#include "TikmerKod/LapListItem.h"

#include "platform/ui/ListView.h"

TLapRow LapRowOf(const TListItem& item) {
    const std::vector<std::string>& texts = item.SubItems();
    return {item.Caption(), texts.size() > 0 ? texts[0] : "", texts.size() > 1 ? texts[1] : ""};
}

void ShowLapRow(TListItem& item, const TLapRow& row) {
    item.SetCaption(row.number);
    item.AddSubItem(row.time);
    item.AddSubItem(row.action);
}
