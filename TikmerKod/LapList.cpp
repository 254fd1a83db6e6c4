#include "TikmerKod/LapListItem.h"
#include "TikmerKod/TikmerKod.h"
#include "TikmerKod/journal/LapJournal.h"
#include "platform/core/Exception.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Timer.h"

// A change goes to the journal, which the system then holds; it reaches the disk with the next save,
// at most a second later. A journal that fails ends, and the list goes on without it.
template <class Change> void TTikmerOkno::JournalChange(Change change) {
    if (!journal_)
        return;
    try {
        change(*journal_);
    } catch (...) {
        StopLapJournal(CurrentExceptionMessage());
        return;
    }
    if (!journalSave_->Enabled())
        journalSave_->SetEnabled(true);
}

// The one way a row enters czasy: the journal, where there is one, has it before the list shows it.
void TTikmerOkno::AppendLapRow(const TLapRow& row) {
    JournalChange([&](TLapJournal& journal) { journal.Appended(row); });
    ShowLapRow(*czasy->Items().Add(), row);
}

// Numbers are fixed at the append and may repeat or skip after deletions; rows are never renumbered.
void TTikmerOkno::AppendLapRow(const std::string& action, int offset) {
    AppendLapRow({std::to_string(czasy->Items().Count() + 1 + offset), TimeText, action});
}

void TTikmerOkno::NextClick(TPersistent*) {
    AppendLapRow("Następny", 0);
}

void TTikmerOkno::UsunZaznaczoneClick(TPersistent*) {
    if (TListItem* selected = czasy->Selected()) {
        JournalChange([&](TLapJournal& journal) { journal.Deleted(selected->Index()); });
        selected->Delete();
    }
}

void TTikmerOkno::UsunWszystkieClick(TPersistent*) {
    if (czasy->Items().Count() > 0)
        JournalChange([](TLapJournal& journal) { journal.Cleared(); });
    czasy->Items().Clear();
}

void TTikmerOkno::czasySelectItem(TPersistent*, TListItem*, bool Selected) {
    Label1->SetFontColor(Selected ? clWhite : clSilver);
}
