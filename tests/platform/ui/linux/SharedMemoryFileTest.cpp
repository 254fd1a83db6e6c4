#include "platform/ui/linux/SharedMemoryFile.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

// The compositor maps the file through its descriptor: it must see the bytes the program wrote, and
// the file must keep the size asked for.
TEST(SharedMemoryFileTest, AnotherMappingOfTheDescriptorSeesWhatWasWritten) {
    TSharedMemoryFile file("stopwatch-pixels", 3 * 4096 + 100);
    ASSERT_EQ(file.Size(), 3u * 4096 + 100);
    file.Data()[0] = 0x11;
    file.Data()[file.Size() - 1] = 0x7F;

    struct stat status {};
    ASSERT_EQ(fstat(file.Descriptor(), &status), 0);
    EXPECT_EQ(static_cast<std::size_t>(status.st_size), file.Size());
    void* other = mmap(nullptr, file.Size(), PROT_READ, MAP_SHARED, file.Descriptor(), 0);
    ASSERT_NE(other, MAP_FAILED);
    const auto* bytes = static_cast<const unsigned char*>(other);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[file.Size() - 1], 0x7F);
    munmap(other, file.Size());
}

TEST(SharedMemoryFileTest, AFileThatCannotBeMappedRaisesASystemError) {
    EXPECT_THROW(TSharedMemoryFile("stopwatch-pixels", 0), std::system_error);
}

// The file the descriptor names in /proc, "/memfd:NAME (deleted)".
std::string LinkOf(int descriptor) {
    char target[512] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

// The caller names the file: a look at the process's files tells whose it is, and a name longer than
// the system takes is cut short instead of failing.
TEST(SharedMemoryFileTest, TheFileCarriesTheGivenNameCutToWhatTheSystemTakes) {
    const TSharedMemoryFile named("stopwatch-pixels", 4096);
    EXPECT_EQ(LinkOf(named.Descriptor()).rfind("/memfd:stopwatch-pixels", 0), 0u)
        << LinkOf(named.Descriptor());

    const TSharedMemoryFile longNamed(std::string(300, 'p'), 4096);
    EXPECT_EQ(LinkOf(longNamed.Descriptor()).rfind("/memfd:" + std::string(249, 'p') + " ", 0), 0u)
        << LinkOf(longNamed.Descriptor());
}
