/*
 * Decodes JPEG bytes with libjpeg into RGB pixels with their size, component count and
 * quantisation tables, and builds libjpeg's own tables for a quality to compare with them. Errors
 * never return through libjpeg: JumpOut takes the place of error_exit, formats the message into
 * the Decoder and jumps back into Decode. Decode then returns false, and DecodeJpeg throws that
 * message.
 */
#include "tests/support/JpegReader.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <stdexcept>

namespace {

// Kept on the heap and reached from libjpeg through client_data, so JumpOut finds the jump buffer
// and the message buffer; the destructor releases the decompressor.
struct Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX]{};
    ~Decoder() { jpeg_destroy_decompress(&info); }
};

[[noreturn]] void JumpOut(j_common_ptr info) {
    auto* decoder = static_cast<Decoder*>(info->client_data);
    (*info->err->format_message)(info, decoder->message);
    std::longjmp(decoder->jump, 1);
}

// No objects with destructors in this frame: libjpeg's errors jump back into it.
bool Decode(Decoder* decoder, const std::string* bytes, DecodedJpeg* out) {
    // setjmp returns 0 when the jump point is set and 1 when JumpOut comes back here.
    if (setjmp(decoder->jump) != 0)
        return false;
    jpeg_create_decompress(&decoder->info);
    jpeg_mem_src(&decoder->info, reinterpret_cast<const unsigned char*>(bytes->data()),
                 static_cast<unsigned long>(bytes->size()));
    jpeg_read_header(&decoder->info, TRUE);
    // Output is asked for in RGB so every pixel is three bytes; components still reports the
    // file's own count, such as 1 for grayscale.
    decoder->info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder->info);
    out->width = static_cast<int>(decoder->info.output_width);
    out->height = static_cast<int>(decoder->info.output_height);
    out->components = decoder->info.num_components;
    out->progressive = decoder->info.progressive_mode != 0;
    for (int i = 0; i < 64; ++i) {
        out->luminanceTable[i] = decoder->info.quant_tbl_ptrs[0]->quantval[i];
        out->chrominanceTable[i] = decoder->info.quant_tbl_ptrs[1]->quantval[i];
    }
    out->pixels.resize(static_cast<std::size_t>(out->width) * out->height * 3);
    while (decoder->info.output_scanline < decoder->info.output_height) {
        // Each row is written in place at scanline times width times 3: row 2 of an image 4 pixels
        // wide starts at byte 24.
        JSAMPROW row =
            out->pixels.data() + static_cast<std::size_t>(decoder->info.output_scanline) * out->width * 3;
        jpeg_read_scanlines(&decoder->info, &row, 1);
    }
    jpeg_finish_decompress(&decoder->info);
    return true;
}

bool HasBaselineMarker(const std::string& bytes) {
    // Starts after the two bytes of the start-of-image marker and looks for the bytes FF C0.
    for (std::size_t i = 2; i + 1 < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && static_cast<unsigned char>(bytes[i + 1]) == 0xC0)
            return true;
    return false;
}

} // namespace

DecodedJpeg DecodeJpeg(const std::string& bytes) {
    auto decoder = std::make_unique<Decoder>();
    decoder->info.err = jpeg_std_error(&decoder->errors);
    // Takes the place of libjpeg's default error_exit, which ends the process.
    decoder->errors.error_exit = JumpOut;
    decoder->info.client_data = decoder.get();
    DecodedJpeg decoded;
    if (!Decode(decoder.get(), &bytes, &decoded))
        throw std::runtime_error(decoder->message);
    decoded.baseline = HasBaselineMarker(bytes);
    return decoded;
}

std::array<std::array<std::uint16_t, 64>, 2> QuantisationTablesForQuality(int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    info.in_color_space = JCS_RGB;
    info.input_components = 3;
    jpeg_set_defaults(&info);
    // With force_baseline TRUE, each entry stays within 1..255; tables 0 and 1 are luminance and
    // chrominance, the order DecodeJpeg reads them in.
    jpeg_set_quality(&info, quality, TRUE);
    std::array<std::array<std::uint16_t, 64>, 2> tables{};
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < 64; ++i)
            tables[t][i] = info.quant_tbl_ptrs[t]->quantval[i];
    jpeg_destroy_compress(&info);
    return tables;
}
