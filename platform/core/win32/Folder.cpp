/*
 * Wraps the Win32 file calls for making folders, listing, renaming, removing, testing and joining
 * paths. Paths arrive as UTF-8 and are converted to UTF-16 at each call. Failures become
 * EFCreateError or EFOpenError with the system's message appended. CreateFolderPath recurses
 * toward the root before it makes each level. FileNamesIn keeps its search handle in a
 * TUniqueHandle with TFindTraits, so FindClose runs on every exit, including a throw.
 */
#include "platform/core/Folder.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"
#include "platform/core/UniqueHandle.h"
#include "platform/core/win32/WideText.h"

#include <windows.h>

namespace {

// The message reads: Cannot <what> "<path>". followed by the system's text for the error code.
[[noreturn]] void RaiseCreateError(const std::string& what, const std::string& path, DWORD error) {
    throw EFCreateError("Cannot " + what + " \"" + path + "\". " +
                        SystemErrorMessage(static_cast<int>(error)));
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// FindFirstFileW answers INVALID_HANDLE_VALUE where it fails, and a search handle is released with
// FindClose, not CloseHandle.
struct TFindTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Free(Handle find) noexcept { FindClose(find); }
};

} // namespace

void CreateFolderPath(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    // An existing path ends the recursion; an existing file in the way raises with
    // ERROR_DIRECTORY.
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            RaiseCreateError("create folder", path, ERROR_DIRECTORY);
        return;
    }
    // end stops just past the last separator: for "C:\a\b", end is 5, so "C:\a" is made first; for
    // "C:\a", end is 3 and the drive test stops there.
    std::string::size_type end = path.size();
    while (end > 0 && !IsSeparator(path[end - 1]))
        --end;
    // A drive ("C:\") or a share's root exists or cannot be made; the recursion stops above it.
    if (end > 1 && !(end == 3 && path[1] == ':'))
        CreateFolderPath(path.substr(0, end - 1));
    // ERROR_ALREADY_EXISTS is accepted, so a folder made meanwhile by someone else does not count
    // as a failure.
    if (!CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        RaiseCreateError("create folder", path, GetLastError());
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    WIN32_FIND_DATAW entry{};
    const TUniqueHandle<TFindTraits> find(
        FindFirstFileW(WideFromUtf8(PathInFolder(folder, "*")).c_str(), &entry));
    std::vector<std::string> names;
    // ERROR_FILE_NOT_FOUND means nothing matched, which is answered with an empty list; any other
    // failure raises.
    if (!find) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return names;
        throw EFOpenError("Cannot open folder \"" + folder + "\". " +
                          SystemErrorMessage(static_cast<int>(GetLastError())));
    }
    // FindFirstFileW has already filled entry with the first match, so the body runs before the
    // first FindNextFileW.
    do {
        // Folders (including "." and "..") and reparse points are skipped, so only plain files'
        // names are returned.
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0)
            names.push_back(Utf8FromWide(entry.cFileName));
    } while (FindNextFileW(find.Get(), &entry));
    return names;
}

void RenameReplacing(const std::string& from, const std::string& to) {
    // An existing file at to is replaced, and MOVEFILE_WRITE_THROUGH returns only once the move is
    // on disk. The error names from.
    if (!MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        RaiseCreateError("rename file", from, GetLastError());
}

// Returns true once the file is deleted, and false where nothing was there to delete. Any other
// failure raises.
bool RemoveFile(const std::string& path) {
    if (DeleteFileW(WideFromUtf8(path).c_str()))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return false;
    RaiseCreateError("remove file", path, error);
}

// Any readable attributes count, so a folder also exists here.
bool FileExists(const std::string& path) {
    return GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
    // ("C:\a", "x") and ("C:\a\", "x") both give "C:\a\x"; an empty folder gives "\x".
    return !folder.empty() && IsSeparator(folder.back()) ? folder + name : folder + "\\" + name;
}
