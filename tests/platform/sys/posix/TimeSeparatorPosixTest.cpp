/*
 * Tests that the time separator is read from the locale only at start and when RereadTimeSeparator
 * is called. It also checks that a locale that cannot be opened reads as a colon, and that a test
 * separator overrides the locale until it is cleared with nullopt.
 */
#include "platform/sys/TimeSeparator.h"

#include "tests/support/FinnishLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(TimeSeparator, ReadsTheLocaleAgainOnRequest) {
    const std::string locales = FinnishLocaleFolder();
    // An empty folder from FinnishLocaleFolder means the locale cannot be set up, so the case is
    // skipped instead of failed.
    if (locales.empty())
        GTEST_SKIP() << "localedef or the fi_FI locale source is missing";
    SetTimeSeparatorForTesting(std::nullopt);
    // LOCPATH points the C library at the folder holding the built Finnish locale, so that LC_ALL
    // can name it.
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
    // Finnish is read first, so the colon expected below can only come from the failed locale and
    // not from the previous reading.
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
    // An empty string is an override of its own; only nullopt hands the answer back to the locale.
    SetTimeSeparatorForTesting("");
    EXPECT_EQ(TimeSeparator(), "");
    SetTimeSeparatorForTesting(std::nullopt);
    setenv("LC_ALL", "C", 1);
    RereadTimeSeparator();
    EXPECT_EQ(TimeSeparator(), ":");
    unsetenv("LC_ALL");
}

} // namespace
