/*
 * Keeps the file open and mapped with room beyond its content: Append copies into the view and
 * calls Grow when the bytes would pass capacity_, while Close and the move assignment release the
 * mapping before the file.
 */
#include "platform/core/MappedFile.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The first room, and the least step of growth: laps are tens of bytes each.
constexpr std::int64_t LeastRoom = 64 * 1024;

} // namespace

TMappedFile::TMappedFile(TFileHandle file, std::string fileName, std::int64_t size)
    : file_(std::move(file)), fileName_(std::move(fileName)), size_(size) {
    // An empty file starts with 64 KiB of room; a file of 100 KiB starts with 200 KiB.
    Grow(std::max(LeastRoom, size * 2));
}

TMappedFile::~TMappedFile() {
    Close();
}

TMappedFile::TMappedFile(TMappedFile&& other) noexcept {
    *this = std::move(other);
}

TMappedFile& TMappedFile::operator=(TMappedFile&& other) noexcept {
    if (this != &other) {
        Close();
        file_ = std::move(other.file_);
        fileName_ = std::move(other.fileName_);
        // Leaves the source without a view, so a later Append on it raises instead of writing.
        mapping_ = std::exchange(other.mapping_, 0);
        view_ = std::exchange(other.view_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void TMappedFile::Append(const void* bytes, std::int64_t count) {
    if (!IsOpen() || view_ == nullptr)
        throw EWriteError("Stream write error: " + fileName_ + ": the file is closed");
    if (count <= 0)
        return;
    // With capacity 65536, size 65000 and count 1000, the new room is max(131072, 66000 + 65536) =
    // 131536.
    if (size_ + count > capacity_)
        Grow(std::max(capacity_ * 2, size_ + count + LeastRoom));
    std::memcpy(view_ + size_, bytes, static_cast<std::size_t>(count));
    size_ += count;
}

void TMappedFile::Close() {
    Unmap();
    file_.Close();
    capacity_ = 0;
}
