#pragma once

#include "platform/graphics/PngImage.h"

// The turn written out step by step in extended precision, one pixel at a time, with no shortcut:
// the yardstick for RotateImage's fast paths.
struct ReferenceTurn {
    double n = 0;
    double a = 0;
    float s = 0;
    float c = 0;
    bool turned = false;
    int width = 0;
    int height = 0;
};

ReferenceTurn ReferenceTurnOf(int width, int height, double angle);

// The column and row sums of step 9.3, before halving, for result pixel (x, y).
long long ReferenceColumnSum(const ReferenceTurn& turn, int sourceWidth, int x, int y);
long long ReferenceRowSum(const ReferenceTurn& turn, int sourceHeight, int x, int y);

TPngImage ReferenceRotate(const TPngImage& source, double angle);
