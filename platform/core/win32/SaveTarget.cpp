#include "platform/core/SaveTarget.h"

#include "platform/core/Exception.h"
#include "platform/core/FileHandle.h"
#include "platform/core/SystemError.h"
#include "platform/core/win32/KernelObject.h"
#include "platform/core/win32/WideText.h"

#include <aclapi.h>
#include <filesystem>
#include <vector>
#include <windows.h>

namespace {

[[noreturn]] void RaiseCreateError(const std::string& fileName, DWORD error) {
    throw EFCreateError("Cannot create file \"" + fileName + "\". " +
                        SystemErrorMessage(static_cast<int>(error)));
}

[[noreturn]] void RaiseWriteError(const std::string& fileName, int error) {
    throw EWriteError("Stream write error: " + fileName + ": " + SystemErrorMessage(error));
}

struct TLocalMemoryTraits {
    using Handle = void*;
    static Handle Invalid() noexcept { return nullptr; }
    static void Free(Handle memory) noexcept { LocalFree(memory); }
};

TOpenFile OpenExisting(const std::wstring& path, DWORD access) {
    return TOpenFile(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// The system opens the file at the end of a name's symbolic links and tells its final path; a name
// that cannot be opened is taken as it stands.
std::wstring FinalPath(const TOpenFile& file, const std::wstring& name) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(
            file.Get(), path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return name;
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

// The security identifier that the token holds of one kind (TokenUser, TokenOwner), or nothing.
std::vector<std::byte> TokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
    DWORD size = 0;
    GetTokenInformation(token, kind, nullptr, 0, &size);
    std::vector<std::byte> information(size);
    if (size == 0 || !GetTokenInformation(token, kind, information.data(), size, &size))
        information.clear();
    return information;
}

// Whether the file belongs to the user: its owner is the user, or the owner that the user's new files
// get (the administrators, for a program run as administrator). A file of another owner would change
// hands if a new file took its place.
bool OwnedByUser(const TOpenFile& file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file.Get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS)
        return true;
    const TUniqueHandle<TLocalMemoryTraits> ownedDescriptor(descriptor);
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return true;
    const TKernelObject ownedToken(token);
    const std::vector<std::byte> user = TokenInformation(token, TokenUser);
    const std::vector<std::byte> newOwner = TokenInformation(token, TokenOwner);
    return (!user.empty() && EqualSid(owner, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid)) ||
           (!newOwner.empty() &&
            EqualSid(owner, reinterpret_cast<const TOKEN_OWNER*>(newOwner.data())->Owner));
}

// Whether the user may make files in the folder: opening it for adding a file asks exactly that.
bool FolderWritable(const std::wstring& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = L".";
    return static_cast<bool>(OpenExisting(folder.native(), FILE_ADD_FILE));
}

} // namespace

TSaveTarget InspectSaveTarget(const std::string& fileName) {
    TSaveTarget target;
    const std::wstring name = WideFromUtf8(fileName);
    const TOpenFile file = OpenExisting(name, READ_CONTROL | FILE_READ_ATTRIBUTES);
    const std::wstring path = file ? FinalPath(file, name) : name;
    target.path = Utf8FromWide(path);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !GetFileInformationByHandle(file.Get(), &information))
        return target;
    target.exists = true;
    target.directory = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    target.regularFile = !target.directory && GetFileType(file.Get()) == FILE_TYPE_DISK;
    target.linkCount = information.nNumberOfLinks;
    target.ownedByUser = OwnedByUser(file);
    // Windows has no group that a new file could lose: the file's security travels with ReplaceFileW.
    target.groupKeepable = true;
    target.folderWritable = FolderWritable(path);
    // Windows refuses to open a read-only file or a folder for writing, even to administrators; the
    // attributes are checked by themselves too, since Wine run as root would open the file.
    if ((information.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        target.writeError = ERROR_ACCESS_DENIED;
    else if (!OpenExisting(path, GENERIC_WRITE))
        target.writeError = static_cast<int>(GetLastError());
    return target;
}

void WriteInPlace(const TSaveTarget& target, const std::string& fileName, std::string_view content) {
    TFileHandle file(reinterpret_cast<TFileHandle::Native>(
        CreateFileW(WideFromUtf8(target.path).c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!file.IsOpen())
        RaiseCreateError(fileName, GetLastError());
    if (target.regularFile && !content.empty()) {
        // Room for the content is taken before the first byte is written, so that a full disk leaves
        // the file as it was.
        FILE_ALLOCATION_INFO room{};
        room.AllocationSize.QuadPart = static_cast<LONGLONG>(content.size());
        if (!SetFileInformationByHandle(reinterpret_cast<HANDLE>(file.Descriptor()), FileAllocationInfo,
                                        &room, sizeof room)) {
            const DWORD error = GetLastError();
            if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
                RaiseWriteError(fileName, static_cast<int>(error));
        }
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
