#pragma once

class QScreen;

// The pixels per inch that the user set for the screen (on X, Xft.dpi), or 96 where there is no screen
// to ask. Qt scales windows by a whole number and reports the resolution divided by it; this is the
// resolution before that division.
int ScreenPixelsPerInch(const QScreen* screen);
