/*
 * Tests TAtomicFileWriter on POSIX, which writes to a temporary file that Commit puts in place of
 * the target. A failed write leaves the earlier file and no temporary file, and a replacement
 * takes over the replaced file's permissions. A symbolic link, or a chain of relative ones, is
 * followed to the real file, which is created if it is missing, and the link stays a link. A
 * read-only target is refused as soon as the writer is built.
 */
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Exception.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <cerrno>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

void WriteText(TAtomicFileWriter& writer, const std::string& text) {
    writer.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

TEST(AtomicFileWriter, FailedWriteKeepsEarlierFileAndRemovesTemporaryFile) {
    TempFolder folder;
    const std::string target = folder.File("laps.txt");
    WriteBytes(target, "earlier");
    try {
        // FileSizeLimit caps the size of files while it lives, so putting 10000 bytes in the file
        // fails with EFBIG, whose system text the message must carry.
        FileSizeLimit limit(4096);
        TAtomicFileWriter writer(target);
        WriteText(writer, std::string(10000, 'x'));
        writer.Commit();
        FAIL() << "no exception";
    } catch (const EWriteError& error) {
        EXPECT_THAT(error.Message(), AllOf(HasSubstr("Stream write error"), HasSubstr(target),
                                           HasSubstr(std::strerror(EFBIG))));
    }
    // By the catch the writer has been destroyed; the checks show it left the target unchanged and
    // no temporary file beside it.
    EXPECT_EQ(ReadBytes(target), "earlier");
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

TEST(AtomicFileWriter, ReplacementKeepsPermissionsOfReplacedFile) {
    TempFolder folder;
    const std::string target = folder.File("laps.txt");
    WriteBytes(target, "earlier");
    ::chmod(target.c_str(), 0604);
    TAtomicFileWriter writer(target);
    WriteText(writer, "new");
    writer.Commit();
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // Only permission and special bits are compared; the file type bits are masked off.
    EXPECT_EQ(status.st_mode & 07777, 0604u);
}

TEST(AtomicFileWriter, WritesThroughSymbolicLink) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "real");
    const std::string real = folder.File("real/laps.txt");
    WriteBytes(real, "earlier");
    const std::string link = folder.File("link.txt");
    std::filesystem::create_symlink(real, link);

    TAtomicFileWriter writer(link);
    WriteText(writer, "new");
    writer.Commit();

    // The link itself must stay a link rather than be replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "new");
    // No temporary file is left beside the link or in the real folder's place.
    EXPECT_THAT(folder.Names(), ElementsAre("link.txt", "real"));
}

// Links relative to their folder, in a chain, the last one pointing to a file not yet there.
TEST(AtomicFileWriter, CreatesTheFileADanglingLinkPointsTo) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "real");
    // Both targets are relative, so they resolve from the link's folder, not from the working
    // directory.
    std::filesystem::create_symlink("real/laps.txt", folder.Path() / "inner.txt");
    std::filesystem::create_symlink("inner.txt", folder.Path() / "link.txt");

    TAtomicFileWriter writer(folder.File("link.txt"));
    WriteText(writer, "new");
    writer.Commit();

    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "inner.txt"));
    EXPECT_EQ(ReadBytes(folder.File("real/laps.txt")), "new");
}

TEST(AtomicFileWriterDeathTest, ReadOnlyFileIsNotReplaced) {
    TempFolder folder;
    const std::string target = folder.File("laps.txt");
    WriteBytes(target, "earlier");
    ::chmod(target.c_str(), 0444);
    ::chmod(folder.Path().c_str(), 0777);
    // Root may write a read-only file, so the writer is built as a user without root; EXPECT_EXIT
    // matches the regex against what the child writes to stderr.
    EXPECT_EXIT(RunWithoutRootAndReportError([&] { TAtomicFileWriter writer(target); }),
                testing::ExitedWithCode(0), "Cannot create file .*laps.txt.*Permission denied");
    EXPECT_EQ(ReadBytes(target), "earlier");
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

} // namespace
