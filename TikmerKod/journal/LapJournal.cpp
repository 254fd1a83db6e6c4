#include "TikmerKod/journal/LapJournal.h"

#include "TikmerKod/journal/LapJournalFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/Folder.h"
#include "platform/core/SystemError.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace {

const std::string Prefix = "laps-";
const std::string Suffix = ".journal";

// A compaction pays once there are this many records more than twice the rows.
constexpr int CompactionSlack = 256;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string RandomId() {
    std::random_device random;
    char id[17];
    std::snprintf(id, sizeof id, "%08x%08x", static_cast<unsigned>(random()),
                  static_cast<unsigned>(random()));
    return id;
}

std::string WithoutSuffix(const std::string& journalName) {
    return journalName.substr(0, journalName.size() - Suffix.size());
}

[[noreturn]] void RaiseWriteError(const std::string& fileName, int error) {
    throw EWriteError("Stream write error: " + fileName + ": " + SystemErrorMessage(error));
}

} // namespace

bool TLapJournal::IsJournalName(const std::string& name) {
    return name.size() > Prefix.size() + Suffix.size() && name.starts_with(Prefix) && name.ends_with(Suffix);
}

std::string TLapJournal::LockNameOf(const std::string& journalName) {
    return WithoutSuffix(journalName) + ".lock";
}

std::string TLapJournal::CopyNameOf(const std::string& journalName) {
    return WithoutSuffix(journalName) + ".compacting";
}

// The lock comes first, so that no other program ever sees the journal without it. The journal
// counts as started once its header is on the disk; one left behind that cannot be used is removed
// again, so that no journal stays without its lock.
TLapJournal::TLapJournal(const std::string& folder, const std::vector<TLapRow>& rows) : folder_(folder) {
    for (int attempt = 0; !file_.IsOpen(); ++attempt) {
        const std::string name = Prefix + RandomId() + Suffix;
        TFileLock lock = TFileLock::TryAcquire(PathInFolder(folder_, LockNameOf(name)));
        if (!lock.Held() || FileExists(PathInFolder(folder_, name))) {
            if (attempt == 100)
                throw EFCreateError("Cannot create file \"" + PathInFolder(folder_, name) + "\".");
            continue;
        }
        const std::string fileName = PathInFolder(folder_, name);
        try {
            std::int64_t size = 0;
            TFileHandle file = WriteCopy(name, rows, size);
            try {
                file_ = TMappedFile(std::move(file), fileName, size);
            } catch (const Exception&) {
                RemoveFile(fileName);
                throw;
            }
        } catch (...) {
            lock.ReleaseAndRemove();
            throw;
        }
        name_ = name;
        fileName_ = fileName;
        lock_ = std::move(lock);
    }
    records_ = static_cast<int>(rows.size());
}

// The copy is complete and on the disk before it takes the journal's name; where anything fails
// before, the journal is as it was and no copy is left.
TFileHandle TLapJournal::WriteCopy(const std::string& name, const std::vector<TLapRow>& rows,
                                   std::int64_t& size) const {
    const std::string copyName = PathInFolder(folder_, CopyNameOf(name));
    int error = 0;
    RemoveFile(copyName);
    TFileHandle copy = TFileHandle::CreateNew(copyName, error);
    if (!copy.IsOpen())
        throw EFCreateError("Cannot create file \"" + copyName + "\". " + SystemErrorMessage(error));
    std::string bytes(LapJournalFormat::Header);
    try {
        const std::int64_t now = NowMs();
        for (const TLapRow& row : rows)
            LapJournalFormat::AddAppended(bytes, row, now);
        if ((error = copy.WriteAll(bytes.data(), static_cast<std::int64_t>(bytes.size()))) != 0 ||
            (error = copy.Sync()) != 0)
            RaiseWriteError(copyName, error);
        RenameReplacing(copyName, PathInFolder(folder_, name));
    } catch (...) {
        copy.Close();
        RemoveFile(copyName);
        throw;
    }
    size = static_cast<std::int64_t>(bytes.size());
    return copy;
}

// The record is made in a buffer kept from one change to the next, so a lap allocates nothing.
void TLapJournal::Write() {
    if (!file_.IsOpen())
        throw EWriteError("Stream write error: " + fileName_ + ": the journal has ended");
    file_.Append(record_.data(), static_cast<std::int64_t>(record_.size()));
    ++records_;
    unflushed_ = true;
}

void TLapJournal::Appended(const TLapRow& row) {
    record_.clear();
    LapJournalFormat::AddAppended(record_, row, NowMs());
    Write();
}

void TLapJournal::Deleted(int index) {
    record_.clear();
    LapJournalFormat::AddDeleted(record_, index, NowMs());
    Write();
}

void TLapJournal::Cleared() {
    record_.clear();
    LapJournalFormat::AddCleared(record_, NowMs());
    Write();
}

void TLapJournal::Flush() {
    if (!unflushed_)
        return;
    if (const int error = file_.Sync())
        RaiseWriteError(fileName_, error);
    unflushed_ = false;
}

bool TLapJournal::WantsCompaction(int rowCount) const {
    return records_ > 2 * rowCount + CompactionSlack && records_ >= nextCompactionAt_;
}

// Windows renames nothing over an open or mapped file, so the journal is closed first; its lock stays
// held throughout. Where the copy fails, the journal is taken up again as it was, brought to the disk,
// and goes on; the next attempt waits for as many records again as a compaction allows to pass.
bool TLapJournal::Compact(const std::vector<TLapRow>& rows) {
    const std::int64_t size = file_.Size();
    file_.Close();
    std::int64_t copySize = 0;
    TFileHandle copy;
    try {
        copy = WriteCopy(name_, rows, copySize);
    } catch (const Exception&) {
        int error = 0;
        TFileHandle old = TFileHandle::OpenOrCreate(fileName_, error);
        if (!old.IsOpen())
            throw EFOpenError("Cannot open file \"" + fileName_ + "\". " + SystemErrorMessage(error));
        file_ = TMappedFile(std::move(old), fileName_, size);
        nextCompactionAt_ = records_ + CompactionSlack;
        Flush();
        return false;
    }
    // The journal's name now holds the rows alone; a failure here leaves it whole but unable to grow.
    file_ = TMappedFile(std::move(copy), fileName_, copySize);
    records_ = static_cast<int>(rows.size());
    nextCompactionAt_ = 0;
    unflushed_ = false;
    return true;
}

void TLapJournal::EndNormally() {
    file_.Close();
    RemoveFile(fileName_);
    lock_.ReleaseAndRemove();
}
