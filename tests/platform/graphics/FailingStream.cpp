/*
 * A read is capped at the remaining allowance, and once the allowance is spent the next read
 * throws; with 40 bytes, a 100-byte read returns at most 40 and the following read throws.
 */
#include "tests/platform/graphics/FailingStream.h"

#include "platform/core/Exception.h"

#include <algorithm>

std::int64_t FailingStream::Read(void* buffer, std::int64_t count) {
    if (left_ <= 0)
        throw EReadError("the disk went away");
    const std::int64_t read = TMemoryStream::Read(buffer, std::min(count, left_));
    left_ -= read;
    return read;
}
