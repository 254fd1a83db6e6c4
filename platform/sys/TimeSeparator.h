#pragma once

#include <optional>
#include <string>

// The character that separates hours, minutes and seconds in the user's time format (LC_TIME), as
// UTF-8: the first character found between the hour and the minute of the locale's time format; ":"
// when the format cannot be read; empty when the format puts nothing there. Read on first use and
// again by RereadTimeSeparator, which the user interface calls when the locale changes.
std::string TimeSeparator();
void RereadTimeSeparator();

// The separator that a strftime time format (such as "%H:%M:%S" or "%r") uses between hours and
// minutes, or nothing when the format has no hour followed by a minute.
std::optional<std::string> TimeSeparatorOfFormat(const std::string& format);

// Test-only: fixes the separator until it is called with std::nullopt.
void SetTimeSeparatorForTesting(std::optional<std::string> separator);
