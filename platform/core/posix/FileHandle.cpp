#include "platform/core/FileHandle.h"

#include <cerrno>
#include <unistd.h>

TFileHandle::~TFileHandle() {
    Close();
}

TFileHandle& TFileHandle::operator=(TFileHandle&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

std::int64_t TFileHandle::Read(void* buffer, std::int64_t count) const {
    if (count <= 0)
        return 0;
    ssize_t n;
    do {
        n = ::read(fd_, buffer, static_cast<std::size_t>(count));
    } while (n < 0 && errno == EINTR);
    return n < 0 ? 0 : n;
}

int TFileHandle::WriteAll(const void* buffer, std::int64_t count) const {
    const auto* bytes = static_cast<const char*>(buffer);
    std::int64_t written = 0;
    while (written < count) {
        const ssize_t n = ::write(fd_, bytes + written, static_cast<std::size_t>(count - written));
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
    const off_t result = ::lseek(fd_, offset, whence);
    return result < 0 ? -1 : result;
}

int TFileHandle::Truncate(std::int64_t size) const {
    return ::ftruncate(fd_, size) == 0 ? 0 : errno;
}

int TFileHandle::Sync() const {
    return ::fsync(fd_) == 0 ? 0 : errno;
}

int TFileHandle::Close() {
    if (fd_ < 0)
        return 0;
    const int fd = fd_;
    fd_ = -1;
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    return ::close(fd) == 0 ? 0 : errno;
}
