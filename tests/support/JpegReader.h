#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A JPEG file decoded by libjpeg, with what the tests check of its encoding.
struct DecodedJpeg {
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = false;
    bool baseline = false; // a baseline frame marker (SOF0)
    std::array<std::uint16_t, 64> luminanceTable{};
    std::array<std::uint16_t, 64> chrominanceTable{};
    std::vector<std::uint8_t> pixels; // three bytes a pixel, rows top to bottom

    const std::uint8_t* Pixel(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
    }
    int Luminance(int x, int y) const {
        const std::uint8_t* p = Pixel(x, y);
        return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
    }
};

// Raises std::runtime_error with libjpeg's message when the bytes are no JPEG it can read.
DecodedJpeg DecodeJpeg(const std::string& bytes);

// The quantisation tables that libjpeg builds for a quality, for comparison with a file's.
std::array<std::array<std::uint16_t, 64>, 2> QuantisationTablesForQuality(int quality);
