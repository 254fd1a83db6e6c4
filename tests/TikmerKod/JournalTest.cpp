#include "TikmerKod/TikmerKod.h"
#include "TikmerKod/journal/LapJournal.h"
#include "TikmerKod/journal/LapJournalFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Timer.h"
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

const TLapRow First{"1", "00:00:01.250", "Następny"};
const TLapRow Second{"3", "00:00:02.500", "Reset"};

// The window as the program makes it: created, its journal started in the test's folder, not shown.
class JournalTest : public testing::Test {
protected:
    void SetUp() override { TimeText = "00:00:05.000"; }
    void TearDown() override {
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

    std::vector<TLapRow> ListRows() const {
        std::vector<TLapRow> rows;
        for (int i = 0; i < TikmerOkno->czasy->Items().Count(); ++i) {
            const TListItem& item = *TikmerOkno->czasy->Items()[i];
            rows.push_back({item.Caption(), item.SubItems().at(0), item.SubItems().at(1)});
        }
        return rows;
    }

    std::vector<TLapRow> JournalRows() const {
        const LapJournalFormat::TReading reading =
            LapJournalFormat::Read(ReadBytes(TikmerOkno->LapJournal()->FileName()));
        EXPECT_TRUE(reading.whole) << reading.damage;
        return reading.rows;
    }

    // The timer that brings the journal to the disk: the window's only one-second timer.
    TTimer* SaveTimer() const {
        for (int i = 0; i < TikmerOkno->ComponentCount(); ++i)
            if (auto* timer = dynamic_cast<TTimer*>(TikmerOkno->Components(i));
                timer && timer->Interval() == 1000)
                return timer;
        return nullptr;
    }

    void EndedRun(const std::vector<TLapRow>& rows) {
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

    delete TikmerOkno;
    TikmerOkno = nullptr;
    EXPECT_THAT(folder.Names(), IsEmpty());
}

// The journal reaches the disk a second after a change, and nothing wakes while nothing changes.
TEST_F(JournalTest, SaveRunsOnlyAfterAChange) {
    TTikmerOkno& window = StartWindow();
    TTimer* save = SaveTimer();
    ASSERT_NE(save, nullptr);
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

// A state folder that cannot be made: the list works as it does without a journal.
TEST_F(JournalTest, WithoutAFolderTheListWorksWithoutAJournal) {
    WriteBytes(folder.File("file"), "x");
    Application->CreateForm(TikmerOkno);
    TikmerOkno->StartLapJournal(folder.File("file") + "/tikmer");
    EXPECT_EQ(TikmerOkno->LapJournal(), nullptr);
    TikmerOkno->NextClick(nullptr);
    EXPECT_THAT(ListRows(), SizeIs(1));
}

} // namespace
