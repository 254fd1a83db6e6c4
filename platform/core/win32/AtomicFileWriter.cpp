#include "platform/core/AtomicFileWriter.h"

#include "platform/core/Exception.h"
#include "platform/core/SaveTarget.h"
#include "platform/core/SystemError.h"
#include "platform/core/win32/WideText.h"

#include <atomic>
#include <filesystem>
#include <random>
#include <windows.h>

namespace {

[[noreturn]] void RaiseCreateError(const std::string& fileName, DWORD error) {
    throw EFCreateError("Cannot create file \"" + fileName + "\". " +
                        SystemErrorMessage(static_cast<int>(error)));
}

// The attributes that a replaced file passes on to its replacement; a read-only file is never replaced.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                 FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::string& TemporaryPrefix() {
    static std::string prefix = ".save-";
    return prefix;
}

// A short name of its own rather than one derived from the target's: a target whose name is near the
// file system's limit must not fail only because its temporary sibling would be longer.
std::string TemporarySibling(const std::string& target) {
    static std::atomic<unsigned> counter{std::random_device{}()};
    const std::filesystem::path path(WideFromUtf8(target));
    const std::string name =
        TemporaryPrefix() + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++) + ".tmp";
    return Utf8FromWide((path.parent_path() / WideFromUtf8(name)).native());
}

} // namespace

void TAtomicFileWriter::SetTemporaryPrefix(const std::string& prefix) {
    TemporaryPrefix() = prefix;
}

TAtomicFileWriter::TAtomicFileWriter(const std::string& fileName) : fileName_(fileName) {
    const TSaveTarget target = InspectSaveTarget(fileName);
    targetPath_ = target.path;
    // A target that could not be opened for writing is refused here, as truncating it would be:
    // replacing a read-only file or a folder must not succeed where writing into it would fail. The
    // system refuses to open a folder for writing with "access denied", and so does this writer.
    if (target.directory)
        RaiseCreateError(fileName_, ERROR_ACCESS_DENIED);
    if (target.writeError != 0)
        RaiseCreateError(fileName_, static_cast<DWORD>(target.writeError));

    for (unsigned attempt = 0; !file_.IsOpen(); ++attempt) {
        temporaryPath_ = TemporarySibling(targetPath_);
        int error = 0;
        file_ = TFileHandle::CreateNew(temporaryPath_, error);
        if (!file_.IsOpen() &&
            ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 100))
            RaiseCreateError(fileName_, static_cast<DWORD>(error));
    }
}

TAtomicFileWriter::~TAtomicFileWriter() {
    file_.Close();
    if (!committed_)
        DeleteFileW(WideFromUtf8(temporaryPath_).c_str());
}

void TAtomicFileWriter::CheckOpen() const {
    if (!file_.IsOpen())
        throw EWriteError("Stream write error: " + fileName_ + ": the file is already complete");
}

void TAtomicFileWriter::RaiseWriteError(int error) const {
    throw EWriteError("Stream write error: " + fileName_ + ": " + SystemErrorMessage(error));
}

std::int64_t TAtomicFileWriter::Read(void* buffer, std::int64_t count) {
    CheckOpen();
    return file_.Read(buffer, count);
}

std::int64_t TAtomicFileWriter::Write(const void* buffer, std::int64_t count) {
    CheckOpen();
    if (count <= 0)
        return 0;
    if (const int error = file_.WriteAll(buffer, count))
        RaiseWriteError(error);
    return count;
}

std::int64_t TAtomicFileWriter::Seek(std::int64_t offset, TSeekOrigin origin) {
    CheckOpen();
    const std::int64_t position = file_.Seek(offset, origin);
    if (position < 0)
        throw EStreamError("Invalid stream operation");
    return position;
}

void TAtomicFileWriter::SetSize(std::int64_t size) {
    CheckOpen();
    if (const int error = file_.Truncate(size))
        RaiseWriteError(error);
}

// ReplaceFileW gives the new content the replaced file's attributes, security, creation time and
// streams, as the POSIX writer keeps the permissions. Wine's ReplaceFileW moves the file alone, so the
// attributes are also given to the new file before it takes the old one's place. Where ReplaceFileW
// cannot move the new file into place, the old one may already be gone under its name, so the new one
// is moved there by itself.
void TAtomicFileWriter::Commit() {
    CheckOpen();
    // Without the flush a crash soon after the replacement could leave an empty file in the target's
    // place.
    if (const int error = file_.Sync())
        RaiseWriteError(error);
    if (const int error = file_.Close())
        RaiseWriteError(error);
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
            RaiseCreateError(fileName_, error);
        placed = MoveFileExW(temporary.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    if (!placed)
        RaiseCreateError(fileName_, GetLastError());
    committed_ = true;
}
