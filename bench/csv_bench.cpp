// CSV import of 1000 records of 20 fields and export of 1000 entries, each
// beside a peer on the same amount of data: the address book's own load and
// save of 1000 entries, which share the record syntax, the code page and
// the safe save.
#include "core/addressbook.h"
#include "core/codec.h"
#include "core/recordio.h"
#include "core/safesave.h"
#include "csv/csvexport.h"
#include "csv/csvimport.h"
#include "samplebook.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace portome;

namespace {

constexpr int kRecords = 1000;
constexpr int kFields = 20;

// A spreadsheet's address list: the five items the import maps and fifteen
// more columns (phone numbers, mail, notes), some quoted, some not.
QString sampleCsv()
{
    const AddressBook book = bench::sampleBook(kRecords);
    QString text;
    for (int i = 1; i <= kRecords; ++i) {
        const AddressRecord &r = book.at(i);
        QStringList fields = {r.name(), r.postalCode(), r.addressLine1(), r.addressLine2(),
                              QStringLiteral("ぽるとめビル%1階").arg(i % 12 + 1)};
        for (int k = fields.size(); k < kFields; ++k)
            fields << (k % 3 ? QStringLiteral("\"備考%1-%2, 連絡先\"").arg(i).arg(k) : QString::number(i * 31 + k));
        for (int k = 0; k < 5; ++k)
            fields[k] = u'"' + fields[k] + u'"';
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    return text;
}

csv::CsvMapping mapping(int fields)
{
    csv::CsvMapping m;
    m.positions = {1, 2, 3, 4, 5};
    m.fieldsPerRecord = fields;
    return m;
}

void importFile(benchmark::State &state, const QByteArray &bytes)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("list.csv"));
    writeFileSafely(path, bytes);
    for (auto _ : state) {
        const auto read = readWholeFile(path);
        const csv::ImportResult r = csv::importEntries(*read, mapping(kFields));
        if (r.entries.size() != size_t(kRecords))
            state.SkipWithError("import failed");
        benchmark::DoNotOptimize(r.entries.data());
    }
    state.counters["bytes"] = double(bytes.size());
}

} // namespace

static void BM_ImportCsv1000x20Cp932(benchmark::State &state) { importFile(state, *encodeCp932(sampleCsv())); }
BENCHMARK(BM_ImportCsv1000x20Cp932)->Unit(benchmark::kMillisecond);

static void BM_ImportCsv1000x20Utf8Bom(benchmark::State &state)
{
    importFile(state, "\xEF\xBB\xBF" + sampleCsv().toUtf8());
}
BENCHMARK(BM_ImportCsv1000x20Utf8Bom)->Unit(benchmark::kMillisecond);

// Peer: the same bytes through the code page and the record reader alone,
// without the encoding choice and the mapping.
static void BM_PeerRecordReader1000x20(benchmark::State &state)
{
    const QByteArray bytes = *encodeCp932(sampleCsv());
    for (auto _ : state) {
        RecordReader reader(decodeCp932(bytes).text);
        std::vector<Field> rec;
        int n = 0;
        while (!reader.atEnd() && reader.readRecord(kFields, rec))
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PeerRecordReader1000x20)->Unit(benchmark::kMillisecond);

// Peer: the address book of 1000 entries (16 fields) loaded from its file.
static void BM_PeerLoadBook1000(benchmark::State &state)
{
    QTemporaryDir tmp;
    DataDir dir(tmp.path());
    AddressBook book = bench::sampleBook(kRecords);
    saveAddressBook(dir, book);
    for (auto _ : state) {
        AddressBook loaded;
        if (loadAddressBook(dir, loaded).status != BookLoadStatus::Loaded)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.entryCount);
    }
}
BENCHMARK(BM_PeerLoadBook1000)->Unit(benchmark::kMillisecond);

// The export: 1000 imported entries written in the help page's layout
// (7 fields) through the safe save.
static void BM_ExportCsv1000(benchmark::State &state)
{
    const AddressBook book = bench::sampleBook(kRecords);
    std::vector<WorkingEntry> list;
    for (int i = 1; i <= kRecords; ++i) {
        const AddressRecord &r = book.at(i);
        WorkingEntry e;
        e.name = r.name();
        e.postalCode = r.postalCode();
        e.addressLine1 = r.addressLine1();
        e.addressLine2 = csv::alignAddressLine(r.addressLine2());
        e.addressLine3 = csv::alignAddressLine(QString());
        list.push_back(e);
    }
    csv::CsvMapping m;
    m.positions = {6, 1, 3, 4, 5};
    m.fieldsPerRecord = 7;
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("saved.csv"));
    for (auto _ : state) {
        const csv::ExportResult out = csv::exportBytes(list, m);
        if (out.failure != csv::ExportFailure::None || writeFileSafely(path, out.bytes))
            state.SkipWithError("export failed");
    }
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_ExportCsv1000)->Unit(benchmark::kMillisecond);

// Peer: the address book of 1000 entries saved (with its backup copy).
static void BM_PeerSaveBook1000(benchmark::State &state)
{
    QTemporaryDir tmp;
    DataDir dir(tmp.path());
    AddressBook book = bench::sampleBook(kRecords);
    for (auto _ : state) {
        if (saveAddressBook(dir, book))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PeerSaveBook1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
