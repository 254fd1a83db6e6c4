#include "platform/core/FileSave.h"
#include "platform/core/Exception.h"
#include "tests/support/PlantedSyncFailure.h"
#include "tests/support/SystemReasons.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string Earlier = "1\t00:00:01.250\tStop\r\n";

// The save must not report success, nor put the new file in place, unless the new content reached the
// disk: a flush that fails stops it with the file's name and the system's reason.
void ExpectSaveFailsOnTheFlush(const std::string& file) {
    PlantedSyncFailure diskFull(DiskFullError());
    try {
        SaveFile(file, "new content");
        ADD_FAILURE() << "the save reported success although its flush failed";
    } catch (const EStreamError& error) {
        EXPECT_THAT(error.Message(), AllOf(HasSubstr(file), HasSubstr(DiskFullReason())));
    }
}

TEST(FileSave, FailedFlushBeforeTheRenameLeavesTheEarlierFileAndNoTemporaryFile) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    WriteBytes(file, Earlier);
    ExpectSaveFailsOnTheFlush(file);
    EXPECT_EQ(ReadBytes(file), Earlier);
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

TEST(FileSave, FailedFlushOfANewFileLeavesNoFileAtAll) {
    TempFolder folder;
    ExpectSaveFailsOnTheFlush(folder.File("laps.txt"));
    EXPECT_THAT(folder.Names(), ElementsAre());
}

// A file with two names is written in place; its failed flush is reported just the same.
TEST(FileSave, FailedFlushInPlaceIsReportedAndLeavesNoOtherFile) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    WriteBytes(file, Earlier);
    std::filesystem::create_hard_link(Utf8Path(file), Utf8Path(folder.File("copy.txt")));
    ExpectSaveFailsOnTheFlush(file);
    EXPECT_THAT(folder.Names(), ElementsAre("copy.txt", "laps.txt"));
}

} // namespace
