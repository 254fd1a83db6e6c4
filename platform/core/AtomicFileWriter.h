#pragma once

#include "platform/core/FileHandle.h"
#include "platform/core/Stream.h"

#include <string>

struct TSaveTarget;

// A file stream that replaces its target only with complete content. The bytes go to a new
// temporary file in the target's folder, and Commit renames that file over the target. A writer
// destroyed without a commit (an error on the way) removes its temporary file, so an earlier file of
// the target's name stays as it was and no truncated file is ever left behind.
// The new file takes the permissions of the file it replaces, and its group where the user may give it.
// Errors name the target's path and the system's reason. SaveFile (FileSave.h) decides where a whole
// replacement is right and where the file is better written in place.
class TAtomicFileWriter : public TStream {
public:
    explicit TAtomicFileWriter(const std::string& fileName);
    ~TAtomicFileWriter() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;

    // Flushes the content to the disk and puts it in place of the target. Nothing may be written
    // afterwards.
    void Commit();

    const std::string& FileName() const { return fileName_; }

    // The start of the temporary files' names, so that a left-over file shows whose it is; set once
    // at start-up, before any writer exists.
    static void SetTemporaryPrefix(const std::string& prefix);

private:
    void CheckOpen() const;
    [[noreturn]] void RaiseCreateError(int error) const;
    [[noreturn]] void RaiseWriteError(int error) const;

    // Each system defines the steps below in its backend folder.

    // The error number that refuses a folder as the target.
    static int FolderTargetError();
    // True where creating a new file failed only because the name is taken.
    static bool NameTaken(int error);
    // A path beside target named from the prefix, the process and the serial number.
    static std::string TemporarySibling(const std::string& target, const std::string& prefix,
                                        unsigned serial);
    // Gives the new file what it takes over from the file it replaces, where the system does not
    // do that when the file is put in place.
    void KeepReplacedAttributes(const TSaveTarget& target);
    // Puts the closed temporary file in the target's place; raises EFCreateError on failure.
    void PutInPlace();
    void RemoveTemporary() const;

    std::string fileName_;
    std::string targetPath_;
    std::string temporaryPath_;
    TFileHandle file_;
    bool committed_ = false;
};
