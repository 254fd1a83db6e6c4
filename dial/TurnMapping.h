#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

// The numbers of one turn: s and c in single precision, the source's and the result's sizes.
struct TurnMapping {
    float s = 0;
    float c = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int width = 0;
    int height = 0;
};

// The exactness arguments of the double path assume that double sums are rounded to double at once.
static_assert(FLT_EVAL_METHOD == 0, "the turn needs double arithmetic evaluated in double precision");

// Adding and removing 1.5 x 2^52 rounds to an integer, half to even in the default rounding mode, for
// magnitudes below 2^51, without a library call.
inline std::int64_t RoundHalfEven(double value) {
    constexpr double shifter = 0x1.8p52;
    return static_cast<std::int64_t>((value + shifter) - shifter);
}
inline std::int64_t RoundHalfEven(long double value) {
    return std::llrint(value);
}

// The first x in [0, end] from which on a predicate holds that is false up to some column and true from
// there on. The estimate only saves steps; the result does not depend on it.
template <typename Predicate> int FirstTrue(Predicate predicate, int estimate, int end) {
    int x = std::clamp(estimate, 0, end);
    while (x > 0 && predicate(x - 1))
        --x;
    while (x < end && !predicate(x))
        ++x;
    return x;
}

// One row of the result, with Real the precision of the sums (double where that is exact, else long
// double). For the row's B = 2y - NH + 1, the rounded source offsets u(x) = round(A c - B s) and
// v(x) = round(A s + B c), A = 2x - NW + 1, are monotone in x, so the columns whose source pixel lies
// inside the source form one span.
template <typename Real> class TurnedRow {
public:
    TurnedRow(const TurnMapping& mapping, int row)
        : m_(mapping), bs_(Real(2 * row - mapping.height + 1) * Real(mapping.s)),
          bc_(Real(2 * row - mapping.height + 1) * Real(mapping.c)) {}

    Real A(int x) const { return Real(2 * x - m_.width + 1); }
    std::int64_t U(int x) const { return RoundHalfEven(A(x) * Real(m_.c) - bs_); }
    std::int64_t V(int x) const { return RoundHalfEven(A(x) * Real(m_.s) + bc_); }
    Real Bs() const { return bs_; }
    Real Bc() const { return bc_; }

    // Columns [start, end) whose source pixel lies inside the source; start == end when there are none.
    // The column ((W - 1) + u) quot 2 lies in [0, W - 1] exactly when -W <= u <= W; likewise for rows.
    void Span(int& start, int& end) const {
        start = 0;
        end = m_.width;
        Narrow(
            start, end, [this](int x) { return U(x); }, m_.c, -bs_, m_.sourceWidth);
        Narrow(
            start, end, [this](int x) { return V(x); }, m_.s, bc_, m_.sourceHeight);
        end = std::max(start, end);
    }

private:
    // The column where A reaches threshold, clamped to [0, width].
    int EstimateColumn(Real threshold) const {
        const Real x = (threshold + m_.width - 1) / 2;
        if (!(x > 0))
            return 0;
        if (x >= m_.width)
            return m_.width;
        return static_cast<int>(x);
    }

    // offset(x) = round(A(x) * factor + constant) is to stay within [-limit, limit].
    template <typename Offset>
    void Narrow(int& start, int& end, Offset offset, float factor, Real constant, int limit) const {
        const int width = m_.width;
        if (factor == 0) {
            if (std::abs(offset(0)) > limit)
                end = start;
            return;
        }
        const int low = EstimateColumn((-limit - Real(0.5) - constant) / factor);
        const int high = EstimateColumn((limit + Real(0.5) - constant) / factor);
        if (factor > 0) {
            start = std::max(start, FirstTrue([&](int x) { return offset(x) >= -limit; }, low, width));
            end = std::min(end, FirstTrue([&](int x) { return offset(x) > limit; }, high, width));
        } else {
            start = std::max(start, FirstTrue([&](int x) { return offset(x) <= limit; }, high, width));
            end = std::min(end, FirstTrue([&](int x) { return offset(x) < -limit; }, low, width));
        }
    }

    const TurnMapping& m_;
    Real bs_;
    Real bc_;
};
