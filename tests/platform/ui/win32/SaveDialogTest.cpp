/*
 * Drives a real modal save dialog: each test sets up a TSaveDialog and hands DialogUser a callback
 * that acts on the dialog's window while Execute holds the test thread. The test then reads
 * Execute's result and the dialog's FileName. The callback types into the file name box by message
 * and presses buttons, and Finish is called after Execute returns and before Found and
 * CancelledForTime are checked. Other tests check the flags SaveDialogOptions builds, with
 * DialogGeneration setting and restoring the switch between the newer and the classic dialog.
 */
#include "platform/ui/SaveDialog.h"
#include "platform/ui/win32/SaveDialogOptions.h"

#include "tests/platform/ui/win32/DialogUser.h"
#include "tests/platform/ui/win32/ThreadWindows.h"
#include "tests/support/TempFolder.h"

#include <cderr.h>
#include <dlgs.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The box the user types the file name into: the combo box cmb13 in the Explorer-style dialog, Wine's
// included; dialogs of older templates have the edit control edt1.
HWND FileNameBox(HWND dialog) {
    if (HWND combo = GetDlgItem(dialog, cmb13))
        return combo;
    return GetDlgItem(dialog, edt1);
}

// WM_SETTEXT goes with a five-second limit and SMTO_ABORTIFHUNG, so a dialog that stops answering
// cannot hold the helper for ever; the result is not needed.
void TypeFileName(HWND dialog, const std::wstring& name) {
    HWND box = FileNameBox(dialog);
    ASSERT_NE(box, nullptr) << "the dialog has no file name box";
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()), SMTO_ABORTIFHUNG, 5000,
                        &ignored);
}

// Paths are compared through this, each byte folded with std::tolower, because Windows file names
// ignore case and the dialog may return letters in another case.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Two filter pairs, a default extension and a proposed file in the test's temp folder, so that an
// accepted bare name is expected in that folder with ".txt".
struct TextDialog {
    TSaveDialog dialog{nullptr};

    explicit TextDialog(const TempFolder& folder) {
        dialog.Filter = "Plik tekstowy (.txt)|*.txt|Wszystkie pliki|*.*";
        dialog.DefaultExt = ".txt";
        dialog.Title = "Zapisz wyniki";
        dialog.FileName = folder.File("poprzedni.txt");
    }
};

} // namespace

TEST(SaveDialog, AcceptedNameGetsTheFolderAndTheDefaultExtension) {
    const TempFolder folder;
    TextDialog text(folder);
    DialogUser user([](HWND dialog) {
        // The name is typed with no extension and with Polish letters, so the result must be the
        // same letters in the narrow FileName, inside the folder, with ".txt" added.
        TypeFileName(dialog, L"wynik-za\u017C\u00F3\u0142\u0107");
        PressDialogButton(dialog, IDOK);
    });
    const bool accepted = text.dialog.Execute();
    user.Finish();
    ASSERT_TRUE(user.Found());
    EXPECT_FALSE(user.CancelledForTime());
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Lower(text.dialog.FileName), Lower(folder.File("wynik-zażółć.txt")));
}

TEST(SaveDialog, CancelledDialogKeepsTheFileName) {
    const TempFolder folder;
    TextDialog text(folder);
    // Copied before Execute, to show that Cancel leaves the proposed path even after "inny" was
    // typed.
    const std::string before = text.dialog.FileName;
    DialogUser user([](HWND dialog) {
        TypeFileName(dialog, L"inny");
        PressDialogButton(dialog, IDCANCEL);
    });
    EXPECT_FALSE(text.dialog.Execute());
    user.Finish();
    ASSERT_TRUE(user.Found());
    EXPECT_FALSE(user.CancelledForTime());
    EXPECT_EQ(text.dialog.FileName, before);
}

TEST(SaveDialog, OpensWithTheTitleAndTheFileNameGiven) {
    const TempFolder folder;
    TextDialog text(folder);
    std::wstring title;
    std::wstring proposed;
    DialogUser user([&](HWND dialog) {
        wchar_t buffer[256] = {};
        GetWindowTextW(dialog, buffer, 256);
        title = buffer;
        // The dialog fills its boxes once it has been shown.
        std::this_thread::sleep_for(300ms);
        GetWindowTextW(FileNameBox(dialog), buffer, 256);
        proposed = buffer;
        PressDialogButton(dialog, IDCANCEL);
    });
    text.dialog.Execute();
    user.Finish();
    EXPECT_EQ(title, L"Zapisz wyniki");
    // The box shows only the file name part of the proposed full path.
    EXPECT_EQ(proposed, L"poprzedni.txt");
}

// An existing file is taken without a question unless OverwritePrompt is set; the question answered
// with No keeps the dialog open.
class SaveDialogOverwrite : public testing::TestWithParam<bool> {};

// Typed without extension, the name becomes the existing file through the default extension. With
// the prompt, the helper looks every 100 ms, for up to 10 s while the dialog lives, for another
// #32770 window of the test thread, answers No and cancels, so Execute returns false. Without the
// prompt, the dialog closes, the loop ends and Execute returns true.
TEST_P(SaveDialogOverwrite, AsksOnlyWhenTold) {
    const bool prompt = GetParam();
    const TempFolder folder;
    WriteBytes(folder.File("istniejący.txt"), "x");
    TextDialog text(folder);
    text.dialog.OverwritePrompt = prompt;
    // Taken on the test thread, which runs the dialog and so owns the question box.
    const DWORD thread = GetCurrentThreadId();
    std::atomic<bool> asked{false};
    DialogUser user([&](HWND dialog) {
        TypeFileName(dialog, L"istniej\u0105cy");
        PressDialogButton(dialog, IDOK);
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (IsWindow(dialog) && std::chrono::steady_clock::now() < end) {
            if (HWND question = WaitForThreadWindow(thread, L"#32770", 100ms, {dialog})) {
                asked = true;
                PressDialogButton(question, IDNO);
                // Leaves the dialog time to take input again after the question closes, before
                // Cancel is pressed.
                std::this_thread::sleep_for(300ms);
                PressDialogButton(dialog, IDCANCEL);
                return;
            }
        }
    });
    const bool accepted = text.dialog.Execute();
    user.Finish();
    EXPECT_FALSE(user.CancelledForTime());
    EXPECT_EQ(asked, prompt);
    EXPECT_EQ(accepted, !prompt);
    if (!prompt) {
        EXPECT_EQ(Lower(text.dialog.FileName), Lower(folder.File("istniejący.txt")));
    }
}

INSTANTIATE_TEST_SUITE_P(Prompt, SaveDialogOverwrite, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OverwritePrompt" : "NoOverwritePrompt");
                         });

namespace {

// Restores the program-wide dialog switch after a test that sets it.
class DialogGeneration {
public:
    // The switch is saved before the change and restored in the destructor; copying is deleted so
    // the restore happens once.
    explicit DialogGeneration(bool latest) : saved_(UseLatestCommonDialogs) {
        UseLatestCommonDialogs = latest;
    }
    ~DialogGeneration() { UseLatestCommonDialogs = saved_; }
    DialogGeneration(const DialogGeneration&) = delete;
    DialogGeneration& operator=(const DialogGeneration&) = delete;

private:
    bool saved_;
};

struct OptionsCase {
    bool latest;
    bool prompt;
};

} // namespace

// The platform's defaults: no check that the folder exists, and no prompt unless asked for; the hook
// that keeps the dialog classic only when the newer dialogs are switched off.
TEST(SaveDialog, OpensWithThePlatformsDefaultsAndAHookForTheClassicDialog) {
    // All four combinations of generation and prompt; only the prompt flag and the hook with its
    // flag may differ between them.
    for (const OptionsCase c : {OptionsCase{true, false}, OptionsCase{true, true}, OptionsCase{false, false},
                                OptionsCase{false, true}}) {
        const TSaveDialogOptions options = SaveDialogOptions(c.latest, c.prompt);
        SCOPED_TRACE(std::string(c.latest ? "latest" : "classic") + (c.prompt ? ", prompt" : ""));
        EXPECT_EQ(options.flags & OFN_PATHMUSTEXIST, 0u);
        EXPECT_EQ(options.flags & OFN_FILEMUSTEXIST, 0u);
        EXPECT_EQ(options.flags & OFN_CREATEPROMPT, 0u);
        EXPECT_NE(options.flags & OFN_EXPLORER, 0u);
        EXPECT_NE(options.flags & OFN_HIDEREADONLY, 0u);
        EXPECT_NE(options.flags & OFN_ENABLESIZING, 0u);
        EXPECT_EQ((options.flags & OFN_OVERWRITEPROMPT) != 0, c.prompt);
        EXPECT_EQ((options.flags & OFN_ENABLEHOOK) != 0, !c.latest);
        EXPECT_EQ(options.hook != nullptr, !c.latest);
        EXPECT_EQ(options.flags & OFN_ENABLETEMPLATE, 0u);
    }
}

// The hook runs in the shown dialog: its child dialog is there only when the classic dialog is asked for.
TEST(SaveDialog, TheClassicDialogRunsItsHook) {
    // Under OFN_EXPLORER, a hook makes Windows create a child dialog for it inside the dialog, so
    // a #32770 child found after 300 ms shows the hook is there; with the latest dialogs, none may
    // be.
    for (const bool latest : {false, true}) {
        const DialogGeneration generation(latest);
        const TempFolder folder;
        TextDialog text(folder);
        bool hookChild = false;
        DialogUser user([&](HWND dialog) {
            std::this_thread::sleep_for(300ms);
            hookChild = FindWindowExW(dialog, nullptr, L"#32770", nullptr) != nullptr;
            PressDialogButton(dialog, IDCANCEL);
        });
        text.dialog.Execute();
        user.Finish();
        ASSERT_TRUE(user.Found());
        EXPECT_EQ(hookChild, !latest) << (latest ? "latest" : "classic");
    }
}

// A name in a folder that does not exist is accepted: the save that follows reports the folder.
TEST(SaveDialog, AcceptsANameInAMissingFolder) {
    // Classic dialog; the typed full path names a folder "brak" that is never created in the temp
    // folder.
    const DialogGeneration generation(false);
    const TempFolder folder;
    TextDialog text(folder);
    const std::string missing = folder.File("brak") + "\\wynik.txt";
    DialogUser user([&](HWND dialog) {
        // With -1 as input length, the first call returns the length counting the NUL; the later
        // resize drops that NUL from the text. A 20-byte ASCII path, for example, gives 21 and
        // then a 20-character string.
        const int length = MultiByteToWideChar(CP_UTF8, 0, missing.c_str(), -1, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, missing.c_str(), -1, wide.data(), length);
        wide.resize(static_cast<std::size_t>(length - 1));
        TypeFileName(dialog, wide);
        PressDialogButton(dialog, IDOK);
    });
    const bool accepted = text.dialog.Execute();
    user.Finish();
    ASSERT_TRUE(user.Found());
    EXPECT_FALSE(user.CancelledForTime()) << "the dialog did not take the name";
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Lower(text.dialog.FileName), Lower(missing));
}
