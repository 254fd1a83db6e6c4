#pragma once

#include <string>

// The decimal separator of the user's numeric settings, read once: LC_NUMERIC from the environment on
// POSIX, the regional settings on Windows. Tests may replace it.
std::string DecimalSeparator();
void SetDecimalSeparatorForTesting(const std::string& separator);

// The separator as the system gives it now; "." where it cannot be read.
std::string SystemDecimalSeparator();
