// The address list on a whole book of 1500 entries of real places
// (realbook.h; the made-up book as a second case, argument 1): building its rows
// through PORTM03.$$$ (beside the postcards' working list of the same book),
// drawing one page in the preview's reduced and enlarged views (beside the
// same page drawn into a printer that only counts), and printing all 30
// pages to a PDF, through the list preview with its progress window and
// straight through the page routine: wall time, peak memory, file size.
#include "ui/appcontext.h"
#include "listprint/listpreview.h"
#include "listprint/pagepainter.h"
#include "print/cairoprinter.h"
#include "core/workinglist.h"
#include "realbook.h"
#include "samplebook.h"
#include "ui/fonts.h"
#include "ui/messages.h"
#include "silentmessages.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace portome;
using namespace Qt::StringLiterals;

namespace {

constexpr int kBook = 1500;

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// 0 the book of real places, 1 the made-up one
AddressBook bookOf(std::int64_t kind)
{
    return kind == 0 ? bench::realBook(kBook).book : bench::sampleBook(kBook);
}

ListRows wholeBookRows(const DataDir &dir, std::int64_t kind = 0)
{
    ListRows rows;
    const AddressBook book = bookOf(kind);
    Settings settings = Settings::defaults(dir);
    if (buildListRows(dir, book, ListKind::All, settings, rows))
        qFatal("cannot build the list");
    return rows;
}

// A printer that draws nothing: the cost of the page routine alone.
class CountingPrinter : public Printer {
public:
    void setFont(const PrintFont &) override {}
    double textWidth(const QString &) override { return 0; }
    double textHeight(const QString &) override { return 0; }
    void drawText(double, double, const QString &text) override { chars += text.size(); }
    void drawLine(double, double, double, double) override { ++lines; }
    void newPage() override {}
    void endDocument() override {}
    bool failed() const override { return false; }
    QString errorText() const override { return {}; }
    qsizetype chars = 0;
    int lines = 0;
};

} // namespace

static void BM_BuildListRows(benchmark::State &state)
{
    QTemporaryDir tmp;
    const DataDir dir(tmp.path());
    const AddressBook book = bookOf(state.range(0));
    const Settings settings = Settings::defaults(dir);
    for (auto _ : state) {
        ListRows rows;
        if (buildListRows(dir, book, ListKind::All, settings, rows))
            state.SkipWithError("build failed");
        benchmark::DoNotOptimize(rows.rows.data());
    }
    state.counters["rows"] = kBook;
}
BENCHMARK(BM_BuildListRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The peer: the postcards' working list of the same book.
static void BM_BuildWorkingListPeer(benchmark::State &state)
{
    QTemporaryDir tmp;
    const DataDir dir(tmp.path());
    AddressBook book = bookOf(0);
    for (auto _ : state) {
        WorkingList list;
        if (buildWorkingList(dir, book, ListKind::All, WorkFile::Whole, list))
            state.SkipWithError("build failed");
        benchmark::DoNotOptimize(list.entries.data());
    }
}
BENCHMARK(BM_BuildWorkingListPeer)->Unit(benchmark::kMillisecond);

// One page (rows 701 to 750) in the preview picture, 5020 x 6375 twips on a
// 96 dpi screen; argument 0 reduced, 1 enlarged.
static void BM_DrawPreviewPage(benchmark::State &state)
{
    QTemporaryDir tmp;
    const ListRows rows = wholeBookRows(DataDir(tmp.path()));
    const bool enlarged = state.range(0) == 1;
    const ListPageGeometry g = enlarged ? enlargedView(0, 0) : reducedView();
    QImage picture(335, 425, QImage::Format_ARGB32_Premultiplied);
    picture.setDotsPerMeterX(3780); // 96 dpi
    picture.setDotsPerMeterY(3780);
    for (auto _ : state) {
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setRenderHint(QPainter::TextAntialiasing);
        PagePainter surface(p, QPointF(2, 2), kPreviewTwipsPerUnitX, kPreviewTwipsPerUnitY, 96);
        drawListPage(surface, g, rows.rows, 15);
    }
    state.SetLabel(enlarged ? "enlarged" : "reduced");
}
BENCHMARK(BM_DrawPreviewPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The peer: the same page into a printer that only counts.
static void BM_DrawPagePeer(benchmark::State &state)
{
    QTemporaryDir tmp;
    const ListRows rows = wholeBookRows(DataDir(tmp.path()));
    for (auto _ : state) {
        CountingPrinter out;
        drawListPage(out, reducedView(), rows.rows, 15);
        benchmark::DoNotOptimize(out.chars);
    }
}
BENCHMARK(BM_DrawPagePeer)->Unit(benchmark::kMicrosecond);

// All 30 pages into the PDF output, straight through the page routine.
static void BM_PrintListToPdf(benchmark::State &state)
{
    QTemporaryDir tmp;
    const ListRows rows = wholeBookRows(DataDir(tmp.path()), state.range(0));
    const QString pdf = tmp.filePath(u"list.pdf"_s);
    const double before = peakMiB();
    for (auto _ : state) {
        PdfFilePrinterProvider provider(pdf);
        auto job = provider.open(Paper::A4Portrait, u"ぽるとめ - 住所録一覧（全リスト）"_s);
        if (printListRows(*job, rows.rows, wholeList(rows.count()), {}) != ListPrintOutcome::Printed)
            state.SkipWithError("printing failed");
    }
    state.counters["pages"] = listPageCount(rows.count());
    state.counters["peak_MiB"] = peakMiB();
    state.counters["peak_growth_MiB"] = peakMiB() - before;
    state.counters["pdf_KiB"] = double(QFileInfo(pdf).size()) / 1024.0;
}
BENCHMARK(BM_PrintListToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same through the list preview's 印刷実行: the progress window and a
// look at the event queue before every row.
static void BM_PrintListFromPreview(benchmark::State &state)
{
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(u"list.pdf"_s);
    bench::SilentMessages messages;
    PdfFilePrinterProvider printers(pdf);
    AppContext ctx;
    ctx.dir = DataDir(tmp.path());
    ctx.settings = Settings::defaults(ctx.dir);
    ctx.messages = &messages;
    ctx.printers = &printers;
    ctx.ending = true; // no search window to go back to
    const ListRows rows = wholeBookRows(ctx.dir);
    const double before = peakMiB();
    for (auto _ : state) {
        state.PauseTiming();
        QPointer<ListPreviewWindow> w = new ListPreviewWindow(ctx, rows);
        w->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (printList(ctx, *w, wholeList(rows.count())) != ListPrintOutcome::Printed)
            state.SkipWithError("printing failed");
        state.PauseTiming();
        delete w.data();
        state.ResumeTiming();
    }
    state.counters["pages"] = listPageCount(rows.count());
    state.counters["peak_MiB"] = peakMiB();
    state.counters["peak_growth_MiB"] = peakMiB() - before;
    state.counters["pdf_KiB"] = double(QFileInfo(pdf).size()) / 1024.0;
}
BENCHMARK(BM_PrintListFromPreview)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
