#include "platform/graphics/PngDecoder.h"

#include "platform/core/Exception.h"
#include "platform/graphics/PngCallbacks.h"
#include "platform/graphics/PngError.h"
#include "platform/graphics/PngImage.h"
#include "platform/graphics/PngPlainDecoder.h"
#include "platform/graphics/RgbaRow.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

class PngReadHandle {
public:
    explicit PngReadHandle(TPngCallbackState& state) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, PngOnError, PngOnWarning);
        if (png_)
            info_ = png_create_info_struct(png_);
        if (!png_ || !info_) {
            png_destroy_read_struct(&png_, &info_, nullptr);
            throw EOutOfMemory();
        }
        png_set_read_fn(png_, &state, PngOnRead);
        png_set_user_limits(png_, TPngImage::MaxSide, TPngImage::MaxSide);
    }
    ~PngReadHandle() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngReadHandle(const PngReadHandle&) = delete;
    PngReadHandle& operator=(const PngReadHandle&) = delete;

    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// The functions below hold setjmp targets: libpng may leave any frame beneath them by longjmp, so
// none of them nor the callbacks they reach keep an object with a destructor alive across a libpng call.

// Reads the header and asks libpng for 8-bit RGB or RGBA rows whatever the file holds.
// Reports through passes how many interlace passes the rows come in (1 for a plain picture).
bool ReadHeader(png_structp png, png_infop info, int* passes) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    *passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// A non-interlaced picture with alpha is read one row at a time into a row buffer that stays in the
// cache, and split from there into the picture's colour and alpha blocks by the caller.
bool ReadRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_row(png, row, nullptr);
    return true;
}

bool ReadEnd(png_structp png) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_end(png, nullptr);
    return true;
}

} // namespace

void TPngDecoder::Decode(TStream& stream, TPngImage& image) {
    TPngPlainDecoder plain(stream);
    if (plain.Decode(image))
        return;
    TPngCallbackState state;
    state.stream = &stream;
    state.replay = plain.Consumed().data();
    state.replayLeft = plain.Consumed().size();
    state.replayFailure = plain.Failure();
    DecodeWithLibpng(state, image);
}

void TPngDecoder::DecodeWithLibpng(TStream& stream, TPngImage& image) {
    TPngCallbackState state;
    state.stream = &stream;
    DecodeWithLibpng(state, image);
}

void TPngDecoder::DecodeWithLibpng(TPngCallbackState& state, TPngImage& image) {
    PngReadHandle handle(state);
    png_structp png = handle.Png();
    png_infop info = handle.Info();
    const char* action = "PNG picture cannot be read";
    int passes = 1;
    if (!ReadHeader(png, info, &passes))
        PngThrowFailure(state, action);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int channels = png_get_channels(png, info);
    if (png_get_bit_depth(png, info) != 8 || (channels != 3 && channels != 4))
        throw EPngError(std::string(action) + ": unsupported pixel format");
    if (std::int64_t(width) * std::int64_t(height) > TPngImage::MaxPixels)
        throw EPngError(std::string(action) + ": the picture is too large (" + std::to_string(width) + " x " +
                        std::to_string(height) + ")");

    TPngImage decoded;
    std::vector<png_bytep> rows;
    // Four bytes a pixel: one row of a plain picture, or the whole of an interlaced one, whose passes
    // revisit every row.
    std::unique_ptr<png_byte[]> interleaved;
    const bool split = channels == 4;
    const bool rowByRow = split && passes == 1;
    try {
        decoded.CreateUninitialized(split ? TPngImage::ColorTypeRgbAlpha : TPngImage::ColorTypeRgb,
                                    int(width), int(height));
        if (split)
            interleaved.reset(new png_byte[std::size_t(width) * (rowByRow ? 1 : height) * 4]);
        if (!rowByRow) {
            rows.resize(height);
            for (png_uint_32 row = 0; row < height; ++row)
                rows[row] =
                    split ? interleaved.get() + std::size_t(row) * width * 4 : decoded.Scanline(int(row));
        }
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    if (rowByRow) {
        for (png_uint_32 y = 0; y < height; ++y) {
            if (!ReadRow(png, interleaved.get()))
                PngThrowFailure(state, action);
            SplitRgbaRow(interleaved.get(), decoded.Scanline(int(y)), decoded.AlphaScanline(int(y)), width);
        }
        if (!ReadEnd(png))
            PngThrowFailure(state, action);
    } else {
        if (!ReadRows(png, rows.data()))
            PngThrowFailure(state, action);
        for (png_uint_32 y = 0; split && y < height; ++y)
            SplitRgbaRow(rows[y], decoded.Scanline(int(y)), decoded.AlphaScanline(int(y)), width);
    }
    image.Swap(decoded);
}
