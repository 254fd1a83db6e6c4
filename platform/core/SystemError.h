#pragma once

#include <string>

// The system's own words for an error number, in UTF-8 and without a line end: the C library's text
// for an errno value on POSIX, the system's message for a GetLastError value on Windows.
std::string SystemErrorMessage(int error);
