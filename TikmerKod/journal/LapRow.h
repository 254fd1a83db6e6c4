#pragma once

#include <ostream>
#include <string>

// One row of the lap list as the journal keeps it: the number, the time text and the action's name,
// each exactly as the list shows it.
struct TLapRow {
    std::string number;
    std::string time;
    std::string action;

    bool operator==(const TLapRow&) const = default;
};

// For messages of tests and tools: the three texts between tabs.
inline std::ostream& operator<<(std::ostream& out, const TLapRow& row) {
    return out << row.number << '\t' << row.time << '\t' << row.action;
}
