#include "TikmerKod/TikmerKod.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"

// Numbers are fixed at the append and may repeat or skip after deletions; rows are never renumbered.
void TTikmerOkno::AppendLapRow(const std::string& action, int offset) {
    TListItem* row = czasy->Items().Add();
    const int rowCount = czasy->Items().Count();
    row->SetCaption(std::to_string(rowCount + offset));
    row->AddSubItem(TimeText);
    row->AddSubItem(action);
}

void TTikmerOkno::NextClick(TPersistent*) {
    AppendLapRow("Następny", 0);
}

void TTikmerOkno::UsunZaznaczoneClick(TPersistent*) {
    if (TListItem* selected = czasy->Selected())
        selected->Delete();
}

void TTikmerOkno::UsunWszystkieClick(TPersistent*) {
    czasy->Items().Clear();
}

void TTikmerOkno::czasySelectItem(TPersistent*, TListItem*, bool Selected) {
    Label1->SetFontColor(Selected ? clWhite : clSilver);
}
