/*
 * Checks Utf8ToWindows1250 on a table of named cases and on one long text converted in a single
 * call. The cases run from plain ASCII and embedded NULs through Polish letters to unmappable and
 * malformed UTF-8. Each case's name becomes its test name through the instantiation's naming
 * lambda.
 */
#include "platform/sys/CodePage.h"

#include <gtest/gtest.h>

namespace {

struct ConversionCase {
    const char* name;
    std::string utf8;
    std::string expected;
};

// gtest prints only the case name when it reports a failing parameter, not the byte strings.
void PrintTo(const ConversionCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class CodePageConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(CodePageConversion, GivesWindows1250Bytes) {
    EXPECT_EQ(Utf8ToWindows1250(GetParam().utf8), GetParam().expected);
}

// An unmappable whole character gives one '?', while bytes that form no valid character give one
// '?' per byte, as the cut and interrupted sequences show.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageConversion,
    testing::Values(ConversionCase{"Empty", "", ""},
                    ConversionCase{"Ascii", "#\tCzas\t\tAkcja\r\n", "#\tCzas\t\tAkcja\r\n"},
                    ConversionCase{"EmbeddedNul", std::string("a\0b", 3), std::string("a\0b", 3)},
                    ConversionCase{"ActionNastepny", "Następny", "Nast\xEApny"},
                    ConversionCase{"PolishSmall", "ąćęłńóśźż", "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"},
                    ConversionCase{"PolishCapital", "ĄĆĘŁŃÓŚŹŻ", "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"},
                    ConversionCase{"EuroSign", "€", "\x80"},
                    ConversionCase{"UnmappableCharacter", "a日b", "a?b"},
                    ConversionCase{"UnmappableFourByteCharacter", "a😀b", "a?b"},
                    ConversionCase{"StrayContinuationByte", "a\x80z", "a?z"},
                    ConversionCase{"InvalidByte", "\xFF", "?"},
                    ConversionCase{"SequenceCutShortAtEnd", "ab\xE6\x97", "ab??"},
                    ConversionCase{"SequenceInterrupted", "\xC4x\xC4\x99", "?x\xEA"},
                    // Forms that UTF-8 does not allow are no characters: each of their bytes is one '?'.
                    ConversionCase{"OverlongSequence", "a\xE0\x80\xAFz", "a???z"},
                    ConversionCase{"OverlongLetter", "\xE0\x84\x99\xC4\x99", "???\xEA"},
                    ConversionCase{"EncodedSurrogate", "\xED\xA0\x80", "???"},
                    ConversionCase{"BeyondUnicode", "\xF4\x90\x80\x80", "????"},
                    // iconv drops the language tags U+E0000 to U+E007F where the target lacks them.
                    ConversionCase{"LanguageTags",
                                   "a\xF3\xA0\x80\x81\xC4\x99\xF3\xA0\x81\xBF"
                                   "b",
                                   "a?\xEA?b"}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// 300000 copies of the two-byte 'ę' make 600000 input bytes; each copy must come back as the
// single byte 0xEA, the mapping the ActionNastepny case checks.
TEST(Utf8ToWindows1250, ConvertsLongTextWhole) {
    std::string text;
    for (int i = 0; i < 300000; ++i)
        text += "ę";
    const std::string converted = Utf8ToWindows1250(text);
    ASSERT_EQ(converted.size(), 300000u);
    EXPECT_EQ(converted.find_first_not_of('\xEA'), std::string::npos);
}

} // namespace
