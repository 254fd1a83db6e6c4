#pragma once

#include <string>

// True when a and b are equal ignoring letter case under the user's locale (accents still count).
// Texts are UTF-8. Works without a QApplication. The system compares: Qt's collator of the system
// locale on Linux, CompareStringW of the user's locale on Windows.
bool SameTextLocale(const std::string& a, const std::string& b);

// True when a and b have the same length and agree byte for byte after folding only a-z to A-Z.
bool SameTextPlain(const std::string& a, const std::string& b);
