/*
 * Checks the Polish row-count phrase and the recovery question built from a row count, a moment in
 * milliseconds, a damage reason and a journal file name, looking only at substrings of the
 * question.
 */
#include "TikmerKod/journal/RecoveryQuestion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;
using testing::Not;

TEST(RecoveryQuestion, CountsRowsInTheirPolishForm) {
    // The cases cover each Polish plural form: 1 takes "wiersz"; numbers ending in 2 to 4 take
    // "wiersze" (22, 1004); the teens 11 to 14 and other endings take "wierszy" (12, 112, 5, 21).
    const std::pair<int, const char*> cases[] = {
        {1, "1 wiersz"},    {2, "2 wiersze"},     {4, "4 wiersze"},       {5, "5 wierszy"},
        {11, "11 wierszy"}, {12, "12 wierszy"},   {14, "14 wierszy"},     {21, "21 wierszy"},
        {22, "22 wiersze"}, {112, "112 wierszy"}, {1004, "1004 wiersze"},
    };
    for (const auto& [rows, text] : cases)
        EXPECT_EQ(RowCountText(rows), text);
}

TEST(RecoveryQuestion, NamesTheRowsTheDayAndAsks) {
    // An empty reason and an empty file name make the question for an undamaged journal, so no
    // word of damage may appear in it.
    const std::string question = RecoveryQuestion(3, 1'765'000'000'000, "", "");
    EXPECT_THAT(question, HasSubstr("3 wiersze"));
    EXPECT_THAT(question, HasSubstr(".12.2025 o "));
    EXPECT_THAT(question, HasSubstr("Przywrócić"));
    EXPECT_THAT(question, Not(HasSubstr("uszkodzony")));
}

TEST(RecoveryQuestion, DamagedJournalSaysWhatAndWhere) {
    const std::string question =
        RecoveryQuestion(1, 1'765'000'000'000, "ostatni wpis jest urwany", "/s/x.journal");
    // The reason follows "uszkodzony" in parentheses, and the path is set in Polish quotation
    // marks.
    EXPECT_THAT(question, HasSubstr("uszkodzony (ostatni wpis jest urwany)"));
    EXPECT_THAT(question, HasSubstr("„/s/x.journal”"));
}

} // namespace
