#include "platform/ui/linux/SharedMemoryFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

namespace {

// The longest name memfd_create takes: NAME_MAX less the "memfd:" it puts in front.
constexpr std::size_t LongestName = 249;

[[noreturn]] void RaiseSystemError(const char* step) {
    throw std::system_error(errno, std::generic_category(), step);
}

} // namespace

TSharedMemoryFile::TSharedMemoryFile(const std::string& name, std::size_t size) : size_(size) {
    file_ = TFileHandle(memfd_create(name.substr(0, LongestName).c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!file_.IsOpen())
        RaiseSystemError("memfd_create");
    if (ftruncate(Descriptor(), static_cast<off_t>(size)) != 0)
        RaiseSystemError("ftruncate");
    // The compositor may rely on the size staying as it is.
    fcntl(Descriptor(), F_ADD_SEALS, F_SEAL_SHRINK);
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, Descriptor(), 0);
    if (data == MAP_FAILED)
        RaiseSystemError("mmap");
    data_ = static_cast<unsigned char*>(data);
}

TSharedMemoryFile::~TSharedMemoryFile() {
    munmap(data_, size_);
}
