#pragma once

#include "platform/core/FileHandle.h"
#include "platform/core/Stream.h"

#include <string>

enum class TFileMode { OpenRead, Create };

// A stream over an open file: OpenRead opens an existing file for reading, Create creates or
// truncates a file for writing. A file that cannot be opened raises with the system's reason.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& fileName, TFileMode mode);
    ~TFileStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;

    const std::string& FileName() const { return fileName_; }

private:
    [[noreturn]] void RaiseWriteError(int error) const;

    std::string fileName_;
    TFileHandle file_;
};
