/*
 * Folds an angle by removing whole turns from its long double quotient by 360.
 */
#include "dial/NormalizeAngle.h"

#include <cmath>

double NormalizeAngle(double angle) {
    const long double turns = static_cast<long double>(angle) / 360.0L;
    const double folded = static_cast<double>((turns - std::trunc(turns)) * 360.0L);
    // For example, -450 gives turns -1.25, folded -90, returned 270.
    if (folded < 0)
        return static_cast<double>(static_cast<long double>(folded) + 360.0L);
    return folded;
}
