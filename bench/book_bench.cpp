// Load and save of a full address book.
#include "core/addressbook.h"
#include "core/codec.h"
#include "samplebook.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace portome;

static void BM_SaveBook1500(benchmark::State &state)
{
    // The temporary directory is removed when it goes out of scope, so every run starts from an
    // empty data directory and leaves nothing behind.
    QTemporaryDir tmp;
    DataDir dir(tmp.path());
    AddressBook book = bench::sampleBook(1500);
    for (auto _ : state) {
        // Every iteration saves the same 1500-entry book again. A true result stops the benchmark
        // with an error.
        if (saveAddressBook(dir, book))
            state.SkipWithError("save failed");
    }
    // Read once after the loop and reported beside the time: the size of the book file that the
    // last save left.
    state.counters["bytes"] = double(QFile(dir.file(QString::fromLatin1(kBookFile))).size());
}
BENCHMARK(BM_SaveBook1500)->Unit(benchmark::kMillisecond);

static void BM_LoadBook1500(benchmark::State &state)
{
    QTemporaryDir tmp;
    DataDir dir(tmp.path());
    AddressBook book = bench::sampleBook(1500);
    // Saved once before the timed loop, so every iteration loads the same file.
    saveAddressBook(dir, book);
    for (auto _ : state) {
        AddressBook loaded;
        if (loadAddressBook(dir, loaded).status != BookLoadStatus::Loaded)
            state.SkipWithError("load failed");
        // Keeps the compiler from dropping the load as unused work.
        benchmark::DoNotOptimize(loaded.entryCount);
    }
}
BENCHMARK(BM_LoadBook1500)->Unit(benchmark::kMillisecond);

static void BM_ConvertOlderBook1500(benchmark::State &state)
{
    QTemporaryDir tmp;
    DataDir dir(tmp.path());
    AddressBook book = bench::sampleBook(1500);
    QString text;
    for (int slot = 0; slot <= book.entryCount; ++slot)
        writeRecord(text, std::vector<Field>(book.at(slot).fields.begin(), book.at(slot).fields.begin() + 11));
    const QByteArray older = *encodeCp932(text);
    for (auto _ : state) {
        // The older bytes are written again before every load, so each iteration starts from the
        // same file whatever the previous load left there. The write is part of the timed work.
        QFile f(dir.file(QString::fromLatin1(kBookFile)));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(older);
        f.close();
        AddressBook loaded;
        // Here success is the Converted status, not Loaded.
        if (loadAddressBook(dir, loaded).status != BookLoadStatus::Converted)
            state.SkipWithError("conversion failed");
    }
}
BENCHMARK(BM_ConvertOlderBook1500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
