#include "platform/core/MappedFile.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>

void TMappedFile::Grow(std::int64_t capacity) {
    const int fd = static_cast<int>(file_.Descriptor());
    // posix_fallocate reports its error as its result, not in errno.
    if (const int error = ::posix_fallocate(fd, 0, capacity))
        throw EWriteError("Stream write error: " + fileName_ + ": " + SystemErrorMessage(error));
    void* view =
        ::mmap(nullptr, static_cast<std::size_t>(capacity), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED)
        throw EWriteError("Stream write error: " + fileName_ + ": " + SystemErrorMessage(errno));
    Unmap();
    view_ = static_cast<char*>(view);
    capacity_ = capacity;
}

void TMappedFile::Unmap() {
    if (view_ != nullptr)
        ::munmap(view_, static_cast<std::size_t>(capacity_));
    view_ = nullptr;
}

// MS_ASYNC hands the mapped bytes to the file (on Linux they are there already); the one fsync then
// brings them to the disk, where MS_SYNC would flush the file a second time.
int TMappedFile::Sync() {
    if (view_ != nullptr && ::msync(view_, static_cast<std::size_t>(size_), MS_ASYNC) != 0)
        return errno;
    return file_.Sync();
}
