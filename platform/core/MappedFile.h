#pragma once

#include "platform/core/FileHandle.h"

#include <cstdint>
#include <string>

// A file that grows at its end through a shared mapping. Bytes appended are in the system's hands at
// once, without a system call, so that a program killed a moment later loses none of them; Sync brings
// them to the disk. The file is made longer in steps ahead of the bytes, its room reserved on the disk
// first, so that a full disk is an error of the append that needs the room, never a fault of a later
// write; the room not yet used reads as zero bytes.
class TMappedFile {
public:
    TMappedFile() = default;
    // Takes an open file (for reading and writing) whose first size bytes are its content so far.
    // Raises EWriteError, naming fileName and the system's reason, where it cannot be mapped.
    TMappedFile(TFileHandle file, std::string fileName, std::int64_t size);
    ~TMappedFile();
    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;
    TMappedFile(TMappedFile&& other) noexcept;
    TMappedFile& operator=(TMappedFile&& other) noexcept;

    bool IsOpen() const { return file_.IsOpen(); }
    std::int64_t Size() const { return size_; }
    // Raises EWriteError, naming the file and the system's reason, where the file cannot grow.
    void Append(const void* bytes, std::int64_t count);
    // Flushes the content to the disk; 0 on success, else the system's error number.
    int Sync();
    // Unmaps and closes the file; the room not used stays in it.
    void Close();

private:
    void Grow(std::int64_t capacity);
    void Unmap();

    TFileHandle file_;
    std::string fileName_;
    // The system's mapping object where it has one (Windows), else unused.
    std::intptr_t mapping_ = 0;
    char* view_ = nullptr;
    std::int64_t size_ = 0;
    std::int64_t capacity_ = 0;
};
