/*
 * Windows checks of SaveFile together with InspectSaveTarget. A file with a single name is
 * replaced by a new file, so its volume file index changes. A file with a second hard link is
 * written in place, so both names see the new bytes and keep their index. A missing file with a
 * non-ASCII name is created. FileIndexOf reads the index through a handle that asks for no data
 * access.
 */
#include "platform/core/FileSave.h"
#include "platform/core/SaveTarget.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

namespace {

using testing::ElementsAre;

// The file's identity on its volume, which a replacement changes and a write in place keeps.
ULONGLONG FileIndexOf(const std::string& file) {
    // A desired access of 0 is enough to query metadata, and full sharing keeps this handle from
    // conflicting with other handles on the file.
    const HANDLE handle = CreateFileA(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + file);
    BY_HANDLE_FILE_INFORMATION information{};
    const BOOL read = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    if (!read)
        throw std::runtime_error("cannot read the identity of " + file);
    // The two 32-bit halves are joined with the high half shifted left 32, so high 1 and low 2
    // give 0x100000002.
    return ULONGLONG{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
}

// At 3000 bytes this is far longer than "new", so an in-place write that failed to shorten the
// file would leave trailing 'e' bytes and fail the content check.
const std::string Earlier = std::string(3000, 'e');

TEST(FileSave, TheUsersOwnFileIsReplacedWhole) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    WriteBytes(file, Earlier);
    const TSaveTarget target = InspectSaveTarget(file);
    EXPECT_TRUE(target.exists);
    EXPECT_TRUE(target.regularFile);
    EXPECT_EQ(target.linkCount, 1u);
    EXPECT_TRUE(target.ownedByUser);
    EXPECT_TRUE(target.folderWritable);
    EXPECT_EQ(target.writeError, 0);
    const ULONGLONG before = FileIndexOf(file);

    SaveFile(file, "new");

    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_NE(FileIndexOf(file), before) << "a new file took the old one's place";
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

TEST(FileSave, FileWithTwoNamesIsWrittenInPlaceForBoth) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    const std::string other = folder.File("copy-for-the-teacher.txt");
    WriteBytes(file, Earlier);
    // The second hard link raises the link count to 2, which is the case where SaveFile writes in
    // place.
    ASSERT_TRUE(CreateHardLinkA(other.c_str(), file.c_str(), nullptr));
    const ULONGLONG before = FileIndexOf(file);

    SaveFile(file, "new");

    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(ReadBytes(other), "new");
    EXPECT_EQ(FileIndexOf(file), before);
    EXPECT_EQ(FileIndexOf(other), before);
    EXPECT_THAT(folder.Names(), ElementsAre("copy-for-the-teacher.txt", "laps.txt"));
}

TEST(FileSave, ANewFileIsCreated) {
    TempFolder folder;
    // The non-ASCII name checks that the path reaches the file system without being mangled.
    const std::string file = folder.File("okrążenia.txt");
    EXPECT_FALSE(InspectSaveTarget(file).exists);
    SaveFile(file, "new");
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_THAT(folder.Names(), ElementsAre("okrążenia.txt"));
}

} // namespace
