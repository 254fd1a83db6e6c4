/*
 * Formats a day fraction as hours, minutes, seconds and milliseconds, dropping whole days;
 * non-finite input shows as midnight.
 */
#include "TikmerKod/TimeText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::int64_t MillisecondsPerDay = 86'400'000;

std::string TwoDigits(std::int64_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

} // namespace

std::string DayFractionText(double dayFraction, const std::string& separator) {
    // The product is formed in extended precision; llrint rounds ties to even in the default mode.
    const long double product = static_cast<long double>(dayFraction) * MillisecondsPerDay;
    // fmod keeps the product within int64 range before rounding; rounding can still reach exactly
    // a day, e.g. 86'399'999.6 gives 86'400'000.
    const std::int64_t total =
        std::isfinite(product) ? std::llrint(std::fmod(product, MillisecondsPerDay)) : 0;
    // C++ % keeps the sign of its left side, so this wraps into 0..86'399'999: -1 becomes
    // 23:59:59.999 and 86'400'000 becomes 00:00:00.000.
    const std::int64_t msOfDay = (total % MillisecondsPerDay + MillisecondsPerDay) % MillisecondsPerDay;
    char milliseconds[8];
    std::snprintf(milliseconds, sizeof milliseconds, "%03lld", static_cast<long long>(msOfDay % 1000));
    return TwoDigits(msOfDay / 3'600'000) + separator + TwoDigits(msOfDay / 60'000 % 60) + separator +
           TwoDigits(msOfDay % 60'000 / 1000) + "." + milliseconds;
}
