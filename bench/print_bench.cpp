// 1500 postcards composed, filled into the template and printed as one job
// through Qt's own PDF output: wall time, peak memory and file size.
#include "compose/layout.h"
#include "print/qtprinter.h"
#include "print/template.h"
#include "samplebook.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace portome;

static void BM_Print1500CardsToPdf(benchmark::State &state)
{
    QTemporaryDir tmp;
    const QString pdf = tmp.path() + QStringLiteral("/cards.pdf");
    AddressBook book = bench::sampleBook(1500);
    WorkingList list;
    for (int slot = 1; slot <= book.entryCount; ++slot) {
        const AddressRecord &r = book.at(slot);
        list.entries.push_back({r.postalCode(), r.addressLine1(), r.addressLine2(), r.addressLine3(),
                                r.name(), std::int16_t(slot), r.reading(), {}});
    }
    SenderRecord sender;
    sender.set(SenderFld::PostalCode, QStringLiteral("１５４－００１５"));
    sender.set(SenderFld::AddressLine1, QStringLiteral("東京都世田谷区桜新町１－２－３"));
    sender.set(SenderFld::Name, QStringLiteral("山田太郎"));
    sender.set(SenderFld::JointName, QStringLiteral("　　花子"));
    const QStringList fonts = verticalFontFamilies();
    const QString font = QStringLiteral("ＭＳ 明朝");
    const int fontIndex = int(fonts.indexOf(font));
    ScreenTextMeasure measure;
    for (auto _ : state) {
        PdfPrinterProvider provider(pdf);
        auto printer = provider.open(Paper::Postcard, QStringLiteral("ぽるとめ"));
        ComposedCard card;
        AddresseeStyle style;
        composeSender(sender, 1, QStringLiteral("｜"), fonts, fontIndex, card);
        for (int i = 0; i < list.count(); ++i) {
            if (i)
                printer->newPage();
            const WorkingEntry &e = list.entries[size_t(i)];
            composeRecipient(e, resolveJointName(e, list.origin, book), style, QStringLiteral("｜"),
                             fonts, fontIndex, card);
            printCard(fillTemplate(card, 1), *printer, measure, font, -223, 350);
        }
        printer->endDocument();
        if (printer->failed())
            state.SkipWithError("printing failed");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["cards"] = 1500;
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["pdf_KiB"] = double(QFileInfo(pdf).size()) / 1024.0;
}
BENCHMARK(BM_Print1500CardsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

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
