/*
 * Packs colours with red in the low byte, green next and blue in bits 16 to 23; the getters ignore
 * the top byte.
 */
#pragma once

#include <cstdint>

// A colour value as the window description gives it: 0x00BBGGRR.
using TColor = std::int32_t;

constexpr TColor RGBColor(int red, int green, int blue) {
    // Each channel must lie in 0 to 255, since nothing is masked: RGBColor(256, 0, 0) equals
    // RGBColor(0, 1, 0).
    return red | (green << 8) | (blue << 16);
}
constexpr int RedOf(TColor color) {
    return color & 0xFF;
}
constexpr int GreenOf(TColor color) {
    return (color >> 8) & 0xFF;
}
constexpr int BlueOf(TColor color) {
    return (color >> 16) & 0xFF;
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clSilver = RGBColor(192, 192, 192);
constexpr TColor clWindowText = clBlack;
