#pragma once

// The angle of the second hand, in degrees clockwise from the top, for an elapsed time in days: the
// seconds and milliseconds into the current minute of the elapsed time in whole milliseconds (its
// magnitude for a negative time), six degrees a second, held in single precision.
double HandAngle(double elapsedDays);
