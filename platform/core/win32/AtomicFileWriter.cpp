#include "platform/core/AtomicFileWriter.h"

#include "platform/core/win32/WideText.h"

#include <filesystem>
#include <windows.h>

namespace {

// The attributes that a replaced file passes on to its replacement; a read-only file is never replaced.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                 FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

} // namespace

// The system refuses to open a folder for writing with "access denied", and so does this writer.
int TAtomicFileWriter::FolderTargetError() {
    return ERROR_ACCESS_DENIED;
}

bool TAtomicFileWriter::NameTaken(int error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

std::string TAtomicFileWriter::TemporarySibling(const std::string& target, const std::string& prefix,
                                                unsigned serial) {
    const std::string name =
        prefix + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(serial) + ".tmp";
    const std::filesystem::path path(WideFromUtf8(target));
    return Utf8FromWide((path.parent_path() / WideFromUtf8(name)).native());
}

// ReplaceFileW gives the new content the replaced file's attributes, security, creation time and
// streams when it puts the file in place.
void TAtomicFileWriter::KeepReplacedAttributes(const TSaveTarget&) {}

// Wine's ReplaceFileW moves the file alone, so the attributes are also given to the new file before it
// takes the old one's place. Where ReplaceFileW cannot move the new file into place, the old one may
// already be gone under its name, so the new one is moved there by itself.
void TAtomicFileWriter::PutInPlace() {
    const std::wstring target = WideFromUtf8(targetPath_);
    const std::wstring temporary = WideFromUtf8(temporaryPath_);
    const DWORD replacedAttributes = GetFileAttributesW(target.c_str());
    if (replacedAttributes != INVALID_FILE_ATTRIBUTES && (replacedAttributes & KeptAttributes) != 0)
        SetFileAttributesW(temporary.c_str(), replacedAttributes & KeptAttributes);
    bool placed =
        ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr);
    if (!placed) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
            error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            RaiseCreateError(static_cast<int>(error));
        placed = MoveFileExW(temporary.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    if (!placed)
        RaiseCreateError(static_cast<int>(GetLastError()));
}

void TAtomicFileWriter::RemoveTemporary() const {
    DeleteFileW(WideFromUtf8(temporaryPath_).c_str());
}
