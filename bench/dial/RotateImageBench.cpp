// RotateImage against Qt's nearest-neighbour QImage::transformed and against a plain copy of as many
// pixels as the turned picture holds, on the same 180 x 180 hand-like picture, side by side in one run.
#include "dial/RotateImage.h"
#include "platform/graphics/PngImage.h"

#include <QImage>
#include <QTransform>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A red needle pointing up from the centre with soft edges, on transparent black: the shape and
// colour type of the dial's hand.
TPngImage HandLikePicture() {
    TPngImage hand;
    hand.CreateBlank(TPngImage::ColorTypeRgbAlpha, 8, 180, 180);
    for (int y = 7; y <= 87; ++y)
        for (int x = 87; x <= 93; ++x) {
            const double edge = std::min({double(x - 86), double(94 - x), double(y - 6) / 2.0}) / 3.0;
            std::uint8_t* color = hand.Scanline(y) + 3 * x;
            color[0] = 220;
            color[1] = 20;
            color[2] = 30;
            hand.AlphaScanline(y)[x] = std::uint8_t(255 * std::min(1.0, edge));
        }
    return hand;
}

QImage ToQImage(const TPngImage& picture) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint8_t* color = picture.Scanline(y) + 3 * x;
            line[x] = qRgba(color[0], color[1], color[2], picture.AlphaScanline(y)[x]);
        }
    }
    return image;
}

const TPngImage& Hand() {
    static const TPngImage hand = HandLikePicture();
    return hand;
}

double AngleOf(const benchmark::State& state) {
    return double(state.range(0));
}

void BM_RotateImage(benchmark::State& state) {
    const TPngImage& hand = Hand();
    const double angle = AngleOf(state);
    std::int64_t pixels = 0;
    for (auto _ : state) {
        TPngImage turned;
        RotateImage(hand, turned, angle);
        pixels = std::int64_t(turned.Width()) * turned.Height();
        benchmark::DoNotOptimize(turned.Scanline(0));
    }
    state.counters["pixels"] = double(pixels);
    state.SetItemsProcessed(state.iterations() * pixels);
}

void BM_QImageTransformed(benchmark::State& state) {
    const QImage hand = ToQImage(Hand());
    const QTransform turn = QTransform().rotate(AngleOf(state));
    std::int64_t pixels = 0;
    for (auto _ : state) {
        const QImage turned = hand.transformed(turn, Qt::FastTransformation);
        pixels = std::int64_t(turned.width()) * turned.height();
        benchmark::DoNotOptimize(turned.constBits());
    }
    state.counters["pixels"] = double(pixels);
    state.SetItemsProcessed(state.iterations() * pixels);
}

// Copies NW x NH pixels in the picture's layout (three colour bytes, one alpha byte) between two
// buffers that already exist: the floor for any routine that writes the turned picture.
void BM_PlainCopy(benchmark::State& state) {
    TPngImage turned;
    RotateImage(Hand(), turned, AngleOf(state));
    const std::size_t pixels = std::size_t(turned.Width()) * std::size_t(turned.Height());
    std::vector<std::uint8_t> color(pixels * 3);
    std::vector<std::uint8_t> alpha(pixels);
    for (auto _ : state) {
        std::memcpy(color.data(), turned.Scanline(0), pixels * 3);
        std::memcpy(alpha.data(), turned.AlphaScanline(0), pixels);
        benchmark::DoNotOptimize(color.data());
        benchmark::DoNotOptimize(alpha.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(pixels);
    state.SetItemsProcessed(state.iterations() * std::int64_t(pixels));
}

// For context: a complete copy into a new picture of the turned size, allocation included, which is what
// RotateImage's own output costs at the least.
void BM_PictureAssign(benchmark::State& state) {
    TPngImage turned;
    RotateImage(Hand(), turned, AngleOf(state));
    for (auto _ : state) {
        TPngImage copy;
        copy.Assign(turned);
        benchmark::DoNotOptimize(copy.Scanline(0));
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(turned.Width()) * turned.Height());
}

} // namespace

BENCHMARK(BM_RotateImage)->Arg(45)->Arg(137)->MeasureProcessCPUTime();
BENCHMARK(BM_QImageTransformed)->Arg(45)->Arg(137)->MeasureProcessCPUTime();
BENCHMARK(BM_PlainCopy)->Arg(45)->Arg(137)->MeasureProcessCPUTime();
BENCHMARK(BM_PictureAssign)->Arg(45)->Arg(137)->MeasureProcessCPUTime();
