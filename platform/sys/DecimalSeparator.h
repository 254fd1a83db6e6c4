#pragma once

#include <string>

// The decimal separator of the user's numeric locale (LC_NUMERIC from the environment), read once.
// Tests may replace it.
std::string DecimalSeparator();
void SetDecimalSeparatorForTesting(const std::string& separator);
