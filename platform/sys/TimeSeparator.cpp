/*
 * Gives the time separator from a test's override first, otherwise from a cached system value,
 * with ":" where the system gives none. RereadTimeSeparator refreshes that cache.
 * TimeSeparatorOfFormat works a separator out of a strftime-style format. It first expands the
 * composite conversions, then takes the text that stands between an hour field and a minute field
 * that directly follows it.
 */
#include "platform/sys/TimeSeparator.h"

#include <string_view>

namespace {

const std::string DefaultSeparator = ":";

std::optional<std::string>& Override() {
    static std::optional<std::string> value;
    return value;
}

std::optional<std::string>& Cached() {
    static std::optional<std::string> value;
    return value;
}

// Replaces the composite conversions by what they stand for, so that only single fields remain.
std::string ExpandComposites(const std::string& format) {
    std::string expanded;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A '%' that ends the format is copied as it stands.
        if (format[i] != '%' || i + 1 >= format.size()) {
            expanded += format[i];
            continue;
        }
        const char conversion = format[i + 1];
        if (conversion == 'T')
            expanded += "%H:%M:%S";
        else if (conversion == 'R')
            expanded += "%H:%M";
        else if (conversion == 'r')
            expanded += "%I:%M:%S %p";
        else {
            // Other pairs, %% among them, are copied whole, and the next step skips their second
            // character: "%%T" stays "%%T" and is not expanded.
            expanded += format.substr(i, 2);
        }
        ++i;
    }
    return expanded;
}

// The length comes from the lead byte alone: an ASCII or continuation byte counts as one, and
// substr clamps a sequence that is cut short.
std::string FirstCharacter(const std::string& text) {
    if (text.empty())
        return text;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    return text.substr(0, length);
}

} // namespace

std::optional<std::string> TimeSeparatorOfFormat(const std::string& format) {
    const std::string expanded = ExpandComposites(format);
    bool afterHour = false;
    std::string literal;
    // "%H.%M" gives ".", and "%H h %M" gives " ". "%M:%H" finds no minute after an hour, so it
    // gives nullopt.
    for (std::size_t i = 0; i < expanded.size(); ++i) {
        if (expanded[i] != '%') {
            literal += expanded[i];
            continue;
        }
        // Skip the flags, the width and the E and O modifiers that may stand before a conversion.
        std::size_t j = i + 1;
        while (j < expanded.size() &&
               std::string_view("_-0^#EO0123456789").find(expanded[j]) != std::string_view::npos)
            ++j;
        // A format that ends in a '%' or in flags ends the scan.
        if (j >= expanded.size())
            break;
        const char conversion = expanded[j];
        i = j;
        if (conversion == '%') {
            literal += '%';
            continue;
        }
        // afterHour holds only for the field just read, so any other field between the hour and
        // the minute cancels the match.
        if (afterHour && conversion == 'M')
            return FirstCharacter(literal);
        afterHour = conversion == 'H' || conversion == 'I' || conversion == 'k' || conversion == 'l';
        literal.clear();
    }
    return std::nullopt;
}

std::string TimeSeparator() {
    if (Override())
        return *Override();
    if (!Cached())
        Cached() = SystemTimeSeparator().value_or(DefaultSeparator);
    return *Cached();
}

void RereadTimeSeparator() {
    Cached() = SystemTimeSeparator().value_or(DefaultSeparator);
}

void SetTimeSeparatorForTesting(std::optional<std::string> separator) {
    // Passing nullopt removes the override, and the cached or system value applies again.
    Override() = std::move(separator);
}
