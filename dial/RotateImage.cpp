#include "RotateImage.h"

#include "Exception.h"
#include "NormalizeAngle.h"
#include "PngImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr long double TwoPi = 6.283185307179586477L;

// With s and c in single precision, every product, difference and sum of the mapping is exact in double
// for sources up to this side (or rounds to the same integer as in extended precision). Larger sources
// take the extended-precision path.
constexpr int LargestDoubleSide = 4095;

struct TMapping {
    float s = 0;
    float c = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int width = 0;
    int height = 0;
};

inline std::int64_t RoundHalfEven(double value) {
    return std::llrint(value);
}
inline std::int64_t RoundHalfEven(long double value) {
    return std::llrint(value);
}

// Halving that truncates toward zero, as the mapping's quot.
inline std::int64_t Halve(std::int64_t value) {
    return value / 2;
}

// The first x in [0, end] from which on predicate holds, for a predicate that is false up to some
// column and true from there on. The estimate only saves steps; the result does not depend on it.
template <typename Predicate> int FirstTrue(Predicate predicate, int estimate, int end) {
    int x = std::clamp(estimate, 0, end);
    while (x > 0 && predicate(x - 1))
        --x;
    while (x < end && !predicate(x))
        ++x;
    return x;
}

int EstimateColumn(long double threshold, int width) {
    const long double x = (threshold + width - 1) / 2;
    if (!(x > 0))
        return 0;
    if (x >= width)
        return width;
    return static_cast<int>(x);
}

// One row of the result: for a fixed B, the rounded source offsets u(x) = round(A c - B s) and
// v(x) = round(A s + B c) are monotone in x, so the pixels that land inside the source form one span.
template <typename Real> class TRowMapping {
public:
    TRowMapping(const TMapping& mapping, int row)
        : m_(mapping), bs_(Real(2 * row - mapping.height + 1) * Real(mapping.s)),
          bc_(Real(2 * row - mapping.height + 1) * Real(mapping.c)) {}

    Real A(int x) const { return Real(2 * x - m_.width + 1); }
    std::int64_t U(int x) const { return RoundHalfEven(A(x) * Real(m_.c) - bs_); }
    std::int64_t V(int x) const { return RoundHalfEven(A(x) * Real(m_.s) + bc_); }
    Real Bs() const { return bs_; }
    Real Bc() const { return bc_; }

    // Columns [start, end) whose source pixel lies inside the source; start == end when there are none.
    void Span(int& start, int& end) const {
        start = 0;
        end = m_.width;
        // sx = ((W - 1) + u) quot 2 lies in [0, W - 1] exactly when -W <= u <= W; likewise for v.
        Narrow(
            start, end, [this](int x) { return U(x); }, m_.c, -bs_, m_.sourceWidth);
        Narrow(
            start, end, [this](int x) { return V(x); }, m_.s, bc_, m_.sourceHeight);
        if (end < start)
            end = start;
    }

private:
    // offset(x) = round(A(x) * factor + constant), to be kept within [-limit, limit].
    template <typename Offset>
    void Narrow(int& start, int& end, Offset offset, float factor, Real constant, int limit) const {
        const int width = m_.width;
        if (factor == 0) {
            const std::int64_t value = offset(0);
            if (value < -limit || value > limit)
                end = start;
            return;
        }
        const int low = EstimateColumn((-limit - 0.5L - constant) / factor, width);
        const int high = EstimateColumn((limit + 0.5L - constant) / factor, width);
        if (factor > 0) {
            start = std::max(start, FirstTrue([&](int x) { return offset(x) >= -limit; }, low, width));
            end = std::min(end, FirstTrue([&](int x) { return offset(x) > limit; }, high, width));
        } else {
            start = std::max(start, FirstTrue([&](int x) { return offset(x) <= limit; }, high, width));
            end = std::min(end, FirstTrue([&](int x) { return offset(x) < -limit; }, low, width));
        }
    }

    const TMapping& m_;
    Real bs_;
    Real bc_;
};

template <typename Real, bool WithAlpha>
void FillTurned(const TPngImage& source, TPngImage& target, const TMapping& m) {
    const std::uint8_t* sourceColour = source.Scanline(0);
    const std::uint8_t* sourceAlpha = source.AlphaScanline(0);
    const std::uint8_t* background = source.Scanline(source.Height() - 1);
    const std::int64_t lastColumn = m.sourceWidth - 1;
    const std::int64_t lastRow = m.sourceHeight - 1;
    const Real stepC = Real(2) * Real(m.c);
    const Real stepS = Real(2) * Real(m.s);

    for (int y = 0; y < m.height; ++y) {
        std::uint8_t* colour = target.Scanline(y);
        std::uint8_t* alpha = WithAlpha ? target.AlphaScanline(y) : nullptr;
        const TRowMapping<Real> row(m, y);
        int start = 0;
        int end = 0;
        row.Span(start, end);

        auto fillBackground = [&](int from, int to) {
            for (int x = from; x < to; ++x)
                std::memcpy(colour + 3 * x, background, 3);
            if (WithAlpha && to > from)
                std::memset(alpha + from, 0, std::size_t(to - from));
        };
        fillBackground(0, start);

        // A x c and A x s are stepped by 2c and 2s: each partial sum is again an exact product.
        Real ac = row.A(start) * Real(m.c);
        Real as = row.A(start) * Real(m.s);
        const Real bs = row.Bs();
        const Real bc = row.Bc();
        for (int x = start; x < end; ++x) {
            const std::int64_t sx = Halve(lastColumn + RoundHalfEven(ac - bs));
            const std::int64_t sy = Halve(lastRow + RoundHalfEven(as + bc));
            const std::size_t index = std::size_t(sy) * std::size_t(m.sourceWidth) + std::size_t(sx);
            std::memcpy(colour + 3 * x, sourceColour + 3 * index, 3);
            if (WithAlpha)
                alpha[x] = sourceAlpha[index];
            ac += stepC;
            as += stepS;
        }
        fillBackground(end, m.width);
    }
}

template <typename Real> void Fill(const TPngImage& source, TPngImage& target, const TMapping& mapping) {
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

    TMapping mapping;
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

    // Products of an integer below 2^21 and a single-precision factor are exact in double.
    const auto size = [](int count, float factor) {
        return std::llabs(std::llrint(static_cast<double>(count) * static_cast<double>(factor)));
    };
    mapping.width = static_cast<int>(size(H, mapping.s) + size(W, mapping.c));
    mapping.height = static_cast<int>(size(W, mapping.s) + size(H, mapping.c));

    TPngImage turned;
    turned.CreateUninitialized(source.ColorType(), mapping.width, mapping.height);
    if (std::max(W, H) <= LargestDoubleSide)
        Fill<double>(source, turned, mapping);
    else
        Fill<long double>(source, turned, mapping);
    dest.Swap(turned);
}
