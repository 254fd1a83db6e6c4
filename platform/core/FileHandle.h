#pragma once

#include "platform/core/Stream.h"

#include <cstdint>

// An open file descriptor, closed when the handle goes. The calls retry where a signal interrupted
// them and report failures as the system's error number, so that each stream words its own message.
class TFileHandle {
public:
    TFileHandle() = default;
    explicit TFileHandle(int fd) : fd_(fd) {}
    ~TFileHandle();
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    TFileHandle(TFileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    // Closes the descriptor held so far.
    TFileHandle& operator=(TFileHandle&& other) noexcept;

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }

    // Bytes read, 0 at the end of the file or on an error.
    std::int64_t Read(void* buffer, std::int64_t count) const;
    // Writes every byte; 0 on success, else the error number.
    int WriteAll(const void* buffer, std::int64_t count) const;
    // The new position, or -1 where the file cannot be positioned there.
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) const;
    // 0 on success, else the error number.
    int Truncate(std::int64_t size) const;
    int Sync() const;
    // Closes the descriptor at once; 0 on success, else the error number. The handle is closed after
    // the call either way.
    int Close();

private:
    int fd_ = -1;
};
