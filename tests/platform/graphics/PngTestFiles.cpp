/*
 * Encodes a RawPng to PNG bytes in memory with libpng's writer. EncodeRawPng sends libpng's output
 * to a string through AppendToString, then Write sets the header, any palette, transparency,
 * filters and pHYs chunk before writing every row. A libpng error jumps back into Write, which
 * returns false. EncodeRawPng then frees libpng's structures and throws.
 */
#include "tests/platform/graphics/PngTestFiles.h"

#include <png.h>
#include <stdexcept>

namespace {

void AppendToString(png_structp png, png_bytep data, std::size_t length) {
    // libpng calls this for each block it writes; the I/O pointer is the string that EncodeRawPng
    // handed to png_set_write_fn.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Holds the setjmp target; nothing with a destructor lives in this frame.
bool Write(png_structp png, png_infop info, const RawPng& raw, png_bytepp rows) {
    // setjmp returns nonzero only when libpng jumps back here after an error, so the function then
    // reports failure instead of going on.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(raw.width), png_uint_32(raw.height), raw.bitDepth, raw.colorType,
                 raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!raw.palette.empty())
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(raw.palette.data()),
                     int(raw.palette.size() / 3));
    if (!raw.paletteAlpha.empty())
        png_set_tRNS(png, info, raw.paletteAlpha.data(), int(raw.paletteAlpha.size()), nullptr);
    if (raw.colorKey) {
        png_color_16 key{};
        key.gray = png_uint_16(raw.keyGrey);
        key.red = png_uint_16(raw.keyRed);
        key.green = png_uint_16(raw.keyGreen);
        key.blue = png_uint_16(raw.keyBlue);
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    if (raw.filters != 0)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, raw.filters);
    // 3780 pixels per metre on both axes, which is 96 per inch to within 0.02.
    if (raw.physicalSize)
        png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::string EncodeRawPng(const RawPng& raw) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendToString, nullptr);
    std::vector<png_bytep> rows;
    for (const auto& row : raw.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    const bool written = Write(png, info, raw, rows.data());
    // Freed before the throw, so a failed build does not leave libpng's structures behind.
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw std::runtime_error("test PNG could not be built");
    return out;
}
