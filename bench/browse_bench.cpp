// The search window on a full book: opening it on all 1500 entries (rows
// built, sorted in the reading order, first row selected) and one keystroke
// of the direct search that runs to the end of the list.
#include "browse/listlogic.h"
#include "browse/lists.h"
#include "browse/searchwindow.h"
#include "ui/appcontext.h"
#include "samplebook.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <benchmark/benchmark.h>

using namespace portome;

static void BM_ListRowsSorted1500(benchmark::State &state)
{
    const AddressBook book = bench::sampleBook(1500);
    for (auto _ : state) {
        QStringList rows = listRows(book, ListKind::All);
        sortRows(rows);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ListRowsSorted1500)->Unit(benchmark::kMillisecond);

static void BM_OpenSearchWindow1500(benchmark::State &state)
{
    AppContext ctx;
    ctx.book = bench::sampleBook(1500);
    for (auto _ : state) {
        SearchWindow *w = showList(ctx, ListKind::All);
        QApplication::processEvents();
        if (w->rowCount() != 1500 || w->selectedRow() != 0)
            state.SkipWithError("list not filled");
        state.PauseTiming();
        delete w;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSearchWindow1500)->Unit(benchmark::kMillisecond);

static void BM_DirectSearchKeystroke1500(benchmark::State &state)
{
    AppContext ctx;
    ctx.book = bench::sampleBook(1500);
    SearchWindow *w = showList(ctx, ListKind::All);
    auto *box = w->findChild<QLineEdit *>(QStringLiteral("Text1"));
    // わたなべ… sorts last: every keystroke scans nearly the whole list and
    // then finds the selected row's entry among the 1500 slots
    const QString typed[] = {QStringLiteral("わ"), QStringLiteral("わた")};
    int i = 0;
    for (auto _ : state) {
        box->setText(typed[i++ % 2]);
        benchmark::DoNotOptimize(w->selectedRow());
    }
    if (!w->rows().at(w->selectedRow()).startsWith(QStringLiteral("わた")))
        state.SkipWithError("not found");
    delete w;
}
BENCHMARK(BM_DirectSearchKeystroke1500)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
