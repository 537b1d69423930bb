#pragma once
// The export of an imported list: one line per addressee, in the list's
// order, exactly n fields each (n from 5 to 20). Each item goes into the
// field at its position, in the order name, postal code, address lines 1 to
// 3, so that a later item wins a shared position; position 0 or one beyond
// n leaves the item out. A field that received an item is written in double
// quotes, one that received none as nothing; code page 932, CR LF.
#include "csv/mapping.h"
#include "core/workinglist.h"

#include <QByteArray>
#include <vector>

namespace portome::csv {

inline constexpr int kMinExportFields = 5;

// The text of the file, before encoding; the fields per record must already
// be a whole number from 5 to 20.
QString exportText(const std::vector<WorkingEntry> &entries, const CsvMapping &mapping, int fieldsPerRecord);

enum class ExportFailure {
    None,
    BadFieldCount, // not a whole number from 5 to 20
    Unencodable,   // an item the file cannot hold: a character code page 932
                   // lacks, or a double quote (nothing inside a field is escaped)
};

struct ExportResult {
    ExportFailure failure = ExportFailure::None;
    QByteArray bytes;
    // Unencodable: the first entry (its list position) and item at fault,
    // and its characters the file cannot hold
    int entry = -1;
    int item = -1;
    QString characters;
};

// The whole file's bytes, or why there are none. Items left out of the file
// are not checked for their characters.
ExportResult exportBytes(const std::vector<WorkingEntry> &entries, const CsvMapping &mapping);

} // namespace portome::csv
