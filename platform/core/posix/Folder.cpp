/*
 * POSIX helpers for folders and files named by path; failures become EFCreateError or EFOpenError
 * carrying the system's message, except that FileExists answers false and RemoveFile answers false
 * for a missing file.
 */
#include "platform/core/Folder.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void RaiseCreateError(const std::string& what, const std::string& path, int error) {
    throw EFCreateError("Cannot " + what + " \"" + path + "\". " + SystemErrorMessage(error));
}

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

} // namespace

// Parents are made first: for "a/b/c" where only "a" exists, "a/b" and then "a/b/c" are created,
// each open only to the user.
void CreateFolderPath(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (!S_ISDIR(status.st_mode))
            RaiseCreateError("create folder", path, ENOTDIR);
        return;
    }
    const std::string::size_type slash = path.find_last_of('/');
    // slash > 0 keeps an absolute path like "/x" from recursing into an empty one.
    if (slash != std::string::npos && slash > 0)
        CreateFolderPath(path.substr(0, slash));
    // EEXIST is accepted so a folder made by someone else since the stat is not an error.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        RaiseCreateError("create folder", path, errno);
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    const std::unique_ptr<DIR, FolderCloser> listing(::opendir(folder.c_str()));
    if (!listing)
        throw EFOpenError("Cannot open folder \"" + folder + "\". " + SystemErrorMessage(errno));
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing.get())) {
        struct stat status {};
        const std::string name = entry->d_name;
        // AT_SYMLINK_NOFOLLOW leaves out links, even to regular files, and "." and ".." are not
        // regular files, so only plain files' names are listed.
        if (::fstatat(::dirfd(listing.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            names.push_back(name);
    }
    return names;
}

void RenameReplacing(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        RaiseCreateError("rename file", from, errno);
}

bool RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    RaiseCreateError("remove file", path, errno);
}

bool FileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
    // "logs" and "logs/" with "a.txt" both give "logs/a.txt".
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}
