/*
 * Windows side of TMappedFile: file_ is mapped whole through a file mapping and a writable view,
 * whose handles are kept in mapping_ and view_. Grow unmaps first, because Windows will not resize
 * a file while a view of it is mapped.
 */
#include "platform/core/MappedFile.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"

#include <windows.h>

namespace {

// Reads GetLastError itself, so callers with another error code put it there first with
// SetLastError.
[[noreturn]] void RaiseWriteError(const std::string& fileName) {
    throw EWriteError("Stream write error: " + fileName + ": " +
                      SystemErrorMessage(static_cast<int>(GetLastError())));
}

} // namespace

// The file is made longer first; the new mapping then covers all of it.
void TMappedFile::Grow(std::int64_t capacity) {
    Unmap();
    // Truncate answers 0 or an error code.
    if (const int error = file_.Truncate(capacity)) {
        SetLastError(static_cast<DWORD>(error));
        RaiseWriteError(fileName_);
    }
    // Sizes 0, 0 map the file at its current length, which is now capacity.
    const HANDLE mapping = CreateFileMappingW(reinterpret_cast<HANDLE>(file_.Descriptor()), nullptr,
                                              PAGE_READWRITE, 0, 0, nullptr);
    if (mapping == nullptr)
        RaiseWriteError(fileName_);
    void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0);
    if (view == nullptr) {
        // CloseHandle may overwrite the last error, so the error is saved and restored around it.
        const DWORD error = GetLastError();
        CloseHandle(mapping);
        SetLastError(error);
        RaiseWriteError(fileName_);
    }
    // The members are set only after both calls succeed; after a failure they stay cleared by the
    // Unmap above.
    mapping_ = reinterpret_cast<std::intptr_t>(mapping);
    view_ = static_cast<char*>(view);
    capacity_ = capacity;
}

void TMappedFile::Unmap() {
    if (view_ != nullptr)
        UnmapViewOfFile(view_);
    if (mapping_ != 0)
        CloseHandle(reinterpret_cast<HANDLE>(mapping_));
    view_ = nullptr;
    mapping_ = 0;
}

int TMappedFile::Sync() {
    // Only the written size_ bytes are flushed, not the whole capacity; then file_ is synced. The
    // result is 0 or the first error.
    if (view_ != nullptr && !FlushViewOfFile(view_, static_cast<SIZE_T>(size_)))
        return static_cast<int>(GetLastError());
    return file_.Sync();
}
