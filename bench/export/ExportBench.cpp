/*
 * Benchmarks the lap-list exports and splits their cost: the full text export against building the
 * bytes alone and against one plain write of the same bytes with and without fsync, and the full
 * picture export against drawing alone and JPEG encoding alone. Laps supplies the synthetic
 * tables, OutputFile places the files in the temporary directory, and every picture benchmark
 * first calls EnsureGuiApplication.
 */
#include "TikmerKod/export/PictureExport.h"
#include "TikmerKod/export/TextExport.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Row i gets a clock string built from i: for i = 123456 it is 00:20:34.456, and any value up to
// 23:59:59.999 fits in the 16 bytes. The actions cycle with i % 3, so row 1 is Stop.
LapTable Laps(int count) {
    static const char* const actions[] = {"Następny", "Stop", "Reset"};
    LapTable table{{"#", "Czas", "Akcja"}, {}};
    table.Rows.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d.%03d", i / 360000 % 24, i / 6000 % 60, i / 100 % 60,
                      i % 1000);
        table.Rows.push_back({std::to_string(i), time, actions[i % 3]});
    }
    return table;
}

std::string OutputFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// Creates at most one QGuiApplication per process, on the offscreen platform unless one is already
// set, so drawing works without a display. argc and argv are static because Qt needs them to
// outlive the application object.
void EnsureGuiApplication() {
    if (qGuiApp != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "export_bench";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

// The whole text export: lines built, converted to Windows-1250, written to a temporary file,
// flushed to the disk and renamed over the target.
void TextExport100000Rows(benchmark::State& state) {
    const LapTable table = Laps(100000);
    const std::string file = OutputFile("tikmer-bench-laps.txt");
    for (auto _ : state)
        SaveLapListText(table, file);
    // The byte count comes from one more build of the text after the timed loop, so it adds
    // nothing to the measured time.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(LapListText(table).size()));
    std::filesystem::remove(file);
}

// Times building the converted bytes without any file work.
void TextExportBytesOnly100000Rows(benchmark::State& state) {
    const LapTable table = Laps(100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(LapListText(table));
}

// The baseline: the same bytes written over the same file with one write call, with and without the
// flush to the disk that the export makes.
void WriteBytes(benchmark::State& state, bool flush) {
    const std::string bytes = LapListText(Laps(100000));
    const std::string file = OutputFile("tikmer-bench-plain.txt");
    for (auto _ : state) {
        // O_TRUNC makes every iteration rewrite the same file from empty.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("write failed");
        if (flush)
            ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    std::filesystem::remove(file);
}

void OneWriteCall100000Rows(benchmark::State& state) {
    WriteBytes(state, false);
}
void OneWriteCallAndFlush100000Rows(benchmark::State& state) {
    WriteBytes(state, true);
}

void PictureExport2000Rows(benchmark::State& state) {
    EnsureGuiApplication();
    const LapTable table = Laps(2000);
    const std::string file = OutputFile("tikmer-bench-laps.jpg");
    for (auto _ : state)
        SaveLapPicture(table, file);
    std::filesystem::remove(file);
}

void PictureDrawOnly2000Rows(benchmark::State& state) {
    EnsureGuiApplication();
    const LapTable table = Laps(2000);
    for (auto _ : state) {
        TBitmap bitmap;
        DrawLapPicture(table, bitmap);
        benchmark::DoNotOptimize(bitmap.Pixels());
    }
}

// The picture is drawn once before the loop. A fresh memory stream each iteration leaves only the
// JPEG encoding at quality 92 inside the timing.
void PictureEncodeOnly2000Rows(benchmark::State& state) {
    EnsureGuiApplication();
    TBitmap bitmap;
    DrawLapPicture(Laps(2000), bitmap);
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    jpeg.SetCompressionQuality(92);
    for (auto _ : state) {
        TMemoryStream stream;
        jpeg.SaveToStream(stream);
        benchmark::DoNotOptimize(stream.Memory());
    }
}

} // namespace

BENCHMARK(TextExport100000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(TextExportBytesOnly100000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(OneWriteCall100000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(OneWriteCallAndFlush100000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureExport2000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureDrawOnly2000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureEncodeOnly2000Rows)->Unit(benchmark::kMillisecond);
