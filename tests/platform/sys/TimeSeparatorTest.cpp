/*
 * Checks that TimeSeparatorOfFormat returns the first character after the hour field of a
 * strftime-style format, including the combined forms %T, %r and %R. It returns an empty string
 * when the minute follows at once, and no value when no hour is followed by a minute. A UTF-8
 * character counts whole, as the three-byte case shows.
 */
#include "platform/sys/TimeSeparator.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct FormatCase {
    const char* format;
    // No value means the format has no hour field followed by a minute field.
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
        // '%' is dropped and ':', '.' and ' ' are spelled out, so "%H:%M" at index 0 becomes
        // Format0_HColonM before CaseName.
        for (const char c : std::string(info.param.format))
            name += c == '%'   ? ""
                    : c == ':' ? "Colon"
                    : c == '.' ? "Dot"
                    : c == ' ' ? "Space"
                               : std::string(1, c);
        return CaseName(name);
    });

} // namespace
