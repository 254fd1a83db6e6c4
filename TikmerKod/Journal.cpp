#include "TikmerKod/LapListItem.h"
#include "TikmerKod/TikmerKod.h"
#include "TikmerKod/journal/LapJournal.h"
#include "TikmerKod/journal/LapRecovery.h"
#include "TikmerKod/journal/RecoveryQuestion.h"
#include "platform/core/Exception.h"
#include "platform/core/Folder.h"
#include "platform/ui/Application.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Timer.h"

namespace {

const std::string NoRecovery = " Program działa dalej, ale po awarii listy czasów nie da się odzyskać.";

void Report(const std::vector<std::string>& problems) {
    if (problems.empty() || Application == nullptr)
        return;
    std::string message;
    for (const std::string& problem : problems)
        message += (message.empty() ? "" : "\n\n") + problem;
    Application->ShowNotice(message);
}

} // namespace

TTikmerOkno::~TTikmerOkno() {
    if (!journal_)
        return;
    try {
        journal_->EndNormally();
    } catch (...) {
    }
}

void TTikmerOkno::StartLapJournal(const std::string& folder) {
    std::vector<std::string> problems;
    if (folder.empty()) {
        Report({"Użytkownik nie ma folderu domowego, w którym można zapisywać listę czasów." + NoRecovery});
        return;
    }
    try {
        CreateFolderPath(folder);
    } catch (const Exception& error) {
        Report({"Nie można utworzyć folderu na zapis listy czasów: " + error.Message() + "." + NoRecovery});
        return;
    }
    TLapRecovery recovery(folder);
    problems = recovery.Problems();
    std::vector<TLapRow> rows;
    if (recovery.HasOffer()) {
        const std::string question =
            RecoveryQuestion(static_cast<int>(recovery.Rows().size()), recovery.LastRecordTimeMs(),
                             recovery.Damage(), recovery.DamagedSetAsideAt());
        if (Application->Ask(question, "Tak", "Nie"))
            rows = recovery.Rows();
    }
    // Restored rows come back as they were, numbers included; they enter the list before the journal
    // starts, which then holds them from its first record, so that none is journaled twice.
    for (const TLapRow& row : rows)
        AppendLapRow(row);
    try {
        journal_ = std::make_unique<TLapJournal>(folder, rows);
    } catch (const Exception& error) {
        problems.push_back("Nie można zapisywać listy czasów na bieżąco: " + error.Message() + "." +
                           NoRecovery);
    }
    // The old journal goes only once the rows are safe in the new one; without a new journal they are
    // still restored, and the old one is kept for the next start.
    try {
        if (journal_ && !rows.empty())
            recovery.Taken();
        else if (recovery.HasOffer() && rows.empty())
            recovery.Declined();
    } catch (const Exception& error) {
        problems.push_back("Nie można odłożyć poprzedniego zapisu listy czasów: " + error.Message());
    }
    if (journal_) {
        journalSave_ = new TTimer(this);
        journalSave_->SetInterval(1000);
        journalSave_->SetEnabled(false);
        journalSave_->OnTimer = [this](TPersistent* sender) { journalSaveTimer(sender); };
    }
    Report(problems);
}

std::vector<TLapRow> TTikmerOkno::LapRows() const {
    std::vector<TLapRow> rows;
    const TListItems& items = czasy->Items();
    rows.reserve(static_cast<std::size_t>(items.Count()));
    for (int index = 0; index < items.Count(); ++index)
        rows.push_back(LapRowOf(*items[index]));
    return rows;
}

// Once a second at most, and only after a change: the journal reaches the disk, and a journal grown
// long with deletions is compacted. A compaction that fails leaves the journal as it was, on the disk
// and going on, so nothing is lost and nothing is said.
void TTikmerOkno::journalSaveTimer(TPersistent*) {
    journalSave_->SetEnabled(false);
    if (!journal_)
        return;
    try {
        if (journal_->WantsCompaction(czasy->Items().Count()))
            journal_->Compact(LapRows());
        else
            journal_->Flush();
    } catch (...) {
        StopLapJournal(CurrentExceptionMessage());
    }
}

// The journal's file no longer follows the list, so it must not be offered later as if it did.
void TTikmerOkno::StopLapJournal(const std::string& reason) {
    try {
        journal_->EndNormally();
    } catch (...) {
    }
    journal_.reset();
    if (journalSave_ != nullptr)
        journalSave_->SetEnabled(false);
    Report({"Zapis listy czasów na bieżąco przerwano: " + reason + "." + NoRecovery});
}
