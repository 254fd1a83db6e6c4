#pragma once

#include "platform/core/FileHandle.h"

#include <cstddef>
#include <string>

// An anonymous file in memory, mapped into the program, whose descriptor can be handed to another
// process (a Wayland compositor reads the pixels of shared-memory buffers through it).
class TSharedMemoryFile {
public:
    // The name shows among the process's open files (as "/memfd:NAME"); one longer than the system
    // takes is cut short. Raises std::system_error when the file cannot be made or mapped.
    TSharedMemoryFile(const std::string& name, std::size_t size);
    ~TSharedMemoryFile();
    TSharedMemoryFile(const TSharedMemoryFile&) = delete;
    TSharedMemoryFile& operator=(const TSharedMemoryFile&) = delete;

    int Descriptor() const { return static_cast<int>(file_.Descriptor()); }
    unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    TFileHandle file_;
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};
