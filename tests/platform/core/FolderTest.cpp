/*
 * Tests the folder helpers. CreateFolderPath makes each missing level of a path and leaves an
 * existing folder and its contents as they are. FileNamesIn lists the bare names of a folder's
 * plain files. RenameReplacing moves a file over an existing one, and RemoveFile and FileExists
 * report whether a file was there. Failures throw EFCreateError or EFOpenError whose message
 * carries the path and, for a missing folder, the system's reason.
 */
#include "platform/core/Folder.h"
#include "platform/core/Exception.h"
#include "tests/support/SystemReasons.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

TEST(Folder, CreatesEveryMissingFolderOnThePathAndKeepsAnExistingOne) {
    TempFolder folder;
    // Two missing levels, one named with non-ASCII letters, check that every level is made and
    // that UTF-8 names survive Utf8Path.
    const std::string deep = PathInFolder(PathInFolder(folder.File("state"), "tikmer"), "łączka");
    CreateFolderPath(deep);
    EXPECT_TRUE(std::filesystem::is_directory(Utf8Path(deep)));
    WriteBytes(PathInFolder(deep, "kept"), "x");
    // A second call on a path that already exists must succeed and must keep the file placed in
    // it.
    CreateFolderPath(deep);
    EXPECT_EQ(ReadBytes(PathInFolder(deep, "kept")), "x");
}

TEST(Folder, FileInThePathIsReportedByName) {
    TempFolder folder;
    WriteBytes(folder.File("file"), "x");
    const std::string path = PathInFolder(folder.File("file"), "below");
    // Asking for a folder where a plain file already stands throws as well, not only asking for
    // one below it.
    EXPECT_THROW(CreateFolderPath(folder.File("file")), EFCreateError);
    try {
        CreateFolderPath(path);
        FAIL() << "a folder was made below a file";
    } catch (const EFCreateError& error) {
        EXPECT_THAT(error.Message(), HasSubstr(folder.File("file")));
    }
}

TEST(Folder, ListsOnlyItsPlainFiles) {
    TempFolder folder;
    WriteBytes(folder.File("laps-1.journal"), "a");
    WriteBytes(folder.File("żółw.lock"), "");
    // A subfolder is made so that the listing has something to leave out.
    CreateFolderPath(folder.File("inner"));
    const std::vector<std::string> names = FileNamesIn(folder.Path().string());
    EXPECT_THAT(names, UnorderedElementsAre("laps-1.journal", "żółw.lock"));
    try {
        FileNamesIn(folder.File("none"));
        FAIL() << "a missing folder was listed";
    } catch (const EFOpenError& error) {
        EXPECT_THAT(error.Message(), AllOf(HasSubstr(folder.File("none")), HasSubstr(MissingFolderReason())));
    }
}

TEST(Folder, RenameReplacesAndRemoveTellsWhetherThereWasAFile) {
    TempFolder folder;
    WriteBytes(folder.File("new"), "new");
    WriteBytes(folder.File("old"), "old");
    // The target already exists; the rename must replace it and leave only the one name behind.
    RenameReplacing(folder.File("new"), folder.File("old"));
    EXPECT_EQ(ReadBytes(folder.File("old")), "new");
    EXPECT_THAT(folder.Names(), ElementsAre("old"));
    EXPECT_TRUE(FileExists(folder.File("old")));
    EXPECT_TRUE(RemoveFile(folder.File("old")));
    EXPECT_FALSE(RemoveFile(folder.File("old")));
    EXPECT_FALSE(FileExists(folder.File("old")));
    // The file old was removed above, so renaming it fails with EFCreateError.
    EXPECT_THROW(RenameReplacing(folder.File("old"), folder.File("other")), EFCreateError);
}

} // namespace
