/*
 * Checks that the window's lap journal keeps the lap list on disk and what follows from it: a
 * normal end removes the file, a journal left by an earlier run is offered back at the next start,
 * and a failed compaction, a full disk or a folder that cannot be made never costs a lap. Each
 * test arms its answer and writes any earlier journal before StartWindow, since the start reads
 * the folder and asks its question while starting. ListRows and JournalRows give the same TLapRow
 * shape, so one EXPECT_EQ compares what is shown with what is kept.
 */
#include "TikmerKod/TikmerKod.h"
#include "TikmerKod/journal/LapJournal.h"
#include "TikmerKod/journal/LapJournalFormat.h"
#include "TikmerKod/journal/LapRecovery.h"
#include "platform/core/Folder.h"
#include "platform/ui/Application.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Timer.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// Earlier-run rows for EndedRun; after restoring them, the next lap is expected to be numbered "3"
// as well.
const TLapRow First{"1", "00:00:01.250", "Następny"};
const TLapRow Second{"3", "00:00:02.500", "Reset"};

// The window as the program makes it: created, its journal started in the test's folder, not shown.
class JournalTest : public testing::Test {
protected:
    // TimeText is set before the window exists and cleared in TearDown, so no test carries it into
    // the next.
    void SetUp() override { TimeText = "00:00:05.000"; }
    void TearDown() override {
        // Deleting the window is the program's normal end; tests that delete it themselves set
        // TikmerOkno to null, which makes this delete do nothing.
        delete TikmerOkno;
        TikmerOkno = nullptr;
        TimeText.clear();
    }

    TTikmerOkno& StartWindow() {
        Application->CreateForm(TikmerOkno);
        TikmerOkno->StartLapJournal(folder.Path().string());
        return *TikmerOkno;
    }

    // Answers the question that the start asks with the button of role, and keeps its text.
    void AnswerTheQuestion(QMessageBox::ButtonRole role) {
        // Retries every 50 ms until a message box is the active modal widget, however late the
        // start asks. It clicks every button of the role and records each one's text, so
        // buttonWords shows it when more than one button has that role.
        QTimer::singleShot(50, [this, role] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                AnswerTheQuestion(role);
                return;
            }
            question = box->text().toStdString();
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == role) {
                    buttonWords.push_back(button->text().toStdString());
                    button->click();
                }
        });
    }

    // Number from the caption, time and action from sub-items 0 and 1; at() throws for an item
    // with fewer sub-items.
    std::vector<TLapRow> ListRows() const {
        std::vector<TLapRow> rows;
        for (int i = 0; i < TikmerOkno->czasy->Items().Count(); ++i) {
            const TListItem& item = *TikmerOkno->czasy->Items()[i];
            rows.push_back({item.Caption(), item.SubItems().at(0), item.SubItems().at(1)});
        }
        return rows;
    }

    // The whole file is read again on each call, and a damaged reading fails the test with its
    // damage text.
    std::vector<TLapRow> JournalRows() const {
        const LapJournalFormat::TReading reading =
            LapJournalFormat::Read(ReadBytes(TikmerOkno->LapJournal()->FileName()));
        EXPECT_TRUE(reading.whole) << reading.damage;
        return reading.rows;
    }

    // The timer that brings the journal to the disk: the window's only one-second timer.
    TTimer* SaveTimer() const {
        // Picked out by its 1000 ms interval; null if no timer has it, which the callers assert
        // against.
        for (int i = 0; i < TikmerOkno->ComponentCount(); ++i)
            if (auto* timer = dynamic_cast<TTimer*>(TikmerOkno->Components(i));
                timer && timer->Interval() == 1000)
                return timer;
        return nullptr;
    }

    void EndedRun(const std::vector<TLapRow>& rows) {
        // A journal written beside the window's folder, outside any window, whose file stays in
        // the folder for the next start to find.
        TLapJournal ended(folder.Path().string(), {});
        for (const TLapRow& row : rows)
            ended.Appended(row);
    }

    TempFolder folder;
    std::string question;
    std::vector<std::string> buttonWords;
};

TEST_F(JournalTest, EveryChangeOfTheListIsInTheJournalAndANormalEndRemovesIt) {
    TTikmerOkno& window = StartWindow();
    ASSERT_NE(window.LapJournal(), nullptr);
    window.NextClick(nullptr);
    window.NextClick(nullptr);
    window.AppendLapRow("Reset", 1);
    EXPECT_EQ(JournalRows(), ListRows());
    window.czasy->Items()[1]->SetSelected(true);
    window.UsunZaznaczoneClick(nullptr);
    EXPECT_THAT(ListRows(), SizeIs(2));
    EXPECT_EQ(JournalRows(), ListRows());
    window.UsunWszystkieClick(nullptr);
    EXPECT_THAT(JournalRows(), IsEmpty());

    // The normal end must leave the folder with no file at all.
    delete TikmerOkno;
    TikmerOkno = nullptr;
    EXPECT_THAT(folder.Names(), IsEmpty());
}

// The journal reaches the disk a second after a change, and nothing wakes while nothing changes.
TEST_F(JournalTest, SaveRunsOnlyAfterAChange) {
    TTikmerOkno& window = StartWindow();
    TTimer* save = SaveTimer();
    ASSERT_NE(save, nullptr);
    // Off while nothing is pending; one lap arms it and marks the journal unflushed, and once the
    // one-second save has run the timer is off again.
    EXPECT_FALSE(save->Enabled());
    window.NextClick(nullptr);
    EXPECT_TRUE(save->Enabled());
    EXPECT_TRUE(window.LapJournal()->Unflushed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.LapJournal()->Unflushed(); }, 5000));
    EXPECT_FALSE(save->Enabled());
}

TEST_F(JournalTest, TakRestoresTheRowsExactlyAndTheJournalGoesOnFromThem) {
    EndedRun({First, Second});
    AnswerTheQuestion(QMessageBox::YesRole);
    TTikmerOkno& window = StartWindow();
    EXPECT_THAT(question, HasSubstr("2 wiersze"));
    EXPECT_THAT(buttonWords, ElementsAre("Tak"));
    EXPECT_THAT(ListRows(), ElementsAre(First, Second));
    EXPECT_FALSE(window.work->Enabled()) << "the clock runs after a restore";
    window.NextClick(nullptr);
    // Taken from the restored "3" row rather than from the count of rows.
    EXPECT_EQ(ListRows().back().number, "3");
    EXPECT_EQ(JournalRows(), ListRows());
    EXPECT_THAT(folder.Names(), SizeIs(2)) << "the old journal stayed beside the new one";
}

TEST_F(JournalTest, NieStartsEmptyAndSetsTheOldJournalAside) {
    EndedRun({First});
    AnswerTheQuestion(QMessageBox::NoRole);
    StartWindow();
    EXPECT_THAT(buttonWords, ElementsAre("Nie"));
    EXPECT_THAT(ListRows(), IsEmpty());
    EXPECT_THAT(JournalRows(), IsEmpty());
    int setAside = 0;
    for (const std::string& name : folder.Names())
        setAside += name.starts_with("set-aside-");
    EXPECT_EQ(setAside, 1);
}

// The search goes on from at + 1, so overlapping matches count too: "aa" in "aaa" counts 2.
int Occurrences(const std::string& text, const std::string& word) {
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// A compaction that fails (a folder stands where its copy goes) leaves the journal as it was: it goes
// on, follows the list, and only the normal end removes it.
TEST_F(JournalTest, FailedCompactionLeavesTheJournalGoingOn) {
    TTikmerOkno& window = StartWindow();
    const std::string journal = window.LapJournal()->FileName();
    const std::string copy =
        folder.File(TLapJournal::CopyNameOf(std::filesystem::path(journal).filename().string()));
    // A directory holding a file stands where CopyNameOf puts the compaction's copy, so that copy
    // cannot be made.
    std::filesystem::create_directory(Utf8Path(copy));
    WriteBytes(copy + "/file", "in the way");
    // Each pass adds a lap, removes the first row and adds another: the list grows by one while
    // the journal takes three changes, until WantsCompaction agrees for the current count.
    while (!window.LapJournal()->WantsCompaction(window.czasy->Items().Count())) {
        window.NextClick(nullptr);
        window.czasy->Items()[0]->SetSelected(true);
        window.UsunZaznaczoneClick(nullptr);
        window.NextClick(nullptr);
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.LapJournal() == nullptr || !window.LapJournal()->Unflushed(); }, 5000));
    ASSERT_NE(window.LapJournal(), nullptr) << "the journal stopped";
    window.NextClick(nullptr);
    EXPECT_EQ(JournalRows(), ListRows());
    EXPECT_TRUE(FileExists(journal));
    delete TikmerOkno;
    TikmerOkno = nullptr;
    // Only the blocking directory remains once the normal end has removed the journal.
    EXPECT_THAT(folder.Names(), ElementsAre(std::filesystem::path(copy).filename().string()));
}

// A disk that fills while laps are appended: every lap is shown and kept, the journal stops, the
// program says so once, and the next start offers nothing that the list no longer follows.
TEST_F(JournalTest, DiskFullWhileAppendingKeepsTheLapsAndSaysSoOnce) {
    TTikmerOkno& window = StartWindow();
    // Stderr is captured so the program's message can be counted.
    testing::internal::CaptureStderr();
    {
        // The limit holds only inside this block; 3000 laps are appended under it.
        FileSizeLimit diskFull(64 * 1024);
        for (int lap = 0; lap < 3000; ++lap)
            window.NextClick(nullptr);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(ListRows(), SizeIs(3000));
    EXPECT_EQ(ListRows().back().number, "3000");
    EXPECT_EQ(window.LapJournal(), nullptr);
    EXPECT_EQ(Occurrences(said, "Zapis listy czasów na bieżąco przerwano"), 1) << said;
    EXPECT_THAT(folder.Names(), IsEmpty());
    // No journal is left, so the next start has nothing to offer.
    EXPECT_FALSE(TLapRecovery(folder.Path().string()).HasOffer());
}

// A state folder that cannot be made: the list works as it does without a journal.
TEST_F(JournalTest, WithoutAFolderTheListWorksWithoutAJournal) {
    // A plain file named "file" stands where a folder would have to be, so "file/tikmer" cannot be
    // made.
    WriteBytes(folder.File("file"), "x");
    Application->CreateForm(TikmerOkno);
    TikmerOkno->StartLapJournal(folder.File("file") + "/tikmer");
    EXPECT_EQ(TikmerOkno->LapJournal(), nullptr);
    TikmerOkno->NextClick(nullptr);
    EXPECT_THAT(ListRows(), SizeIs(1));
}

} // namespace
