// Grid speed: fill 100,000 rows of 8 columns with drawing off, and sort them through a Compare
// handler that reads the rows' texts and data, as the register views do.
#include "platform/forms/FlexGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using vbf::FlexGrid;

namespace {
constexpr int kRows = 100000;
constexpr int kCols = 8;

void fill(FlexGrid& grid) {
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    grid.setRows(grid.FixedRows());
    grid.setRows(kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        // A date, an amount and text cells; row data in a pseudo-random order.
        const int key = int((r * 7919L) % kRows);
        grid.setTextMatrix(r, 0, QStringLiteral("2024-%1-%2").arg(1 + key % 12).arg(1 + key % 28));
        for (int c = 1; c < kCols; ++c)
            grid.setTextMatrix(r, c, QString::number(key * c));
        grid.setRowData(r, key);
    }
    grid.setRedraw(redraw);
}

void BM_FillGrid(benchmark::State& state) {
    FlexGrid grid;
    grid.setCols(kCols);
    grid.resize(800, 600);
    for (auto _ : state)
        fill(grid);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SortGridWithCompare(benchmark::State& state) {
    FlexGrid grid;
    grid.setCols(kCols);
    grid.resize(800, 600);
    QObject::connect(&grid, &FlexGrid::Compare, [&grid](int r1, int r2, int& cmp) {
        const int a = grid.RowData(r1), b = grid.RowData(r2);
        cmp = a < b ? -1 : a > b ? 1 : grid.TextMatrix(r1, 1).compare(grid.TextMatrix(r2, 1));
    });
    for (auto _ : state) {
        state.PauseTiming();
        fill(grid);
        state.ResumeTiming();
        grid.setRedraw(false);
        grid.setSort(vbf::flexSortCustom);
        grid.setRedraw(true);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortGridWithCompare)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
