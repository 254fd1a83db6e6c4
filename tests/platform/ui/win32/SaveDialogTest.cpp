#include "platform/ui/SaveDialog.h"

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

void TypeFileName(HWND dialog, const std::wstring& name) {
    HWND box = FileNameBox(dialog);
    ASSERT_NE(box, nullptr) << "the dialog has no file name box";
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()), SMTO_ABORTIFHUNG, 5000,
                        &ignored);
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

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
    EXPECT_EQ(proposed, L"poprzedni.txt");
}

// An existing file is taken without a question unless OverwritePrompt is set; the question answered
// with No keeps the dialog open.
class SaveDialogOverwrite : public testing::TestWithParam<bool> {};

TEST_P(SaveDialogOverwrite, AsksOnlyWhenTold) {
    const bool prompt = GetParam();
    const TempFolder folder;
    WriteBytes(folder.File("istniejący.txt"), "x");
    TextDialog text(folder);
    text.dialog.OverwritePrompt = prompt;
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
