// The record of New Year's cards on the book of real places (realbook.h),
// 1500 entries over 20 seasons with marks as a family's record holds them:
// opening the record window, switching its season, marking one card with
// its save, and the record file's size. A frame is 16 ms.
#include "core/codec.h"
#include "core/safesave.h"
#include "record/keeper.h"
#include "record/recordcsv.h"
#include "record/recordwindow.h"
#include "record/season.h"
#include "ui/appcontext.h"
#include "ui/fonts.h"
#include "ui/messages.h"
#include "silentmessages.h"

#include "realbook.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace portome;
using namespace portome::record;

namespace {

constexpr int kEntries = 1500;
constexpr int kSeasons = 20;

struct Setup {
    QTemporaryDir data;
    bench::SilentMessages messages;
    AppContext ctx;
    RecordKeeper keeper{ctx};
    int season = seasonOf(QDate::currentDate());

    Setup()
    {
        ctx.dir = DataDir(data.path());
        ctx.messages = &messages;
        ctx.book = bench::realBook(kEntries).book;
        CardRecord r;
        for (int slot = 1; slot <= ctx.book.entryCount; ++slot) {
            const EntryKey key = keyOf(ctx.book.at(slot));
            for (int s = season - kSeasons + 1; s <= season; ++s) {
                // most were sent cards and sent one back; a few not, a few mourned
                const bool sent = (slot + s) % 9 != 0, received = (slot * 7 + s) % 11 != 0;
                r.set(key, s, {sent, received, (slot + s) % 97 == 0, (slot + s) % 23 == 0,
                               (slot + s) % 50 == 0 ? QStringLiteral("転居") : QString()});
            }
        }
        if (saveCardRecord(ctx.dir, r))
            qFatal("cannot write the record");
        keeper.load();
        ctx.records = &keeper;
    }
};

void BM_OpenRecordWindow(benchmark::State &state)
{
    Setup s;
    for (auto _ : state) {
        auto *w = new RecordWindow(s.ctx, s.season);
        w->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete w;
        state.ResumeTiming();
    }
    state.counters["record_KiB"] = double(QFileInfo(s.ctx.dir.file(QString::fromLatin1(kRecordFile))).size()) / 1024.0;
}
BENCHMARK(BM_OpenRecordWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SwitchSeason(benchmark::State &state)
{
    Setup s;
    RecordWindow w(s.ctx, s.season);
    w.show();
    auto *seasons = w.findChild<QComboBox *>(QStringLiteral("Combo1"));
    int i = 0;
    for (auto _ : state) {
        seasons->setCurrentIndex(++i % seasons->count());
        emit seasons->activated(seasons->currentIndex());
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchSeason)->Unit(benchmark::kMillisecond)->UseRealTime();

// 出した on the selected card and off again, each saved with the whole file
void BM_MarkOneCard(benchmark::State &state)
{
    Setup s;
    RecordWindow w(s.ctx, s.season);
    w.show();
    auto *sent = w.findChild<QPushButton *>(QStringLiteral("Command2"));
    w.findChild<QListWidget *>(QStringLiteral("List1"))->setCurrentRow(700);
    for (auto _ : state) {
        sent->click();
        QCoreApplication::processEvents();
    }
    const QString file = s.ctx.dir.file(QString::fromLatin1(kRecordFile));
    if (loadCardRecord(s.ctx.dir).record != s.keeper.record())
        state.SkipWithError("the record on disk is not the one in memory");
    state.counters["record_KiB"] = double(QFileInfo(file).size()) / 1024.0;
}
BENCHMARK(BM_MarkOneCard)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// the parts of a save: the text, its encoding, the safe write
void BM_SaveParts(benchmark::State &state)
{
    Setup s;
    const CardRecord &r = s.keeper.record();
    const int part = int(state.range(0));
    const QString text = formatCardRecord(r);
    const QByteArray bytes = *encodeCp932(text);
    for (auto _ : state) {
        if (part == 0)
            benchmark::DoNotOptimize(formatCardRecord(r));
        else if (part == 1)
            benchmark::DoNotOptimize(encodeCp932(text));
        else
            benchmark::DoNotOptimize(writeFileSafely(s.ctx.dir.file(QStringLiteral("x.rec")), bytes));
    }
    state.SetLabel(part == 0 ? "format" : part == 1 ? "encode" : "write");
}
BENCHMARK(BM_SaveParts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// the record as a spreadsheet file: written, and read back
void BM_RecordCsv(benchmark::State &state)
{
    Setup s;
    const bool reading = state.range(0) == 1;
    const QByteArray bytes = recordCsvBytes(s.ctx.book, s.keeper.record(), s.season);
    for (auto _ : state) {
        if (reading)
            benchmark::DoNotOptimize(readRecordCsv(bytes));
        else
            benchmark::DoNotOptimize(recordCsvBytes(s.ctx.book, s.keeper.record(), s.season));
    }
    state.SetLabel((reading ? "read " : "write ") + std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_RecordCsv)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
