/*
 * Tests TMappedFile, which appends bytes to a file through a memory mapping that grows as needed.
 * MappedNew builds one over a fresh file that already holds some content. Append makes bytes
 * visible to any reader at once, Sync reports a failed flush as an error number, and Close ends
 * writing, so a later Append throws EWriteError naming the file.
 */
#include "platform/core/MappedFile.h"
#include "platform/core/Exception.h"
#include "tests/support/PlantedSyncFailure.h"
#include "tests/support/SystemReasons.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Writes content through a newly created handle, then hands the handle to a TMappedFile told that
// its data ends at content.size(), so appends start right after it.
TMappedFile MappedNew(const std::string& fileName, const std::string& content) {
    int error = 0;
    TFileHandle file = TFileHandle::CreateNew(fileName, error);
    if (!file.IsOpen())
        throw std::runtime_error("cannot create " + fileName);
    file.WriteAll(content.data(), static_cast<std::int64_t>(content.size()));
    return TMappedFile(std::move(file), fileName, static_cast<std::int64_t>(content.size()));
}

// Every byte appended is in the file at once for any reader, without a flush, across many growths;
// what follows it is zero.
TEST(MappedFile, AppendedBytesAreInTheFileAtOnce) {
    TempFolder folder;
    const std::string name = folder.File("journal");
    TMappedFile file = MappedNew(name, "head:");
    std::string expected = "head:";
    for (int i = 0; i < 20000; ++i) {
        const std::string piece = "lap " + std::to_string(i) + ";";
        file.Append(piece.data(), static_cast<std::int64_t>(piece.size()));
        expected += piece;
        // The condition i % 4999 == 0 holds for i = 0, 4999, 9998, 14997 and 19996, so the file is
        // read back five times while it grows.
        if (i % 4999 == 0) {
            const std::string bytes = ReadBytes(name);
            // The file may be longer than what was appended, because of room kept beyond the data;
            // the next check requires that room to be all zero bytes.
            ASSERT_GE(bytes.size(), expected.size());
            ASSERT_EQ(bytes.substr(0, expected.size()), expected) << "after " << i;
            ASSERT_EQ(bytes.find_first_not_of('\0', expected.size()), std::string::npos);
        }
    }
    // Size counts the initial content plus every appended byte, not the length of the file on
    // disk.
    EXPECT_EQ(file.Size(), static_cast<std::int64_t>(expected.size()));
    // Sync returns an error number, zero on success, instead of throwing.
    EXPECT_EQ(file.Sync(), 0);
    file.Close();
    EXPECT_EQ(ReadBytes(name).substr(0, expected.size()), expected);
}

TEST(MappedFile, FailedSyncIsReported) {
    TempFolder folder;
    TMappedFile file = MappedNew(folder.File("journal"), "x");
    file.Append("y", 1);
    PlantedSyncFailure diskFull(DiskFullError());
    // The planted error number comes back unchanged as Sync's result.
    EXPECT_EQ(file.Sync(), DiskFullError());
}

TEST(MappedFile, ClosedFileRefusesAppendsByName) {
    TempFolder folder;
    TMappedFile file = MappedNew(folder.File("journal"), "");
    file.Close();
    try {
        file.Append("y", 1);
        FAIL() << "a closed file took bytes";
    } catch (const EWriteError& error) {
        EXPECT_NE(error.Message().find(folder.File("journal")), std::string::npos) << error.Message();
    }
}

} // namespace
