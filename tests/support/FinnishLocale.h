#pragma once

#include <string>

// A folder for LOCPATH that holds the Finnish locale, whose time format is "%H.%M.%S", compiled once
// per test process so that tests do not depend on the locales the machine has generated. Empty where
// localedef or the locale's source is missing.
std::string FinnishLocaleFolder();
