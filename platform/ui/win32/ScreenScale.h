#pragma once

// The whole factor by which the window's layout pixels are scaled on the screen: the screen's pixels per
// inch over 96, the nearest whole number with halves rounded up (144 dpi gives 2), at least 1. The
// Linux build rounds the screen's device pixel ratio the same way.
int ScreenScaleFor(int pixelsPerInch);

// The factor for the screen's vertical pixels per inch. The program declares itself aware of the
// system's resolution, so that is the screen's real resolution.
int ScreenScale();
