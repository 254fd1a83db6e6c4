#include "dial/RotateImage.h"

#include "dial/NormalizeAngle.h"
#include "dial/TurnMapping.h"
#include "platform/core/Exception.h"
#include "platform/graphics/PngImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr long double TwoPi = 6.283185307179586477L;

// With s and c in single precision, every product, difference and sum of the mapping is exact in double
// for sources up to this side, or rounds to the same integer as in extended precision. Larger sources
// take the extended-precision path.
constexpr int LargestDoubleSide = 4095;

// Pixels are moved four bytes at a time: the fourth byte spills into the next pixel, which is written
// later in the same left-to-right pass, or into the picture's padding.
inline void Copy4(std::uint8_t* to, const std::uint8_t* from) {
    std::memcpy(to, from, 4);
}

// For a general turn (neither s nor c below 2^-16 in magnitude) of a source up to LargestDoubleSide, the
// column ((W - 1) + round(F)) quot 2, F = A c - B s, has a cheaper exact form. F is a multiple of q, the
// smaller unit in the last place of s and c. On that grid, rounding half to even and then halving equals
// truncating h = (F + W - 1/2 - e) / 2 toward zero, where e is 0 for odd W and q for even W: the nudge
// sends ties the way rounding half to even does before the odd shift W - 1, and for a sum of -1, h lies
// in (-1, 0). h is exact in double at every column of the span and grows by c a column. Likewise for
// rows with A s + B c and H.
bool ColumnsByTruncation(const TurnMapping& m) {
    const float smaller = std::min(std::fabs(m.s), std::fabs(m.c));
    return smaller >= 0x1p-16f && std::max(m.sourceWidth, m.sourceHeight) <= LargestDoubleSide;
}

double LastPlaceUnit(float value) {
    return std::ldexp(1.0, std::ilogb(value) - 23);
}

// The shifts W - 1/2 - e and H - 1/2 - e of the truncation form, and the least values of h and of its
// row counterpart g inside the source. From the rounding, a pixel lands inside exactly when
// low < h < W and low < g < H, where low is -1/2 for odd sides and -1/2 - q for even ones.
struct TruncationForm {
    double columnShift = 0;
    double lineShift = 0;
    double lowColumn = 0;
    double lowLine = 0;
};

TruncationForm TruncationFormOf(const TurnMapping& m) {
    const double q = std::min(LastPlaceUnit(m.s), LastPlaceUnit(m.c));
    const double columnNudge = m.sourceWidth % 2 == 0 ? q : 0.0;
    const double lineNudge = m.sourceHeight % 2 == 0 ? q : 0.0;
    return {m.sourceWidth - 0.5 - columnNudge, m.sourceHeight - 0.5 - lineNudge, -0.5 - columnNudge,
            -0.5 - lineNudge};
}

// Narrows [start, end) to the columns where low < value(x) < high. The computed value is monotone in x
// with the sign of slope, and exact near low and high, so the bounds found are exact.
template <typename Value>
void NarrowToInterval(int& start, int& end, int width, Value value, double slope, double low, double high) {
    const double atZero = value(0);
    if (slope == 0) {
        if (!(atZero > low && atZero < high))
            end = start;
        return;
    }
    // Each bound is the first column past a crossing; a reciprocal is close enough for a first guess.
    const double inverseSlope = 1 / slope;
    auto estimate = [&](double target) {
        const double x = (target - atZero) * inverseSlope + 1;
        return x > 0 ? int(std::min(x, double(width))) : 0;
    };
    if (slope > 0) {
        start = std::max(start, FirstTrue([&](int x) { return value(x) > low; }, estimate(low), width));
        end = std::min(end, FirstTrue([&](int x) { return value(x) >= high; }, estimate(high), width));
    } else {
        start = std::max(start, FirstTrue([&](int x) { return value(x) < high; }, estimate(high), width));
        end = std::min(end, FirstTrue([&](int x) { return value(x) <= low; }, estimate(low), width));
    }
}

void SpanByTruncation(const TurnMapping& m, const TruncationForm& form, const TurnedRow<double>& row,
                      int& start, int& end) {
    const double c = m.c;
    const double s = m.s;
    start = 0;
    end = m.width;
    NarrowToInterval(
        start, end, m.width, [&](int x) { return ((row.A(x) * c - row.Bs()) + form.columnShift) * 0.5; }, c,
        form.lowColumn, m.sourceWidth);
    NarrowToInterval(
        start, end, m.width, [&](int x) { return ((row.A(x) * s + row.Bc()) + form.lineShift) * 0.5; }, s,
        form.lowLine, m.sourceHeight);
    end = std::max(start, end);
}

#if defined(__SSE2__)
// The source indices of four neighbouring pixels of a span at a time, as (int(line) * W + int(column)),
// with two lanes of double for the exact sums and 16-bit multiplies for the index (W and the row stay
// below 2^15 on this path). Lanes past the span's end hold meaningless values and are not used.
class FourIndices {
public:
    FourIndices(double firstColumn, double firstLine, double c, double s, int width)
        : columnLow_(_mm_set_pd(firstColumn + c, firstColumn)),
          columnHigh_(_mm_set_pd(firstColumn + 3 * c, firstColumn + 2 * c)),
          lineLow_(_mm_set_pd(firstLine + s, firstLine)),
          lineHigh_(_mm_set_pd(firstLine + 3 * s, firstLine + 2 * s)), columnStep_(_mm_set1_pd(4 * c)),
          lineStep_(_mm_set1_pd(4 * s)), width_(_mm_set1_epi32(width)) {}

    void Next(std::uint32_t (&index)[4]) {
        const __m128i columns =
            _mm_unpacklo_epi64(_mm_cvttpd_epi32(columnLow_), _mm_cvttpd_epi32(columnHigh_));
        const __m128i lines = _mm_unpacklo_epi64(_mm_cvttpd_epi32(lineLow_), _mm_cvttpd_epi32(lineHigh_));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(index),
                         _mm_add_epi32(_mm_madd_epi16(lines, width_), columns));
        columnLow_ = _mm_add_pd(columnLow_, columnStep_);
        columnHigh_ = _mm_add_pd(columnHigh_, columnStep_);
        lineLow_ = _mm_add_pd(lineLow_, lineStep_);
        lineHigh_ = _mm_add_pd(lineHigh_, lineStep_);
    }

private:
    __m128d columnLow_, columnHigh_, lineLow_, lineHigh_, columnStep_, lineStep_;
    __m128i width_;
};
#else
class FourIndices {
public:
    FourIndices(double firstColumn, double firstLine, double c, double s, int width)
        : c_(c), s_(s), width_(std::uint32_t(width)) {
        for (int i = 0; i < 4; ++i) {
            column_[i] = firstColumn + i * c;
            line_[i] = firstLine + i * s;
        }
    }

    // Only lanes inside the span are converted, as a conversion out of range is undefined.
    void Next(std::uint32_t (&index)[4], int lanes = 4) {
        for (int i = 0; i < lanes; ++i)
            index[i] = std::uint32_t(int(line_[i])) * width_ + std::uint32_t(int(column_[i]));
        for (int i = 0; i < 4; ++i) {
            column_[i] += 4 * c_;
            line_[i] += 4 * s_;
        }
    }

private:
    double column_[4];
    double line_[4];
    double c_, s_;
    std::uint32_t width_;
};
#endif

template <bool WithAlpha>
void CopySpanByTruncation(const TPngImage& source, const TurnMapping& m, const TruncationForm& form,
                          const TurnedRow<double>& row, int start, int end, std::uint8_t* color,
                          std::uint8_t* alpha) {
    const std::uint8_t* sourceColor = source.Scanline(0);
    const std::uint8_t* sourceAlpha = source.AlphaScanline(0);
    const double c = m.c;
    const double s = m.s;
    FourIndices indices(((row.A(start) * c - row.Bs()) + form.columnShift) * 0.5,
                        ((row.A(start) * s + row.Bc()) + form.lineShift) * 0.5, c, s, m.sourceWidth);
    std::uint32_t index[4];
    int x = start;
    for (; x + 4 <= end; x += 4) {
        indices.Next(index);
        Copy4(color + 3 * x, sourceColor + 3 * std::size_t(index[0]));
        Copy4(color + 3 * x + 3, sourceColor + 3 * std::size_t(index[1]));
        Copy4(color + 3 * x + 6, sourceColor + 3 * std::size_t(index[2]));
        Copy4(color + 3 * x + 9, sourceColor + 3 * std::size_t(index[3]));
        if constexpr (WithAlpha) {
            const std::uint8_t packed[4] = {sourceAlpha[index[0]], sourceAlpha[index[1]],
                                            sourceAlpha[index[2]], sourceAlpha[index[3]]};
            std::memcpy(alpha + x, packed, 4);
        }
    }
    if (x < end) {
#if defined(__SSE2__)
        indices.Next(index);
#else
        indices.Next(index, end - x);
#endif
        for (int i = 0; x < end; ++x, ++i) {
            Copy4(color + 3 * x, sourceColor + 3 * std::size_t(index[i]));
            if constexpr (WithAlpha)
                alpha[x] = sourceAlpha[index[i]];
        }
    }
}

// The mapping as written: round, add, halve with truncation. For turns within 2^-16 of a quarter turn
// and for large sources.
template <typename Real, bool WithAlpha>
void CopySpanByRounding(const TPngImage& source, const TurnMapping& m, const TurnedRow<Real>& row, int start,
                        int end, std::uint8_t* color, std::uint8_t* alpha) {
    const std::uint8_t* sourceColor = source.Scanline(0);
    const std::uint8_t* sourceAlpha = source.AlphaScanline(0);
    const std::size_t width = std::size_t(m.sourceWidth);
    const std::int64_t lastColumn = m.sourceWidth - 1;
    const std::int64_t lastRow = m.sourceHeight - 1;
    for (int x = start; x < end; ++x) {
        const std::int64_t sx = (lastColumn + row.U(x)) / 2;
        const std::int64_t sy = (lastRow + row.V(x)) / 2;
        const std::size_t index = std::size_t(sy) * width + std::size_t(sx);
        Copy4(color + 3 * x, sourceColor + 3 * index);
        if constexpr (WithAlpha)
            alpha[x] = sourceAlpha[index];
    }
}

template <typename Real, bool WithAlpha>
void FillTurned(const TPngImage& source, TPngImage& target, const TurnMapping& m) {
    // Sixteen background pixels, copied in blocks.
    std::uint8_t pattern[48];
    for (int i = 0; i < 16; ++i)
        std::memcpy(pattern + 3 * i, source.Scanline(source.Height() - 1), 3);
    constexpr bool inDouble = std::is_same_v<Real, double>;
    const bool byTruncation = inDouble && ColumnsByTruncation(m);
    const TruncationForm form = byTruncation ? TruncationFormOf(m) : TruncationForm{};

    for (int y = 0; y < m.height; ++y) {
        std::uint8_t* color = target.Scanline(y);
        std::uint8_t* alpha = WithAlpha ? target.AlphaScanline(y) : nullptr;
        auto fillBackground = [&](int from, int to) {
            if (to <= from)
                return;
            std::uint8_t* run = color + 3 * from;
            const std::size_t total = 3 * std::size_t(to - from);
            std::size_t done = 0;
            for (; done + sizeof pattern <= total; done += sizeof pattern)
                std::memcpy(run + done, pattern, sizeof pattern);
            std::memcpy(run + done, pattern, total - done);
            if constexpr (WithAlpha)
                std::memset(alpha + from, 0, std::size_t(to - from));
        };

        // Background, span, background, left to right, so that every byte spilled by a four-byte move is
        // written again by the pixel it belongs to.
        const TurnedRow<Real> row(m, y);
        int start = 0;
        int end = 0;
        if constexpr (inDouble) {
            if (byTruncation) {
                SpanByTruncation(m, form, row, start, end);
                fillBackground(0, start);
                CopySpanByTruncation<WithAlpha>(source, m, form, row, start, end, color, alpha);
                fillBackground(end, m.width);
                continue;
            }
        }
        row.Span(start, end);
        fillBackground(0, start);
        CopySpanByRounding<Real, WithAlpha>(source, m, row, start, end, color, alpha);
        fillBackground(end, m.width);
    }
}

template <typename Real> void Fill(const TPngImage& source, TPngImage& target, const TurnMapping& mapping) {
    if (source.HasAlpha())
        FillTurned<Real, true>(source, target, mapping);
    else
        FillTurned<Real, false>(source, target, mapping);
}

} // namespace

void RotateImage(const TPngImage& source, TPngImage& dest, double angle) {
    if (!std::isfinite(angle))
        throw Exception("Cannot turn a picture by a non-finite angle");
    const double n = NormalizeAngle(angle);
    const double a = static_cast<double>(-(static_cast<long double>(n) * TwoPi) / 360.0L);

    TurnMapping mapping;
    mapping.s = static_cast<float>(std::sin(static_cast<long double>(a)));
    mapping.c = static_cast<float>(std::cos(static_cast<long double>(a)));
    mapping.sourceWidth = source.Width();
    mapping.sourceHeight = source.Height();
    const int W = mapping.sourceWidth;
    const int H = mapping.sourceHeight;

    // A picture without pixels has nothing to turn and no bottom-left pixel for the background.
    const bool smallTurn = source.Empty() || std::fabs(static_cast<long double>(a)) * std::max(W, H) <= 1.0L;
    if (smallTurn) {
        if (&dest != &source)
            dest.Assign(source);
        return;
    }

    // Products of an integer below 2^29 and a single-precision factor are exact in double.
    const auto size = [](int count, float factor) {
        return std::llabs(RoundHalfEven(static_cast<double>(count) * static_cast<double>(factor)));
    };
    mapping.width = static_cast<int>(size(H, mapping.s) + size(W, mapping.c));
    mapping.height = static_cast<int>(size(W, mapping.s) + size(H, mapping.c));

    // The turned picture is built aside, so dest may be the source and stays untouched on failure.
    TPngImage turned;
    turned.CreateUninitialized(source.ColorType(), mapping.width, mapping.height);
    if (std::max(W, H) <= LargestDoubleSide)
        Fill<double>(source, turned, mapping);
    else
        Fill<long double>(source, turned, mapping);
    dest.Swap(turned);
}
