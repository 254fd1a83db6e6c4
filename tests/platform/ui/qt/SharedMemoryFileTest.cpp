#include "platform/ui/qt/SharedMemoryFile.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>

// The compositor maps the file through its descriptor: it must see the bytes the program wrote, and
// the file must keep the size asked for.
TEST(SharedMemoryFileTest, AnotherMappingOfTheDescriptorSeesWhatWasWritten) {
    TSharedMemoryFile file(3 * 4096 + 100);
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
    EXPECT_THROW(TSharedMemoryFile(0), std::system_error);
}
