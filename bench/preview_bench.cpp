// The postcard preview on a full book of 1500 entries of real places
// (realbook.h; the made-up book as a second case): how long it takes to
// open and to show the next card, each up to the card picture drawn on the
// screen (a frame is 16 ms), and a continuous print of all 1500 cards into a
// PDF: CPU and time per card, peak memory, file size, and the longest
// stretch without a look at the event queue (how long a click on the
// progress window's cancel waits).
#include "compose/preview.h"
#include "ui/appcontext.h"
#include "compose/printing.h"
#include "print/cairoprinter.h"
#include "print/fontlibrary.h"
#include "ui/fonts.h"
#include "ui/messages.h"
#include "silentmessages.h"

#include "realbook.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace portome;
using namespace Qt::StringLiterals;

namespace {

struct Setup {
    QTemporaryDir data;
    bench::SilentMessages messages;
    FontTextMeasure measure;
    PdfFilePrinterProvider printers{data.filePath(u"cards.pdf"_s)};
    AppContext ctx;

    explicit Setup(bool real = true)
    {
        ctx.dir = DataDir(data.path());
        ctx.settings = Settings::defaults(ctx.dir);
        ctx.settings.senderMode = 0;
        ctx.messages = &messages;
        ctx.printers = &printers;
        ctx.measure = &measure;
        if (real) {
            ctx.book = bench::realBook(1500).book;
            return;
        }
        static const QString families[] = {u"佐藤"_s, u"鈴木"_s, u"高橋"_s, u"田中"_s, u"長谷川"_s,
                                           u"渡辺"_s, u"山本"_s, u"中村"_s, u"小林"_s, u"佐々木"_s};
        static const QString givens[] = {u"太郎"_s, u"花子"_s, u"一郎"_s, u"由紀子"_s, u"健"_s,
                                         u"美咲"_s, u"翔太"_s, u"さくら"_s, u"ヨーコ"_s, u"大輔"_s};
        for (int i = 0; i < 1500; ++i) {
            AddressRecord &r = ctx.book.append();
            r.set(Fld::Name, families[i % 10] + givens[(i / 10) % 10]);
            r.set(Fld::Reading, u"よみ%1"_s.arg(i, 4, 10, QChar(u'0')));
            r.set(Fld::PostalCode, u"%1-%2"_s.arg(100 + i % 900).arg(1000 + i));
            r.set(Fld::AddressLine1, u"東京都千代田区千代田%1-%2-%3"_s.arg(i % 9 + 1).arg(i % 30 + 1).arg(i % 7 + 1));
            if (i % 3 == 0)
                r.set(Fld::AddressLine2, u"コーポ・サンライズ%1号室"_s.arg(100 + i % 400));
            if (i % 5 == 0)
                r.set(Fld::JointName, u"　　花子"_s);
            r.set(Fld::NewYearMark, kMark);
        }
    }
    void buildList()
    {
        buildWorkingList(ctx.dir, ctx.book, ListKind::All, WorkFile::Whole, ctx.workingList);
        ctx.workingList.origin = ListOrigin::PrintMenu;
    }
};

// Paints the card picture now, as the next frame would.
void paintCard(PreviewWindow *w)
{
    w->findChild<QWidget *>(u"CardFace"_s)->repaint();
}

void BM_OpenPreview1500(benchmark::State &state)
{
    Setup s;
    s.buildList();
    for (auto _ : state) {
        PreviewWindow *w = openPreview(s.ctx, u"はがき印刷（全リスト）"_s, u"登録している全リスト"_s, 300, 300);
        QCoreApplication::processEvents();
        paintCard(w);
        state.PauseTiming();
        s.ctx.ending = true; // away without the return paths
        delete w;
        s.ctx.ending = false;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPreview1500)->Unit(benchmark::kMillisecond)->UseRealTime();

// "次のデータ" up to the next card drawn, stepping through the whole list.
void BM_NextCard(benchmark::State &state)
{
    Setup s(state.range(0) == 0);
    s.buildList();
    PreviewWindow *w = openPreview(s.ctx, u"はがき印刷（全リスト）"_s, u"登録している全リスト"_s, 300, 300);
    QCoreApplication::processEvents();
    paintCard(w);
    auto *next = w->findChild<QPushButton *>(u"Command1"_s);
    double longest = 0;
    for (auto _ : state) {
        if (s.ctx.workingList.current >= s.ctx.workingList.count() - 1) {
            state.PauseTiming();
            w->showEntry(0);
            paintCard(w);
            state.ResumeTiming();
        }
        QElapsedTimer t;
        t.start();
        next->click();
        paintCard(w);
        longest = std::max(longest, t.nsecsElapsed() / 1e6);
    }
    state.counters["longest_ms"] = longest;
    s.ctx.ending = true;
    delete w;
}
// 0 the real book, 1 the made-up one
BENCHMARK(BM_NextCard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1500);

// The print menu's road: the working list built through its file, then the
// preview opened on it.
void BM_BuildListAndOpenPreview1500(benchmark::State &state)
{
    Setup s;
    for (auto _ : state) {
        s.buildList();
        PreviewWindow *w = openPreview(s.ctx, u"はがき印刷（全リスト）"_s, u"登録している全リスト"_s, 300, 300);
        QCoreApplication::processEvents();
        state.PauseTiming();
        s.ctx.ending = true;
        delete w;
        s.ctx.ending = false;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildListAndOpenPreview1500)->Unit(benchmark::kMillisecond);

void BM_PrintRange1500(benchmark::State &state)
{
    Setup s;
    s.buildList();
    PreviewWindow *w = openPreview(s.ctx, u"はがき印刷（全リスト）"_s, u"登録している全リスト"_s, 300, 300);
    QCoreApplication::processEvents();

    // every time the printing looks at the event queue
    QElapsedTimer clock;
    qint64 last = -1, longest = 0;
    int looks = 0, longestAt = 0;
    bool printing = false;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] {
        if (!printing)
            return;
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0 && now - last > longest) {
            longest = now - last;
            longestAt = looks;
        }
        last = now;
        ++looks;
    });

    double seconds = 0, cpu = 0;
    auto cpuNow = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    for (auto _ : state) {
        clock.start();
        const double cpuBefore = cpuNow();
        printing = true;
        const PrintResult r = printRange(s.ctx, *w, 1, 1500);
        printing = false;
        seconds = clock.nsecsElapsed() / 1e9;
        cpu = cpuNow() - cpuBefore;
        if (r != PrintResult::Printed)
            state.SkipWithError(qPrintable(u"printing failed: "_s + s.messages.lastBox));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["ms_per_card"] = seconds * 1000 / 1500;
    state.counters["cpu_s"] = cpu;
    state.counters["peak_rss_MB"] = usage.ru_maxrss / 1024.0;
    state.counters["pdf_MB"] = QFileInfo(s.printers.path()).size() / (1024.0 * 1024.0);
    state.counters["longest_event_gap_ms"] = longest / 1e6;
    state.counters["longest_gap_after_look"] = longestAt; // 0: before the first card
    state.counters["event_looks"] = looks;
    s.ctx.ending = true;
    delete w;
}
BENCHMARK(BM_PrintRange1500)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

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
