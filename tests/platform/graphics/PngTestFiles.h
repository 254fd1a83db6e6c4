#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds PNG files of any kind straight with libpng, so the tests can feed the picture class every
// colour type, bit depth and interlace method without stored sample files.
struct RawPng {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colorType = 2;
    bool interlaced = false;
    // Rows as libpng expects them for the colour type and bit depth (16-bit samples big-endian).
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<std::uint8_t> palette;      // R, G, B triples for colour type 3
    std::vector<std::uint8_t> paletteAlpha; // tRNS entries for colour type 3
    // tRNS for colour types 0 and 2: the grey value or the colour given here is transparent.
    bool colorKey = false;
    int keyGrey = 0;
    int keyRed = 0;
    int keyGreen = 0;
    int keyBlue = 0;
    // libpng's PNG_FILTER_* flags for the rows (0: libpng's choice), and whether a pHYs chunk is written.
    int filters = 0;
    bool physicalSize = false;
};

std::string EncodeRawPng(const RawPng& png);
