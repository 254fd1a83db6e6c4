/*
 * Works out, one result pixel at a time in long double, the size of a turned picture and which
 * source pixel each result pixel takes; the tests compare RotateImage with it. ReferenceTurnOf
 * folds the angle and fixes the sine, cosine and result size. The column and row sums map a result
 * pixel to doubled source coordinates. ReferenceRotate halves those sums and copies that pixel, or
 * the background where the pixel falls outside.
 */
#include "tests/dial/ReferenceRotation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

long double ReferenceNormalize(long double x) {
    const long double t = x / 360.0L;
    // The fraction of the turn count keeps the sign of x, so -1e-20 gives a tiny negative y that
    // the next step lifts to 360 once it is rounded to double; 725 gives 5.
    const double y = static_cast<double>((t - std::trunc(t)) * 360.0L);
    return y < 0 ? static_cast<double>(y + 360.0L) : y;
}

// Round to nearest, ties to even, in the default rounding mode.
long long Round(long double value) {
    return std::llrint(value);
}

} // namespace

ReferenceTurn ReferenceTurnOf(int width, int height, double angle) {
    ReferenceTurn turn;
    turn.n = static_cast<double>(ReferenceNormalize(angle));
    // Degrees go to radians with the sign flipped, so a lies in [-2π, 0].
    turn.a = static_cast<double>(-(static_cast<long double>(turn.n) * 6.283185307179586477L) / 360.0L);
    turn.s = static_cast<float>(std::sin(static_cast<long double>(turn.a)));
    turn.c = static_cast<float>(std::cos(static_cast<long double>(turn.a)));
    // The copy path is taken only when the turn moves a point at the longest side by at most about
    // one pixel. For 180 x 180 the limit is 360 / (2π·180) ≈ 0.318 degrees, so 0.318 copies and
    // 0.324 turns. An angle that folds to just under 360 gives |a| near 2π and counts as turned.
    turn.turned = std::fabs(static_cast<long double>(turn.a)) * std::max(width, height) > 1.0L;
    if (!turn.turned) {
        turn.width = width;
        turn.height = height;
        return turn;
    }
    const long double s = turn.s;
    const long double c = turn.c;
    // Each side of the bounding box of the turned picture is a sum of rounded terms: 180 x 180 at
    // 30 degrees gives |round(-90)| + |round(155.88)| = 246.
    turn.width = int(std::llabs(Round(height * s)) + std::llabs(Round(width * c)));
    turn.height = int(std::llabs(Round(width * s)) + std::llabs(Round(height * c)));
    return turn;
}

long long ReferenceColumnSum(const ReferenceTurn& turn, int sourceWidth, int x, int y) {
    // A and B are twice the offset of the pixel centre from the result's centre, so half-pixel
    // centres become integers; for x = 0 and a width of 246, A is -245.
    const long double A = 2LL * x - turn.width + 1;
    const long double B = 2LL * y - turn.height + 1;
    const long long u = Round(A * static_cast<long double>(turn.c) - B * static_cast<long double>(turn.s));
    return (sourceWidth - 1) + u;
}

long long ReferenceRowSum(const ReferenceTurn& turn, int sourceHeight, int x, int y) {
    const long double A = 2LL * x - turn.width + 1;
    const long double B = 2LL * y - turn.height + 1;
    const long long v = Round(A * static_cast<long double>(turn.s) + B * static_cast<long double>(turn.c));
    return (sourceHeight - 1) + v;
}

TPngImage ReferenceRotate(const TPngImage& source, double angle) {
    const int W = source.Width();
    const int H = source.Height();
    const ReferenceTurn turn = ReferenceTurnOf(W, H, angle);
    TPngImage result;
    if (!turn.turned || source.Empty()) {
        result.Assign(source);
        return result;
    }
    const bool alpha = source.ColorType() == 6;
    result.CreateBlank(source.ColorType(), 8, turn.width, turn.height);
    // Scanline(H - 1) starts with pixel (0, H - 1), so the bottom-left colour fills whatever lies
    // outside the source, with alpha 0 where there is alpha.
    const std::uint8_t* background = source.Scanline(H - 1);
    for (int y = 0; y < turn.height; ++y) {
        for (int x = 0; x < turn.width; ++x) {
            // Integer division truncates toward zero, so a sum of -1 still lands on column or row
            // 0, while -2 or lower falls outside.
            const long long sx = ReferenceColumnSum(turn, W, x, y) / 2;
            const long long sy = ReferenceRowSum(turn, H, x, y) / 2;
            // Scanline holds three colour bytes per pixel; alpha, where there is any, lives in its
            // own AlphaScanline.
            std::uint8_t* color = result.Scanline(y) + 3 * x;
            if (sx >= 0 && sx <= W - 1 && sy >= 0 && sy <= H - 1) {
                std::memcpy(color, source.Scanline(int(sy)) + 3 * sx, 3);
                if (alpha)
                    result.AlphaScanline(y)[x] = source.AlphaScanline(int(sy))[sx];
            } else {
                std::memcpy(color, background, 3);
                if (alpha)
                    result.AlphaScanline(y)[x] = 0;
            }
        }
    }
    return result;
}
