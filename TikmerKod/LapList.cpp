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

// Numbers are fixed at the append and may repeat or skip after deletions; rows are never renumbered.
// The journal has the row before the list shows it.
void TTikmerOkno::AppendLapRow(const std::string& action, int offset) {
    const std::string number = std::to_string(czasy->Items().Count() + 1 + offset);
    JournalChange([&](TLapJournal& journal) { journal.Appended({number, TimeText, action}); });
    TListItem* row = czasy->Items().Add();
    row->SetCaption(number);
    row->AddSubItem(TimeText);
    row->AddSubItem(action);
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
