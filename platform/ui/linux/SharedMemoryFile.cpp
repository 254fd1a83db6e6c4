#include "platform/ui/linux/SharedMemoryFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

namespace {

// The longest name memfd_create takes: NAME_MAX less the "memfd:" it puts in front.
constexpr std::size_t LongestName = 249;

// Closes the descriptor (when there is one) and raises the error errno gave for the step.
[[noreturn]] void RaiseSystemError(int descriptor, const char* step) {
    const int error = errno;
    if (descriptor >= 0)
        close(descriptor);
    throw std::system_error(error, std::generic_category(), step);
}

} // namespace

TSharedMemoryFile::TSharedMemoryFile(const std::string& name, std::size_t size) : size_(size) {
    descriptor_ = memfd_create(name.substr(0, LongestName).c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (descriptor_ < 0)
        RaiseSystemError(-1, "memfd_create");
    if (ftruncate(descriptor_, static_cast<off_t>(size)) != 0)
        RaiseSystemError(descriptor_, "ftruncate");
    // The compositor may rely on the size staying as it is.
    fcntl(descriptor_, F_ADD_SEALS, F_SEAL_SHRINK);
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, 0);
    if (data == MAP_FAILED)
        RaiseSystemError(descriptor_, "mmap");
    data_ = static_cast<unsigned char*>(data);
}

TSharedMemoryFile::~TSharedMemoryFile() {
    munmap(data_, size_);
    close(descriptor_);
}
