#pragma once

#include "platform/core/CompressionLevel.h"
#include "platform/core/Exception.h"
#include "platform/core/Stream.h"

#include <cstdint>
#include <memory>
#include <vector>

class ECompressionError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EDecompressionError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

struct ZStream;

// Writes a zlib stream (RFC 1950) of everything written to it into dest, at the given level with
// zlib's default window and memory settings. Finish writes the rest of the deflate data and the
// Adler-32 value; a compressor released without Finish leaves dest incomplete. It cannot be read,
// and refuses with "Invalid stream operation". clNone is not a zlib level and is refused too.
class TCompressionStream : public TStream {
public:
    TCompressionStream(TCompressionLevel level, TStream& dest);
    ~TCompressionStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override;
    void Finish();

private:
    void Drain();

    TStream& dest_;
    std::unique_ptr<ZStream> zstream_;
    std::vector<std::uint8_t> buffer_;
    std::int64_t written_ = 0;
    bool finished_ = false;
};

// Reads the inflated data of a zlib stream that starts at source's position. It cannot be written,
// asked for its size or sought, each refused with "Invalid stream operation". Damaged data raises
// EDecompressionError "Error"; data that ends early makes Read return less than asked.
class TDecompressionStream : public TStream {
public:
    explicit TDecompressionStream(TStream& source);
    ~TDecompressionStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override;

private:
    TStream& source_;
    std::unique_ptr<ZStream> zstream_;
    std::vector<std::uint8_t> buffer_;
    std::int64_t position_ = 0;
    bool ended_ = false;
};

// The zlib level asked for at each compressing level.
int ZLibLevel(TCompressionLevel level);
