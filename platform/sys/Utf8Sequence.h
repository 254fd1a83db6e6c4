#pragma once

#include <cstddef>
#include <string_view>

struct Utf8Sequence {
    // 1 to 4; 0 where the text starts with a malformed sequence.
    std::size_t length = 0;
    char32_t codePoint = 0;
};

// The well-formed UTF-8 sequence at the start of text and the character it encodes. Stray and invalid
// bytes, sequences cut short, overlong forms, encoded surrogates and values beyond U+10FFFF are
// malformed: the caller then takes one byte alone, so that each of their bytes counts by itself.
Utf8Sequence DecodeUtf8Sequence(std::string_view text);
