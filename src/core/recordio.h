#pragma once
// The record syntax shared by the address book, the sender file, the working
// files and the CSV export: double-quoted fields separated by commas, one
// record per line, a field with no value written as nothing.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace portome {

// One field of a record file. std::nullopt is a field that holds no value
// (written as nothing between its commas); an engaged empty string is an
// empty text (written as two double quotes). Both read as empty text.
using Field = std::optional<QString>;

inline QString fieldText(const Field &f) { return f.value_or(QString()); }

// What is wrong with a record that the program cannot have written.
enum class RecordFlaw {
    None,
    UnclosedQuote,   // a quote opens a field and the file ends before it closes
    TextAfterQuote,  // text between a field's closing quote and the next comma
    QuoteInText,     // a double quote inside a field written without quotes
    TooFewFields,    // the line ends before the record's last field
    TooManyFields,   // the line goes on after the record's last field
};

// How a quote inside a quoted field reads. The program's own files never
// hold one; spreadsheets write it doubled ("伊藤 ""けん"" 健一").
enum class QuoteRule {
    Plain,   // the next quote closes the field
    Doubled, // two quotes in a row stand for one quote character
};

class RecordReader {
public:
    explicit RecordReader(QString text, QuoteRule quotes = QuoteRule::Plain);

    // True when nothing but blank lines, spaces or an end-of-file mark is left
    // where the next record would begin.
    bool atEnd() const;

    // Reads the next field. False when the file ends where a field was due.
    // A field the program cannot have written still reads (as the lenient
    // readers of other programs' files want it); flaw() then tells what was
    // wrong with it.
    bool readField(Field &out);

    // Reads count fields. False when the file ends inside the record.
    bool readRecord(int count, std::vector<Field> &out);

    // Reads one record as the program writes it: it begins where the reader
    // stands (a line start), holds exactly count fields and ends at a line end
    // or at the end of the file. Line breaks count only inside quotes.
    // Returns the first flaw found; on a flaw the reader stands somewhere
    // inside the damage (seek to go on).
    RecordFlaw readLineRecord(int count, std::vector<Field> &out);
    // The fields the last readLineRecord read whole.
    int fieldsRead() const { return fieldsRead_; }

    // The first flaw of a field since the last call to clearFlaw() (or the
    // start), and where in the text it is.
    RecordFlaw flaw() const { return flaw_; }
    qsizetype flawPosition() const { return flawPos_; }
    // Where the field with the flaw begins (its opening quote, if any).
    qsizetype flawFieldPosition() const { return flawField_; }
    void clearFlaw() { flaw_ = RecordFlaw::None; }

    // Where the reader stands in the text; seek starts over at a position
    // (normally a line start), as if the text began there.
    qsizetype position() const { return pos_; }
    void seek(qsizetype pos);

private:
    enum class Delim { None, Comma, LineEnd, End };
    bool atLineEnd(qsizetype p) const;
    void consumeDelimiter();
    void noteFlaw(RecordFlaw f, qsizetype at, qsizetype field);

    QString text_;
    QuoteRule quotes_;
    qsizetype pos_ = 0;
    bool afterComma_ = false;
    bool ended_ = false;
    Delim lastDelim_ = Delim::None;
    RecordFlaw flaw_ = RecordFlaw::None;
    qsizetype flawPos_ = 0;
    qsizetype flawField_ = 0;
    int fieldsRead_ = 0;
};

// The lines of a text: where each begins. A line ends at CR LF, a lone CR or
// a lone LF, as the record reader sees it.
class LineIndex {
public:
    explicit LineIndex(const QString &text);
    int count() const { return int(starts_.size()); }
    qsizetype start(int line) const { return starts_[size_t(line)]; } // 0-based line
    int lineOf(qsizetype pos) const;                                   // 0-based
private:
    std::vector<qsizetype> starts_;
};

// Appends one record, CR LF ended, to out.
void writeRecord(QString &out, const std::vector<Field> &fields);
void writeRecord(QString &out, const QStringList &fields);

} // namespace portome
