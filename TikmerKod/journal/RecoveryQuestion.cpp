/*
 * Builds the Polish question for recovery: one sentence with the row count in its right form and
 * the local time of the last record, a paragraph on the damage only when damage text is given,
 * then the question itself.
 */
#include "TikmerKod/journal/RecoveryQuestion.h"

#include <ctime>

namespace {

std::string LocalDateAndTime(std::int64_t timeMs) {
    // Milliseconds are cut to whole seconds; if localtime fails, the buffer stays empty and the
    // date is left out of the text.
    const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    char text[40] = "";
    if (const std::tm* local = std::localtime(&seconds))
        std::strftime(text, sizeof text, "%d.%m.%Y o %H:%M:%S", local);
    return text;
}

} // namespace

std::string RowCountText(int rows) {
    const int lastTwo = rows % 100;
    const int last = rows % 10;
    // Example: 1 gives wiersz and 23 gives wiersze; 13 gives wierszy because its last two digits
    // fall in 12 to 14, and 21 gives wierszy because it ends in 1 but is not 1.
    const char* word = rows == 1                                                     ? "wiersz"
                       : last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14) ? "wiersze"
                                                                                     : "wierszy";
    return std::to_string(rows) + " " + word;
}

std::string RecoveryQuestion(int rows, std::int64_t lastRecordTimeMs, const std::string& damage,
                             const std::string& setAsideAt) {
    std::string question = "Poprzednie uruchomienie programu nie zakończyło się zwykłym zamknięciem. "
                           "Na jego liście czasów: " +
                           RowCountText(rows) + ", ostatni zapisany " + LocalDateAndTime(lastRecordTimeMs) +
                           ".";
    if (!damage.empty())
        question += "\n\nZapis listy był uszkodzony (" + damage +
                    "); są tu wiersze sprzed uszkodzenia. Plik odłożono jako „" + setAsideAt + "”.";
    return question + "\n\nPrzywrócić te wiersze?";
}
