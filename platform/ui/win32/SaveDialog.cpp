#include "platform/ui/SaveDialog.h"

#include "platform/core/Exception.h"
#include "platform/core/win32/WideText.h"
#include "platform/ui/win32/SaveDialogFilter.h"

#include <cstdio>
#include <vector>
#include <windows.h>

#include <cderr.h>
#include <commdlg.h>

// Windows has one file dialog for this call, so the switch picks nothing here.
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

} // namespace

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
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER | OFN_HIDEREADONLY;
    if (OverwritePrompt)
        dialog.Flags |= OFN_OVERWRITEPROMPT;

    if (!GetSaveFileNameW(&dialog)) {
        const DWORD error = CommDlgExtendedError();
        if (error != 0)
            throw Exception("The save dialog could not be shown: " + CommonDialogErrorText(error));
        return false;
    }
    FileName = Utf8FromWide(file.data());
    return true;
}
