#pragma once

#include "platform/core/Stream.h"

#include <cstdint>
#include <string>

// An open file, closed when the handle goes: a file descriptor on POSIX, a HANDLE on Windows. The calls
// retry where a signal interrupted them and report failures as the system's error number (errno,
// GetLastError), so that each stream words its own message (SystemErrorMessage).
class TFileHandle {
public:
    // The system's value for an open file; None (-1, which is also INVALID_HANDLE_VALUE) for no file.
    using Native = std::intptr_t;
    static constexpr Native None = -1;

    TFileHandle() = default;
    explicit TFileHandle(Native file) : file_(file) {}
    ~TFileHandle();
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    TFileHandle(TFileHandle&& other) noexcept : file_(other.file_) { other.file_ = None; }
    // Closes the file held so far.
    TFileHandle& operator=(TFileHandle&& other) noexcept;

    // Each opens fileName (UTF-8) and returns a handle that is not open on failure, with the system's
    // error number in error. OpenForReading opens an existing file for reading; CreateOrTruncate opens
    // a file for writing, created or emptied; CreateNew creates a file that must not exist yet, for
    // reading and writing.
    static TFileHandle OpenForReading(const std::string& fileName, int& error);
    static TFileHandle CreateOrTruncate(const std::string& fileName, int& error);
    static TFileHandle CreateNew(const std::string& fileName, int& error);
    // Opens a file for reading and writing, creating it where it does not exist; nothing is emptied.
    static TFileHandle OpenOrCreate(const std::string& fileName, int& error);

    bool IsOpen() const { return file_ != None; }
    Native Descriptor() const { return file_; }

    // Bytes read, 0 at the end of the file or on an error.
    std::int64_t Read(void* buffer, std::int64_t count) const;
    // The same for a reader that must tell an error from the end of the file: on an error, 0 with the
    // error number in error; otherwise error is 0.
    std::int64_t Read(void* buffer, std::int64_t count, int& error) const;
    // Writes every byte; 0 on success, else the error number.
    int WriteAll(const void* buffer, std::int64_t count) const;
    // The new position, or -1 where the file cannot be positioned there.
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) const;
    // Sets the file's size without moving the position; 0 on success, else the error number.
    int Truncate(std::int64_t size) const;
    // Flushes the file's content to the disk; 0 on success, else the error number.
    int Sync() const;
    // Takes the file's exclusive lock without waiting: 0 when this handle now holds it, else the error
    // number (another handle holds it, in this process or another). The lock goes with the handle.
    int TryLock() const;
    // Closes the file at once; 0 on success, else the error number. The handle is closed after the
    // call either way.
    int Close();

    // Test-only: while error is not 0, every Sync fails with it and flushes nothing.
    static void FailSyncForTesting(int error);
    // Test-only: while error is not 0, reads of any handle give afterBytes bytes in all, then fail
    // with it, as a disk does that cannot read a sector partway through a file.
    static void FailReadForTesting(std::int64_t afterBytes, int error);
    // Test-only: while error is not 0, every TryLock fails with it and locks nothing.
    static void FailLockForTesting(int error);

private:
    std::int64_t ReadNow(void* buffer, std::int64_t count, int& error) const;
    int SyncNow() const;
    int TryLockNow() const;

    Native file_ = None;
};
