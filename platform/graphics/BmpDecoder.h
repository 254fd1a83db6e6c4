#pragma once

#include "platform/graphics/RgbPixels.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Reads a Windows bitmap file: uncompressed, 1, 4, 8, 24 or 32 bits a pixel (32 bits also with the
// usual bit-field masks), bottom-up or top-down, with any of the usual information headers. Alpha,
// where there is any, is ignored. Returns nothing for anything else, for a file cut short, and for a
// picture of more than 2^28 pixels.
std::optional<TRgbPixels> DecodeBmp(std::span<const std::uint8_t> file);
