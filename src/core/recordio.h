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

class RecordReader {
public:
    explicit RecordReader(QString text);

    // True when nothing but blank lines, spaces or an end-of-file mark is left
    // where the next record would begin.
    bool atEnd() const;

    // Reads the next field. False when the file ends where a field was due.
    bool readField(Field &out);

    // Reads count fields. False when the file ends inside the record.
    bool readRecord(int count, std::vector<Field> &out);

private:
    bool atLineEnd(qsizetype p) const;
    void consumeDelimiter();

    QString text_;
    qsizetype pos_ = 0;
    bool afterComma_ = false;
    bool ended_ = false;
};

// Appends one record, CR LF ended, to out.
void writeRecord(QString &out, const std::vector<Field> &fields);
void writeRecord(QString &out, const QStringList &fields);

} // namespace portome
