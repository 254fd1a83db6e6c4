// Decoding of the stored hand picture, which the hand redraw repeats ten times a second: TPngImage's
// load beside libpng's row-by-row reading and libpng's simplified API, side by side in one run.
#include "platform/core/MemoryStream.h"
#include "platform/graphics/PngDecoder.h"
#include "platform/graphics/PngImage.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <vector>

namespace {

TMemoryStream& HandFile() {
    static TMemoryStream file;
    if (file.Size() == 0)
        file.LoadFromFile(TIKMER_HAND_PICTURE);
    return file;
}

// What the hand redraw does: TPngImage's load, which takes the quick path for this file.
void BM_LoadFromStream(benchmark::State& state) {
    TMemoryStream& file = HandFile();
    for (auto _ : state) {
        file.SetPosition(0);
        TPngImage picture;
        picture.LoadFromStream(file);
        benchmark::DoNotOptimize(picture.AlphaScanline(0));
    }
}
BENCHMARK(BM_LoadFromStream)->Unit(benchmark::kMicrosecond);

// The same file through libpng's row-by-row reading, the path of every file the quick path refuses.
void BM_DecodeWithLibpng(benchmark::State& state) {
    TMemoryStream& file = HandFile();
    for (auto _ : state) {
        file.SetPosition(0);
        TPngImage picture;
        TPngDecoder::DecodeWithLibpng(file, picture);
        benchmark::DoNotOptimize(picture.AlphaScanline(0));
    }
}
BENCHMARK(BM_DecodeWithLibpng)->Unit(benchmark::kMicrosecond);

// The lower bound for any decoder built on libpng: its simplified API into a buffer of RGBA.
void BM_LibpngSimplified(benchmark::State& state) {
    TMemoryStream& file = HandFile();
    std::vector<png_byte> pixels;
    for (auto _ : state) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, file.Memory(), std::size_t(file.Size()));
        image.format = PNG_FORMAT_RGBA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_LibpngSimplified)->Unit(benchmark::kMicrosecond);

} // namespace
