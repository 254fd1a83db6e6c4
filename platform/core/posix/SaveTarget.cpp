#include "platform/core/SaveTarget.h"
#include "platform/core/Exception.h"
#include "platform/core/FileHandle.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void RaiseCreateError(const std::string& fileName, int error) {
    throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(error));
}

[[noreturn]] void RaiseWriteError(const std::string& fileName, int error) {
    throw EWriteError("Stream write error: " + fileName + ": " + std::strerror(error));
}

// Writing through a symbolic link writes the file it points to, as opening the link for writing
// would, rather than the link itself.
// A link that points nowhere yet gets its file created where it points. Links are followed as the
// system follows them when opening, up to its limit of 40.
std::string FollowLinks(const std::string& fileName) {
    std::filesystem::path path(fileName);
    std::error_code error;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(path, error); ++hops) {
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error)
            break;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path.string();
}

bool Writable(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Whether a file that the user makes in folder can be given group: its group by the folder's set-group
// bit or the user's own, or one the user may change it to.
bool CanCarryGroup(gid_t group, const struct stat& folder) {
    if (::geteuid() == 0 || group == ::getegid())
        return true;
    if ((folder.st_mode & S_ISGID) != 0 && folder.st_gid == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    const int found = ::getgroups(count, groups.data());
    return found > 0 && std::find(groups.begin(), groups.begin() + found, group) != groups.begin() + found;
}

// What can be foreseen of a write of size bytes: the process's file size limit (past which the system
// would end the program), and room on the disk, reserved where the file system can reserve it.
// 0, or the system's error number.
int ReserveRoom(const TFileHandle& file, std::size_t size) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur)
        return EFBIG;
    if (size == 0)
        return 0;
    int result;
    do {
        result = ::fallocate(file.Descriptor(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    // A file system that cannot reserve is written all the same.
    return result != 0 && (errno == ENOSPC || errno == EDQUOT) ? errno : 0;
}

} // namespace

TSaveTarget InspectSaveTarget(const std::string& fileName) {
    TSaveTarget target;
    target.path = FollowLinks(fileName);
    struct stat file {};
    if (::stat(target.path.c_str(), &file) != 0)
        return target;
    target.exists = true;
    target.directory = S_ISDIR(file.st_mode);
    target.regularFile = S_ISREG(file.st_mode);
    target.linkCount = file.st_nlink;
    target.ownedByUser = file.st_uid == ::geteuid();
    if (!Writable(target.path))
        target.writeError = errno;

    const std::filesystem::path parent = std::filesystem::path(target.path).parent_path();
    const std::string folderPath = parent.empty() ? std::string(1, '.') : parent.string();
    struct stat folder {};
    if (::stat(folderPath.c_str(), &folder) == 0) {
        target.folderWritable = Writable(folderPath);
        target.groupKeepable = CanCarryGroup(file.st_gid, folder);
    }
    return target;
}

void WriteInPlace(const TSaveTarget& target, const std::string& fileName, std::string_view content) {
    // Opening a pipe that nobody reads must fail rather than wait; the writes then block as usual.
    const int nonBlocking = target.regularFile ? 0 : O_NONBLOCK;
    TFileHandle file(::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | nonBlocking));
    if (!file.IsOpen())
        RaiseCreateError(fileName, errno);
    if (nonBlocking != 0)
        ::fcntl(file.Descriptor(), F_SETFL, ::fcntl(file.Descriptor(), F_GETFL) & ~O_NONBLOCK);
    if (target.regularFile) {
        if (const int error = ReserveRoom(file, content.size()))
            RaiseWriteError(fileName, error);
    }
    if (const int error = file.WriteAll(content.data(), static_cast<std::int64_t>(content.size())))
        RaiseWriteError(fileName, error);
    if (target.regularFile) {
        if (const int error = file.Truncate(static_cast<std::int64_t>(content.size())))
            RaiseWriteError(fileName, error);
        if (const int error = file.Sync())
            RaiseWriteError(fileName, error);
    }
    if (const int error = file.Close())
        RaiseWriteError(fileName, error);
}
