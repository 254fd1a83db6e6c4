#include "platform/core/AtomicFileWriter.h"

#include "platform/core/Exception.h"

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

// Writing through a symbolic link replaces the file it points to, as opening the link for writing
// would, rather than the link itself.
// A link that points nowhere yet gets its file created where it points. Links are followed as the
// system follows them when opening, up to its limit of 40.
std::string ResolveTarget(const std::string& fileName) {
    std::filesystem::path path(fileName);
    std::error_code error;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(path, error); ++hops) {
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error)
            break;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path.string();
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

TAtomicFileWriter::TAtomicFileWriter(const std::string& fileName)
    : fileName_(fileName), targetPath_(ResolveTarget(fileName)) {
    // A target that could not be opened for writing is refused here, as truncating it would be:
    // renaming over a read-only file or a folder must not succeed where writing into it would fail.
    struct stat target {};
    const bool targetExists = ::stat(targetPath_.c_str(), &target) == 0;
    if (targetExists && S_ISDIR(target.st_mode))
        RaiseCreateError(fileName_, EISDIR);
    if (targetExists && ::access(targetPath_.c_str(), W_OK) != 0)
        RaiseCreateError(fileName_, errno);

    for (unsigned attempt = 0; !file_.IsOpen(); ++attempt) {
        temporaryPath_ = TemporarySibling(targetPath_);
        file_ = TFileHandle(::open(temporaryPath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!file_.IsOpen() && (errno != EEXIST || attempt == 100))
            RaiseCreateError(fileName_, errno);
    }
    // The replacement keeps the permissions of the file it replaces.
    if (targetExists && S_ISREG(target.st_mode))
        ::fchmod(file_.Descriptor(), target.st_mode & 07777);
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
