/*
 * Implements TFileHandle on POSIX descriptors. The openers differ only in open flags and report
 * errno through error; the other calls return 0 or an errno value instead of throwing, except
 * Seek, which returns -1 on failure.
 */
#include "platform/core/FileHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

TFileHandle Open(const std::string& fileName, int flags, int& error) {
    // O_CLOEXEC keeps the descriptor out of programs started by exec; the 0666 mode is narrowed by
    // the umask.
    const int fd = ::open(fileName.c_str(), flags | O_CLOEXEC, 0666);
    // The handle is built from open's result even when it is -1; error tells the two cases apart.
    error = fd < 0 ? errno : 0;
    return TFileHandle(fd);
}

int Fd(TFileHandle::Native file) {
    return static_cast<int>(file);
}

} // namespace

TFileHandle TFileHandle::OpenForReading(const std::string& fileName, int& error) {
    return Open(fileName, O_RDONLY, error);
}

TFileHandle TFileHandle::CreateOrTruncate(const std::string& fileName, int& error) {
    return Open(fileName, O_WRONLY | O_CREAT | O_TRUNC, error);
}

TFileHandle TFileHandle::CreateNew(const std::string& fileName, int& error) {
    // O_EXCL makes this fail with EEXIST when the name already exists.
    return Open(fileName, O_RDWR | O_CREAT | O_EXCL, error);
}

TFileHandle TFileHandle::OpenOrCreate(const std::string& fileName, int& error) {
    return Open(fileName, O_RDWR | O_CREAT, error);
}

std::int64_t TFileHandle::ReadNow(void* buffer, std::int64_t count, int& error) const {
    error = 0;
    if (count <= 0)
        return 0;
    ssize_t n;
    // One read, retried only when a signal interrupts it; it may return fewer bytes than asked,
    // and 0 at end of file.
    do {
        n = ::read(Fd(file_), buffer, static_cast<std::size_t>(count));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        error = errno;
        return 0;
    }
    return n;
}

int TFileHandle::WriteAll(const void* buffer, std::int64_t count) const {
    const auto* bytes = static_cast<const char*>(buffer);
    std::int64_t written = 0;
    // write may take part of the data: asked for 10 bytes it may take 6, and the next pass writes
    // the other 4 from bytes + 6.
    while (written < count) {
        const ssize_t n = ::write(Fd(file_), bytes + written, static_cast<std::size_t>(count - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        written += n;
    }
    return 0;
}

std::int64_t TFileHandle::Seek(std::int64_t offset, TSeekOrigin origin) const {
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                       : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                          : SEEK_END;
    const off_t result = ::lseek(Fd(file_), offset, whence);
    return result < 0 ? -1 : result;
}

int TFileHandle::Truncate(std::int64_t size) const {
    return ::ftruncate(Fd(file_), size) == 0 ? 0 : errno;
}

int TFileHandle::SyncNow() const {
    return ::fsync(Fd(file_)) == 0 ? 0 : errno;
}

// flock rather than fcntl's record locks: a second descriptor of the same process is refused too, and
// closing some other descriptor of the file does not drop the lock.
int TFileHandle::TryLockNow() const {
    int result;
    do {
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting.
        result = ::flock(Fd(file_), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

int TFileHandle::Close() {
    if (file_ == None)
        return 0;
    const int fd = Fd(file_);
    // file_ is cleared first, so a second Close returns 0 and never closes a number the system has
    // handed out again.
    file_ = None;
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    return ::close(fd) == 0 ? 0 : errno;
}
