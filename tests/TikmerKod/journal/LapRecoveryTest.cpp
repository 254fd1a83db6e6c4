/*
 * Checks the start-up scan of a folder of lap journals left by runs that never ended normally.
 * TLapRecovery reads the folder once when built. It offers the newest ended run's rows with
 * HasOffer, Rows and LastRecordTimeMs, and reports other trouble in Problems without raising. The
 * caller then answers with Taken or Declined. Journals still locked by a running program, journals
 * of other versions and journals that failed to read are left on the disk as they were. Empty
 * journals are removed. Damaged or declined journals are set aside under set-aside- names.
 */
#include "TikmerKod/journal/LapRecovery.h"

#include "TikmerKod/journal/LapJournal.h"
#include "TikmerKod/journal/LapJournalFormat.h"
#include "tests/support/PlantedReadFailure.h"
#include "tests/support/SystemReasons.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

const TLapRow First{"1", "00:00:01.250", "Następny"};
const TLapRow Second{"2", "00:00:02.500", "Stop"};
const TLapRow Third{"4", "", "Reset"};

std::string NameOf(const std::string& path) {
    return Utf8Name(Utf8Path(path).filename());
}

// A journal whose program ended without a normal end: the journal and its lock file stay, the lock
// is free. Returns the journal's path.
std::string EndedRun(const TempFolder& folder, const std::vector<TLapRow>& rows) {
    // Returning without EndNormally lets the journal's destructor run as if the run had ended
    // abruptly.
    TLapJournal journal(folder.Path().string(), {});
    for (const TLapRow& row : rows)
        journal.Appended(row);
    return journal.FileName();
}

// Milliseconds since the epoch, the scale of LastRecordTimeMs.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// before and after bracket every record written, so the last record's time must fall between them.
TEST(LapRecovery, EndedRunIsOfferedWithItsRowsAndTheTimeOfItsLastChange) {
    TempFolder folder;
    const std::int64_t before = NowMs();
    EndedRun(folder, {First, Second, Third});
    const std::int64_t after = NowMs();

    TLapRecovery recovery(folder.Path().string());
    ASSERT_TRUE(recovery.HasOffer());
    EXPECT_THAT(recovery.Rows(), ElementsAre(First, Second, Third));
    EXPECT_GE(recovery.LastRecordTimeMs(), before);
    EXPECT_LE(recovery.LastRecordTimeMs(), after);
    EXPECT_EQ(recovery.Damage(), "");
    EXPECT_THAT(recovery.Problems(), IsEmpty());
}

// The new journal already holds the recovered rows before Taken is called, so the old journal's
// removal loses nothing.
TEST(LapRecovery, TakenRowsLeaveTheOldJournalBehindThemNowhere) {
    TempFolder folder;
    EndedRun(folder, {First, Second});
    TLapRecovery recovery(folder.Path().string());
    ASSERT_TRUE(recovery.HasOffer());
    TLapJournal next(folder.Path().string(), recovery.Rows());
    recovery.Taken();
    EXPECT_THAT(folder.Names(), SizeIs(2)) << "only the new journal and its lock";
    EXPECT_THAT(LapJournalFormat::Read(ReadBytes(next.FileName())).rows, ElementsAre(First, Second));
    // The new journal's lock is still held, so a second scan treats it as a running program's
    // journal.
    EXPECT_FALSE(TLapRecovery(folder.Path().string()).HasOffer()) << "the new journal's program still runs";
}

// Declined returns the set-aside file's path. Its bytes match the journal's, and the old lock file
// is gone too.
TEST(LapRecovery, DeclinedRowsAreSetAsideWhole) {
    TempFolder folder;
    const std::string journal = EndedRun(folder, {First, Second});
    const std::string bytes = ReadBytes(journal);
    TLapRecovery recovery(folder.Path().string());
    const std::string aside = recovery.Declined();

    EXPECT_THAT(NameOf(aside), StartsWith("set-aside-"));
    EXPECT_EQ(ReadBytes(aside), bytes);
    EXPECT_THAT(folder.Names(), ElementsAre(NameOf(aside)));
    EXPECT_FALSE(TLapRecovery(folder.Path().string()).HasOffer()) << "a journal set aside is offered again";
}

// The folder still holds just the running journal and its lock, so the scan renamed and removed
// nothing.
TEST(LapRecovery, JournalOfARunningProgramIsNeitherOfferedNorTouched) {
    TempFolder folder;
    TLapJournal running(folder.Path().string(), {});
    running.Appended(First);
    const std::string bytes = ReadBytes(running.FileName());

    TLapRecovery recovery(folder.Path().string());
    EXPECT_FALSE(recovery.HasOffer());
    EXPECT_THAT(recovery.Problems(), IsEmpty());
    EXPECT_EQ(ReadBytes(running.FileName()), bytes);
    EXPECT_THAT(folder.Names(), SizeIs(2));
}

// Three ended runs: one with two rows, one cleared to no rows, and one never given a row. Only the
// first has rows to offer.
TEST(LapRecovery, EndedRunWithoutRowsIsRemovedWithoutAQuestion) {
    TempFolder folder;
    EndedRun(folder, {First, Second});
    {
        TLapJournal cleared(folder.Path().string(), {});
        cleared.Appended(First);
        cleared.Cleared();
    }
    EndedRun(folder, {});
    TLapRecovery recovery(folder.Path().string());
    ASSERT_TRUE(recovery.HasOffer());
    EXPECT_THAT(recovery.Rows(), ElementsAre(First, Second));
    recovery.Taken();
    // By the time Taken returns, the journals without rows are gone along with the one taken.
    EXPECT_THAT(folder.Names(), IsEmpty());
}

// Two programs ended without a normal end: the newest rows are offered, the others wait for a later
// start untouched.
TEST(LapRecovery, NewestOfSeveralEndedRunsIsOfferedFirst) {
    // The older run's bytes are kept, to prove later that declining the newer run left the older
    // one alone.
    TempFolder folder;
    const std::string older = EndedRun(folder, {First});
    const std::string olderBytes = ReadBytes(older);
    // Keeps the two runs' times apart, so newest is well defined.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EndedRun(folder, {Second, Third});

    {
        TLapRecovery recovery(folder.Path().string());
        EXPECT_THAT(recovery.Rows(), ElementsAre(Second, Third));
        // Declining the newest sets only that one aside; the older one stays for the next scan.
        recovery.Declined();
    }
    EXPECT_EQ(ReadBytes(older), olderBytes);
    TLapRecovery later(folder.Path().string());
    EXPECT_THAT(later.Rows(), ElementsAre(First));
}

// A journal cut short is offered up to the cut and set aside as it was, whatever the answer.
TEST(LapRecovery, DamagedJournalOffersItsValidRowsAndIsSetAside) {
    // Builds a journal damaged by a cut inside its last record.
    TempFolder folder;
    const std::string journal = EndedRun(folder, {First, Second, Third});
    const std::string bytes = ReadBytes(journal);
    // find_last_not_of('\0') + 1 is the length of the records without the zero room after them.
    // Taking away 3 more bytes cuts inside Third's record, so only First and Second stay whole.
    const std::string damaged = bytes.substr(0, bytes.find_last_not_of('\0') + 1 - 3);
    WriteBytes(journal, damaged);

    TLapRecovery recovery(folder.Path().string());
    ASSERT_TRUE(recovery.HasOffer());
    EXPECT_THAT(recovery.Rows(), ElementsAre(First, Second));
    EXPECT_THAT(recovery.Damage(), HasSubstr("urwany"));
    // The damaged journal is already set aside when the scan finishes, before any answer is given.
    ASSERT_THAT(NameOf(recovery.DamagedSetAsideAt()), StartsWith("set-aside-"));
    EXPECT_EQ(ReadBytes(recovery.DamagedSetAsideAt()), damaged);
    // After Taken, only the set-aside copy of the damaged journal remains.
    recovery.Taken();
    EXPECT_THAT(folder.Names(), ElementsAre(NameOf(recovery.DamagedSetAsideAt())));
}

// Builds a journal whose file no longer begins with the header.
TEST(LapRecovery, DamagedJournalWithoutRowsIsSetAsideAndReported) {
    TempFolder folder;
    const std::string journal = EndedRun(folder, {First});
    // Text without the journal header holds no rows, so there is nothing to offer.
    WriteBytes(journal, "no journal at all");
    TLapRecovery recovery(folder.Path().string());
    EXPECT_FALSE(recovery.HasOffer());
    ASSERT_THAT(recovery.Problems(), SizeIs(1));
    EXPECT_THAT(recovery.Problems()[0], HasSubstr("uszkodzony"));
    ASSERT_THAT(folder.Names(), SizeIs(1));
    // The one file left is the set-aside copy, and the problem message must name it.
    const std::string aside = *folder.Names().begin();
    EXPECT_THAT(aside, StartsWith("set-aside-"));
    EXPECT_THAT(recovery.Problems()[0], HasSubstr(aside));
    EXPECT_EQ(ReadBytes(folder.File(aside)), "no journal at all");
}

// A compaction cut short by a crash leaves its copy; the journal is whole without it.
TEST(LapRecovery, CopyOfAnUnfinishedCompactionIsRemoved) {
    // A run whose compaction was cut short, leaving a half-made copy beside its journal.
    TempFolder folder;
    const std::string journal = EndedRun(folder, {First});
    // The copy's name comes from CopyNameOf, so the scan can tie it to this journal.
    WriteBytes(folder.File(TLapJournal::CopyNameOf(NameOf(journal))), "half a copy");
    TLapRecovery recovery(folder.Path().string());
    EXPECT_THAT(recovery.Rows(), ElementsAre(First));
    recovery.Taken();
    // Taken removes the leftover copy along with the journal and its lock.
    EXPECT_THAT(folder.Names(), IsEmpty());
}

// A power cut before the new journal's header reached the disk leaves its reserved room, all zero
// bytes: an empty journal, removed without a word.
TEST(LapRecovery, ZeroFilledJournalIsRemovedAsAnEmptyOne) {
    // A run whose journal file holds only zero bytes.
    TempFolder folder;
    const std::string journal = EndedRun(folder, {});
    // 64 KiB of zero bytes, as if the header never reached the disk.
    WriteBytes(journal, std::string(64 * 1024, '\0'));
    TLapRecovery recovery(folder.Path().string());
    EXPECT_FALSE(recovery.HasOffer());
    EXPECT_THAT(recovery.Problems(), IsEmpty());
    EXPECT_THAT(folder.Names(), IsEmpty());
}

// A journal of a version that this program does not read is left as it was, lock file included, and
// each start names it and says whose it is.
TEST(LapRecovery, JournalOfAnotherVersionIsKeptAndNamed) {
    // Runs the same checks for a version one above Version and one below OldestReadableVersion.
    struct Case {
        const char* name;
        int version;
        const char* words;
    };
    for (const Case c : {Case{"newer", LapJournalFormat::Version + 1, "nowsza wersja programu"},
                         Case{"older", LapJournalFormat::OldestReadableVersion - 1, "starą wersję zapisu"}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string journal = EndedRun(folder, {First, Second});
        std::string bytes = ReadBytes(journal);
        // The version is the byte right after the format's name in the header.
        bytes[LapJournalFormat::Name.size()] = static_cast<char>(c.version);
        WriteBytes(journal, bytes);
        const std::set<std::string> names = folder.Names();
        // Two scans in a row must give the same report and leave the same files, so nothing is
        // changed on the first.
        for (int start = 1; start <= 2; ++start) {
            TLapRecovery recovery(folder.Path().string());
            EXPECT_FALSE(recovery.HasOffer());
            ASSERT_THAT(recovery.Problems(), SizeIs(1));
            EXPECT_THAT(recovery.Problems()[0],
                        AllOf(HasSubstr(journal), HasSubstr(c.words), HasSubstr(std::to_string(c.version))));
            EXPECT_EQ(folder.Names(), names) << "start " << start;
            EXPECT_EQ(ReadBytes(journal), bytes);
        }
    }
}

// A read error partway through a journal, here right after a whole record, is no end of the file:
// nothing is offered short of the rows, the journal stays, and the next start offers all of them.
TEST(LapRecovery, ReadErrorPartwayKeepsTheJournalForTheNextStart) {
    // A run whose journal read fails partway.
    TempFolder folder;
    const std::string journal = EndedRun(folder, {First, Second, Third});
    const std::string bytes = ReadBytes(journal);
    // The offset right after the header and two records. The times given here are 0, so this holds
    // only while a record's size does not depend on its time.
    const std::size_t twoRecords = LapJournalFormat::Header.size() +
                                   LapJournalFormat::Appended(First, 0).size() +
                                   LapJournalFormat::Appended(Second, 0).size();
    const std::set<std::string> names = folder.Names();
    {
        // Reading fails at that offset, where a plain end of file would leave a whole journal of
        // two rows.
        PlantedReadFailure diskFails(static_cast<std::int64_t>(twoRecords), ReadFailureError());
        TLapRecovery recovery(folder.Path().string());
        EXPECT_FALSE(recovery.HasOffer()) << "offered " << recovery.Rows().size() << " rows";
        ASSERT_THAT(recovery.Problems(), SizeIs(1));
        EXPECT_THAT(recovery.Problems()[0], AllOf(HasSubstr(journal), HasSubstr(ReadFailureReason())));
    }
    // Neither the journal nor its lock was moved or changed by the failed scan.
    EXPECT_EQ(folder.Names(), names);
    EXPECT_EQ(ReadBytes(journal), bytes);
    // Without the planted failure, the same journal gives all three rows and no problem.
    TLapRecovery next(folder.Path().string());
    EXPECT_THAT(next.Rows(), ElementsAre(First, Second, Third));
    EXPECT_THAT(next.Problems(), IsEmpty());
}

// Checks that a second set-aside name for the same time does not clash with the first.
TEST(LapRecovery, SetAsideNamesNeverReplaceOneAnother) {
    TempFolder folder;
    const std::int64_t time = 1'765'000'000'000;
    // Both calls get the same time; the first name is taken by a file before the second call.
    const std::string first = TLapRecovery::SetAsideName(folder.Path().string(), time);
    WriteBytes(folder.File(first), "1");
    const std::string second = TLapRecovery::SetAsideName(folder.Path().string(), time);
    // The name already in use is skipped, and the second gets a -2 suffix before .journal.
    EXPECT_NE(first, second);
    EXPECT_THAT(first, StartsWith("set-aside-2025-12-"));
    EXPECT_THAT(second, HasSubstr("-2.journal"));
}

// A missing folder gives one problem and no offer, instead of an exception from the constructor.
TEST(LapRecovery, MissingFolderIsReportedNotRaised) {
    TempFolder folder;
    TLapRecovery recovery(folder.File("none"));
    EXPECT_FALSE(recovery.HasOffer());
    EXPECT_THAT(recovery.Problems(), SizeIs(1));
}

} // namespace
