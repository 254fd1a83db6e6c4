#include "platform/core/AtomicFileWriter.h"

#include "platform/core/Exception.h"
#include "platform/core/SaveTarget.h"
#include "platform/core/SystemError.h"

#include <atomic>
#include <random>

namespace {

std::string& TemporaryPrefix() {
    static std::string prefix = ".save-";
    return prefix;
}

} // namespace

void TAtomicFileWriter::SetTemporaryPrefix(const std::string& prefix) {
    TemporaryPrefix() = prefix;
}

TAtomicFileWriter::TAtomicFileWriter(const std::string& fileName) : fileName_(fileName) {
    const TSaveTarget target = InspectSaveTarget(fileName);
    targetPath_ = target.path;
    // A target that could not be opened for writing is refused here, as truncating it would be:
    // replacing a read-only file or a folder must not succeed where writing into it would fail.
    if (target.directory)
        RaiseCreateError(FolderTargetError());
    if (target.writeError != 0)
        RaiseCreateError(target.writeError);

    // A short name of its own rather than one derived from the target's: a target whose name is near
    // the file system's limit must not fail only because its temporary sibling would be longer.
    static std::atomic<unsigned> serial{std::random_device{}()};
    for (unsigned attempt = 0; !file_.IsOpen(); ++attempt) {
        temporaryPath_ = TemporarySibling(targetPath_, TemporaryPrefix(), serial++);
        int error = 0;
        file_ = TFileHandle::CreateNew(temporaryPath_, error);
        if (!file_.IsOpen() && (!NameTaken(error) || attempt == 100))
            RaiseCreateError(error);
    }
    KeepReplacedAttributes(target);
}

TAtomicFileWriter::~TAtomicFileWriter() {
    file_.Close();
    if (!committed_)
        RemoveTemporary();
}

void TAtomicFileWriter::CheckOpen() const {
    if (!file_.IsOpen())
        throw EWriteError("Stream write error: " + fileName_ + ": the file is already complete");
}

void TAtomicFileWriter::RaiseCreateError(int error) const {
    throw EFCreateError("Cannot create file \"" + fileName_ + "\". " + SystemErrorMessage(error));
}

void TAtomicFileWriter::RaiseWriteError(int error) const {
    throw EWriteError("Stream write error: " + fileName_ + ": " + SystemErrorMessage(error));
}

std::int64_t TAtomicFileWriter::Read(void* buffer, std::int64_t count) {
    CheckOpen();
    return file_.Read(buffer, count);
}

std::int64_t TAtomicFileWriter::Write(const void* buffer, std::int64_t count) {
    CheckOpen();
    if (count <= 0)
        return 0;
    if (const int error = file_.WriteAll(buffer, count))
        RaiseWriteError(error);
    return count;
}

std::int64_t TAtomicFileWriter::Seek(std::int64_t offset, TSeekOrigin origin) {
    CheckOpen();
    const std::int64_t position = file_.Seek(offset, origin);
    if (position < 0)
        throw EStreamError("Invalid stream operation");
    return position;
}

void TAtomicFileWriter::SetSize(std::int64_t size) {
    CheckOpen();
    if (const int error = file_.Truncate(size))
        RaiseWriteError(error);
}

void TAtomicFileWriter::Commit() {
    CheckOpen();
    // Without the flush a crash soon after the rename could leave an empty file in the target's place.
    // The folder itself is not flushed: after a crash the target then holds either the old content
    // or the new, both whole.
    if (const int error = file_.Sync())
        RaiseWriteError(error);
    if (const int error = file_.Close())
        RaiseWriteError(error);
    PutInPlace();
    committed_ = true;
}
