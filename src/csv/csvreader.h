#pragma once
// Reading a CSV file as a stream of records of exactly n fields each, in the
// record syntax of every file the program keeps (core/recordio.h): a field
// ends at a comma or a line end, a field in double quotes may hold commas
// and line breaks (and a quote written twice, as spreadsheets do), spaces
// around an unquoted field are dropped. Records are
// not bound to lines: a short line lends the next line's first fields to its
// record, a long one its extra fields to the next record.
//
// Everything here works on bytes in memory, so that any input at all can be
// fed to it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace portome::csv {

// The text of a CSV file: UTF-8 when it starts with the UTF-8 byte-order
// mark; else UTF-8 when it is valid UTF-8 and holds at least one multi-byte
// sequence (short Japanese UTF-8 text can also be valid code page 932, the
// other way round almost never); else code page 932.
enum class TextEncoding { Cp932, Utf8, Utf8WithBom };

struct DecodedText {
    QString text; // without the byte-order mark
    TextEncoding encoding = TextEncoding::Cp932;
};

// nullopt when the bytes are neither valid UTF-8 nor valid code page 932.
std::optional<DecodedText> decodeCsvText(const QByteArray &bytes);

inline constexpr int kMaxImportRecords = 1000;
// A CSV file larger than this is refused before it is read: 1000 records
// of 20 fields, each far longer than any address, take well under 1 MiB.
inline constexpr qint64 kMaxCsvFileBytes = 8 * 1024 * 1024;
inline constexpr int kMinImportFields = 3;
inline constexpr int kMaxFields = 20;

enum class ReadFailure {
    None,
    NotText,        // neither UTF-8 nor code page 932
    BadFieldCount,  // records remain and n is not from 3 to 20
    ShortRecord,    // the file ends inside a record (or is no CSV file)
    TooManyRecords, // more than the limit of records
    Flaw,           // text after a closing quote, or a quote inside an unquoted field
};

struct CsvRecords {
    ReadFailure failure = ReadFailure::None;
    TextEncoding encoding = TextEncoding::Cp932;
    std::vector<QStringList> records; // each of exactly n fields; empty on failure
    int flawLine = 0;                 // Flaw: the line, counted from 1
};

// Reads the records of a whole file. n counts only when there is something
// to read: an empty file gives no records whatever n is.
CsvRecords readCsvRecords(const QByteArray &bytes, int fieldsPerRecord,
                          int maxRecords = kMaxImportRecords);

} // namespace portome::csv
