#include "platform/core/AtomicFileWriter.h"

#include "platform/core/Exception.h"
#include "platform/core/SaveTarget.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void RaiseCreateError(const std::string& fileName, int error) {
    throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(error));
}

std::string& TemporaryPrefix() {
    static std::string prefix = ".save-";
    return prefix;
}

// A short name of its own rather than one derived from the target's: a target whose name is near the
// file system's limit must not fail only because its temporary sibling would be longer.
std::string TemporarySibling(const std::string& target) {
    static std::atomic<unsigned> counter{std::random_device{}()};
    const std::filesystem::path path(target);
    const std::string name =
        TemporaryPrefix() + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    return (path.parent_path() / name).string();
}

} // namespace

void TAtomicFileWriter::SetTemporaryPrefix(const std::string& prefix) {
    TemporaryPrefix() = prefix;
}

TAtomicFileWriter::TAtomicFileWriter(const std::string& fileName) : fileName_(fileName) {
    const TSaveTarget target = InspectSaveTarget(fileName);
    targetPath_ = target.path;
    // A target that could not be opened for writing is refused here, as truncating it would be:
    // renaming over a read-only file or a folder must not succeed where writing into it would fail.
    if (target.directory)
        RaiseCreateError(fileName_, EISDIR);
    if (target.writeError != 0)
        RaiseCreateError(fileName_, target.writeError);

    for (unsigned attempt = 0; !file_.IsOpen(); ++attempt) {
        temporaryPath_ = TemporarySibling(targetPath_);
        file_ = TFileHandle(::open(temporaryPath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!file_.IsOpen() && (errno != EEXIST || attempt == 100))
            RaiseCreateError(fileName_, errno);
    }
    // The replacement keeps the group and the permissions of the file it replaces, where the user may
    // give it that group. The group comes first, as changing it may clear the set-group bit.
    struct stat replaced {};
    if (target.regularFile && ::stat(targetPath_.c_str(), &replaced) == 0) {
        const bool groupKept = target.groupKeepable &&
                               ::fchown(file_.Descriptor(), static_cast<uid_t>(-1), replaced.st_gid) == 0;
        // The set-group bit stays only with the group it was given for.
        ::fchmod(file_.Descriptor(), replaced.st_mode & (groupKept ? 07777 : 05777));
    }
}

TAtomicFileWriter::~TAtomicFileWriter() {
    file_.Close();
    if (!committed_)
        ::unlink(temporaryPath_.c_str());
}

void TAtomicFileWriter::CheckOpen() const {
    if (!file_.IsOpen())
        throw EWriteError("Stream write error: " + fileName_ + ": the file is already complete");
}

void TAtomicFileWriter::RaiseWriteError(int error) const {
    throw EWriteError("Stream write error: " + fileName_ + ": " + std::strerror(error));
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

void TAtomicFileWriter::Commit() {
    CheckOpen();
    // Without the flush a crash soon after the rename could leave an empty file in the target's place.
    // The folder itself is not flushed: after a crash the target then holds either the old content
    // or the new, both whole.
    if (const int error = file_.Sync())
        RaiseWriteError(error);
    if (const int error = file_.Close())
        RaiseWriteError(error);
    if (::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
        RaiseCreateError(fileName_, errno);
    committed_ = true;
}
