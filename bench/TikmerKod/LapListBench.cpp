// Appends a million lap rows to the live window (off-screen) and compares the cost of appending, of
// scrolling and of selecting at the start and at the end; once without the lap journal (journal:0)
// and once with it (journal:1), in one run so that the two stand side by side.
// Run: build/bench/TikmerKod/LapListBench
#include "TikmerKod/TikmerKod.h"
#include "platform/ui/Application.h"
#include "platform/ui/ListView.h"
#include "platform/ui/qt/QtFormWindow.h"
#include "platform/ui/qt/QtListView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int RowCount = 1'000'000;
constexpr int Window = 10'000;
// The event loop runs between appends as often as a fast user could click.
constexpr int AppendsPerEventLoopPass = 100;

double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Nanoseconds per append over count appends, the event loop running every AppendsPerEventLoopPass.
double TimeAppends(TTikmerOkno& window, int count) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        window.AppendLapRow("Następny", 0);
        if (i % AppendsPerEventLoopPass == AppendsPerEventLoopPass - 1)
            QApplication::processEvents();
    }
    return double(timer.nsecsElapsed()) / count;
}

// Nanoseconds for one user action on the list followed by the repaint it causes.
template <class Action> double TimeAction(Action action) {
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    action();
    QApplication::processEvents();
    return double(timer.nsecsElapsed());
}

void AppendMillionRows(benchmark::State& state) {
    const std::filesystem::path journalFolder =
        std::filesystem::temp_directory_path() / ("tikmer-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        Application->CreateForm(TikmerOkno);
        TTikmerOkno& window = *TikmerOkno;
        if (state.range(0) == 1)
            window.StartLapJournal(journalFolder.string());
        window.Show();
        if (!QTest::qWaitForWindowExposed(QtWindowOf(window).Widget())) {
            state.SkipWithError("the window was never shown");
            break;
        }
        auto* view = qobject_cast<QAbstractItemView*>(QtWidgetOf(*window.czasy));
        TimeText = "00:01:02.345";

        auto measureList = [&](const char* when) {
            state.counters[std::string("scroll_to_end_us_") + when] =
                TimeAction([&] { view->scrollToBottom(); }) / 1e3;
            state.counters[std::string("scroll_to_top_us_") + when] =
                TimeAction([&] { view->scrollToTop(); }) / 1e3;
            const int last = window.czasy->Items().Count() - 1;
            state.counters[std::string("select_last_us_") + when] =
                TimeAction([&] { window.czasy->Items()[last]->SetSelected(true); }) / 1e3;
            state.counters[std::string("delete_selected_us_") + when] =
                TimeAction([&] { window.UsunZaznaczoneClick(nullptr); }) / 1e3;
            state.counters[std::string("single_append_and_repaint_us_") + when] =
                TimeAction([&] { window.AppendLapRow("Następny", 0); }) / 1e3;
        };

        const double residentBefore = ResidentBytes();
        const double first = TimeAppends(window, Window);
        measureList("at_10k");
        TimeAppends(window, RowCount - Window - window.czasy->Items().Count());
        const double last = TimeAppends(window, Window);
        const double residentAfter = ResidentBytes();
        measureList("at_1M");

        state.counters["rows"] = window.czasy->Items().Count();
        state.counters["append_ns_first_10k"] = first;
        state.counters["append_ns_last_10k"] = last;
        state.counters["last_to_first_ratio"] = last / first;
        state.counters["resident_bytes_per_row"] =
            (residentAfter - residentBefore) / window.czasy->Items().Count();
        delete TikmerOkno;
        TikmerOkno = nullptr;
    }
    std::filesystem::remove_all(journalFolder);
}

BENCHMARK(AppendMillionRows)->ArgName("journal")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    TApplication application;
    application.Initialize();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
