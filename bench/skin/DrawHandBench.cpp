#include "TikmerKod/TikmerKod.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Timer.h"
#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/QtPictures.h"

#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

TTikmerOkno& Window() {
    return *TikmerOkno;
}

// The running stopwatch: every redraw finds the clock 100 ms further on, so each one turns the hand
// to a new angle. The argument is the elapsed time in milliseconds; the runs alternate between it and
// 100 ms later.
double ElapsedDaysOfRun(const benchmark::State& state, std::int64_t iteration) {
    return static_cast<double>(state.range(0) + 100 * (iteration % 2)) / 86400000.0;
}

// One redraw of the hand as the 100 ms tick makes it: decode the stored picture, turn it, and hand
// the result to ipng.
void BM_DrawHand(benchmark::State& state) {
    TTikmerOkno& window = Window();
    std::int64_t iteration = 0;
    for (auto _ : state) {
        ElapsedDays = ElapsedDaysOfRun(state, iteration++);
        window.animTimer(nullptr);
        benchmark::DoNotOptimize(ToQImage(window.ipng->Picture()).constBits());
    }
}
// From 0 s the stored picture is copied unturned; 7.5 s (45 degrees) gives the largest picture;
// 12.345 s is a general angle.
BENCHMARK(BM_DrawHand)->Arg(0)->Arg(7500)->Arg(12345)->Unit(benchmark::kMicrosecond);

// The redraw and the recomposition of the control's rectangle that the next paint makes.
void BM_DrawHandAndCompose(benchmark::State& state) {
    TTikmerOkno& window = Window();
    std::int64_t iteration = 0;
    for (auto _ : state) {
        ElapsedDays = ElapsedDaysOfRun(state, iteration++);
        window.animTimer(nullptr);
        benchmark::DoNotOptimize(QtWindowOf(window).ComposedSurface().constBits());
    }
}
BENCHMARK(BM_DrawHandAndCompose)->Arg(12345)->Unit(benchmark::kMicrosecond);

} // namespace

// The window lives on Qt's off-screen platform for all runs, with its own timers stopped, and goes
// before the application object does.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    TApplication application;
    application.Initialize();
    application.CreateForm(TikmerOkno);
    TikmerOkno->anim->SetEnabled(false);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete TikmerOkno;
    TikmerOkno = nullptr;
    return 0;
}
