#pragma once

#include "platform/core/FileHandle.h"

#include <string>

// An exclusive lock that one running program holds on a file of its own for as long as it needs it.
// Another holder, in another process or through another lock in this one, is refused at once, and the
// system frees the lock when its holder ends in any way, a crash included.
class TFileLock {
public:
    TFileLock() = default;

    // Opens fileName, creating it where it does not exist, and takes its lock without waiting. The
    // lock returned is not held when another holder has it; a file made for it is then removed.
    // Raises EFCreateError, naming the file and the system's reason, when the file cannot be opened.
    static TFileLock TryAcquire(const std::string& fileName);

    bool Held() const { return file_.IsOpen(); }
    const std::string& FileName() const { return fileName_; }
    // Removes the file while the lock is still held, then lets the lock go.
    void ReleaseAndRemove();

private:
    std::string fileName_;
    TFileHandle file_;
};
