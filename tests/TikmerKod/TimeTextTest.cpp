/*
 * Checks that DayFractionText turns a fraction of a day into hours, minutes, seconds and
 * milliseconds joined by the given separator. The checks cover rounding to the millisecond,
 * carries and wrap-around at a full day, empty and multi-byte separators, and ties. Each case is
 * named and printed by its what text.
 */
#include "TikmerKod/TimeText.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {

// Turns seconds into a fraction of a day: 3780 / 86400 is one hour and three minutes.
constexpr double SecondsPerDay = 86400.0;

struct TimeTextCase {
    const char* what;
    double dayFraction;
    const char* separator;
    const char* expected;
};

// Google Test finds this beside the parameter type and prints only the case's name in failure
// output.
void PrintTo(const TimeTextCase& c, std::ostream* out) {
    *out << c.what;
}

class TimeTextTest : public testing::TestWithParam<TimeTextCase> {};

TEST_P(TimeTextTest, FormatsTheFractionOfADay) {
    const TimeTextCase& c = GetParam();
    EXPECT_EQ(DayFractionText(c.dayFraction, c.separator), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeTextTest,
    testing::Values(
        TimeTextCase{"zero", 0.0, ":", "00:00:00.000"},
        TimeTextCase{"one hour, three minutes", 3780.0 / SecondsPerDay, ":", "01:03:00.000"},
        TimeTextCase{"the last half millisecond of a day", (SecondsPerDay - 0.0004) / SecondsPerDay, ":",
                     "00:00:00.000"},
        TimeTextCase{"a carry from the milliseconds into the minutes", 59.9996 / SecondsPerDay, ":",
                     "00:01:00.000"},
        TimeTextCase{"a full stop as the time separator", 65.25 / SecondsPerDay, ".", "00.01.05.250"},
        TimeTextCase{"an empty separator writes nothing", 65.25 / SecondsPerDay, "", "000105.250"},
        TimeTextCase{"a separator of two bytes", 65.25 / SecondsPerDay, "\xC2\xB7",
                     "00\xC2\xB7"
                     "01\xC2\xB7"
                     "05.250"},
        TimeTextCase{"the last millisecond of a day", 86399.999 / SecondsPerDay, ":", "23:59:59.999"},
        // 3/2048 of a day is exactly 126562.5 ms: the tie goes to the even 126562.
        TimeTextCase{"a tie rounds to even, down", 3.0 / 2048.0, ":", "00:02:06.562"},
        // 1/2048 of a day is exactly 42187.5 ms: the tie goes to the even 42188.
        TimeTextCase{"a tie rounds to even, up", 1.0 / 2048.0, ":", "00:00:42.188"},
        TimeTextCase{"hours count to 23, no 12-hour clock", 13.5 / 24.0, ":", "13:30:00.000"}),
    NamedByWhat());

} // namespace
