#include "platform/sys/TimeSeparator.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Sets the user's time separator in the regional settings, as the control panel does, and puts the
// earlier one back at the end.
class RegionalTimeSeparator {
public:
    RegionalTimeSeparator() { GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, saved_, 8); }
    ~RegionalTimeSeparator() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, saved_); }
    RegionalTimeSeparator(const RegionalTimeSeparator&) = delete;
    RegionalTimeSeparator& operator=(const RegionalTimeSeparator&) = delete;

    bool Set(const wchar_t* separator) {
        return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, separator);
    }

private:
    wchar_t saved_[8] = {};
};

TEST(TimeSeparator, ReadsTheRegionalSettingsAgainOnRequest) {
    RegionalTimeSeparator regional;
    SetTimeSeparatorForTesting(std::nullopt);
    ASSERT_TRUE(regional.Set(L"."));
    RereadTimeSeparator();
    EXPECT_EQ(TimeSeparator(), ".");
    ASSERT_TRUE(regional.Set(L":"));
    EXPECT_EQ(TimeSeparator(), ".") << "the separator is read only at start and on request";
    RereadTimeSeparator();
    EXPECT_EQ(TimeSeparator(), ":");
}

TEST(TimeSeparator, ATestSeparatorStandsInUntilCleared) {
    RegionalTimeSeparator regional;
    ASSERT_TRUE(regional.Set(L"."));
    RereadTimeSeparator();
    SetTimeSeparatorForTesting(":");
    EXPECT_EQ(TimeSeparator(), ":");
    SetTimeSeparatorForTesting("");
    EXPECT_EQ(TimeSeparator(), "");
    SetTimeSeparatorForTesting(std::nullopt);
    EXPECT_EQ(TimeSeparator(), ".");
}

} // namespace
