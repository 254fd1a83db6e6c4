#pragma once

#include <cstdint>

// How strongly a zlib stream is compressed; clNone stores the bytes as they are.
enum class TCompressionLevel : std::uint8_t { clNone = 0, clFastest = 1, clDefault = 2, clMax = 3 };
