#pragma once
// The import's mapping: the records of a CSV file become the addressees of
// the working list, in the order of the file, each item taken from the field
// at its position (position 0: an item the file does not hold, an empty
// text), address lines 2 and 3 right-aligned as the postcard wants them.
#include "csv/csvreader.h"
#include "csv/mapping.h"
#include "print/workinglist.h"

#include <vector>

namespace portome::csv {

inline constexpr int kAlignedLineWidth = 15;

// Address lines 2 and 3 as imported: the text without half-width spaces at
// either end, preceded by full-width spaces up to 15 characters in all; a
// text longer than 15 characters once trimmed stays exactly as it was.
QString alignAddressLine(const QString &text);

// Characters of a text, a surrogate pair counting as one.
qsizetype characterCount(QStringView text);

enum class ImportFailure {
    None,
    NotText,
    BadFieldCount,
    ShortRecord,
    TooManyRecords,
    PositionBeyondRecord, // an item's position is greater than the fields per record
    Flaw,                 // a field the reader would cut short (see flawLine)
};

struct ImportResult {
    ImportFailure failure = ImportFailure::None;
    int item = -1; // PositionBeyondRecord: the item (MappedItem) at fault
    int fieldsPerRecord = 0;
    int flawLine = 0; // Flaw: the line, counted from 1
    TextEncoding encoding = TextEncoding::Cp932;
    std::vector<WorkingEntry> entries; // empty on failure
};

// Reads the file's bytes with the mapping. The fields per record must be a
// whole number from 3 to 20 once there is a record to read; the positions
// are checked against it once there is a record to map.
ImportResult importEntries(const QByteArray &bytes, const CsvMapping &mapping);

} // namespace portome::csv
