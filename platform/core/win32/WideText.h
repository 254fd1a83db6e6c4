#pragma once

#include <string>
#include <string_view>

// The program holds its texts as UTF-8; the Windows API takes UTF-16. Bytes that are not UTF-8, and
// halves of surrogate pairs that stand alone, become U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
