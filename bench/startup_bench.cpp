// From the start of the program to the main menu shown with a full book:
// settings read, main menu shown, 1500 entries loaded.
#include "ui/appcontext.h"
#include "app/program.h"
#include "app/singleinstance.h"
#include "samplebook.h"
#include "ui/messages.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace portome;

namespace {
// Claims the instance without calling the callback, so the program always starts as the only copy.
struct OnlyCopy : InstanceChannel {
    bool acquire(std::function<void()>) override { return true; }
};
struct Silent : ui::MessageService {
    ui::Answer show(QWidget *, ui::Icon, ui::Buttons, const QString &) override { return ui::Answer::Ok; }
    void beep() override {}
};
} // namespace

static void BM_StartToMainMenu1500(benchmark::State &state)
{
    // The book is written once outside the timed loop. Each iteration then loads it through a
    // fresh AppContext.
    QTemporaryDir tmp;
    DataDir dir(tmp.path());
    AddressBook book = bench::sampleBook(1500);
    saveAddressBook(dir, book);
    Silent messages;
    OnlyCopy channel;
    for (auto _ : state) {
        AppContext ctx;
        ctx.dir = dir;
        ctx.messages = &messages;
        Program program(ctx, channel);
        if (!program.start() || ctx.book.entryCount != 1500)
            state.SkipWithError("start failed");
        // Runs the events queued by start() inside the timed iteration.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StartToMainMenu1500)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Offscreen, so the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
