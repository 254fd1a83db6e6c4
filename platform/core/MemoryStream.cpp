/*
 * Keeps the bytes in a block from realloc whose capacity_ runs ahead of size_; Write and SetSize
 * grow it through Reserve and zero-fill any gap, so a position sought past the end becomes zeros
 * once written to.
 */
#include "platform/core/MemoryStream.h"

#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

TMemoryStream::~TMemoryStream() {
    std::free(data_);
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
    if (count <= 0 || position_ >= size_)
        return 0;
    const std::int64_t n = std::min(count, size_ - position_);
    std::memcpy(buffer, data_ + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0)
        return 0;
    const std::int64_t end = position_ + count;
    if (end > capacity_)
        Reserve(std::max(end, capacity_ + capacity_ / 2));
    // Seek may leave the position past size_; the bytes in between are zeroed so uninitialised
    // memory never becomes content.
    if (position_ > size_)
        std::memset(data_ + size_, 0, static_cast<std::size_t>(position_ - size_));
    std::memcpy(data_ + position_, buffer, static_cast<std::size_t>(count));
    size_ = std::max(size_, end);
    position_ = end;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t base = 0;
    if (origin == TSeekOrigin::soCurrent)
        base = position_;
    else if (origin == TSeekOrigin::soEnd)
        base = size_;
    const std::int64_t target = base + offset;
    if (target < 0)
        throw EStreamError("Invalid stream operation");
    position_ = target;
    return position_;
}

void TMemoryStream::SetSize(std::int64_t size) {
    if (size < 0)
        throw EStreamError("Invalid stream operation");
    if (size > capacity_)
        Reserve(size);
    if (size > size_)
        std::memset(data_ + size_, 0, static_cast<std::size_t>(size - size_));
    size_ = size;
    // Shrinking pulls a position past the new end back to it.
    position_ = std::min(position_, size_);
}

void TMemoryStream::Clear() {
    std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = position_ = 0;
}

void TMemoryStream::Reserve(std::int64_t capacity) {
    // Rounded up to 8 KiB so that small writes do not reallocate each time.
    capacity = (capacity + 0x1FFF) & ~std::int64_t{0x1FFF};
    auto* grown = static_cast<std::uint8_t*>(std::realloc(data_, static_cast<std::size_t>(capacity)));
    if (grown == nullptr)
        throw EOutOfMemory();
    data_ = grown;
    capacity_ = capacity;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, TFileMode::OpenRead);
    const std::int64_t size = file.Size();
    SetSize(size);
    // SetSize keeps a smaller position, so it is reset here before the file's bytes go to the
    // start; a file shorter than its reported size raises EReadError from ReadBuffer.
    position_ = 0;
    if (size > 0)
        file.ReadBuffer(data_, size);
}

void TMemoryStream::SaveToFile(const std::string& fileName) {
    TFileStream file(fileName, TFileMode::Create);
    if (size_ > 0)
        file.WriteBuffer(data_, size_);
}
