/*
 * Tests on POSIX how SaveFile picks between replacing a file whole and writing it in place. The
 * user's own plain file is replaced by a new inode that keeps its mode and group, while a file
 * with two names, another owner or a read-only folder is written on the same inode. Failures name
 * the path and the system's reason, a write that cannot fit leaves the in-place file untouched, a
 * pipe with no reader fails at once, and a device is written without being cut. Root-only cases
 * are skipped under other users, and death tests drop root in a child.
 */
#include "platform/core/Exception.h"
#include "platform/core/FileSave.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <cerrno>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Throws instead of returning a zeroed status, so a missing file cannot pass for inode 0.
struct stat StatusOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        throw std::runtime_error("cannot stat " + path);
    return status;
}

// 3000 bytes, longer than any new content, so an in-place write that did not shorten the file
// would leave a tail of e.
const std::string Earlier = std::string(3000, 'e');

TEST(FileSave, OwnFileIsReplacedWholeWithItsPermissions) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    WriteBytes(file, Earlier);
    ::chmod(file.c_str(), 0640);
    const ino_t earlierInode = StatusOf(file).st_ino;

    SaveFile(file, "new");

    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_NE(StatusOf(file).st_ino, earlierInode) << "a new file renamed into place";
    // The new inode must carry over 0640; file type bits are masked off before comparing.
    EXPECT_EQ(StatusOf(file).st_mode & 07777, 0640u);
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

// As root, who may give a file any group, a file of another group is replaced whole in that group.
TEST(FileSave, OwnFileOfAnotherGroupKeepsItsGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file a group of which the user is no member";
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    WriteBytes(file, Earlier);
    // Owner 0 keeps root the owner while the group becomes one the user is no member of.
    ASSERT_EQ(::chown(file.c_str(), 0, NobodyGroup), 0);
    ::chmod(file.c_str(), 02664);

    SaveFile(file, "new");

    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(StatusOf(file).st_gid, NobodyGroup);
    EXPECT_EQ(StatusOf(file).st_mode & 07777, 02664u);
}

TEST(FileSave, FileWithTwoNamesIsWrittenInPlaceForBoth) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    const std::string other = folder.File("copy-for-the-teacher.txt");
    WriteBytes(file, Earlier);
    ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
    const ino_t inode = StatusOf(file).st_ino;

    SaveFile(file, "shorter than before");

    EXPECT_EQ(ReadBytes(file), "shorter than before");
    EXPECT_EQ(ReadBytes(other), "shorter than before");
    // The same inode with two links shows the content was written into the existing file, so both
    // names see it.
    EXPECT_EQ(StatusOf(file).st_ino, inode);
    EXPECT_EQ(StatusOf(file).st_nlink, 2u);
    EXPECT_THAT(folder.Names(), ElementsAre("copy-for-the-teacher.txt", "laps.txt"));
}

TEST(FileSave, FileOfAnotherOwnerKeepsOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another owner that the user may write";
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    WriteBytes(file, Earlier);
    ASSERT_EQ(::chown(file.c_str(), NobodyUser, NobodyGroup), 0);
    const ino_t inode = StatusOf(file).st_ino;

    SaveFile(file, "new");

    EXPECT_EQ(ReadBytes(file), "new");
    // Another owner's file is written in place, which is why its inode, owner and group are
    // unchanged.
    EXPECT_EQ(StatusOf(file).st_ino, inode);
    EXPECT_EQ(StatusOf(file).st_uid, NobodyUser);
    EXPECT_EQ(StatusOf(file).st_gid, NobodyGroup);
}

// A writable file prepared in a folder where the user may create nothing.
TEST(FileSaveDeathTest, WritableFileInReadOnlyFolderIsWrittenInPlace) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    WriteBytes(file, Earlier);
    // As root the file is handed to NobodyUser and NobodyGroup; under a normal user it stays the
    // user's own.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), NobodyUser, NobodyGroup), 0);
    }
    ::chmod(file.c_str(), 0644);
    ::chmod(folder.Path().c_str(), 0555);
    const ino_t inode = StatusOf(file).st_ino;

    // Exit code 0 with any output means the save went through in the child.
    EXPECT_EXIT(RunWithoutRoot([&] { SaveFile(file, "new"); }), testing::ExitedWithCode(0), "");

    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(StatusOf(file).st_ino, inode);
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

TEST(FileSaveDeathTest, NewFileInReadOnlyFolderIsRefusedNamingPathAndReason) {
    TempFolder folder;
    ::chmod(folder.Path().c_str(), 0555);
    const std::string file = folder.File("laps.txt");
    EXPECT_EXIT(RunWithoutRootAndReportError([&] { SaveFile(file, "new"); }), testing::ExitedWithCode(0),
                "Cannot create file .*laps.txt.*Permission denied");
    // The refused save left no file, neither temporary nor final.
    EXPECT_TRUE(folder.Names().empty());
}

// The size limit stands for every failure that can be foreseen before writing: the file written in
// place must not be touched.
TEST(FileSave, InPlaceWriteThatCannotFitLeavesTheFileAsItWas) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    WriteBytes(file, Earlier);
    // A second name makes SaveFile write in place.
    ASSERT_EQ(::link(file.c_str(), folder.File("second name").c_str()), 0);
    try {
        // The 10000 bytes exceed the 4096 limit, and the earlier 3000 bytes must survive, so the
        // failure has to come before the file is cut or written.
        FileSizeLimit limit(4096);
        SaveFile(file, std::string(10000, 'n'));
        FAIL() << "no exception";
    } catch (const EWriteError& error) {
        EXPECT_THAT(error.Message(), AllOf(HasSubstr(file), HasSubstr(std::strerror(EFBIG))));
    }
    EXPECT_EQ(ReadBytes(file), Earlier);
}

TEST(FileSave, PipeThatNobodyReadsFailsAtOnce) {
    TempFolder folder;
    const std::string pipe = folder.File("pipe");
    // POSIX gives ENXIO when a FIFO with no reader is opened for writing without blocking, so the
    // save must not wait for a reader.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    try {
        SaveFile(pipe, "new");
        FAIL() << "no exception";
    } catch (const EFCreateError& error) {
        EXPECT_THAT(error.Message(), AllOf(HasSubstr(pipe), HasSubstr(std::strerror(ENXIO))));
    }
}

TEST(FileSave, DeviceIsWrittenWithoutBeingCut) {
    // A device is not a regular file, so it takes the in-place path, which must not try to cut the
    // device to the new length.
    EXPECT_NO_THROW(SaveFile("/dev/null", "new"));
}

} // namespace
