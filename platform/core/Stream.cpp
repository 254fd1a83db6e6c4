/*
 * Builds TStream's exact and derived operations on the three virtual primitives: ReadBuffer and
 * WriteBuffer loop over Read and Write until the count is met, and Size, CopyFrom and the
 * little-endian integers rest on those loops and on Seek.
 */
#include "platform/core/Stream.h"

#include "platform/core/Exception.h"

#include <algorithm>
#include <vector>

std::int64_t TStream::Size() {
    // Restores the position afterwards, so asking for the size leaves reading where it was.
    const std::int64_t position = Seek(0, TSeekOrigin::soCurrent);
    const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(position, TSeekOrigin::soBeginning);
    return size;
}

void TStream::SetSize(std::int64_t) {
    throw EStreamError("Invalid stream operation");
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    auto* bytes = static_cast<std::byte*>(buffer);
    while (count > 0) {
        const std::int64_t done = Read(bytes, count);
        // A Read of 0 means no bytes are left, so a short stream raises rather than leaving a
        // partial buffer.
        if (done <= 0)
            throw EReadError();
        bytes += done;
        count -= done;
    }
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
    const auto* bytes = static_cast<const std::byte*>(buffer);
    while (count > 0) {
        const std::int64_t done = Write(bytes, count);
        if (done <= 0)
            throw EWriteError();
        bytes += done;
        count -= done;
    }
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    constexpr std::int64_t chunk = 64 * 1024;
    // Never larger than one chunk: copying 150000 bytes moves 65536, 65536, then 18928 through the
    // same buffer.
    std::vector<std::byte> buffer(static_cast<std::size_t>(std::min(count, chunk)));
    const std::int64_t total = count;
    while (count > 0) {
        const std::int64_t step = std::min(count, chunk);
        source.ReadBuffer(buffer.data(), step);
        WriteBuffer(buffer.data(), step);
        count -= step;
    }
    return total;
}

std::int32_t TStream::ReadInt32LE() {
    unsigned char bytes[4];
    ReadBuffer(bytes, 4);
    // Assembled by shifting, so the result does not depend on the host's byte order; bytes FF FF
    // FF FF give -1.
    const std::uint32_t value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

void TStream::WriteInt32LE(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16),
                                    static_cast<unsigned char>(bits >> 24)};
    WriteBuffer(bytes, 4);
}
