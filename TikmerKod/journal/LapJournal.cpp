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

// The lock comes first, so that no other program ever sees the journal without it.
TLapJournal::TLapJournal(const std::string& folder, const std::vector<TLapRow>& rows) : folder_(folder) {
    for (int attempt = 0; !file_.IsOpen(); ++attempt) {
        const std::string name = Prefix + RandomId() + Suffix;
        TFileLock lock = TFileLock::TryAcquire(PathInFolder(folder_, LockNameOf(name)));
        if (!lock.Held() || FileExists(PathInFolder(folder_, name))) {
            if (attempt == 100)
                throw EFCreateError("Cannot create file \"" + PathInFolder(folder_, name) + "\".");
            continue;
        }
        try {
            file_ = WriteCopy(name, rows);
        } catch (...) {
            lock.ReleaseAndRemove();
            throw;
        }
        name_ = name;
        fileName_ = PathInFolder(folder_, name);
        lock_ = std::move(lock);
    }
    records_ = static_cast<int>(rows.size());
}

// The copy is complete and on the disk before it takes the journal's name.
TFileHandle TLapJournal::WriteCopy(const std::string& name, const std::vector<TLapRow>& rows) const {
    const std::string copyName = PathInFolder(folder_, CopyNameOf(name));
    int error = 0;
    RemoveFile(copyName);
    TFileHandle copy = TFileHandle::CreateNew(copyName, error);
    if (!copy.IsOpen())
        throw EFCreateError("Cannot create file \"" + copyName + "\". " + SystemErrorMessage(error));
    try {
        std::string bytes(LapJournalFormat::Header);
        const std::int64_t now = NowMs();
        for (const TLapRow& row : rows)
            bytes += LapJournalFormat::Appended(row, now);
        // A journal without rows holds nothing that a crash could lose, so a start with an empty
        // list waits for no disk.
        if ((error = copy.WriteAll(bytes.data(), static_cast<std::int64_t>(bytes.size()))) != 0 ||
            (!rows.empty() && (error = copy.Sync()) != 0))
            RaiseWriteError(copyName, error);
        RenameReplacing(copyName, PathInFolder(folder_, name));
    } catch (...) {
        copy.Close();
        RemoveFile(copyName);
        throw;
    }
    return copy;
}

void TLapJournal::Write(const std::string& record) {
    if (!file_.IsOpen())
        throw EWriteError("Stream write error: " + fileName_ + ": the journal has ended");
    if (const int error = file_.WriteAll(record.data(), static_cast<std::int64_t>(record.size())))
        RaiseWriteError(fileName_, error);
    ++records_;
    unflushed_ = true;
}

void TLapJournal::Appended(const TLapRow& row) {
    Write(LapJournalFormat::Appended(row, NowMs()));
}

void TLapJournal::Deleted(int index) {
    Write(LapJournalFormat::Deleted(index, NowMs()));
}

void TLapJournal::Cleared() {
    Write(LapJournalFormat::Cleared(NowMs()));
}

void TLapJournal::Flush() {
    if (!unflushed_)
        return;
    if (const int error = file_.Sync())
        RaiseWriteError(fileName_, error);
    unflushed_ = false;
}

bool TLapJournal::WantsCompaction(int rowCount) const {
    return records_ > 2 * rowCount + CompactionSlack;
}

// Windows renames nothing over an open file, so the journal is closed first; its lock stays held
// throughout. Where the copy fails, the journal is taken up again as it was.
void TLapJournal::Compact(const std::vector<TLapRow>& rows) {
    file_.Close();
    try {
        file_ = WriteCopy(name_, rows);
    } catch (const Exception&) {
        int error = 0;
        file_ = TFileHandle::OpenOrCreate(fileName_, error);
        if (file_.IsOpen())
            file_.Seek(0, TSeekOrigin::soEnd);
        throw;
    }
    file_.Seek(0, TSeekOrigin::soEnd);
    records_ = static_cast<int>(rows.size());
    unflushed_ = false;
}

void TLapJournal::EndNormally() {
    file_.Close();
    RemoveFile(fileName_);
    lock_.ReleaseAndRemove();
}
