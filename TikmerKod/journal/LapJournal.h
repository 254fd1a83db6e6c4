#pragma once

#include "TikmerKod/LapRow.h"
#include "platform/core/FileHandle.h"
#include "platform/core/FileLock.h"
#include "platform/core/MappedFile.h"

#include <cstdint>
#include <string>
#include <vector>

// The journal of one running program's lap list, in a folder shared by every running program: each
// change is in the system's hands as it happens (the file is mapped, so a change costs no system call)
// and reaches the disk with Flush. The journal's lock
// tells the others that its program still runs. The file is never rewritten in place: Compact writes
// the rows anew to a copy and renames it over the journal. Every failure raises an exception naming
// the file and the system's reason; the journal is then of no further use.
class TLapJournal {
public:
    // Starts a new journal in folder holding rows (those taken over from an ended run, or none).
    TLapJournal(const std::string& folder, const std::vector<TLapRow>& rows);
    // Leaves the journal behind, as an abnormal end does; EndNormally removes it.
    ~TLapJournal() = default;
    TLapJournal(const TLapJournal&) = delete;
    TLapJournal& operator=(const TLapJournal&) = delete;

    void Appended(const TLapRow& row);
    void Deleted(int index);
    void Cleared();

    // Whether changes have been written since the last flush.
    bool Unflushed() const { return unflushed_; }
    void Flush();
    // Whether the journal holds so many records beyond the rowCount rows it stands for that a
    // compacted copy should replace it.
    bool WantsCompaction(int rowCount) const;
    // Replaces the journal with one holding just rows, flushed. Returns false where the copy could not
    // be made: the journal then goes on as it was, flushed. Raises an exception only where the journal
    // cannot go on.
    bool Compact(const std::vector<TLapRow>& rows);
    // The program ends normally: the journal and its lock go.
    void EndNormally();

    const std::string& FileName() const { return fileName_; }
    int Records() const { return records_; }

    // The names of a journal's files: the journal, its lock and its copy while it is compacted.
    static bool IsJournalName(const std::string& name);
    static std::string LockNameOf(const std::string& journalName);
    static std::string CopyNameOf(const std::string& journalName);

private:
    void Write();
    // Writes rows to a copy, brings it to the disk and renames it to name; returns it open, with its
    // size.
    TFileHandle WriteCopy(const std::string& name, const std::vector<TLapRow>& rows,
                          std::int64_t& size) const;

    std::string folder_;
    std::string name_;
    std::string fileName_;
    TFileLock lock_;
    TMappedFile file_;
    std::string record_;
    int records_ = 0;
    // After a failed compaction, the records that the next attempt waits for.
    int nextCompactionAt_ = 0;
    bool unflushed_ = false;
};
