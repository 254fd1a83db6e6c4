#include "PngDecoder.h"

#include "Exception.h"
#include "PngCallbacks.h"
#include "PngError.h"
#include "PngImage.h"

#include <cstring>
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

// The two functions below hold setjmp targets: libpng may leave any frame beneath them by longjmp, so
// neither they nor the callbacks they reach keep an object with a destructor alive across a libpng call.

// Reads the header and asks libpng for 8-bit RGB or RGBA rows whatever the file holds.
bool ReadHeader(png_structp png, png_infop info) {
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
    png_set_interlace_handling(png);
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

} // namespace

void TPngDecoder::Decode(TStream& stream, TPngImage& image) {
    TPngCallbackState state;
    state.stream = &stream;
    PngReadHandle handle(state);
    png_structp png = handle.Png();
    png_infop info = handle.Info();
    const char* action = "PNG picture cannot be read";
    if (!ReadHeader(png, info))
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
    std::vector<std::uint8_t> interleaved;
    try {
        rows.resize(height);
        decoded.CreateUninitialized(channels == 4 ? TPngImage::ColorTypeRgbAlpha : TPngImage::ColorTypeRgb,
                                    int(width), int(height));
        if (channels == 4) {
            interleaved.resize(std::size_t(width) * height * 4);
            for (png_uint_32 row = 0; row < height; ++row)
                rows[row] = interleaved.data() + std::size_t(row) * width * 4;
        } else {
            for (png_uint_32 row = 0; row < height; ++row)
                rows[row] = decoded.Scanline(int(row));
        }
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    if (!ReadRows(png, rows.data()))
        PngThrowFailure(state, action);

    if (channels == 4) {
        const std::size_t pixels = std::size_t(width) * height;
        std::uint8_t* colour = decoded.Scanline(0);
        std::uint8_t* alpha = decoded.AlphaScanline(0);
        const std::uint8_t* source = interleaved.data();
        for (std::size_t i = 0; i < pixels; ++i, source += 4) {
            colour[3 * i] = source[0];
            colour[3 * i + 1] = source[1];
            colour[3 * i + 2] = source[2];
            alpha[i] = source[3];
        }
    }
    image.Swap(decoded);
}
