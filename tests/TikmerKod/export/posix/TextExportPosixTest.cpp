/*
 * Checks on a POSIX file system how saving treats the file it replaces. A file that can be written
 * is rewritten in place, keeping its inode and every hard link to it, even in a folder where
 * nothing may be created. A new file in such a folder fails with a permission error and creates
 * nothing. InodeOf tells the same file from a replacement.
 */
#include "TikmerKod/export/TextExport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing::ElementsAre;

const std::vector<std::string> Columns = {"#", "Czas", "Akcja"};

// Returns 0 when stat fails, so a vanished file also differs from any real inode.
ino_t InodeOf(const std::string& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// A file prepared by a teacher in a shared folder where the child may create nothing: saved over in
// place, the same file with the new content.
TEST(TextExportDeathTest, WritableFileInReadOnlyFolderIsSavedOverInPlace) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    WriteBytes(file, std::string(5000, 'x'));
    if (::geteuid() == 0) {
        // When the test runs as root, the file is first handed to NobodyUser and NobodyGroup, so
        // its owner is not root.
        ASSERT_EQ(::chown(file.c_str(), NobodyUser, NobodyGroup), 0);
    }
    ::chmod(file.c_str(), 0666);
    ::chmod(folder.Path().c_str(), 0555);
    const ino_t inode = InodeOf(file);
    const LapTable table{Columns, {{"1", "00:00:01.000", "Stop"}}};

    // The save runs in a child process; exit code 0 and empty error output are expected.
    EXPECT_EXIT(RunWithoutRoot([&] { SaveLapListText(table, file); }), testing::ExitedWithCode(0), "");

    EXPECT_EQ(ReadBytes(file), LapListText(table));
    // An unchanged inode shows the content was written into the existing file, not swapped in
    // under its name.
    EXPECT_EQ(InodeOf(file), inode);
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

TEST(TextExportDeathTest, NewFileInReadOnlyFolderRaisesErrorAndCreatesNothing) {
    TempFolder folder;
    ::chmod(folder.Path().c_str(), 0555);
    const std::string file = folder.File("laps.txt");
    EXPECT_EXIT(RunWithoutRootAndReportError([&] {
                    SaveLapListText(LapTable{Columns, {}}, file);
                }),
                testing::ExitedWithCode(0), "Cannot create file .*laps.txt.*Permission denied");
    EXPECT_TRUE(folder.Names().empty());
}

TEST(TextExport, FileWithTwoNamesHasTheNewContentUnderBoth) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    const std::string other = folder.File("laps-link.txt");
    WriteBytes(file, std::string(5000, 'x'));
    ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
    const LapTable table{Columns, {{"1", "00:00:01.250", "Następny"}}};

    SaveLapListText(table, file);

    EXPECT_EQ(ReadBytes(file), LapListText(table));
    EXPECT_EQ(ReadBytes(other), LapListText(table));
    // Both names still share one inode, so the save wrote into the linked file rather than
    // replacing either name.
    EXPECT_EQ(InodeOf(file), InodeOf(other));
}

} // namespace
