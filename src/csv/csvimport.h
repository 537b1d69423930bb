#pragma once
// The import's mapping: the records of a CSV file become the addressees of
// the working list, in the order of the file, each item taken from the field
// at its position (position 0: an item the file does not hold, an empty
// text), address lines 2 and 3 right-aligned as the postcard wants them, a
// long address in one field broken over the three lines.
#include "core/addressbreak.h"
#include "csv/csvreader.h"
#include "csv/mapping.h"
#include "core/workinglist.h"

#include <array>
#include <vector>

namespace portome::csv {

inline constexpr int kAlignedLineWidth = kAddressLineCells;

// Address lines 2 and 3 as imported: the text without half-width spaces at
// either end, preceded by full-width spaces up to 15 characters in all; a
// text longer than 15 characters once trimmed stays exactly as it was.
QString alignAddressLine(const QString &text);

// The three address lines of an imported record, from its three address
// fields. A file that holds the whole address in the first field, longer
// than a line, with nothing in the other two, has it broken over the three
// lines where a person would (core/addressbreak.h), line 3 running on
// rather than break hard; anything else stays in the lines the file gives.
// Lines 2 and 3 are aligned as above.
std::array<QString, kAddressLineCount> importedAddressLines(const QString &first, const QString &second,
                                                           const QString &third);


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
    // Entries whose quote characters (written doubled in a quoted field)
    // became "＂": the book's files cannot hold a half-width quote.
    int quotedEntries = 0;
};

// An item of an imported entry that holds characters the book's code page
// (932) cannot: the entry's place in the list, the item (MappedItem) and
// those characters, each once.
struct UnsavableItem {
    int entry = 0;
    int item = 0;
    QString characters;
};
std::vector<UnsavableItem> unsavableItems(const std::vector<WorkingEntry> &entries);

// Each such character replaced by the form written in its place (𠮷 → 吉),
// "〓" where there is none.
void useSavableForms(std::vector<WorkingEntry> &entries);

// The entries without those the items name.
void leaveOut(std::vector<WorkingEntry> &entries, const std::vector<UnsavableItem> &items);

// Reads the file's bytes with the mapping. The fields per record must be a
// whole number from 3 to 20 once there is a record to read; the positions
// are checked against it once there is a record to map.
ImportResult importEntries(const QByteArray &bytes, const CsvMapping &mapping);

} // namespace portome::csv
