/*
 * Wraps one TFileHandle opened by the constructor and turns the handle's error numbers into
 * exceptions: opening failures name the file, and write or resize failures go through
 * RaiseWriteError with the system's words.
 */
#include "platform/core/FileStream.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"

TFileStream::TFileStream(const std::string& fileName, TFileMode mode) : fileName_(fileName) {
    int error = 0;
    if (mode == TFileMode::OpenRead) {
        file_ = TFileHandle::OpenForReading(fileName, error);
        if (!file_.IsOpen())
            throw EFOpenError("Cannot open file \"" + fileName + "\". " + SystemErrorMessage(error));
    } else {
        file_ = TFileHandle::CreateOrTruncate(fileName, error);
        if (!file_.IsOpen())
            throw EFCreateError("Cannot create file \"" + fileName + "\". " + SystemErrorMessage(error));
    }
}

TFileStream::~TFileStream() = default;

void TFileStream::RaiseWriteError(int error) const {
    throw EWriteError("Stream write error: " + fileName_ + ": " + SystemErrorMessage(error));
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
    // Returns the handle's count as it is; a short read is left to ReadBuffer to raise.
    return file_.Read(buffer, count);
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0)
        return 0;
    // WriteAll gives 0 once every byte is written, else an error number, so a success reports the
    // full count.
    if (const int error = file_.WriteAll(buffer, count))
        RaiseWriteError(error);
    return count;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const std::int64_t position = file_.Seek(offset, origin);
    // A negative position from the handle means the seek failed.
    if (position < 0)
        throw EStreamError("Invalid stream operation");
    return position;
}

void TFileStream::SetSize(std::int64_t size) {
    if (const int error = file_.Truncate(size))
        RaiseWriteError(error);
}
