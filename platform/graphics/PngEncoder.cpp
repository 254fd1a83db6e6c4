/*
 * Encodes a picture by first building one row pointer per picture row and then running the whole
 * libpng write inside WriteAll, the only frame that libpng may leave by longjmp. Rows of a type 6
 * picture point into a temporary buffer holding R, G, B, A per pixel, because the picture keeps
 * its alpha in a separate block. Rows of a type 2 picture point straight into its colour block.
 * Every allocation happens before the libpng structures exist, so a bad_alloc becomes EOutOfMemory
 * without libpng being involved.
 */
#include "platform/graphics/PngEncoder.h"

#include "platform/core/Exception.h"
#include "platform/graphics/PngCallbacks.h"
#include "platform/graphics/PngError.h"
#include "platform/graphics/PngImage.h"

#include <new>
#include <vector>

namespace {

// The constructor registers state as both the error and the io pointer, so state must outlive the
// handle.
class PngWriteHandle {
public:
    explicit PngWriteHandle(TPngCallbackState& state) {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, PngOnError, PngOnWarning);
        if (png_)
            info_ = png_create_info_struct(png_);
        // If either allocation fails, what was made is freed and EOutOfMemory is thrown before any
        // callback is set.
        if (!png_ || !info_) {
            png_destroy_write_struct(&png_, &info_);
            throw EOutOfMemory();
        }
        png_set_write_fn(png_, &state, PngOnWrite, PngOnFlush);
    }
    ~PngWriteHandle() { png_destroy_write_struct(&png_, &info_); }
    PngWriteHandle(const PngWriteHandle&) = delete;
    PngWriteHandle& operator=(const PngWriteHandle&) = delete;

    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Holds the setjmp target for the whole encode: no object with a destructor lives in this frame.
bool WriteAll(png_structp png, png_infop info, png_bytepp rows, int width, int height, int colorType) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    // The depth is always 8 and the colour type is the picture's own 2 or 6, which matches the 3
    // or 4 bytes a pixel of the rows that Encode built.
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

void TPngEncoder::Encode(const TPngImage& image, TStream& stream) {
    const char* action = "PNG picture cannot be written";
    // Empty pictures are refused up front, since Scanline must not be called on them.
    if (image.Empty())
        throw EPngError(std::string(action) + ": the picture is empty");
    const int width = image.Width();
    const int height = image.Height();
    std::vector<png_bytep> rows;
    std::vector<std::uint8_t> interleaved;
    try {
        rows.resize(std::size_t(height));
        if (image.HasAlpha()) {
            // Example: a 2 x 1 picture with colour bytes R0 G0 B0 R1 G1 B1 and alpha A0 A1 becomes
            // the 8 bytes R0 G0 B0 A0 R1 G1 B1 A1.
            interleaved.resize(std::size_t(width) * std::size_t(height) * 4);
            const std::uint8_t* color = image.Scanline(0);
            const std::uint8_t* alpha = image.AlphaScanline(0);
            const std::size_t pixels = std::size_t(width) * std::size_t(height);
            // One loop over all the pixels works because both blocks are contiguous from row 0.
            for (std::size_t i = 0; i < pixels; ++i) {
                interleaved[4 * i] = color[3 * i];
                interleaved[4 * i + 1] = color[3 * i + 1];
                interleaved[4 * i + 2] = color[3 * i + 2];
                interleaved[4 * i + 3] = alpha[i];
            }
            for (int row = 0; row < height; ++row)
                rows[std::size_t(row)] = interleaved.data() + std::size_t(row) * std::size_t(width) * 4;
        } else {
            // libpng only reads the rows it is given, although its interface is not const.
            for (int row = 0; row < height; ++row)
                rows[std::size_t(row)] = const_cast<std::uint8_t*>(image.Scanline(row));
        }
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }

    // state is declared before handle, so it is destroyed after the handle that points to it.
    TPngCallbackState state;
    state.stream = &stream;
    PngWriteHandle handle(state);
    // On failure the handle's destructor frees the libpng structures while PngThrowFailure's
    // exception unwinds.
    if (!WriteAll(handle.Png(), handle.Info(), rows.data(), width, height, image.ColorType()))
        PngThrowFailure(state, action);
}
