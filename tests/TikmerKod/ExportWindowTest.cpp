/*
 * Drives the window's two save commands from end to end: from the menu entry, through Qt's save
 * dialog, to the file on disk. The commands block in modal loops, so a User object answers each
 * modal window from a 20 ms timer as it appears. It also records what each dialog, menu and
 * message box showed. Parameterized suites cover, for both formats, the dialog's look, the default
 * extension, a cancelled save and a failing save. Fixed tests compare the text file byte for byte,
 * and compare the picture with what SaveLapPicture writes for the same table. Each test writes
 * into its own TempFolder.
 */
#include "TikmerKod/TikmerKod.h"
#include "TikmerKod/export/LapTable.h"
#include "TikmerKod/export/PictureExport.h"
#include "platform/ui/Application.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SaveDialog.h"
#include "tests/TikmerKod/ShownWindowTest.h"
#include "tests/support/CaseName.h"
#include "tests/support/ExpectedErrorBox.h"
#include "tests/support/JpegReader.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>

namespace {

using testing::HasSubstr;

using Row = std::array<std::string, 3>;

using Texts = std::vector<std::string>;

Texts ToTexts(const QStringList& list) {
    Texts texts;
    for (const QString& text : list)
        texts.push_back(text.toStdString());
    return texts;
}

// What the user saw of a save dialog.
struct DialogSeen {
    std::string title;
    bool nonNative = false;
    bool asksBeforeReplacing = true;
    Texts fileTypes; // the entries of the file-type list
    Texts patterns;  // the patterns that pick the files listed
};

// Stands in for the user at the modal windows that a command opens: picks a menu entry, types a
// file name into the save dialog and presses Enter (or presses Escape after typing, to cancel), and
// closes every message box, noting its text. Acts on each window once.
class User {
public:
    struct Answer {
        QString fileName;
        bool cancel = false;
    };

    // The timer starts at once and keeps firing until the User is destroyed, so a User must exist
    // before the command it answers opens its window; a menuEntry below zero means the menu is
    // dismissed.
    explicit User(Answer answer, int menuEntry = -1) : answer_(std::move(answer)), menuEntry_(menuEntry) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Act(); });
        timer_.start(20);
    }

    std::vector<DialogSeen> dialogs;
    QStringList messages;
    QStringList menuEntries;

private:
    void Act() {
        // A popup menu is handled first, and the guarded pointer makes each menu be handled only
        // on the first tick that finds it.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu != menu_) {
            menu_ = menu;
            for (QAction* action : menu->actions())
                menuEntries << action->text();
            if (menuEntry_ >= 0)
                menu->setActiveAction(menu->actions().value(menuEntry_));
            // Return triggers the chosen entry; when no entry is chosen, Escape closes the menu.
            QTest::keyClick(menu, menuEntry_ >= 0 ? Qt::Key_Return : Qt::Key_Escape);
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        // The dialog already answered is still open, so ticks are counted; 250 ticks at 20 ms is
        // about five seconds before the test fails and rejects it.
        if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && dialog == dialog_) {
            // A dialog that did not take the answer would otherwise hang the test.
            if (++ticksOpen_ == 250) {
                ADD_FAILURE() << "the save dialog did not take " << answer_.fileName.toStdString();
                dialog->reject();
            }
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog_ = dialog;
            ticksOpen_ = 0;
            dialogs.push_back(Look(*dialog));
            // The field is found by its object name; without it the answer cannot be typed, so the
            // dialog is rejected to let the blocked command return.
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (edit == nullptr) {
                ADD_FAILURE() << "the save dialog has no file name field";
                dialog->reject();
                return;
            }
            edit->setText(answer_.fileName);
            // The key goes to the field itself, so the dialog handles it as it would handle a user
            // pressing Return or Escape there.
            QTest::keyClick(edit, answer_.cancel ? Qt::Key_Escape : Qt::Key_Return);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box != box_) {
            box_ = box;
            messages << box->text();
            // Each box is accepted once, right after its text is noted, so one failing save yields
            // exactly one message.
            box->accept();
        }
    }

    // Reads the dialog's options, the entries of its file-type combo and the model's name filters;
    // the filters are the patterns actually applied to the file listing.
    static DialogSeen Look(const QFileDialog& dialog) {
        DialogSeen seen;
        seen.title = dialog.windowTitle().toStdString();
        seen.nonNative = dialog.testOption(QFileDialog::DontUseNativeDialog);
        seen.asksBeforeReplacing = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"))
            for (int i = 0; i < types->count(); ++i)
                seen.fileTypes.push_back(types->itemText(i).toStdString());
        if (auto* files = dialog.findChild<QFileSystemModel*>())
            seen.patterns = ToTexts(files->nameFilters());
        return seen;
    }

    Answer answer_;
    int menuEntry_;
    QTimer timer_;
    int ticksOpen_ = 0;
    // Guarded pointers: a new window may reuse a closed one's address.
    QPointer<QMenu> menu_;
    QPointer<QFileDialog> dialog_;
    QPointer<QMessageBox> box_;
};

enum class Format { Text, Picture };

void PrintTo(Format format, std::ostream* out) {
    *out << (format == Format::Text ? "text" : "picture");
}

class ExportWindowTest : public ShownWindowTest {
protected:
    // TimeText is shared state that AddRow sets; clearing it before the window exists and after it
    // is gone keeps one test's time from reaching the next test.
    void BeforeCreate() override { TimeText.clear(); }
    void AfterDestroy() override { TimeText.clear(); }

    void AddRow(const std::string& time, const std::string& action, int offset = 0) {
        TimeText = time;
        // TimeText is set before AppendLapRow, so the new row carries that time, as the times in
        // SampleTable show.
        window->AppendLapRow(action, offset);
    }

    // Two recorded rows, a Reset row numbered as the list numbers it, and a deleted row between them.
    void AddSampleRows() {
        AddRow("00:00:01.250", "Następny");
        AddRow("00:00:02.000", "Następny");
        AddRow("00:00:03.000", "Stop");
        // Deleting the second row leaves a gap in the numbering, which the later rows keep.
        window->czasy->Items()[1]->Delete();
        AddRow("", "Reset", 1);
    }

    // Matches AddSampleRows as the list shows it: the deleted row leaves the numbers 1, 3 and 4,
    // and the Reset row has an empty time.
    static LapTable SampleTable() {
        return {{"#", "Czas", "Akcja"},
                {{"1", "00:00:01.250", "Następny"}, {"3", "00:00:03.000", "Stop"}, {"4", "", "Reset"}}};
    }

    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (int i = 0; i < window->czasy->Items().Count(); ++i) {
            const TListItem* item = window->czasy->Items()[i];
            rows.push_back({item->Caption(), item->SubItems().at(0), item->SubItems().at(1)});
        }
        return rows;
    }

    TMenuItem* EntryFor(Format format) const {
        return format == Format::Text ? window->SaveasText1 : window->SaveasGraphic1;
    }

    // Chooses the format's menu entry as the menu does, with the user answering what opens.
    void Save(Format format, User& user) {
        // Clicking blocks in the dialog's modal loop while the User's timer answers it, so by the
        // time Click returns the dialog has been recorded.
        EntryFor(format)->Click();
        EXPECT_EQ(user.dialogs.size(), 1u) << "one save dialog";
    }

    TempFolder folder;
};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

struct DialogCase {
    Format format;
    const char* fileType;
    const char* pattern;
};

void PrintTo(const DialogCase& testCase, std::ostream* out) {
    PrintTo(testCase.format, out);
}

class SaveDialogLook : public ExportWindowTest, public testing::WithParamInterface<DialogCase> {};

// Qt's own dialog, the display text as it stands (its "(.txt)" is not taken for a pattern), the
// pattern picking the files, and a replaced file not asked about.
TEST_P(SaveDialogLook, IsQtsOwnWithTheFilterAsItStands) {
    // The dialog is cancelled after the name is typed, so only its look is checked and nothing is
    // written.
    User user({Q(folder.File("wyniki")), /*cancel=*/true});
    Save(GetParam().format, user);
    ASSERT_EQ(user.dialogs.size(), 1u);
    const DialogSeen& seen = user.dialogs[0];
    EXPECT_TRUE(seen.nonNative);
    EXPECT_FALSE(seen.asksBeforeReplacing);
    // The display text keeps its own parentheses as written, while the pattern list holds only the
    // real pattern.
    EXPECT_EQ(seen.fileTypes, Texts{GetParam().fileType});
    EXPECT_EQ(seen.patterns, Texts{GetParam().pattern});
    EXPECT_FALSE(seen.title.empty());
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, SaveDialogLook,
                         testing::Values(DialogCase{Format::Text, "Plik tekstowy (.txt)", "*.txt"},
                                         DialogCase{Format::Picture, "Plik graficzny JPEG (*.jpg)", "*.jpg"}),
                         NamedByPrinting());

struct NameCase {
    Format format;
    const char* typed;
    const char* written;
};

void PrintTo(const NameCase& testCase, std::ostream* out) {
    *out << testCase.typed << " -> " << testCase.written;
}

class TypedName : public ExportWindowTest, public testing::WithParamInterface<NameCase> {};

TEST_P(TypedName, GetsTheDefaultExtensionOnlyWhereItHasNone) {
    AddSampleRows();
    User user({Q(folder.File(GetParam().typed))});
    Save(GetParam().format, user);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("\n").toStdString();
    // Only the typed name, with the extension applied where it lacked one, exists afterwards:
    // wyniki becomes wyniki.txt, while wyniki.csv stays as typed.
    EXPECT_EQ(folder.Names(), std::set<std::string>{GetParam().written});
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, TypedName,
                         testing::Values(NameCase{Format::Text, "wyniki", "wyniki.txt"},
                                         NameCase{Format::Text, "wyniki.csv", "wyniki.csv"},
                                         NameCase{Format::Text, "wyniki.txt", "wyniki.txt"},
                                         NameCase{Format::Picture, "obraz", "obraz.jpg"},
                                         NameCase{Format::Picture, "obraz.jpeg", "obraz.jpeg"}),
                         NamedByPrinting());

TEST_F(ExportWindowTest, TextFileHoldsTheListAsShown) {
    AddSampleRows();
    User user({Q(folder.File("wyniki"))});
    Save(Format::Text, user);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("\n").toStdString();
    // Columns are separated by tabs and lines end in CR LF; the header has an extra tab after
    // Czas, and the Reset row's empty time shows as two adjacent tabs.
    EXPECT_EQ(ReadBytes(folder.File("wyniki.txt")), "#\tCzas\t\tAkcja\r\n"
                                                    "1\t00:00:01.250\tNast\xEApny\r\n"
                                                    "3\t00:00:03.000\tStop\r\n"
                                                    "4\t\tReset\r\n");
}

TEST_F(ExportWindowTest, EmptyListGivesTheHeaderAlone) {
    User user({Q(folder.File("pusta.txt"))});
    Save(Format::Text, user);
    // An empty list still writes the header line.
    EXPECT_EQ(ReadBytes(folder.File("pusta.txt")), "#\tCzas\t\tAkcja\r\n");
}

// The picture is the one the picture export draws for the same captions and rows, byte for byte.
TEST_F(ExportWindowTest, PictureIsTheListAsShown) {
    AddSampleRows();
    User user({Q(folder.File("obraz"))});
    Save(Format::Picture, user);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("\n").toStdString();
    const std::string written = ReadBytes(folder.File("obraz.jpg"));
    TempFolder reference;
    SaveLapPicture(SampleTable(), reference.File("obraz.jpg"));
    // Compared with EXPECT_TRUE so that a mismatch does not print both whole binary files.
    EXPECT_TRUE(written == ReadBytes(reference.File("obraz.jpg")));
    const DecodedJpeg decoded = DecodeJpeg(written);
    // Decoding the file checks the stored size against the width and height the picture export
    // computes.
    EXPECT_EQ(decoded.width, LapPictureWidth);
    EXPECT_EQ(decoded.height, LapPictureHeight(SampleTable()));
}

TEST_F(ExportWindowTest, ExistingFileIsReplacedWithoutAQuestion) {
    const std::string file = folder.File("wyniki.txt");
    // The old content is longer than the new, so any leftover tail from it would show in the
    // comparison below.
    WriteBytes(file, "stara zawartość, dłuższa niż nowa\r\n");
    User user({Q(file)});
    Save(Format::Text, user);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("\n").toStdString();
    EXPECT_EQ(ReadBytes(file), "#\tCzas\t\tAkcja\r\n");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"wyniki.txt"});
}

class CancelledDialog : public ExportWindowTest, public testing::WithParamInterface<Format> {};

TEST_P(CancelledDialog, WritesNothingAndSaysNothing) {
    AddSampleRows();
    // The earlier file has exactly the name the save would produce, so a cancel that still wrote
    // would overwrite it.
    const std::string earlier = folder.File(GetParam() == Format::Text ? "wyniki.txt" : "wyniki.jpg");
    WriteBytes(earlier, "earlier");
    User user({Q(earlier), /*cancel=*/true});
    Save(GetParam(), user);
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_EQ(ReadBytes(earlier), "earlier");
    // The earlier file is the only one present, so the cancel created nothing alongside it.
    EXPECT_EQ(folder.Names().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, CancelledDialog, testing::Values(Format::Text, Format::Picture),
                         NamedByPrinting());

class FailingSave : public ExportWindowTest, public testing::WithParamInterface<Format> {};

// The default handler shows the message; nothing is left behind and the list keeps its rows and
// its selection.
TEST_P(FailingSave, ShowsThePathAndTheReasonAndKeepsTheList) {
    AddSampleRows();
    window->czasy->SetSelected(window->czasy->Items()[1]);
    const std::vector<Row> before = Rows();
    // The brak subfolder is never created, so opening the file fails with ENOENT.
    const std::string target = folder.File("brak/wyniki");
    // The extension is applied before the write fails, so the message must name the path with the
    // extension.
    const std::string written = target + (GetParam() == Format::Text ? ".txt" : ".jpg");
    User user({Q(target)});
    const TExpectedErrorBox expected;
    Save(GetParam(), user);
    ASSERT_EQ(user.messages.size(), 1);
    const std::string message = user.messages[0].toStdString();
    EXPECT_THAT(message, HasSubstr(written));
    EXPECT_THAT(message, HasSubstr(std::strerror(ENOENT)));
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_EQ(Rows(), before);
    // The selection that was set before the save is still on the same row.
    EXPECT_EQ(window->czasy->Selected(), window->czasy->Items()[1]);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, FailingSave, testing::Values(Format::Text, Format::Picture),
                         NamedByPrinting());

TEST_F(ExportWindowTest, ListTooLongForOneJpegShowsLibjpegsMessageAndWritesNothing) {
    // 3000 rows make the picture taller than the 65500-pixel limit named in the expected message.
    for (int i = 0; i < 3000; ++i)
        AddRow("00:00:01.250", "Następny");
    User user({Q(folder.File("obraz"))});
    const TExpectedErrorBox expected;
    Save(Format::Picture, user);
    EXPECT_EQ(user.messages, QStringList{"Maximum supported image dimension is 65500 pixels"});
    EXPECT_TRUE(folder.Names().empty());
    // The rows remain after the failed export.
    EXPECT_EQ(window->czasy->Items().Count(), 3000);
}

struct MenuCase {
    int entry;
    const char* written;
    const char* firstBytes;
};

void PrintTo(const MenuCase& testCase, std::ostream* out) {
    *out << "entry " << testCase.entry;
}

class SaveMenu : public ExportWindowTest, public testing::WithParamInterface<MenuCase> {};

// The menu's entries run their exports: each writes its own kind of file.
TEST_P(SaveMenu, EntryRunsItsExport) {
    AddSampleRows();
    // The User is built with the menu entry it should choose when the popup opens.
    User user({Q(folder.File("zapis"))}, GetParam().entry);
    // Popup blocks in the menu's loop while the User picks the entry and then answers the save
    // dialog it opens.
    window->ZapisPM->Popup(100, 100);
    EXPECT_EQ(ToTexts(user.menuEntries), (Texts{"Zapisz jako plik tekstowy", "Zapisz jako plik graficzny"}));
    ASSERT_EQ(folder.Names(), std::set<std::string>{GetParam().written});
    // The first three bytes tell the two kinds of file apart: the start of the text header, or the
    // leading bytes expected of the picture.
    EXPECT_EQ(ReadBytes(folder.File(GetParam().written)).substr(0, 3), GetParam().firstBytes);
}

INSTANTIATE_TEST_SUITE_P(BothEntries, SaveMenu,
                         testing::Values(MenuCase{0, "zapis.txt", "#\tC"},
                                         MenuCase{1, "zapis.jpg", "\xFF\xD8\xFF"}),
                         NamedByPrinting());

} // namespace
