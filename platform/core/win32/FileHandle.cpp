/*
 * Implements TFileHandle on Win32 handles. Names go from UTF-8 to UTF-16 for CreateFileW, errors
 * are GetLastError codes with 0 for success, and reads and writes move at most 1 GiB per system
 * call. A failed open still yields a handle holding INVALID_HANDLE_VALUE, with the code in error.
 */
#include "platform/core/FileHandle.h"

#include "platform/core/win32/WideText.h"

#include <algorithm>
#include <windows.h>

namespace {

// ReadFile and WriteFile move at most a DWORD's worth of bytes in one call.
constexpr std::int64_t LargestTransfer = std::int64_t{1} << 30;

// The native value stored in TFileHandle holds the HANDLE's bits.
HANDLE AsHandle(TFileHandle::Native file) {
    return reinterpret_cast<HANDLE>(file);
}

int LastError() {
    return static_cast<int>(GetLastError());
}

// Other programs may read, write, rename and delete the file while it is open, as on POSIX.
TFileHandle Open(const std::string& fileName, DWORD access, DWORD disposition, int& error) {
    const HANDLE file = CreateFileW(WideFromUtf8(fileName).c_str(), access,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    error = file == INVALID_HANDLE_VALUE ? LastError() : 0;
    return TFileHandle(reinterpret_cast<TFileHandle::Native>(file));
}

} // namespace

TFileHandle TFileHandle::OpenForReading(const std::string& fileName, int& error) {
    return Open(fileName, GENERIC_READ, OPEN_EXISTING, error);
}

TFileHandle TFileHandle::CreateOrTruncate(const std::string& fileName, int& error) {
    // CREATE_ALWAYS empties an existing file, as O_TRUNC does.
    return Open(fileName, GENERIC_WRITE, CREATE_ALWAYS, error);
}

TFileHandle TFileHandle::CreateNew(const std::string& fileName, int& error) {
    // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken.
    return Open(fileName, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, error);
}

TFileHandle TFileHandle::OpenOrCreate(const std::string& fileName, int& error) {
    // OPEN_ALWAYS opens the file or makes it, without emptying it.
    return Open(fileName, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, error);
}

std::int64_t TFileHandle::ReadNow(void* buffer, std::int64_t count, int& error) const {
    error = 0;
    if (count <= 0)
        return 0;
    DWORD done = 0;
    // One call of at most 1 GiB: asked for 3 GiB it returns no more than 1 GiB, and 0 at end of
    // file.
    if (!ReadFile(AsHandle(file_), buffer, static_cast<DWORD>(std::min(count, LargestTransfer)), &done,
                  nullptr)) {
        error = LastError();
        return 0;
    }
    return done;
}

int TFileHandle::WriteAll(const void* buffer, std::int64_t count) const {
    const auto* bytes = static_cast<const char*>(buffer);
    std::int64_t written = 0;
    // Each pass writes at most 1 GiB, so 2.5 GiB goes as 1, 1 and 0.5 GiB, or in smaller pieces if
    // WriteFile takes less.
    while (written < count) {
        DWORD done = 0;
        if (!WriteFile(AsHandle(file_), bytes + written,
                       static_cast<DWORD>(std::min(count - written, LargestTransfer)), &done, nullptr))
            return LastError();
        written += done;
    }
    return 0;
}

std::int64_t TFileHandle::Seek(std::int64_t offset, TSeekOrigin origin) const {
    const DWORD method = origin == TSeekOrigin::soBeginning ? FILE_BEGIN
                         : origin == TSeekOrigin::soCurrent ? FILE_CURRENT
                                                            : FILE_END;
    LARGE_INTEGER distance{};
    distance.QuadPart = offset;
    LARGE_INTEGER position{};
    // position receives the new offset from the file's start.
    if (!SetFilePointerEx(AsHandle(file_), distance, &position, method))
        return -1;
    return position.QuadPart;
}

// Sets the end of the file without moving the position, as ftruncate does.
int TFileHandle::Truncate(std::int64_t size) const {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size;
    return SetFileInformationByHandle(AsHandle(file_), FileEndOfFileInfo, &end, sizeof end) ? 0 : LastError();
}

int TFileHandle::SyncNow() const {
    return FlushFileBuffers(AsHandle(file_)) ? 0 : LastError();
}

// The first byte is locked, also in an empty file; a second handle of this process is refused as well.
int TFileHandle::TryLockNow() const {
    // A zeroed OVERLAPPED starts the range at offset 0; its length is 1 byte (low 1, high 0), and
    // LOCKFILE_FAIL_IMMEDIATELY refuses at once when the range is held.
    OVERLAPPED start{};
    return LockFileEx(AsHandle(file_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)
               ? 0
               : LastError();
}

int TFileHandle::Close() {
    if (file_ == None)
        return 0;
    const HANDLE file = AsHandle(file_);
    // Cleared before closing, so a second Close returns 0.
    file_ = None;
    return CloseHandle(file) ? 0 : LastError();
}
