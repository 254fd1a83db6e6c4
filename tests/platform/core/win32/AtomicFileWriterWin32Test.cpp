/*
 * Windows-only checks of TAtomicFileWriter. A read-only target makes the constructor throw
 * EFCreateError, whose message names the file and carries the access-denied system text, and the
 * old content survives. A committed replacement keeps the hidden attribute of the file it
 * replaces. A file that another handle holds open for reading, with full sharing, is still
 * replaced. After each test the folder holds only the target, so no temporary file is left behind.
 */
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// WriteBuffer takes a signed 64-bit count, so the string's unsigned size is cast.
void WriteText(TAtomicFileWriter& writer, const std::string& text) {
    writer.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

DWORD AttributesOf(const std::string& file) {
    return GetFileAttributesA(file.c_str());
}

TEST(AtomicFileWriter, ReadOnlyFileIsRefusedAndKept) {
    TempFolder folder;
    const std::string target = folder.File("laps.txt");
    WriteBytes(target, "earlier");
    // The read-only attribute is what makes creating the writer fail with access denied.
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    try {
        TAtomicFileWriter writer(target);
        FAIL() << "no exception";
    } catch (const EFCreateError& error) {
        EXPECT_THAT(error.Message(), AllOf(HasSubstr("Cannot create file"), HasSubstr(target),
                                           HasSubstr(SystemErrorMessage(ERROR_ACCESS_DENIED))));
    }
    // Cleared once the constructor has had its chance to throw, so the file is writable again for
    // whatever touches it next.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(target), "earlier");
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

// The replacement takes the replaced file's attributes, as on POSIX it takes the permissions.
TEST(AtomicFileWriter, ReplacementKeepsTheAttributesOfTheReplacedFile) {
    TempFolder folder;
    const std::string target = folder.File("laps.txt");
    WriteBytes(target, "earlier");
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_HIDDEN));
    // If the file system drops attributes, the check after Commit would fail for a reason
    // unrelated to the writer, so the test stops here.
    ASSERT_NE(AttributesOf(target) & FILE_ATTRIBUTE_HIDDEN, 0u) << "the file system keeps no attributes";

    TAtomicFileWriter writer(target);
    WriteText(writer, "new");
    writer.Commit();

    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_NE(AttributesOf(target) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

// Another program may hold the file open for reading, as an editor or a viewer does, and the file is
// still replaced.
TEST(AtomicFileWriter, ReplacesAFileThatAnotherProgramHasOpen) {
    TempFolder folder;
    const std::string target = folder.File("laps.txt");
    WriteBytes(target, "earlier");
    // The reader shares read, write and delete access, so its open handle does not refuse the
    // rename or replace that Commit performs.
    const HANDLE reader =
        CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);

    TAtomicFileWriter writer(target);
    WriteText(writer, "new");
    writer.Commit();
    // Closed only after Commit, so the replacement happens while the other handle is still open.
    CloseHandle(reader);

    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

} // namespace
