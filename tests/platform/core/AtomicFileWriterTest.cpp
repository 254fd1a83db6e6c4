/*
 * Checks TAtomicFileWriter on real files in a temporary folder. The target keeps its old content
 * until Commit and then holds exactly the new bytes. A writer destroyed without Commit leaves the
 * old file and no stray file. Names of 255 bytes and names beyond ASCII are written as given, and
 * a missing folder or a folder in the target's place fails in the constructor with EFCreateError
 * naming the path and the system's reason.
 */
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Exception.h"
#include "tests/support/SystemReasons.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

void WriteText(TAtomicFileWriter& writer, const std::string& text) {
    writer.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

TEST(AtomicFileWriter, ReplacesEarlierFileWholeOnCommit) {
    TempFolder folder;
    const std::string target = folder.File("laps.txt");
    WriteBytes(target, std::string(1000, 'x'));

    TAtomicFileWriter writer(target);
    WriteText(writer, "new");
    // Written bytes must not reach the target before Commit.
    EXPECT_EQ(ReadBytes(target), std::string(1000, 'x')) << "the target changed before the commit";
    writer.Commit();

    EXPECT_EQ(ReadBytes(target), "new");
    // Only the target is left, so any file the writer wrote through is gone.
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

TEST(AtomicFileWriter, WithoutCommitLeavesEarlierFileAndNoTemporaryFile) {
    TempFolder folder;
    const std::string kept = folder.File("kept.txt");
    WriteBytes(kept, "earlier");
    {
        // Both writers are destroyed at the closing brace without Commit, one over an existing
        // file and one over a new name.
        TAtomicFileWriter replacing(kept);
        WriteText(replacing, "half");
        TAtomicFileWriter creating(folder.File("new.txt"));
        WriteText(creating, "half");
    }
    EXPECT_EQ(ReadBytes(kept), "earlier");
    EXPECT_THAT(folder.Names(), ElementsAre("kept.txt"));
}

// A name at the file system's limit of 255 bytes is written like any other.
TEST(AtomicFileWriter, WritesANameOfTheLongestLength) {
    TempFolder folder;
    // 251 bytes plus .txt make 255.
    const std::string target = folder.File(std::string(251, 'n') + ".txt");
    TAtomicFileWriter writer(target);
    WriteText(writer, "laps");
    writer.Commit();
    EXPECT_EQ(ReadBytes(target), "laps");
    EXPECT_EQ(folder.Names().size(), 1u);
}

// Names are UTF-8, whatever code page the system has for narrow names.
TEST(AtomicFileWriter, WritesANameBeyondAscii) {
    TempFolder folder;
    const std::string target = folder.File("okrążenia żółwia 日本.txt");
    TAtomicFileWriter writer(target);
    WriteText(writer, "laps");
    writer.Commit();
    EXPECT_EQ(ReadBytes(target), "laps");
    // The listed name must be the same UTF-8 bytes, not a name passed through a narrow code page.
    EXPECT_THAT(folder.Names(), ElementsAre("okrążenia żółwia 日本.txt"));
}

TEST(AtomicFileWriter, MissingFolderNamesPathAndReason) {
    TempFolder folder;
    const std::string target = folder.File("missing/laps.txt");
    try {
        TAtomicFileWriter writer(target);
        // This line is reached only if the constructor does not throw.
        FAIL() << "no exception";
    } catch (const EFCreateError& error) {
        EXPECT_THAT(error.Message(), AllOf(HasSubstr(target), HasSubstr(MissingFolderReason())));
    }
    // A failed constructor leaves nothing behind in the folder.
    EXPECT_TRUE(folder.Names().empty());
}

TEST(AtomicFileWriter, FolderAsTargetIsRefusedAndKept) {
    TempFolder folder;
    const std::string target = folder.File("laps.txt");
    std::filesystem::create_directory(target);
    WriteBytes(folder.File("laps.txt/inside"), "x");
    EXPECT_THROW(
        {
            try {
                TAtomicFileWriter writer(target);
            } catch (const EFCreateError& error) {
                EXPECT_THAT(error.Message(), AllOf(HasSubstr(target), HasSubstr(FolderAsFileReason())));
                // The exception is rethrown after its message is checked, so EXPECT_THROW still
                // sees it.
                throw;
            }
        },
        EFCreateError);
    // The folder and its contents are left as they were.
    EXPECT_EQ(ReadBytes(folder.File("laps.txt/inside")), "x");
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

} // namespace
