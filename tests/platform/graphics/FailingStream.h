#pragma once

#include "platform/core/MemoryStream.h"

#include <cstdint>

// A memory stream whose reading fails with EReadError once it has delivered the given number of bytes;
// until then it ends where its content ends.
class FailingStream : public TMemoryStream {
public:
    explicit FailingStream(std::int64_t bytesBeforeFailure) : left_(bytesBeforeFailure) {}
    std::int64_t Read(void* buffer, std::int64_t count) override;

private:
    std::int64_t left_;
};
