#include "platform/core/FileLock.h"

#include "platform/core/Exception.h"
#include "platform/core/Folder.h"
#include "platform/core/SystemError.h"

// A file made by an attempt that fails to take its lock is removed again: it is nobody's lock, and
// attempts on new names would otherwise leave a trail of empty files.
TFileLock TFileLock::TryAcquire(const std::string& fileName) {
    int error = 0;
    TFileHandle file = TFileHandle::CreateNew(fileName, error);
    const bool created = file.IsOpen();
    if (!created)
        file = TFileHandle::OpenOrCreate(fileName, error);
    if (!file.IsOpen())
        throw EFCreateError("Cannot create file \"" + fileName + "\". " + SystemErrorMessage(error));
    TFileLock lock;
    lock.fileName_ = fileName;
    if (file.TryLock() == 0) {
        lock.file_ = std::move(file);
    } else if (created) {
        file.Close();
        try {
            RemoveFile(fileName);
        } catch (const Exception&) {
        }
    }
    return lock;
}

// Windows refuses to remove a file that another program holds open; the empty file then stays, and
// whoever finds it later takes its lock as any other.
void TFileLock::ReleaseAndRemove() {
    if (!Held())
        return;
    try {
        RemoveFile(fileName_);
    } catch (const Exception&) {
    }
    file_.Close();
}
