#include "platform/sys/TimeSeparator.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Holds a machine-wide mutex. CTest runs each case as a process of its own, side by side with others
// in the same Wine prefix; two cases that saved and restored the regional setting at once would leave
// one case's value behind for every later test and program.
class RegionalSettingsLock {
public:
    RegionalSettingsLock() : mutex_(CreateMutexW(nullptr, FALSE, L"TikmerTestRegionalSettings")) {
        if (mutex_)
            WaitForSingleObject(mutex_, INFINITE);
    }
    ~RegionalSettingsLock() {
        if (mutex_) {
            ReleaseMutex(mutex_);
            CloseHandle(mutex_);
        }
    }
    RegionalSettingsLock(const RegionalSettingsLock&) = delete;
    RegionalSettingsLock& operator=(const RegionalSettingsLock&) = delete;

private:
    HANDLE mutex_;
};

// Sets the user's time separator in the regional settings, as the control panel does, and puts the
// earlier one back at the end. Setting the separator rewrites the time format too (Wine garbles it), so
// the format is put back first and the separator after it.
class RegionalTimeSeparator {
public:
    RegionalTimeSeparator() {
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, savedFormat_, 80);
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, saved_, 8);
    }
    ~RegionalTimeSeparator() {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, savedFormat_);
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, saved_);
    }
    RegionalTimeSeparator(const RegionalTimeSeparator&) = delete;
    RegionalTimeSeparator& operator=(const RegionalTimeSeparator&) = delete;

    bool Set(const wchar_t* separator) {
        return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, separator);
    }

private:
    RegionalSettingsLock lock_;
    wchar_t savedFormat_[80] = {};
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

struct SeparatorCase {
    const wchar_t* regional;
    const char* shown;
};

// Windows allows up to three characters; the clock shows the first of them alone, as on Linux.
TEST(TimeSeparator, TakesTheFirstCharacterOfTheRegionalSetting) {
    const SeparatorCase cases[] = {
        {L"::.", ":"},
        {L".h ", "."},
        {L" - ", " "},
        {L"\u0105bc", "\xC4\x85"},
        {L"\U0001F552:", "\xF0\x9F\x95\x92"},
        {L"", ""},
    };
    RegionalTimeSeparator regional;
    SetTimeSeparatorForTesting(std::nullopt);
    for (const SeparatorCase& c : cases) {
        ASSERT_TRUE(regional.Set(c.regional)) << "cannot set the separator " << c.shown;
        RereadTimeSeparator();
        EXPECT_EQ(TimeSeparator(), c.shown);
    }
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
