// Appends a million lap rows to the live window (off-screen) and compares the cost of appending, of
// scrolling, of selecting at the start and at the end, of a clock tick and of painting the list, for
// the list's own view and, over the same model and in the same place, Qt's stock item views with rows
// of one height; and the list's own view once more with the lap journal written as the program writes
// it, so that the cost of a lap with and without the journal stand side by side.
// Run: build/bench/TikmerKod/LapListBench
#include "TikmerKod/TikmerKod.h"
#include "bench/TikmerKod/StockListView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ListView.h"
#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/ListView.h"
#include "platform/ui/qt/ListViewWidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int RowCount = 1'000'000;
constexpr int Window = 10'000;
// The event loop runs between appends as often as a fast user could click.
constexpr int AppendsPerEventLoopPass = 100;
constexpr int ActionRounds = 9;
// A view whose appends grow with the rows would take hours to reach a million: it stops here, and
// the counters tell how many rows it reached.
constexpr qint64 AppendBudgetNs = 150'000'000'000;

double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// The bytes the program holds on the heap: unlike the resident size, which stays at its peak once an
// earlier benchmark's window is gone, it compares the views in one process.
double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

// Nanoseconds per append over count appends, the event loop running every AppendsPerEventLoopPass;
// stops early when the budget runs out, and counts the appends made.
double TimeAppends(TTikmerOkno& window, int count, qint64 budgetNs, int& made) {
    QElapsedTimer timer;
    timer.start();
    made = 0;
    for (int i = 0; i < count; ++i) {
        window.AppendLapRow("Następny", 0);
        ++made;
        if (i % AppendsPerEventLoopPass == AppendsPerEventLoopPass - 1) {
            QApplication::processEvents();
            if (timer.nsecsElapsed() > budgetNs)
                break;
        }
    }
    return made > 0 ? double(timer.nsecsElapsed()) / made : 0;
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

void AppendMillionRows(benchmark::State& state, std::optional<TStockView> stock, bool journal) {
    const std::filesystem::path journalFolder =
        std::filesystem::temp_directory_path() / ("tikmer-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        const double heapBefore = HeapBytes();
        QElapsedTimer created;
        created.start();
        Application->CreateForm(TikmerOkno);
        TTikmerOkno& window = *TikmerOkno;
        if (journal)
            window.StartLapJournal(journalFolder.string());
        TListViewWidget& own = QtListWidgetOf(*window.czasy);
        QAbstractItemView* view = &own;
        if (stock)
            view = StockViewInPlace(own, *stock);
        window.Show();
        if (!QTest::qWaitForWindowExposed(QtWindowOf(window).Widget())) {
            state.SkipWithError("the window was never shown");
            break;
        }
        QApplication::processEvents();
        state.counters["window_shown_ms"] = double(created.nsecsElapsed()) / 1e6;
        TimeText = "00:01:02.345";

        // Each action is timed in several rounds and the median kept: a single action takes well under
        // a millisecond, which one busy moment of the machine would swamp.
        auto measureList = [&](const std::string& when) {
            std::map<std::string, std::vector<double>> rounds;
            for (int round = 0; round < ActionRounds; ++round) {
                rounds["scroll_to_end_us_"].push_back(TimeAction([&] { view->scrollToBottom(); }));
                rounds["scroll_to_top_us_"].push_back(TimeAction([&] { view->scrollToTop(); }));
                rounds["paint_list_us_"].push_back(TimeAction([&] { view->viewport()->repaint(); }));
                rounds["tick_us_"].push_back(TimeAction([&] {
                    window.workTimer(nullptr);
                    window.animTimer(nullptr);
                }));
                const int last = window.czasy->Items().Count() - 1;
                rounds["select_last_us_"].push_back(
                    TimeAction([&] { window.czasy->Items()[last]->SetSelected(true); }));
                rounds["delete_selected_us_"].push_back(
                    TimeAction([&] { window.UsunZaznaczoneClick(nullptr); }));
                rounds["single_append_and_repaint_us_"].push_back(
                    TimeAction([&] { window.AppendLapRow("Następny", 0); }));
            }
            for (auto& [name, times] : rounds) {
                std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
                state.counters[name + when] = times[times.size() / 2] / 1e3;
            }
        };

        const double residentBefore = ResidentBytes();
        const double heapShown = HeapBytes();
        qint64 budget = AppendBudgetNs;
        QElapsedTimer spent;
        spent.start();
        int made = 0;
        const double first = TimeAppends(window, Window, budget, made);
        measureList("at_10k");
        TimeAppends(window, RowCount - Window - window.czasy->Items().Count(), budget - spent.nsecsElapsed(),
                    made);
        const double last =
            TimeAppends(window, Window, std::max<qint64>(0, budget - spent.nsecsElapsed()), made);
        const double residentAfter = ResidentBytes();
        const double heapAfter = HeapBytes();
        const int rows = window.czasy->Items().Count();
        measureList(rows >= RowCount ? "at_1M" : "at_budget");

        state.counters["rows"] = rows;
        state.counters["heap_kib_window_before_rows"] = (heapShown - heapBefore) / 1024;
        state.counters["append_ns_first_10k"] = first;
        state.counters["append_ns_last_10k"] = last;
        state.counters["last_to_first_ratio"] = last / first;
        state.counters["resident_bytes_per_row"] = (residentAfter - residentBefore) / rows;
        state.counters["heap_bytes_per_row"] = (heapAfter - heapShown) / rows;
        delete TikmerOkno;
        TikmerOkno = nullptr;
    }
    std::filesystem::remove_all(journalFolder);
}

BENCHMARK_CAPTURE(AppendMillionRows, hand_written, std::optional<TStockView>(), false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(AppendMillionRows, hand_written_with_journal, std::optional<TStockView>(), true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(AppendMillionRows, qt_table_view, std::optional(TStockView::Table), false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(AppendMillionRows, qt_tree_view, std::optional(TStockView::Tree), false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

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
