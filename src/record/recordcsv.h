#pragma once
// The card record as a spreadsheet file, for keeping it elsewhere and
// bringing it back: one line per person, one column per season.
//   "氏名","よみ","〒番号","住所１","住所２","住所３","2026","2027"
//   "青木　一郎","あおきいちろう","100-0001","東京都千代田区","千代田1-1","","出届","出：転居"
// A season's cell holds 出 (a card sent), 届 (one came), 喪 (in mourning)
// and 寒 (a 寒中見舞い sent), then the note after 「：」 (on one line). The reading back
// goes by the header: 氏名 and よみ (or ふりがな) say whose line it is,
// a column headed by a year (2027 or 2027年) is that season, any other
// column is left alone; a spreadsheet's UTF-8 or code page 932, quotes
// written doubled. Qt Core only.
#include "core/addressbook.h"
#include "record/cardrecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace portome::record {

// The text of a season's cell, and the marks it reads as (nullopt for a
// cell that is not one: text before the 「：」 other than the marks, the
// words 出した 届いた 喪中 寒中 寒中見舞い, and spaces or 「・」 between them).
QString marksCell(const SeasonMarks &marks);
std::optional<SeasonMarks> readMarksCell(const QString &cell);

// Every entry of the book in reading order, then the records whose entry
// the book does not hold (name and reading only); the seasons the record
// holds and the current one, oldest first. Code page 932, CR LF: what the
// book and the record hold always encodes.
QByteArray recordCsvBytes(const AddressBook &book, const CardRecord &record, int currentSeason);

struct ImportedMarks {
    EntryKey entry;
    int season = 0;
    SeasonMarks marks; // empty ones clear the season
};

enum class RecordCsvFailure {
    None,
    NotText,      // neither UTF-8 nor code page 932
    NoHeader,     // no 氏名 and よみ columns in the first line
    NoSeason,     // no column headed by a year
};

struct RecordCsv {
    RecordCsvFailure failure = RecordCsvFailure::None;
    std::vector<ImportedMarks> marks; // a line's seasons in column order, lines in file order
    QList<int> seasons;               // the file's season columns, ascending
    int people = 0;                   // lines read
    QList<int> badLines;              // 1-based: left out (a cell that is no marks, a broken line, no name)
};
RecordCsv readRecordCsv(const QByteArray &bytes);

} // namespace portome::record
