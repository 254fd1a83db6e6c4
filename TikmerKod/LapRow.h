#pragma once

#include <ostream>
#include <string>

// One row of the lap list as read from czasy, its home: the number, the time text and the action's
// name, each exactly as the list shows it. The journal, its recovery and both exports take rows in
// this form; LapListItem.h is the one conversion from and to a list item.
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
