#pragma once

#include <string>
#include <string_view>

// Converts UTF-8 text to the 8-bit Windows-1250 code page that exported files use.
// A character that Windows-1250 has no byte for becomes one '?', as the Windows ANSI conversion
// writes it, and so does every byte that is not part of well-formed UTF-8: nothing is dropped
// silently, and a file written from the result shows where a character could not be kept.
std::string Utf8ToWindows1250(std::string_view utf8);
