#pragma once

// Folds an angle in degrees into one turn: the result lies in [0, 360), except that a negative angle
// so close to a multiple of 360 that adding 360 rounds to 360 gives exactly 360. Non-negative angles
// below 360 come back unchanged. The fraction of a turn is taken in extended precision (long double),
// so large angles fold without the error a double quotient would add.
double NormalizeAngle(double angle);
