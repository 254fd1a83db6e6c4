#pragma once

#include <string>

// The text "hh:nn:ss.zzz" of a fraction of a day: the fraction is rounded once, to the nearest
// millisecond with ties to even, and taken modulo a day, so every carry runs through all fields and
// a fraction that rounds up to a whole day reads 00:00:00.000. separator stands for each ":"; the
// milliseconds always follow a full stop.
std::string DayFractionText(double dayFraction, const std::string& separator);
