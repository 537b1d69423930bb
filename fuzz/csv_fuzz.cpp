// The CSV reader and the import: the first byte chooses the fields per
// record and a mapping, the rest is the file. Records read hold exactly n
// fields and never exceed the limit; imported lines 2 and 3 are aligned to
// 15 characters or longer; an imported list exported and imported again
// with the same layout gives the same entries, whenever the written file
// reads back as code page 932 (short code page 932 text that is also valid
// UTF-8 is read as UTF-8, on purpose).
#include "csv/csvexport.h"
#include "csv/csvimport.h"
#include "csv/csvreader.h"
#include "fuzzcheck.h"

using namespace portome;
using namespace portome::csv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int choice = data[0];
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);

    // the reader on its own, with n from 1 to 22 (bad ones included)
    const int n = 1 + choice % 22;
    const CsvRecords read = readCsvRecords(bytes, n, 50);
    if (read.failure == ReadFailure::None) {
        FUZZ_CHECK(int(read.records.size()) <= 50);
        for (const QStringList &r : read.records)
            FUZZ_CHECK(r.size() == n);
    } else {
        FUZZ_CHECK(read.records.empty());
    }

    // the import with a layout of 5 fields, positions shuffled by the choice
    CsvMapping mapping;
    mapping.fieldsPerRecord = 5;
    for (int i = 0; i < kMappedItems; ++i)
        mapping.positions[size_t(i)] = double((choice / 22 + i) % 6); // 0 to 5: 0 leaves one out
    const ImportResult imported = importEntries(bytes, mapping);
    if (imported.failure != ImportFailure::None)
        return 0;
    for (const WorkingEntry &e : imported.entries) {
        FUZZ_CHECK(e.addressLine2.size() >= 15 && e.addressLine3.size() >= 15);
        FUZZ_CHECK(e.bookSlot == 0);
    }

    // back to a file in the plain layout, and in again
    CsvMapping plain;
    plain.positions = {1, 2, 3, 4, 5};
    plain.fieldsPerRecord = 5;
    const ExportResult written = exportBytes(imported.entries, plain);
    if (written.failure == ExportFailure::Unencodable)
        return 0; // a character code page 932 cannot hold: nothing written
    FUZZ_CHECK(written.failure == ExportFailure::None);
    const auto decoded = decodeCsvText(written.bytes);
    FUZZ_CHECK(decoded.has_value());
    if (decoded->encoding != TextEncoding::Cp932)
        return 0;
    const ImportResult again = importEntries(written.bytes, plain);
    FUZZ_CHECK(again.failure == ImportFailure::None);
    FUZZ_CHECK(again.entries.size() == imported.entries.size());
    for (size_t i = 0; i < again.entries.size(); ++i) {
        const WorkingEntry &a = imported.entries[i], &b = again.entries[i];
        FUZZ_CHECK(a.name == b.name && a.postalCode == b.postalCode && a.addressLine1 == b.addressLine1
                   && a.addressLine2 == b.addressLine2 && a.addressLine3 == b.addressLine3);
    }
    return 0;
}
