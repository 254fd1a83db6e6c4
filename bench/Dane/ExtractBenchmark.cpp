// The first extraction of a 510,210-byte item held at clMax against a bare zlib inflate of the same
// bytes into a buffer allocated beforehand, and a later, already decoded extraction.
#include "Dane/Dane.h"
#include "platform/core/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>
#include <zlib.h>

namespace {

constexpr int BitmapSize = 510210;

// Bytes shaped like the cartoon background: flat areas, outlines and gradients, rows of 444 pixels.
std::vector<unsigned char> BackgroundLikeBytes() {
    // Only the two mark bytes are set before byte 54; the other bytes before it stay zero. From
    // byte 54 on there are three bytes per pixel.
    std::vector<unsigned char> bytes(BitmapSize);
    bytes[0] = 'B';
    bytes[1] = 'M';
    unsigned state = 7;
    for (int i = 54; i < BitmapSize; ++i) {
        const int pixel = (i - 54) / 3;
        const int x = pixel % 444;
        const int y = pixel / 444;
        // Inside a circle of radius 150 around (222, 190) the bytes follow a diagonal gradient
        // plus noise of 0 to 3 taken from the linear congruential state. Outside it they repeat
        // 134, 48, 48 by position, giving the flat areas.
        const bool inside = (x - 222) * (x - 222) + (y - 190) * (y - 190) < 150 * 150;
        state = state * 1103515245u + 12345u;
        bytes[i] =
            inside ? static_cast<unsigned char>((x + y) / 4 + ((state >> 20) & 3)) : (i % 3 == 0 ? 134 : 48);
    }
    return bytes;
}

struct HeldItem {
    std::vector<unsigned char> block; // the stored block: count, then the zlib stream
    std::vector<unsigned char> zlib;  // the zlib stream alone
};

// The static is built once, on the first call, and every benchmark shares it. Each benchmark calls
// this before its timed loop or while timing is paused, so the clMax compression is never timed.
const HeldItem& Held() {
    static const HeldItem held = [] {
        TDane store(nullptr);
        auto* item = static_cast<TDaneItem*>(store.StoredItems().Add());
        item->SetCompression(TCompressionLevel::clMax);
        const auto bytes = BackgroundLikeBytes();
        TMemoryStream source;
        source.WriteBuffer(bytes.data(), BitmapSize);
        item->LoadContent(&source);
        TMemoryStream block;
        item->WriteStoredItem(block);
        HeldItem made;
        made.block.assign(block.Memory(), block.Memory() + block.Size());
        // The first four bytes are the count, so the zlib stream is everything after them.
        // BareInflate hands this straight to uncompress.
        made.zlib.assign(made.block.begin() + 4, made.block.end());
        return made;
    }();
    return held;
}

void LoadHeld(TDane& store, TDaneItem& item) {
    TMemoryStream block;
    block.WriteBuffer(Held().block.data(), static_cast<std::int64_t>(Held().block.size()));
    // The block is rewound to its start so that ReadStoredItem reads it from the count onward. The
    // read runs between the store's BeginLoading and Loaded, with the compression set as it was
    // when the item was stored.
    block.SetPosition(0);
    store.BeginLoading();
    item.SetCompression(TCompressionLevel::clMax);
    item.ReadStoredItem(block);
    store.Loaded();
}

void FirstExtractStream(benchmark::State& state) {
    for (auto _ : state) {
        // Making the store and loading the block run with timing paused, and so does the size
        // check, so only the first ExtractStream of a freshly loaded item is measured.
        state.PauseTiming();
        TDane store(nullptr);
        auto* item = static_cast<TDaneItem*>(store.StoredItems().Add());
        LoadHeld(store, *item);
        state.ResumeTiming();
        TStream& content = item->ExtractStream();
        benchmark::DoNotOptimize(&content);
        state.PauseTiming();
        if (content.Size() != BitmapSize)
            state.SkipWithError("wrong size");
        state.ResumeTiming();
    }
}
BENCHMARK(FirstExtractStream)->Unit(benchmark::kMicrosecond);

void BareInflate(benchmark::State& state) {
    const auto& zlib = Held().zlib;
    // The buffer has four bytes of room beyond the expected size. uncompress sets length to the
    // bytes it wrote and returns an error when the output does not fit.
    std::vector<unsigned char> out(BitmapSize + 4);
    for (auto _ : state) {
        uLongf length = static_cast<uLongf>(out.size());
        if (uncompress(out.data(), &length, zlib.data(), static_cast<uLong>(zlib.size())) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BareInflate)->Unit(benchmark::kMicrosecond);

void LaterExtractStream(benchmark::State& state) {
    TDane store(nullptr);
    auto* item = static_cast<TDaneItem*>(store.StoredItems().Add());
    LoadHeld(store, *item);
    // One extraction before the loop does the decoding, so the loop times only the extractions
    // that come after the first.
    item->ExtractStream();
    for (auto _ : state) {
        TStream& content = item->ExtractStream();
        benchmark::DoNotOptimize(&content);
    }
}
BENCHMARK(LaterExtractStream)->Unit(benchmark::kNanosecond);

} // namespace
