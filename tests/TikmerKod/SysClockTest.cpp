/*
 * Tests the performance counter and the time separator. The counter is checked against
 * CLOCK_BOOTTIME, and a test counter can replace it until reset. The separator is checked as
 * derived from strftime-style formats, and as read from the locale, using a Finnish locale that
 * localedef compiles into a temporary folder. The tests change process-wide environment variables,
 * and they restore the counter, separator and locale they change.
 */
#include "PerformanceCounter.h"
#include "TimeSeparator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

// glibc keeps the search path of a locale opened through LOCPATH for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer reads the returned text as suppression rules, one per line; this one matches
    // leaks whose stack passes through __argz_add_sep.
    return "leak:__argz_add_sep\n";
}

namespace {

TEST(PerformanceCounter, CountsNanosecondsOfTheBootClock) {
    // Resetting first ensures that the real counter is in use, whatever an earlier test installed.
    ResetPerformanceCounterForTesting();
    EXPECT_EQ(QueryPerformanceFrequency(), 1'000'000'000);
    // Reading the counter before and after clock_gettime brackets the boot-clock value, provided
    // the counter counts the same clock in nanoseconds.
    const std::int64_t before = QueryPerformanceCounter();
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const std::int64_t after = QueryPerformanceCounter();
    // Example: tv_sec 12 and tv_nsec 5 give 12'000'000'005.
    const std::int64_t bootNanoseconds = std::int64_t(boot.tv_sec) * 1'000'000'000 + boot.tv_nsec;
    EXPECT_LE(before, bootNanoseconds);
    EXPECT_GE(after, bootNanoseconds);
}

TEST(PerformanceCounter, AFakeCounterStandsInUntilReset) {
    std::int64_t now = 42;
    // The lambda captures now by reference, so each query returns its current value; the frequency
    // passed with it is returned as given.
    SetPerformanceCounterForTesting([&] { return now; }, 1000);
    EXPECT_EQ(QueryPerformanceCounter(), 42);
    now = 7;
    EXPECT_EQ(QueryPerformanceCounter(), 7);
    EXPECT_EQ(QueryPerformanceFrequency(), 1000);
    ResetPerformanceCounterForTesting();
    EXPECT_EQ(QueryPerformanceFrequency(), 1'000'000'000);
    // After the reset the counter is the boot clock in nanoseconds again, which is far past the 7
    // returned just before.
    EXPECT_GT(QueryPerformanceCounter(), 1000);
}

TEST(PerformanceCounter, AFakeCounterNeedsAPositiveFrequency) {
    // A frequency of 0 is rejected with std::invalid_argument, and the counter in use before the
    // call stays in place.
    EXPECT_THROW(SetPerformanceCounterForTesting([] { return 0; }, 0), std::invalid_argument);
    EXPECT_EQ(QueryPerformanceFrequency(), 1'000'000'000);
}

// separator is std::nullopt when the format has no hour directive followed by a minute directive,
// and "" when the two are directly adjacent.
struct FormatCase {
    const char* format;
    std::optional<std::string> separator;
};

class TimeSeparatorOfFormatTest : public testing::TestWithParam<FormatCase> {};

// Among the cases: "%H h %M min" yields only " ", the first character between hour and minute; a
// multi-byte UTF-8 character is returned whole; %T, %r and %R count as containing a colon; and
// modified hour directives such as %k, %l, %OH and %-H count as hours.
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
                    FormatCase{"%H", std::nullopt}, FormatCase{"%", std::nullopt}));

// Compiles the Finnish locale, whose time format is "%H.%M.%S", into a folder of its own, so that
// the test does not depend on the locales that the machine has generated.
std::string CompileFinnishLocale() {
    // The static lambda runs at most once per process. The folder is returned when localedef
    // succeeded or an LC_TIME file from an earlier run already exists; otherwise the result is
    // empty and the callers skip.
    static const std::string folder = [] {
        const std::string path = testing::TempDir() + "tikmer-locales";
        const std::string command =
            "mkdir -p " + path + " && localedef -i fi_FI -f UTF-8 " + path + "/fi_FI.UTF-8 >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return status == 0 || std::filesystem::exists(path + "/fi_FI.UTF-8/LC_TIME") ? path : std::string();
    }();
    return folder;
}

TEST(TimeSeparator, ReadsTheLocaleAgainOnRequest) {
    const std::string locales = CompileFinnishLocale();
    if (locales.empty())
        GTEST_SKIP() << "localedef or the fi_FI locale source is missing";
    // Clearing the test separator makes TimeSeparator read the locale again.
    SetTimeSeparatorForTesting(std::nullopt);
    setenv("LOCPATH", locales.c_str(), 1);
    setenv("LC_ALL", "fi_FI.UTF-8", 1);
    RereadTimeSeparator();
    EXPECT_EQ(TimeSeparator(), ".");
    setenv("LC_ALL", "C", 1);
    // Changing LC_ALL alone changes nothing: the separator stays "." until RereadTimeSeparator is
    // called.
    EXPECT_EQ(TimeSeparator(), ".") << "the separator is read only at start and on request";
    RereadTimeSeparator();
    EXPECT_EQ(TimeSeparator(), ":");
    // A locale that cannot be opened reads as the colon.
    setenv("LC_ALL", "fi_FI.UTF-8", 1);
    RereadTimeSeparator();
    // The Finnish locale is read first so that the colon below can only come from the unknown
    // locale, not from the previous value.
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
    // An empty separator is a valid test value and is returned as it is, not replaced by a
    // locale's.
    EXPECT_EQ(TimeSeparator(), "");
    SetTimeSeparatorForTesting(std::nullopt);
    setenv("LC_ALL", "C", 1);
    RereadTimeSeparator();
    EXPECT_EQ(TimeSeparator(), ":");
    unsetenv("LC_ALL");
}

} // namespace
