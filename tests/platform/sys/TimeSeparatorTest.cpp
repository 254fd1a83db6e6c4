#include "platform/sys/TimeSeparator.h"

#include "tests/support/CaseName.h"
#include "tests/support/FinnishLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

struct FormatCase {
    const char* format;
    std::optional<std::string> separator;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << '"' << c.format << '"';
}

class TimeSeparatorOfFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(TimeSeparatorOfFormatTest, TakesTheFirstCharacterBetweenHourAndMinute) {
    EXPECT_EQ(TimeSeparatorOfFormat(GetParam().format), GetParam().separator) << GetParam().format;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TimeSeparatorOfFormatTest,
    testing::Values(FormatCase{"%H:%M:%S", ":"}, FormatCase{"%T", ":"}, FormatCase{"%r", ":"},
                    FormatCase{"%R", ":"}, FormatCase{"%H.%M.%S", "."}, FormatCase{"%k.%M", "."},
                    FormatCase{"%l:%M:%S %p", ":"}, FormatCase{"%OH:%OM", ":"}, FormatCase{"%-H.%M", "."},
                    FormatCase{"%H%M%S", ""}, FormatCase{"%H h %M min", " "},
                    FormatCase{"%H\xE6\x97\xB6%M\xE5\x88\x86", "\xE6\x97\xB6"}, FormatCase{"%p %I:%M", ":"},
                    FormatCase{"", std::nullopt}, FormatCase{"%M:%S", std::nullopt},
                    FormatCase{"%H", std::nullopt}, FormatCase{"%", std::nullopt}),
    [](const testing::TestParamInfo<FormatCase>& info) {
        // The format spelled out, numbered because different formats may spell alike.
        std::string name = "Format" + std::to_string(info.index) + "_";
        for (const char c : std::string(info.param.format))
            name += c == '%'   ? ""
                    : c == ':' ? "Colon"
                    : c == '.' ? "Dot"
                    : c == ' ' ? "Space"
                               : std::string(1, c);
        return CaseName(name);
    });

TEST(TimeSeparator, ReadsTheLocaleAgainOnRequest) {
    const std::string locales = FinnishLocaleFolder();
    if (locales.empty())
        GTEST_SKIP() << "localedef or the fi_FI locale source is missing";
    SetTimeSeparatorForTesting(std::nullopt);
    setenv("LOCPATH", locales.c_str(), 1);
    setenv("LC_ALL", "fi_FI.UTF-8", 1);
    RereadTimeSeparator();
    EXPECT_EQ(TimeSeparator(), ".");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(TimeSeparator(), ".") << "the separator is read only at start and on request";
    RereadTimeSeparator();
    EXPECT_EQ(TimeSeparator(), ":");
    // A locale that cannot be opened reads as the colon.
    setenv("LC_ALL", "fi_FI.UTF-8", 1);
    RereadTimeSeparator();
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    RereadTimeSeparator();
    EXPECT_EQ(TimeSeparator(), ":");
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
}

TEST(TimeSeparator, ATestSeparatorStandsInUntilCleared) {
    SetTimeSeparatorForTesting(".");
    EXPECT_EQ(TimeSeparator(), ".");
    SetTimeSeparatorForTesting("");
    EXPECT_EQ(TimeSeparator(), "");
    SetTimeSeparatorForTesting(std::nullopt);
    setenv("LC_ALL", "C", 1);
    RereadTimeSeparator();
    EXPECT_EQ(TimeSeparator(), ":");
    unsetenv("LC_ALL");
}

} // namespace
