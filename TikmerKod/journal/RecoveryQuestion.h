#pragma once

#include <cstdint>
#include <string>

// The question put to the user, in Polish, when an ended run left rows behind: how many rows, when the
// last change was made (local time), and, for a damaged journal, what was wrong and where the file now
// lies.
std::string RecoveryQuestion(int rows, std::int64_t lastRecordTimeMs, const std::string& damage,
                             const std::string& setAsideAt);

// "1 wiersz", "3 wiersze", "5 wierszy": the count with the Polish word in its right form.
std::string RowCountText(int rows);
