// Japan Post's list of all codes at its full size: a utf_all.csv of every
// town the installed postal dictionary knows (about 120,000 rows, real
// places), read, written as the index and indexed; a lookup in it; and the
// book of real places (realbook.h) checked against it.
#include "entry/postalindex.h"
#include "postaldata/bookcheck.h"
#include "postaldata/japanpost.h"

#include "realbook.h"

#include <QFile>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

using namespace portome;
using namespace portome::postaldata;
using namespace Qt::StringLiterals;

namespace {

// The dictionary's towns as Japan Post's rows: the prefecture, the city
// (up to its 市, 区, 町 or 村, a 郡 taken with its town) and the rest
QByteArray utfAll()
{
    static const QByteArray rows = [] {
        const entry::PostalIndex skk = entry::PostalIndex::load(entry::PostalFiles::installed());
        static const QRegularExpression parts(
            u"^(東京都|北海道|(?:京都|大阪)府|.{2,3}県)(.+?郡.+?[町村]|.+?市.+?区|.+?[市区町村])(.*)$"_s);
        QString out;
        int rowsWritten = 0;
        for (int code = 0; code <= 9999999 && rowsWritten < 130000; ++code) {
            for (const entry::PostalPlace &p : skk.placesOf(code)) {
                if (!p.office.isEmpty())
                    continue;
                const auto m = parts.match(p.address);
                if (!m.hasMatch())
                    continue;
                out += u"00000,\"000  \",\"%1\",\"カナ\",\"カナ\",\"カナ\",\"%2\",\"%3\",\"%4\",0,0,0,0,0,0\r\n"_s.arg(
                    QString::number(code).rightJustified(7, u'0'), m.captured(1), m.captured(2), m.captured(3));
                ++rowsWritten;
            }
        }
        return out.toUtf8();
    }();
    return rows;
}

void BM_IndexFromUtfAll(benchmark::State &state)
{
    const QByteArray csv = utfAll();
    if (csv.isEmpty()) {
        state.SkipWithError("no postal dictionaries (skkdic-extra)");
        return;
    }
    size_t codes = 0;
    int rows = 0;
    for (auto _ : state) {
        Places places;
        readList({ListKind::Towns, QStringLiteral("utf_all.csv"), csv, {}}, places);
        const entry::PostalIndex index = entry::PostalIndex::build(townsText(places), {}, true);
        codes = places.towns.size();
        rows = places.rows;
        benchmark::DoNotOptimize(index.placeCount());
    }
    state.counters["rows"] = rows;
    state.counters["codes"] = double(codes);
    state.counters["csv_MiB"] = double(csv.size()) / (1024 * 1024);
}
BENCHMARK(BM_IndexFromUtfAll)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

const entry::PostalIndex &index()
{
    static const entry::PostalIndex built = [] {
        Places places;
        readList({ListKind::Towns, QStringLiteral("utf_all.csv"), utfAll(), {}}, places);
        return entry::PostalIndex::build(townsText(places), {}, true);
    }();
    return built;
}

void BM_Lookup(benchmark::State &state)
{
    const entry::PostalIndex &idx = index();
    for (auto _ : state) {
        benchmark::DoNotOptimize(idx.placesOf(1000013));
        benchmark::DoNotOptimize(idx.codesOf(QStringLiteral("東京都千代田区霞が関１－３－１")));
    }
}
BENCHMARK(BM_Lookup)->Unit(benchmark::kMicrosecond);

void BM_CheckBook(benchmark::State &state)
{
    const AddressBook book = bench::realBook(1500).book;
    const entry::PostalIndex &idx = index();
    size_t found = 0;
    for (auto _ : state) {
        const std::vector<CheckRow> rows = checkBook(book, idx);
        found = rows.size();
    }
    state.counters["entries"] = book.entryCount;
    state.counters["findings"] = double(found);
}
BENCHMARK(BM_CheckBook)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
