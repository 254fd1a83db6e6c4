#pragma once

#include <optional>
#include <string>

// The character that separates hours, minutes and seconds in the user's time format, as UTF-8
// (SystemTimeSeparator); ":" when the system's settings cannot be read; empty when the format puts
// nothing there. Read on first use and again by RereadTimeSeparator, which the user interface calls
// when the locale changes.
std::string TimeSeparator();
void RereadTimeSeparator();

// The separator that a strftime time format (such as "%H:%M:%S" or "%r") uses between hours and
// minutes, or nothing when the format has no hour followed by a minute.
std::optional<std::string> TimeSeparatorOfFormat(const std::string& format);

// The separator as the system's settings give it now, or nothing where they cannot be read. On POSIX
// the first character between the hour and the minute of the time format of LC_TIME; on Windows the
// time separator of the regional settings (LOCALE_STIME).
std::optional<std::string> SystemTimeSeparator();

// Test-only: fixes the separator until it is called with std::nullopt.
void SetTimeSeparatorForTesting(std::optional<std::string> separator);
