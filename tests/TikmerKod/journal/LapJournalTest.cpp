#include "TikmerKod/journal/LapJournal.h"

#include "TikmerKod/journal/LapJournalFormat.h"
#include "TikmerKod/journal/LapRecovery.h"
#include "platform/core/Exception.h"
#include "platform/core/FileLock.h"
#include "tests/support/PlantedLockFailure.h"
#include "tests/support/PlantedSyncFailure.h"
#include "tests/support/SystemReasons.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

const TLapRow First{"1", "00:00:01.250", "Następny"};
const TLapRow Second{"2", "00:00:02.500", "Stop"};
const TLapRow Third{"4", "", "Reset"};

LapJournalFormat::TReading ReadJournal(const TLapJournal& journal) {
    return LapJournalFormat::Read(ReadBytes(journal.FileName()));
}

// The journal's records, without the room that the file keeps for the next ones.
std::string Records(const TLapJournal& journal) {
    const std::string bytes = ReadBytes(journal.FileName());
    return bytes.substr(0, bytes.find_last_not_of('\0') + 1);
}

TEST(LapJournal, EveryChangeIsInTheFileAtOnce) {
    TempFolder folder;
    TLapJournal journal(folder.Path().string(), {});
    journal.Appended(First);
    journal.Appended(Second);
    EXPECT_THAT(ReadJournal(journal).rows, ElementsAre(First, Second));
    journal.Deleted(0);
    journal.Appended(Third);
    EXPECT_THAT(ReadJournal(journal).rows, ElementsAre(Second, Third));
    journal.Cleared();
    const LapJournalFormat::TReading reading = ReadJournal(journal);
    EXPECT_TRUE(reading.whole);
    EXPECT_TRUE(reading.rows.empty());
    EXPECT_EQ(reading.records, 5);
}

TEST(LapJournal, StartsWithTheRowsItTakesOver) {
    TempFolder folder;
    TLapJournal journal(folder.Path().string(), {First, Third});
    journal.Appended(Second);
    EXPECT_THAT(ReadJournal(journal).rows, ElementsAre(First, Third, Second));
    EXPECT_FALSE(TFileLock::TryAcquire(folder.File(TLapJournal::LockNameOf(
                                           std::filesystem::path(journal.FileName()).filename().string())))
                     .Held())
        << "the running program's lock is free";
}

TEST(LapJournal, NormalEndLeavesNothing) {
    TempFolder folder;
    {
        TLapJournal journal(folder.Path().string(), {First});
        journal.Appended(Second);
        journal.Flush();
        EXPECT_THAT(folder.Names(), SizeIs(2));
        journal.EndNormally();
    }
    EXPECT_THAT(folder.Names(), ElementsAre());
}

TEST(LapJournal, FlushComesOnlyAfterAChange) {
    TempFolder folder;
    TLapJournal journal(folder.Path().string(), {});
    EXPECT_FALSE(journal.Unflushed());
    journal.Appended(First);
    EXPECT_TRUE(journal.Unflushed());
    journal.Flush();
    EXPECT_FALSE(journal.Unflushed());
}

// A failed flush is reported with the journal's name and the reason, and the change is still
// counted as unflushed, so that the next flush tries again.
TEST(LapJournal, FailedFlushRaisesNamingTheJournal) {
    TempFolder folder;
    TLapJournal journal(folder.Path().string(), {});
    journal.Appended(First);
    {
        PlantedSyncFailure diskFull(DiskFullError());
        try {
            journal.Flush();
            ADD_FAILURE() << "the flush failed silently";
        } catch (const EWriteError& error) {
            EXPECT_THAT(error.Message(), AllOf(HasSubstr(journal.FileName()), HasSubstr(DiskFullReason())));
        }
    }
    EXPECT_TRUE(journal.Unflushed());
    journal.Flush();
    EXPECT_FALSE(journal.Unflushed());
}

// Many deletions make a journal far longer than its rows: the compacted copy replaces it, holds just
// the rows, leaves no copy behind, and the journal goes on after it.
TEST(LapJournal, CompactionReplacesTheJournalWithItsRows) {
    TempFolder folder;
    TLapJournal journal(folder.Path().string(), {});
    std::vector<TLapRow> rows;
    while (!journal.WantsCompaction(static_cast<int>(rows.size()))) {
        journal.Appended(First);
        journal.Appended(Second);
        journal.Deleted(static_cast<int>(rows.size()));
        rows.push_back(Second);
    }
    const auto longBefore = Records(journal).size();
    journal.Compact(rows);
    EXPECT_THAT(folder.Names(), SizeIs(2)) << "the journal and its lock, no copy";
    EXPECT_LT(Records(journal).size(), longBefore / 2);
    EXPECT_EQ(ReadJournal(journal).rows, rows);
    EXPECT_FALSE(journal.WantsCompaction(static_cast<int>(rows.size())));

    journal.Appended(Third);
    rows.push_back(Third);
    const LapJournalFormat::TReading reading = ReadJournal(journal);
    EXPECT_TRUE(reading.whole);
    EXPECT_EQ(reading.rows, rows);
}

// A compaction whose copy cannot be made (here a folder stands where the copy goes) leaves the
// journal as it was, on the disk and going on; the next start offers every row.
TEST(LapJournal, FailedCompactionLeavesTheJournalGoingOn) {
    TempFolder folder;
    std::vector<TLapRow> rows;
    std::string fileName;
    {
        TLapJournal journal(folder.Path().string(), {});
        fileName = journal.FileName();
        while (!journal.WantsCompaction(static_cast<int>(rows.size()))) {
            journal.Appended(First);
            journal.Deleted(static_cast<int>(rows.size()));
            journal.Appended(Second);
            rows.push_back(Second);
        }
        const std::string copy =
            folder.File(TLapJournal::CopyNameOf(std::filesystem::path(fileName).filename().string()));
        std::filesystem::create_directory(Utf8Path(copy));
        WriteBytes(copy + "/file", "in the way");
        const int records = journal.Records();
        EXPECT_NO_THROW(journal.Compact(rows));
        EXPECT_EQ(journal.Records(), records);
        EXPECT_FALSE(journal.Unflushed());
        EXPECT_FALSE(journal.WantsCompaction(static_cast<int>(rows.size()))) << "at once again";
        journal.Appended(Third);
        rows.push_back(Third);
        EXPECT_EQ(ReadJournal(journal).rows, rows);
        EXPECT_THAT(folder.Names(), SizeIs(3)) << "the journal, its lock and the folder in the way";
    }
    TLapRecovery next(folder.Path().string());
    EXPECT_EQ(next.Rows(), rows);
    EXPECT_THAT(next.Problems(), IsEmpty());
}

// A journal counts as started only once its header is on the disk; where it cannot get there, the
// start fails and leaves nothing behind.
TEST(LapJournal, StartsOnlyWithItsHeaderOnTheDisk) {
    TempFolder folder;
    {
        PlantedSyncFailure diskFull(DiskFullError());
        try {
            TLapJournal journal(folder.Path().string(), {});
            ADD_FAILURE() << "the journal started without its header on the disk";
        } catch (const EWriteError& error) {
            EXPECT_THAT(error.Message(), HasSubstr(DiskFullReason()));
        }
    }
    EXPECT_THAT(folder.Names(), IsEmpty());
}

// Where no lock can be had, the start gives up after its attempts without a trail of lock files.
TEST(LapJournal, FailedLockAttemptsLeaveNoFiles) {
    TempFolder folder;
    {
        PlantedLockFailure lockFails(LockHeldError());
        EXPECT_THROW(TLapJournal(folder.Path().string(), {}), EFCreateError);
    }
    EXPECT_THAT(folder.Names(), IsEmpty());
}

TEST(LapJournal, ListWithoutDeletionsIsNeverCompacted) {
    TempFolder folder;
    TLapJournal journal(folder.Path().string(), {});
    for (int i = 1; i <= 2000; ++i) {
        journal.Appended(First);
        ASSERT_FALSE(journal.WantsCompaction(i)) << "after " << i << " rows";
    }
}

TEST(LapJournal, FolderThatCannotBeWrittenIsReportedByName) {
    TempFolder folder;
    const std::string missing = folder.File("no such folder");
    try {
        TLapJournal journal(missing, {});
        FAIL() << "a journal was started in a missing folder";
    } catch (const EFCreateError& error) {
        EXPECT_THAT(error.Message(), HasSubstr(missing));
    }
}

TEST(LapJournal, NamesTellJournalsFromTheirLocksAndCopies) {
    EXPECT_TRUE(TLapJournal::IsJournalName("laps-0123456789abcdef.journal"));
    EXPECT_EQ(TLapJournal::LockNameOf("laps-0123456789abcdef.journal"), "laps-0123456789abcdef.lock");
    EXPECT_EQ(TLapJournal::CopyNameOf("laps-0123456789abcdef.journal"), "laps-0123456789abcdef.compacting");
    for (const char* other : {"laps-.journal", "laps-01.lock", "laps-01.compacting", "set-aside-2026.journal",
                              "laps-01.journal.bak"})
        EXPECT_FALSE(TLapJournal::IsJournalName(other)) << other;
}

} // namespace
