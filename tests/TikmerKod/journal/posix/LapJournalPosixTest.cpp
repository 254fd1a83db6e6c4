#include "TikmerKod/journal/LapJournal.h"
#include "TikmerKod/journal/LapJournalFormat.h"
#include "TikmerKod/journal/LapRecovery.h"
#include "platform/core/Exception.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

const TLapRow First{"1", "00:00:01.250", "Następny"};
const TLapRow Second{"2", "00:00:02.500", "Stop"};

// What a start does with an offer, as the window does it: the rows are taken over by a new journal,
// and only then does the old one go. Returns the rows offered.
std::vector<TLapRow> StartTakingTheOffer(const TempFolder& folder) {
    TLapRecovery recovery(folder.Path().string());
    const std::vector<TLapRow> rows = recovery.Rows();
    TLapJournal next(folder.Path().string(), rows);
    recovery.Taken();
    next.EndNormally();
    return rows;
}

// A full disk after the copy took the journal's name (here when its room is reserved) leaves no
// journal of the new run behind: the old one, kept because its rows were not taken over, is the only
// one, and its rows are offered once.
TEST(LapJournalPosix, FailureAfterTheRenameLeavesNoJournalBehind) {
    TempFolder folder;
    {
        TLapJournal ended(folder.Path().string(), {});
        ended.Appended(First);
        ended.Appended(Second);
    }
    const std::set<std::string> ended = folder.Names();
    {
        TLapRecovery recovery(folder.Path().string());
        ASSERT_THAT(recovery.Rows(), ElementsAre(First, Second));
        FileSizeLimit diskFull(4096);
        EXPECT_THROW(TLapJournal(folder.Path().string(), recovery.Rows()), EWriteError);
    }
    EXPECT_EQ(folder.Names(), ended);
    EXPECT_THAT(StartTakingTheOffer(folder), ElementsAre(First, Second));
    EXPECT_THAT(StartTakingTheOffer(folder), IsEmpty()) << "the same rows offered twice";
    EXPECT_THAT(folder.Names(), IsEmpty());
}

// A disk that fills while laps are appended fails the append that needs more room, naming the
// journal; every row before it is in the journal, and the next start offers them.
TEST(LapJournalPosix, DiskFullWhileAppendingKeepsTheRowsBeforeIt) {
    TempFolder folder;
    std::vector<TLapRow> rows;
    {
        TLapJournal journal(folder.Path().string(), {});
        FileSizeLimit diskFull(64 * 1024);
        try {
            for (int lap = 1; lap <= 10000; ++lap) {
                const TLapRow row{std::to_string(lap), "00:00:01.250", "Następny"};
                journal.Appended(row);
                rows.push_back(row);
            }
            ADD_FAILURE() << "the journal grew past the disk";
        } catch (const EWriteError& error) {
            EXPECT_THAT(error.Message(), HasSubstr(journal.FileName()));
        }
        EXPECT_THAT(rows, SizeIs(testing::Gt(1000u)));
        EXPECT_EQ(LapJournalFormat::Read(ReadBytes(journal.FileName())).rows, rows);
        EXPECT_THAT(folder.Names(), SizeIs(2)) << "the journal and its lock";
    }
    EXPECT_EQ(StartTakingTheOffer(folder), rows);
}

} // namespace
