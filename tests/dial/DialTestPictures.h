#pragma once

#include "platform/graphics/PngImage.h"

#include <array>
#include <cstdint>
#include <string>

using Rgba = std::array<std::uint8_t, 4>;

// Every pixel names its own place: red = column, green = row, blue = 77, alpha = 255 (type 6).
// Sides up to 256, so a result pixel tells which source pixel it took.
TPngImage CoordinatePicture(int colorType, int width, int height);
TPngImage RandomPicture(int colorType, int width, int height, unsigned seed);
Rgba PixelAt(const TPngImage& image, int x, int y);
// Empty when equal; otherwise a description of the first difference.
std::string Difference(const TPngImage& expected, const TPngImage& actual);
