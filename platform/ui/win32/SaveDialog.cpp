#include "platform/ui/SaveDialog.h"

#include "platform/core/Exception.h"
#include "platform/core/win32/WideText.h"
#include "platform/ui/win32/SaveDialogFilter.h"
#include "platform/ui/win32/SaveDialogOptions.h"

#include <cstdio>
#include <vector>
#include <windows.h>

#include <cderr.h>
#include <commdlg.h>

// true: the dialog that Windows shows for the call, the newer one since Vista; false: the classic one.
bool UseLatestCommonDialogs = true;

namespace {

// Long paths need up to 32767 characters and a NUL.
constexpr std::size_t FileNameCapacity = 32768;

std::string CommonDialogErrorText(DWORD error) {
    switch (error) {
    case FNERR_BUFFERTOOSMALL:
        return "the file name is too long";
    case FNERR_INVALIDFILENAME:
        return "the file name is not valid";
    case CDERR_MEMALLOCFAILURE:
    case CDERR_MEMLOCKFAILURE:
        return "out of memory";
    default:
        char code[16];
        std::snprintf(code, sizeof code, "0x%04lX", static_cast<unsigned long>(error));
        return std::string("error ") + code;
    }
}

// FileName split into the folder the dialog opens in and the name it proposes.
struct TInitialPlace {
    std::wstring folder;
    std::wstring name;
};

TInitialPlace InitialPlace(const std::string& fileName) {
    std::wstring path = WideFromUtf8(fileName);
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    const std::size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return {L"", path};
    // "C:\name" keeps the backslash of the drive's root.
    const std::size_t folderLength = slash == 2 && path[1] == L':' ? slash + 1 : slash;
    return {path.substr(0, folderLength), path.substr(slash + 1)};
}

// The hook leaves every message to the dialog; that there is one is what keeps the dialog classic.
UINT_PTR CALLBACK ClassicDialogHook(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

} // namespace

TSaveDialogOptions SaveDialogOptions(bool latestDialog, bool overwritePrompt) {
    // The current folder stays the program's, whatever folder the user picks.
    TSaveDialogOptions options{OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR, nullptr};
    if (overwritePrompt)
        options.flags |= OFN_OVERWRITEPROMPT;
    if (!latestDialog) {
        options.flags |= OFN_ENABLEHOOK;
        options.hook = ClassicDialogHook;
    }
    return options;
}

bool TSaveDialog::Execute() {
    const std::wstring filter = CommonDialogFilter(Filter);
    const std::wstring extension = CommonDialogDefaultExtension(DefaultExt);
    const std::wstring title = WideFromUtf8(Title);
    const TInitialPlace initial = InitialPlace(FileName);
    std::vector<wchar_t> file(FileNameCapacity, L'\0');
    if (initial.name.size() < FileNameCapacity)
        initial.name.copy(file.data(), initial.name.size());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = initial.folder.empty() ? nullptr : initial.folder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    const TSaveDialogOptions options = SaveDialogOptions(UseLatestCommonDialogs, OverwritePrompt);
    dialog.Flags = options.flags;
    dialog.lpfnHook = options.hook;

    if (!GetSaveFileNameW(&dialog)) {
        const DWORD error = CommDlgExtendedError();
        if (error != 0)
            throw Exception("The save dialog could not be shown: " + CommonDialogErrorText(error));
        return false;
    }
    FileName = Utf8FromWide(file.data());
    return true;
}
