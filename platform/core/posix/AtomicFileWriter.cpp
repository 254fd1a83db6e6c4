#include "platform/core/AtomicFileWriter.h"

#include "platform/core/SaveTarget.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

int TAtomicFileWriter::FolderTargetError() {
    return EISDIR;
}

bool TAtomicFileWriter::NameTaken(int error) {
    return error == EEXIST;
}

std::string TAtomicFileWriter::TemporarySibling(const std::string& target, const std::string& prefix,
                                                unsigned serial) {
    const std::string name = prefix + std::to_string(::getpid()) + "-" + std::to_string(serial) + ".tmp";
    return (std::filesystem::path(target).parent_path() / name).string();
}

// The replacement keeps the group and the permissions of the file it replaces, where the user may give
// it that group. The group comes first, as changing it may clear the set-group bit.
void TAtomicFileWriter::KeepReplacedAttributes(const TSaveTarget& target) {
    struct stat replaced {};
    if (!target.regularFile || ::stat(targetPath_.c_str(), &replaced) != 0)
        return;
    const int fd = static_cast<int>(file_.Descriptor());
    const bool groupKept = target.groupKeepable && ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) == 0;
    // The set-group bit stays only with the group it was given for.
    ::fchmod(fd, replaced.st_mode & (groupKept ? 07777 : 05777));
}

void TAtomicFileWriter::PutInPlace() {
    if (::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
        RaiseCreateError(errno);
}

void TAtomicFileWriter::RemoveTemporary() const {
    ::unlink(temporaryPath_.c_str());
}
