// 1500 postcards to one PDF, side by side in one run: the program's renderer
// (HarfBuzz, Cairo), the Qt path it replaced (bench/qtpeer) and the LaTeX
// peer (uplatex and dvipdfmx over the same cells, bench/latex_peer.cpp).
// Each prints the same 1500 cards with a sender, of a book of real places
// (realbook.h) and, as a second case, of the made-up sample book; the time
// is CPU time of the print work (for the peers run as processes, theirs).
// Also: the renderer's memory at 1, 1500 and 3000 real cards, and
// `portome --pdf` as a whole process. The ratios are printed at the end.
#include "compose/layout.h"
#include "core/safesave.h"
#include "core/settings.h"
#include "print/cairoprinter.h"
#include "print/cardjob.h"
#include "print/fontlibrary.h"
#include "core/workinglist.h"
#include "qtpeer/qtprinter.h"
#include "realbook.h"
#include "samplebook.h"
#include "media/mediajob.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

using namespace portome;

namespace {

const QString kFont = QStringLiteral("ＭＳ 明朝");
constexpr int kCards = 1500;

// The books: real places, or the made-up sample book.
enum class Book { Real, Made };

AddressBook bookOf(Book kind)
{
    return kind == Book::Real ? bench::realBook(kCards).book : bench::sampleBook(kCards);
}

struct Sample {
    AddressBook book;
    WorkingList list;
    QStringList fonts = FontLibrary::instance().verticalFonts();
    int fontIndex = int(fonts.indexOf(kFont));
    ComposedCard sender;

    explicit Sample(int cards = kCards, Book kind = Book::Real) : book(bookOf(kind))
    {
        for (int i = 0; i < cards; ++i) {
            const AddressRecord &r = book.at(1 + i % kCards);
            list.entries.push_back({r.postalCode(), r.addressLine1(), r.addressLine2(), r.addressLine3(), r.name(),
                                    std::int16_t(1 + i % kCards), r.reading(), {}});
        }
        SenderRecord s;
        s.set(SenderFld::PostalCode, QStringLiteral("１５４－００１５"));
        s.set(SenderFld::AddressLine1, QStringLiteral("東京都世田谷区桜新町１－２－３"));
        s.set(SenderFld::Name, QStringLiteral("山田太郎"));
        s.set(SenderFld::JointName, QStringLiteral("　　花子"));
        composeSender(s, SenderMode::NewYearBoxes, QStringLiteral("｜"), fonts, fontIndex, sender);
    }
    CardRun run() const
    {
        return CardRun{list, book, AddresseeStyle(), QStringLiteral("｜"), fonts, fontIndex, SenderMode::NewYearBoxes, sender,
                       CardPrint{kFont, -223, 350, QStringLiteral("｜")}};
    }
};

// CPU seconds and file sizes of the last run of each path, for the ratios.
std::map<std::string, double> g_seconds;
std::map<std::string, double> g_bytes;

double cpuSeconds(const rusage &u)
{
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs a command to its end: its CPU time (with what it waited for) and
// its wall time; nullopt when it could not run or failed.
struct Child {
    double cpu = 0;
    double wall = 0;
};
std::optional<Child> run(const std::vector<std::string> &argv, const char *directory = nullptr)
{
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (directory)
        posix_spawn_file_actions_addchdir_np(&actions, directory);
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    clock_gettime(CLOCK_MONOTONIC, &end);
    return Child{cpuSeconds(usage), double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9};
}

} // namespace

// The program's path: compose, fill the template, draw with the renderer
// into a PDF file.
static void BM_Renderer1500(benchmark::State &state)
{
    const Book kind = Book(state.range(0));
    if (kind == Book::Real && !bench::realBook(kCards).complete) {
        state.SkipWithError("no postal dictionaries (skkdic-extra) for the real book");
        return;
    }
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("cards.pdf"));
    const Sample sample(kCards, kind);
    const CardRun run = sample.run();
    FontTextMeasure measure;
    for (auto _ : state) {
        PdfFilePrinterProvider provider(pdf);
        auto printer = provider.open(Paper::Postcard, QStringLiteral("ぽるとめ"));
        const CardsPrinted printed = printListCards(run, *printer, measure, 0, kCards - 1);
        printer->endDocument();
        if (printed.result != CardsPrinted::Printed || printer->failed())
            state.SkipWithError("printing failed");
    }
    state.counters["pdf_KiB"] = double(QFileInfo(pdf).size()) / 1024.0;
    g_bytes[kind == Book::Real ? "renderer" : "renderer made"] = double(QFileInfo(pdf).size());
}
// the machine is shared: the median of five repetitions; 0 the real book, 1 the made-up one
BENCHMARK(BM_Renderer1500)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true);

// Envelopes and label sheets through the same renderer: 100 長形3号 envelopes
// (front and back), and 1500 labels on each of the four sheets.
static void BM_Media(benchmark::State &state)
{
    const media::Medium &m = media::media()[size_t(state.range(0))];
    const int cards = m.kind == media::Kind::Envelope ? 100 : kCards;
    if (!bench::realBook(kCards).complete) {
        state.SkipWithError("no postal dictionaries (skkdic-extra) for the real book");
        return;
    }
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("media.pdf"));
    const Sample sample(cards, Book::Real);
    const CardRun run = sample.run();
    FontTextMeasure measure;
    for (auto _ : state) {
        PdfFilePrinterProvider provider(pdf);
        auto printer = provider.open(m.paper, QStringLiteral("ぽるとめ"));
        const CardsPrinted printed = media::printMediumCards(run, m, *printer, measure, 0, cards - 1);
        printer->endDocument();
        if (printed.result != CardsPrinted::Printed || printer->failed())
            state.SkipWithError("printing failed");
    }
    state.counters["items"] = cards;
    state.counters["pdf_KiB"] = double(QFileInfo(pdf).size()) / 1024.0;
    state.SetLabel(m.id.toStdString());
}
// 1 長形3号; 4 to 7 the label sheets of 12, 10, 21 and 24
BENCHMARK(BM_Media)->Arg(1)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// The path the renderer replaced: Qt's PDF writer, every cell measured on
// the screen and on the printer.
static void BM_QtPath1500(benchmark::State &state)
{
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("cards.pdf"));
    const Sample sample;
    ScreenTextMeasure measure;
    for (auto _ : state) {
        PdfPrinterProvider provider(pdf);
        auto printer = provider.open(Paper::Postcard, QStringLiteral("ぽるとめ"));
        ComposedCard card = sample.sender;
        AddresseeStyle style;
        for (int i = 0; i < sample.list.count(); ++i) {
            if (i)
                printer->newPage();
            const WorkingEntry &e = sample.list.entries[size_t(i)];
            composeRecipient(e, resolveJointName(e, sample.list.origin, sample.book), style,
                             QStringLiteral("｜"), sample.fonts, sample.fontIndex, card);
            printCardAsBefore(fillTemplate(card, SenderMode::NewYearBoxes), *printer, measure, kFont, -223, 350);
        }
        printer->endDocument();
        if (printer->failed())
            state.SkipWithError("printing failed");
    }
    state.counters["pdf_KiB"] = double(QFileInfo(pdf).size()) / 1024.0;
    g_bytes["qt"] = double(QFileInfo(pdf).size());
}
BENCHMARK(BM_QtPath1500)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The LaTeX peer: the document of the same cells typeset with uplatex and
// turned into PDF by dvipdfmx; their CPU time.
static void BM_LatexPeer1500(benchmark::State &state)
{
    QTemporaryDir tmp;
    const std::string dir = tmp.path().toStdString();
    const std::string tex = dir + "/cards.tex";
    if (!run({"sh", "-c", std::string(PORTOME_LATEX_PEER) + " real > " + tex})) {
        state.SkipWithError("latex_peer failed");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const auto typeset = run({"uplatex", "-interaction=batchmode", "cards.tex"}, dir.c_str());
        const auto converted = typeset ? run({"dvipdfmx", "-q", "cards.dvi"}, dir.c_str()) : std::nullopt;
        if (!converted) {
            state.SkipWithError("uplatex or dvipdfmx failed (texlive-lang-japanese installed?)");
            return;
        }
        cpu = typeset->cpu + converted->cpu;
        state.SetIterationTime(cpu);
    }
    const double size = double(QFileInfo(QString::fromStdString(dir + "/cards.pdf")).size());
    state.counters["pdf_KiB"] = size / 1024.0;
    g_seconds["latex"] = cpu;
    g_bytes["latex"] = size;
}
BENCHMARK(BM_LatexPeer1500)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The renderer's memory for a job of n cards: the peak memory of a process
// that prints them and ends (this program, run again to print alone; it
// reads its own peak, since what a parent learns of a child's peak starts
// from the parent's own size).
static int printCardsAlone(int cards, const QString &pdf)
{
    const Sample sample(cards);
    FontTextMeasure measure;
    PdfFilePrinterProvider provider(pdf);
    auto printer = provider.open(Paper::Postcard, QStringLiteral("ぽるとめ"));
    printListCards(sample.run(), *printer, measure, 0, cards - 1);
    printer->endDocument();
    QFile status(QStringLiteral("/proc/self/status"));
    QFile peak(pdf + QStringLiteral(".peak"));
    if (status.open(QIODevice::ReadOnly) && peak.open(QIODevice::WriteOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peak.write(line.mid(6).trimmed().split(' ').first());
    }
    return printer->failed() ? 1 : 0;
}

static void BM_RendererMemory(benchmark::State &state)
{
    const int cards = int(state.range(0));
    QTemporaryDir tmp;
    const std::string pdf = tmp.filePath(QStringLiteral("cards.pdf")).toStdString();
    Child child;
    for (auto _ : state) {
        const auto ran = run({"/proc/self/exe", "--print-cards", std::to_string(cards), pdf});
        if (!ran) {
            state.SkipWithError("printing failed");
            return;
        }
        child = *ran;
        state.SetIterationTime(child.cpu);
    }
    QFile peak(QString::fromStdString(pdf) + QStringLiteral(".peak"));
    state.counters["peak_MiB"] = peak.open(QIODevice::ReadOnly) ? peak.readAll().toDouble() / 1024.0 : -1;
    state.counters["pdf_KiB"] = double(QFileInfo(QString::fromStdString(pdf)).size()) / 1024.0;
}
BENCHMARK(BM_RendererMemory)->Arg(1)->Arg(1500)->Arg(3000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// `portome --pdf` as a whole process on a data directory of 1500 entries,
// all of them New Year's cards: start-up, reading, printing, writing.
static void BM_PdfCommand1500(benchmark::State &state)
{
    QTemporaryDir data;
    AddressBook book = bench::realBook(kCards).book;
    for (int slot = 1; slot <= book.entryCount; ++slot)
        book.at(slot).set(Fld::NewYearMark, kMark);
    if (saveAddressBook(DataDir(data.path()), book)) {
        state.SkipWithError("cannot write the book");
        return;
    }
    const std::string out = data.filePath(QStringLiteral("out/cards.pdf")).toStdString();
    QDir(data.path()).mkdir(QStringLiteral("out"));
    Child child;
    for (auto _ : state) {
        const auto ran = run({PORTOME_EXE, "--pdf", out, "--list", "nenga"}, data.path().toUtf8().constData());
        if (!ran) {
            state.SkipWithError("portome --pdf failed");
            return;
        }
        child = *ran;
        state.SetIterationTime(child.cpu);
    }
    state.counters["wall_ms"] = child.wall * 1000;
    state.counters["pdf_KiB"] = double(QFileInfo(QString::fromStdString(out)).size()) / 1024.0;
    g_seconds["command"] = child.cpu;
}
BENCHMARK(BM_PdfCommand1500)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

namespace {

// Keeps the median CPU time of the repeated runs, for the ratios printed
// at the end.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median")
                continue;
            const std::string name = r.benchmark_name();
            const double seconds = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (name.rfind("BM_Renderer1500/0", 0) == 0)
                g_seconds["renderer"] = seconds;
            else if (name.rfind("BM_Renderer1500/1", 0) == 0)
                g_seconds["renderer made"] = seconds;
            else if (name.rfind("BM_QtPath1500", 0) == 0)
                g_seconds["qt"] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    // the real book as PORTOME0.DAT in a folder, for a look by hand
    if (argc == 3 && std::strcmp(argv[1], "--write-real-book") == 0) {
        QCoreApplication app(argc, argv);
        AddressBook book = bench::realBook(kCards).book;
        return saveAddressBook(DataDir(QString::fromLocal8Bit(argv[2])), book) ? 1 : 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--print-cards") == 0) {
        QCoreApplication app(argc, argv);
        return printCardsAlone(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double renderer = g_seconds["renderer"];
    const bench::RealBook real = bench::realBook(kCards);
    std::printf("\n1500 cards to one PDF, CPU seconds of the print work (median of five for the renderer and\n"
                "the Qt path, one run of the LaTeX peer; portome --pdf as a whole process). The real book:\n"
                "%d entries, %d offices, %d distinct characters in names and addresses.\n",
                real.book.entryCount, real.offices, real.distinct);
    for (const auto &[name, label] : std::map<std::string, const char *>{
             {"renderer", "renderer (real)"}, {"renderer made", "renderer (made up)"}, {"qt", "Qt path (before)"},
             {"latex", "LaTeX peer (real)"}, {"command", "portome --pdf (real)"}}) {
        if (!g_seconds.count(name))
            continue;
        std::printf("  %-22s %7.3f s", label, g_seconds[name]);
        if (renderer > 0 && name != "renderer" && name != "renderer made")
            std::printf("   %5.2f x the renderer's time", g_seconds[name] / renderer);
        if (g_bytes.count(name))
            std::printf("   %7.0f KiB", g_bytes[name] / 1024.0);
        std::printf("\n");
    }
    if (g_seconds.count("latex") && g_seconds.count("command"))
        std::printf("  portome --pdf takes %.2f of the LaTeX peer's CPU time\n", g_seconds["command"] / g_seconds["latex"]);
    return 0;
}
