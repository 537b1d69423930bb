// The postal code index over the dictionaries skkdic-extra installs: building
// it (what the worker thread does once) and one lookup each way. The peer of
// the build is decoding the same bytes with iconv alone, the floor any
// reading of EUC-JIS-2004 pays; the peer of a lookup is a hash lookup of the
// code in a plain table of its places.
#include "entry/postalindex.h"

#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>
#include <iconv.h>

using namespace portome::entry;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray &towns()
{
    static const QByteArray b = readAll(PostalFiles::installed().towns);
    return b;
}

const QByteArray &offices()
{
    static const QByteArray b = readAll(PostalFiles::installed().offices);
    return b;
}

const PostalIndex &both()
{
    static const PostalIndex index = PostalIndex::build(towns(), offices());
    return index;
}

bool haveFiles(benchmark::State &state)
{
    if (towns().isEmpty() || offices().isEmpty()) {
        state.SkipWithError("skkdic-extra is not installed");
        return false;
    }
    return true;
}

void buildFrom(benchmark::State &state, const QByteArray &t, const QByteArray &o)
{
    if (!haveFiles(state))
        return;
    size_t memory = 0;
    qsizetype places = 0;
    int dropped = 0;
    for (auto _ : state) {
        const PostalIndex index = PostalIndex::build(t, o);
        memory = index.memoryBytes();
        places = index.placeCount();
        dropped = index.droppedCount();
        benchmark::DoNotOptimize(places);
    }
    state.counters["places"] = double(places);
    state.counters["dropped"] = double(dropped);
    state.counters["index_MiB"] = double(memory) / (1024.0 * 1024.0);
    state.counters["file_MiB"] = double(t.size() + o.size()) / (1024.0 * 1024.0);
}

} // namespace

static void BM_BuildTowns(benchmark::State &state) { buildFrom(state, towns(), {}); }
BENCHMARK(BM_BuildTowns)->Unit(benchmark::kMillisecond);

static void BM_BuildOffices(benchmark::State &state) { buildFrom(state, {}, offices()); }
BENCHMARK(BM_BuildOffices)->Unit(benchmark::kMillisecond);

static void BM_BuildBoth(benchmark::State &state) { buildFrom(state, towns(), offices()); }
BENCHMARK(BM_BuildBoth)->Unit(benchmark::kMillisecond);

// Reading both files from the disk cache and building: the worker's whole job.
static void BM_LoadBothFromFiles(benchmark::State &state)
{
    if (!haveFiles(state))
        return;
    for (auto _ : state) {
        const PostalIndex index = PostalIndex::load(PostalFiles::installed());
        benchmark::DoNotOptimize(index.placeCount());
    }
}
BENCHMARK(BM_LoadBothFromFiles)->Unit(benchmark::kMillisecond);

// Peer: iconv over both files in one call each, nothing kept.
static void BM_PeerDecodeOnly(benchmark::State &state)
{
    if (!haveFiles(state))
        return;
    QByteArray out(towns().size() * 2 + offices().size() * 2, Qt::Uninitialized);
    for (auto _ : state) {
        for (const QByteArray *in : {&towns(), &offices()}) {
            iconv_t cd = iconv_open("UTF-16LE", "EUC-JISX0213");
            char *from = const_cast<char *>(in->constData());
            size_t fromLeft = size_t(in->size());
            char *to = out.data();
            size_t toLeft = size_t(out.size());
            iconv(cd, &from, &fromLeft, &to, &toLeft);
            iconv_close(cd);
            benchmark::DoNotOptimize(to);
        }
    }
}
BENCHMARK(BM_PeerDecodeOnly)->Unit(benchmark::kMillisecond);

// Code to places: one code of one place, one of several, one of offices.
static void BM_LookupCode(benchmark::State &state)
{
    if (!haveFiles(state))
        return;
    const PostalIndex &index = both();
    const int codes[] = {1000001, 392683, 368560};
    qsizetype found = 0;
    for (auto _ : state) {
        for (int code : codes)
            found += index.placesOf(code).size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_LookupCode)->Unit(benchmark::kMicrosecond);

// Peer: a QHash from code to the places as QStrings.
static void BM_PeerHashLookupCode(benchmark::State &state)
{
    if (!haveFiles(state))
        return;
    static const QHash<int, QList<PostalPlace>> table = [] {
        QHash<int, QList<PostalPlace>> t;
        for (int code : {1000001, 392683, 368560})
            t.insert(code, both().placesOf(code));
        return t;
    }();
    const int codes[] = {1000001, 392683, 368560};
    qsizetype found = 0;
    for (auto _ : state) {
        for (int code : codes)
            found += table.value(code).size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_PeerHashLookupCode)->Unit(benchmark::kMicrosecond);

// Address to codes: a typed line 1 with a house number (the town is found by
// trying shorter and shorter beginnings), and a whole long address.
static void BM_LookupAddress(benchmark::State &state)
{
    if (!haveFiles(state))
        return;
    const PostalIndex &index = both();
    const QString typed[] = {
        QStringLiteral("東京都千代田区千代田１－１"),
        QStringLiteral("京都府京都市中京区烏丸通二条下る秋野々町５１８番地　烏丸ビル３階"),
    };
    qsizetype found = 0;
    for (auto _ : state) {
        for (const QString &t : typed)
            found += index.codesOf(t).codes.size();
    }
    if (found == 0)
        state.SkipWithError("no address found");
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LookupAddress)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
