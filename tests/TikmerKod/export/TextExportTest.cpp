/*
 * Checks that a lap table becomes tab-separated text with a header line from the columns and CR LF
 * line ends, and that saving writes exactly those bytes. LapListText builds the text and
 * SaveLapListText writes it to a path. A failed save raises an Exception whose message names the
 * path and the system's reason.
 */
#include "TikmerKod/export/TextExport.h"
#include "platform/core/Exception.h"
#include "tests/support/SystemReasons.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

const std::vector<std::string> Columns = {"#", "Czas", "Akcja"};
// The header has two tabs after the second column, while each row in the expected texts has one.
const std::string Header = "#\tCzas\t\tAkcja\r\n";

TEST(TextExport, WritesTheWorkedExampleByteForByte) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    const LapTable table{Columns, {{"1", "00:00:01.250", "Następny"}, {"2", "00:00:03.000", "Stop"}}};

    SaveLapListText(table, file);

    // The row's letter that is not ASCII is expected in the file as the single byte \xEA.
    EXPECT_EQ(ReadBytes(file), "#\tCzas\t\tAkcja\r\n"
                               "1\t00:00:01.250\tNast\xEApny\r\n"
                               "2\t00:00:03.000\tStop\r\n");
}

struct ListCase {
    const char* name;
    std::vector<TLapRow> rows;
    std::string expectedRows;
};

// Lets gtest print a case by its name rather than by its contents when a parameter is reported.
void PrintTo(const ListCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class TextExportOfList : public testing::TestWithParam<ListCase> {};

TEST_P(TextExportOfList, WritesRowsAsTheListShowsThem) {
    // The rows are passed as given, and only the header is added in front of the expected row
    // lines.
    EXPECT_EQ(LapListText(LapTable{Columns, GetParam().rows}), Header + GetParam().expectedRows);
}

// The numbers are the captions of the list: the exporter neither renumbers nor fills gaps.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextExportOfList,
    testing::Values(
        ListCase{"EmptyListGivesHeaderAlone", {}, ""},
        ListCase{"RowBeforeFirstTickHasEmptyTime", {{"1", "", "Następny"}}, "1\t\tNast\xEApny\r\n"},
        ListCase{"ResetRowNumberedOneHigher",
                 {{"1", "00:00:01.000", "Następny"}, {"3", "00:00:02.000", "Reset"}},
                 "1\t00:00:01.000\tNast\xEApny\r\n3\t00:00:02.000\tReset\r\n"},
        ListCase{"DeletedRowsAbsentAndNumbersRepeat",
                 {{"3", "00:00:02.000", "Reset"},
                  {"2", "00:00:00.500", "Następny"},
                  {"2", "00:00:01.500", "Stop"}},
                 "3\t00:00:02.000\tReset\r\n2\t00:00:00.500\tNast\xEApny\r\n2\t00:00:01.500\tStop\r\n"},
        ListCase{"EmptyTimeAndActionStayEmpty", {{"1", "", ""}}, "1\t\t\r\n"}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST(TextExport, ReplacesALongerEarlierFileWhole) {
    TempFolder folder;
    const std::string file = folder.File("laps.txt");
    // 5000 bytes, far more than the header written next, so any tail of the old content left
    // behind would fail the comparison.
    WriteBytes(file, std::string(5000, 'x'));
    SaveLapListText(LapTable{Columns, {}}, file);
    EXPECT_EQ(ReadBytes(file), Header);
}

TEST(TextExport, MissingFolderRaisesErrorNamingPathAndWritesNothing) {
    TempFolder folder;
    // The subfolder gone is never made, so the target's folder does not exist.
    const std::string file = folder.File("gone/laps.txt");
    try {
        SaveLapListText(LapTable{Columns, {{"1", "00:00:01.000", "Stop"}}}, file);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_THAT(error.Message(), AllOf(HasSubstr(file), HasSubstr(MissingFolderReason())));
    }
    // No partial or temporary file may be left in the folder after the failure.
    EXPECT_TRUE(folder.Names().empty());
}

} // namespace
