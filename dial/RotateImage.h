#pragma once

class TPngImage;

// Turns source about its centre by angle degrees, clockwise on screen, by nearest-neighbour inverse
// mapping, and replaces dest with a picture just large enough to hold the turned one. Pixels that no
// source pixel lands on take the colour of the source's bottom-left pixel and, for colour type 6,
// alpha 0. A turn that moves no corner by more than about a pixel is not made: dest becomes a copy of
// source. source and dest may be the same object. Raises Exception for a non-finite angle; dest is
// unchanged after any failure.
void RotateImage(const TPngImage& source, TPngImage& dest, double angle);
