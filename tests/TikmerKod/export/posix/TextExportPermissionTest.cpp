/*
 * Checks that saving beside a writable file, in a folder that cannot be written, fails with the
 * file's name and the permission error, and keeps the earlier file.
 */
#include "TikmerKod/export/TextExport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testing::ElementsAre;

const std::vector<std::string> Columns = {"#", "Czas", "Akcja"};

TEST(TextExportDeathTest, FolderThatCannotBeWrittenRaisesErrorAndKeepsEarlierFile) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    WriteBytes(file, "earlier");
    // The file itself may be written: what fails is making the new file beside it.
    ::chmod(file.c_str(), 0666);
    ::chmod(folder.Path().c_str(), 0555);
    // The regex is matched against the child process's error output; the checks below see the
    // child's effect through the disk.
    EXPECT_EXIT(RunWithoutRootAndReportError([&] {
                    SaveLapListText(LapTable{Columns, {}}, file);
                }),
                testing::ExitedWithCode(0), "Cannot create file .*laps.txt.*Permission denied");
    EXPECT_EQ(ReadBytes(file), "earlier");
    EXPECT_THAT(folder.Names(), ElementsAre("laps.txt"));
}

} // namespace
