/*
 * Checks that the dialog's filter text, pairs of description and pattern joined by '|', becomes
 * the Windows list of NUL-ended strings closed by one more NUL, and that the default extension
 * loses its dot. Each case carries a name that PrintTo and the suite's name generator show in
 * place of its strings.
 */
#include "platform/ui/win32/SaveDialogFilter.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

struct FilterCase {
    const char* name;
    std::string filter;
    std::wstring expected;
};

void PrintTo(const FilterCase& filterCase, std::ostream* out) {
    *out << filterCase.name;
}

class SaveDialogFilterCases : public testing::TestWithParam<FilterCase> {};

} // namespace

TEST_P(SaveDialogFilterCases, BecomesTheDoubleNulList) {
    EXPECT_EQ(CommonDialogFilter(GetParam().filter), GetParam().expected);
}

// The s suffix keeps the embedded NULs in each expected wstring, where a plain literal would stop
// at the first one. "Tekst|*.txt|Obraz" drops the trailing text that has no pattern, an empty text
// takes its pattern, and an empty pattern becomes *.*.
INSTANTIATE_TEST_SUITE_P(
    Filters, SaveDialogFilterCases,
    testing::Values(
        FilterCase{"Empty", "", L""s},
        FilterCase{"OnePair", "Plik tekstowy (.txt)|*.txt", L"Plik tekstowy (.txt)\0*.txt\0\0"s},
        FilterCase{"TwoPairs", "Tekst|*.txt|Obraz JPEG|*.jpg", L"Tekst\0*.txt\0Obraz JPEG\0*.jpg\0\0"s},
        FilterCase{"TextWithoutPattern", "Tekst|*.txt|Obraz", L"Tekst\0*.txt\0\0"s},
        FilterCase{"LoneText", "Obraz", L""s},
        FilterCase{"PatternsWithSemicolons", "Obrazy|*.jpg;*.jpeg", L"Obrazy\0*.jpg;*.jpeg\0\0"s},
        FilterCase{"PolishText", "Zażółć|*.txt", L"Za\u017C\u00F3\u0142\u0107\0*.txt\0\0"s},
        FilterCase{"EmptyTextShowsPattern", "|*.txt|Obraz|*.jpg", L"*.txt\0*.txt\0Obraz\0*.jpg\0\0"s},
        FilterCase{"EmptyPatternTakesEveryFile", "Wszystko||Obraz|*.jpg",
                   L"Wszystko\0*.*\0Obraz\0*.jpg\0\0"s}),
    [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST(SaveDialogDefaultExtension, LosesOneLeadingDot) {
    EXPECT_EQ(CommonDialogDefaultExtension(".txt"), L"txt");
    EXPECT_EQ(CommonDialogDefaultExtension("jpg"), L"jpg");
    EXPECT_EQ(CommonDialogDefaultExtension(""), L"");
    // Only one leading dot goes, so "." leaves an empty extension.
    EXPECT_EQ(CommonDialogDefaultExtension("."), L"");
}
