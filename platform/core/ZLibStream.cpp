/*
 * Wraps zlib as one-way streams. A compressor runs each written block through deflate into a 64
 * KiB buffer and writes that buffer to dest whenever it fills and when Finish ends the stream. A
 * decompressor refills a 64 KiB buffer from source and inflates straight into the caller's buffer.
 * ZStream owns the z_stream and picks deflateEnd or inflateEnd when it goes, but only once
 * initialisation succeeded. Either stream answers Seek only for its position, counted in
 * uncompressed bytes.
 */
#include "platform/core/ZLibStream.h"

#include <algorithm>
#include <limits>
#include <zlib.h>

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
const char* const InvalidOperation = "Invalid stream operation";

// zlib counts in 32-bit units; larger requests are served in steps.
constexpr std::int64_t MaximumStep = std::numeric_limits<uInt>::max();

} // namespace

// Owns a z_stream and ends it with the matching call.
struct ZStream {
    z_stream stream{};
    // Chooses the ending call; set before deflateInit, and left false for inflating.
    bool deflating = false;
    // Set only after the init call returned Z_OK, so a constructor that throws ends nothing.
    bool initialised = false;

    ~ZStream() {
        if (!initialised)
            return;
        if (deflating)
            deflateEnd(&stream);
        else
            inflateEnd(&stream);
    }
};

// clNone, and any value outside the enumeration, leaves the switch and is refused.
int ZLibLevel(TCompressionLevel level) {
    switch (level) {
    case TCompressionLevel::clFastest:
        return Z_BEST_SPEED;
    case TCompressionLevel::clMax:
        return Z_BEST_COMPRESSION;
    case TCompressionLevel::clDefault:
        return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::clNone:
        break;
    }
    throw ECompressionError(InvalidOperation);
}

TCompressionStream::TCompressionStream(TCompressionLevel level, TStream& dest)
    : dest_(dest), zstream_(std::make_unique<ZStream>()), buffer_(BufferSize) {
    zstream_->deflating = true;
    // ZLibLevel throws for clNone before zlib is touched, while initialised is still false.
    if (deflateInit(&zstream_->stream, ZLibLevel(level)) != Z_OK)
        throw ECompressionError("Error");
    zstream_->initialised = true;
    zstream_->stream.next_out = buffer_.data();
    zstream_->stream.avail_out = static_cast<uInt>(buffer_.size());
}

TCompressionStream::~TCompressionStream() = default;

std::int64_t TCompressionStream::Read(void*, std::int64_t) {
    throw ECompressionError(InvalidOperation);
}

std::int64_t TCompressionStream::Write(const void* buffer, std::int64_t count) {
    if (finished_)
        throw ECompressionError(InvalidOperation);
    z_stream& z = zstream_->stream;
    const auto* bytes = static_cast<const Bytef*>(buffer);
    std::int64_t left = count;
    // avail_in holds at most a uInt, so a larger count goes in steps; with a 32-bit uInt a 5 GiB
    // write is one step of 4294967295 bytes and one of 1073741825.
    while (left > 0) {
        const std::int64_t step = std::min(left, MaximumStep);
        z.next_in = const_cast<Bytef*>(bytes);
        z.avail_in = static_cast<uInt>(step);
        // Each full output buffer is emptied into dest so deflate can go on; output short of a
        // full buffer stays for a later Write or Finish.
        while (z.avail_in > 0) {
            if (deflate(&z, Z_NO_FLUSH) == Z_STREAM_ERROR)
                throw ECompressionError("Error");
            if (z.avail_out == 0)
                Drain();
        }
        bytes += step;
        left -= step;
    }
    written_ += count;
    return count;
}

// Calling Finish again does nothing. Z_FINISH is repeated until deflate reports the end, emptying
// the buffer between calls since each stops when it is full; the last Drain writes what the final
// call left.
void TCompressionStream::Finish() {
    if (finished_)
        return;
    z_stream& z = zstream_->stream;
    z.next_in = nullptr;
    z.avail_in = 0;
    for (;;) {
        const int result = deflate(&z, Z_FINISH);
        if (result == Z_STREAM_ERROR)
            throw ECompressionError("Error");
        if (result == Z_STREAM_END)
            break;
        Drain();
    }
    Drain();
    finished_ = true;
}

void TCompressionStream::Drain() {
    z_stream& z = zstream_->stream;
    // filled is what deflate produced since the last reset: with 65536 bytes and avail_out 1000,
    // 64536 bytes go to dest.
    const std::size_t filled = buffer_.size() - z.avail_out;
    if (filled > 0)
        dest_.WriteBuffer(buffer_.data(), static_cast<std::int64_t>(filled));
    z.next_out = buffer_.data();
    z.avail_out = static_cast<uInt>(buffer_.size());
}

std::int64_t TCompressionStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    // Only the position query is answered: the count of bytes written so far.
    if (offset == 0 && origin == TSeekOrigin::soCurrent)
        return written_;
    throw ECompressionError(InvalidOperation);
}

std::int64_t TCompressionStream::Size() {
    throw ECompressionError(InvalidOperation);
}

TDecompressionStream::TDecompressionStream(TStream& source)
    : source_(source), zstream_(std::make_unique<ZStream>()), buffer_(BufferSize) {
    if (inflateInit(&zstream_->stream) != Z_OK)
        throw EDecompressionError("Error");
    // avail_in starts at zero, so the first Read fills the input buffer from source.
    zstream_->initialised = true;
}

TDecompressionStream::~TDecompressionStream() = default;

std::int64_t TDecompressionStream::Read(void* buffer, std::int64_t count) {
    z_stream& z = zstream_->stream;
    auto* bytes = static_cast<Bytef*>(buffer);
    std::int64_t done = 0;
    // Stops when count is reached, the zlib stream has ended, or source gives no more; bytes of
    // source after the zlib data may already have been read into buffer_.
    while (done < count && !ended_) {
        if (z.avail_in == 0) {
            const std::int64_t got = source_.Read(buffer_.data(), static_cast<std::int64_t>(buffer_.size()));
            if (got <= 0)
                break;
            z.next_in = buffer_.data();
            z.avail_in = static_cast<uInt>(got);
        }
        // Output per inflate call is capped at a uInt, as input is in Write.
        const std::int64_t step = std::min(count - done, MaximumStep);
        z.next_out = bytes + done;
        z.avail_out = static_cast<uInt>(step);
        const int result = inflate(&z, Z_NO_FLUSH);
        // What inflate produced is the room it was given less the room it left.
        done += step - z.avail_out;
        if (result == Z_STREAM_END)
            ended_ = true;
        else if (result != Z_OK && result != Z_BUF_ERROR)
            throw EDecompressionError("Error");
    }
    position_ += done;
    return done;
}

std::int64_t TDecompressionStream::Write(const void*, std::int64_t) {
    throw EDecompressionError(InvalidOperation);
}

std::int64_t TDecompressionStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    if (offset == 0 && origin == TSeekOrigin::soCurrent)
        return position_;
    throw EDecompressionError(InvalidOperation);
}

std::int64_t TDecompressionStream::Size() {
    throw EDecompressionError(InvalidOperation);
}
