#include "TikmerKod/TikmerKod.h"

#include "TikmerKod/LapListItem.h"
#include "TikmerKod/export/LapTable.h"
#include "TikmerKod/export/PictureExport.h"
#include "TikmerKod/export/TextExport.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SaveDialog.h"

namespace {

// The column captions and rows as the list shows them now; rows added while a dialog was open are
// included, since the list is read only once a file name has been chosen.
LapTable ReadLapTable(const TListView& list) {
    LapTable table;
    for (int column = 0; column < list.ColumnCount(); ++column)
        table.ColumnCaptions.push_back(list.Column(column).Caption);
    const TListItems& items = list.Items();
    table.Rows.reserve(static_cast<std::size_t>(items.Count()));
    for (int index = 0; index < items.Count(); ++index)
        table.Rows.push_back(LapRowOf(*items[index]));
    return table;
}

} // namespace

void TTikmerOkno::SaveasText1Click(TPersistent*) {
    if (!ZapisTXT->Execute())
        return;
    SaveLapListText(ReadLapTable(*czasy), ZapisTXT->FileName);
}

void TTikmerOkno::SaveasGraphic1Click(TPersistent*) {
    if (!ZapisG->Execute())
        return;
    SaveLapPicture(ReadLapTable(*czasy), ZapisG->FileName);
}
