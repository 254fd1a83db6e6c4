#pragma once

#include <algorithm>

// A point in pixels of the layout, relative to whatever the caller names (a form's client area, a
// control, the screen).
struct TPoint {
    int X = 0;
    int Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
    TPoint operator+(const TPoint& other) const { return {X + other.X, Y + other.Y}; }
    TPoint operator-(const TPoint& other) const { return {X - other.X, Y - other.Y}; }
};

// A rectangle of whole pixels: Left and Top are the first column and row inside it, Right() and
// Bottom() the first ones outside. A rectangle without width or height is empty.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TRect&, const TRect&) = default;

    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool Contains(TPoint point) const {
        return point.X >= Left && point.X < Right() && point.Y >= Top && point.Y < Bottom();
    }
    TRect Translated(int dx, int dy) const { return {Left + dx, Top + dy, Width, Height}; }
    // The common part; empty (all zero) when there is none.
    TRect Intersected(const TRect& other) const {
        const int left = std::max(Left, other.Left);
        const int top = std::max(Top, other.Top);
        const int right = std::min(Right(), other.Right());
        const int bottom = std::min(Bottom(), other.Bottom());
        if (right <= left || bottom <= top)
            return {};
        return {left, top, right - left, bottom - top};
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    TRect United(const TRect& other) const {
        if (other.Empty())
            return *this;
        if (Empty())
            return other;
        const int left = std::min(Left, other.Left);
        const int top = std::min(Top, other.Top);
        return {left, top, std::max(Right(), other.Right()) - left, std::max(Bottom(), other.Bottom()) - top};
    }
};
