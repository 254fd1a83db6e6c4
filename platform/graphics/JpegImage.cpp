#include "platform/graphics/JpegImage.h"

#include "platform/core/FileSave.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/Stream.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <exception>
#include <jpeglib.h>
#include <memory>

namespace {

constexpr std::size_t OutputBufferSize = 64 * 1024;

// Everything that one run of the encoder needs, owned by one object whose destructor releases the
// library's state. libjpeg reports errors by calling ErrorExit, which cannot return; it jumps back
// into Encode, whose frame (like the library's own) holds nothing with a destructor. The
// exception is raised only after Encode has returned.
class JpegCompressor {
public:
    explicit JpegCompressor(TStream* stream) : stream_(stream) {
        info.err = jpeg_std_error(&errorManager);
        errorManager.error_exit = ErrorExit;
        errorManager.output_message = IgnoreMessage;
        info.client_data = this;
        destination.init_destination = InitDestination;
        destination.empty_output_buffer = EmptyOutputBuffer;
        destination.term_destination = TermDestination;
    }
    ~JpegCompressor() { jpeg_destroy_compress(&info); }
    JpegCompressor(const JpegCompressor&) = delete;
    JpegCompressor& operator=(const JpegCompressor&) = delete;

    [[noreturn]] void RaiseFailure() const {
        if (streamError)
            std::rethrow_exception(streamError);
        throw EJPEG(message);
    }

    jpeg_compress_struct info{};
    jpeg_error_mgr errorManager{};
    jpeg_destination_mgr destination{};
    std::jmp_buf errorJump{};
    char message[JMSG_LENGTH_MAX]{};
    std::exception_ptr streamError;

private:
    static JpegCompressor& Of(j_common_ptr info) { return *static_cast<JpegCompressor*>(info->client_data); }
    static JpegCompressor& Of(j_compress_ptr info) {
        return *static_cast<JpegCompressor*>(info->client_data);
    }

    [[noreturn]] static void ErrorExit(j_common_ptr info) {
        JpegCompressor& compressor = Of(info);
        (*info->err->format_message)(info, compressor.message);
        std::longjmp(compressor.errorJump, 1);
    }

    static void IgnoreMessage(j_common_ptr) {}

    // Hands the buffered bytes to the stream. An exception of the stream is kept for the caller,
    // as it must not travel through the library's frames.
    bool Flush(std::size_t count) noexcept {
        try {
            if (stream_ != nullptr && count > 0)
                stream_->WriteBuffer(buffer_.data(), static_cast<std::int64_t>(count));
            return true;
        } catch (...) {
            streamError = std::current_exception();
            return false;
        }
    }

    static void InitDestination(j_compress_ptr info) {
        JpegCompressor& compressor = Of(info);
        compressor.destination.next_output_byte = compressor.buffer_.data();
        compressor.destination.free_in_buffer = compressor.buffer_.size();
    }

    static boolean EmptyOutputBuffer(j_compress_ptr info) {
        JpegCompressor& compressor = Of(info);
        if (!compressor.Flush(compressor.buffer_.size()))
            std::longjmp(compressor.errorJump, 1);
        InitDestination(info);
        return TRUE;
    }

    static void TermDestination(j_compress_ptr info) {
        JpegCompressor& compressor = Of(info);
        if (!compressor.Flush(compressor.buffer_.size() - compressor.destination.free_in_buffer))
            std::longjmp(compressor.errorJump, 1);
    }

    TStream* stream_;
    std::array<JOCTET, OutputBufferSize> buffer_{};
};

struct EncodeJob {
    const unsigned char* pixels; // null: only check that the library accepts the size
    std::ptrdiff_t bytesPerLine;
    int width;
    int height;
    int quality;
};

// Runs the library. Must keep its frame free of objects with destructors, see JpegCompressor.
bool Encode(JpegCompressor* compressor, const EncodeJob* job) {
    if (setjmp(compressor->errorJump) != 0)
        return false;
    jpeg_compress_struct* info = &compressor->info;
    jpeg_create_compress(info);
    info->dest = &compressor->destination;
    info->image_width = static_cast<JDIMENSION>(job->width);
    info->image_height = static_cast<JDIMENSION>(job->height);
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, job->quality, TRUE);
    jpeg_start_compress(info, TRUE);
    if (job->pixels == nullptr) {
        jpeg_abort_compress(info);
        return true;
    }
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(job->pixels + job->bytesPerLine * info->next_scanline);
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

} // namespace

void TJPEGImage::Assign(TBitmap& bitmap) {
    pixels_ = bitmap.Pixels();
}

int TJPEGImage::Width() const {
    return pixels_ == nullptr ? 0 : pixels_->Width();
}

int TJPEGImage::Height() const {
    return pixels_ == nullptr ? 0 : pixels_->Height();
}

void TJPEGImage::SetCompressionQuality(int quality) {
    quality_ = std::clamp(quality, 1, 100);
}

void TJPEGImage::SaveToStream(TStream& stream) const {
    // The rows are read where they are: three bytes a pixel in RGB order.
    const EncodeJob job{pixels_ == nullptr ? nullptr : pixels_->Scanline(0),
                        pixels_ == nullptr ? 0 : pixels_->BytesPerLine(), Width(), Height(), quality_};
    auto compressor = std::make_unique<JpegCompressor>(&stream);
    if (job.pixels == nullptr) {
        // An empty picture: let the library say why it cannot be written.
        CheckDimensions(job.width, job.height);
        throw EJPEG("Empty JPEG image");
    }
    if (!Encode(compressor.get(), &job))
        compressor->RaiseFailure();
}

void TJPEGImage::SaveToFile(const std::string& fileName) const {
    TMemoryStream encoded;
    SaveToStream(encoded);
    SaveFile(fileName, std::string_view(reinterpret_cast<const char*>(encoded.Memory()),
                                        static_cast<std::size_t>(encoded.Size())));
}

void TJPEGImage::CheckDimensions(int width, int height) {
    const EncodeJob job{nullptr, 0, std::max(0, width), std::max(0, height), 75};
    auto compressor = std::make_unique<JpegCompressor>(nullptr);
    if (!Encode(compressor.get(), &job))
        compressor->RaiseFailure();
}
