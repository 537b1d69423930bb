/*
 * Parses and writes comma-separated records of double-quoted fields in a text held whole in
 * memory. RecordReader keeps a cursor and the delimiter that ended the last field. readField
 * consumes one field with its delimiter, and readRecord and readLineRecord build on it.
 * readLineRecord also checks that commas and line ends fall exactly where a record of count fields
 * needs them. Flaws are kept first-one-wins until clearFlaw or seek. LineIndex turns positions
 * into line numbers, and writeRecord writes the form the reader accepts.
 */
#include "recordio.h"

#include <algorithm>

namespace portome {

RecordReader::RecordReader(QString text, QuoteRule quotes) : text_(std::move(text)), quotes_(quotes) {}

bool RecordReader::atLineEnd(qsizetype p) const
{
    const QChar c = text_.at(p);
    return c == u'\r' || c == u'\n';
}

bool RecordReader::atEnd() const
{
    // ended_ is set once the end of the text served as a delimiter, so nothing more can be read.
    if (ended_)
        return true;
    for (qsizetype p = pos_; p < text_.size(); ++p) {
        const QChar c = text_.at(p);
        if (c != u'\r' && c != u'\n' && c != u' ' && c != u'\t' && c != QChar(0x1A))
            return false;
    }
    return true;
}

void RecordReader::seek(qsizetype pos)
{
    // A position past the text reads as its end, and the comma state is dropped so reading starts
    // fresh there.
    pos_ = std::clamp<qsizetype>(pos, 0, text_.size());
    afterComma_ = false;
    ended_ = false;
    lastDelim_ = Delim::None;
    clearFlaw();
}

void RecordReader::noteFlaw(RecordFlaw f, qsizetype at, qsizetype field)
{
    // Later flaws are ignored, so flawPosition points at the earliest damage.
    if (flaw_ == RecordFlaw::None) {
        flaw_ = f;
        flawPos_ = at;
        flawField_ = field;
    }
}

void RecordReader::consumeDelimiter()
{
    // The end of the text is itself a delimiter. ended_ makes the next readField return false.
    if (pos_ >= text_.size()) {
        afterComma_ = false;
        ended_ = true;
        lastDelim_ = Delim::End;
        return;
    }
    const QChar c = text_.at(pos_);
    if (c == u',') {
        ++pos_;
        afterComma_ = true;
        lastDelim_ = Delim::Comma;
        return;
    }
    // a line end: CR LF, or a lone CR or LF
    ++pos_;
    // CR LF counts as one line end, not as two.
    if (c == u'\r' && pos_ < text_.size() && text_.at(pos_) == u'\n')
        ++pos_;
    afterComma_ = false;
    lastDelim_ = Delim::LineEnd;
}

bool RecordReader::readField(Field &out)
{
    if (ended_)
        return false;
    const qsizetype size = text_.size();
    qsizetype p = pos_;
    while (p < size && (text_.at(p) == u' ' || text_.at(p) == u'\t'))
        ++p;
    // After a comma the end still owes one empty field: "a," reads "a" and then nullopt, while a
    // plain end returns false.
    if (p >= size) {
        if (!afterComma_)
            return false;
        // a comma right before the end of the file still promises a field
        pos_ = p;
        out = std::nullopt;
        consumeDelimiter();
        return true;
    }
    const QChar c = text_.at(p);
    if (c == u'"') {
        qsizetype close = text_.indexOf(u'"', p + 1);
        QString inner;
        // For "a""b" the loop adds a" (the text up to the first quote of the pair) and resumes
        // after the pair. The closing quote then adds b, giving a"b.
        if (quotes_ == QuoteRule::Doubled) {
            qsizetype from = p + 1;
            while (close >= 0 && close + 1 < size && text_.at(close + 1) == u'"') {
                inner += QStringView(text_).sliced(from, close + 1 - from);
                from = close + 2;
                close = text_.indexOf(u'"', from);
            }
            if (close >= 0)
                inner += QStringView(text_).sliced(from, close - from);
        } else if (close >= 0) {
            // The first quote after the opening one closes the field: "ab"c" reads ab and notes
            // TextAfterQuote at c.
            inner = text_.mid(p + 1, close - p - 1);
        }
        // An unclosed quote takes the rest of the text. The reader jumps to the end and yields no
        // field.
        if (close < 0) {
            noteFlaw(RecordFlaw::UnclosedQuote, p, p);
            pos_ = size;
            ended_ = true;
            lastDelim_ = Delim::End;
            return false;
        }
        out = std::move(inner);
        const qsizetype open = p;
        p = close + 1;
        // anything but spaces up to the comma is skipped, and lost
        while (p < size && text_.at(p) != u',' && !atLineEnd(p)) {
            if (text_.at(p) != u' ' && text_.at(p) != u'\t')
                noteFlaw(RecordFlaw::TextAfterQuote, p, open);
            ++p;
        }
        pos_ = p;
        consumeDelimiter();
        return true;
    }
    // A comma or line end right away is a field with no value (nullopt), which stays distinct from
    // "" read as an empty string.
    if (c == u',' || atLineEnd(p)) {
        out = std::nullopt;
        pos_ = p;
        consumeDelimiter();
        return true;
    }
    qsizetype e = p;
    while (e < size && text_.at(e) != u',' && !atLineEnd(e)) {
        if (text_.at(e) == u'"')
            noteFlaw(RecordFlaw::QuoteInText, e, p);
        ++e;
    }
    qsizetype t = e;
    // Trailing blanks are trimmed, as leading ones were above, so ' ab ,' reads as "ab".
    while (t > p && (text_.at(t - 1) == u' ' || text_.at(t - 1) == u'\t'))
        --t;
    out = text_.mid(p, t - p);
    pos_ = e;
    consumeDelimiter();
    return true;
}

bool RecordReader::readRecord(int count, std::vector<Field> &out)
{
    // Every slot is reset first, so on an early false the unread fields hold nullopt rather than
    // old values.
    out.assign(count, std::nullopt);
    for (int i = 0; i < count; ++i) {
        if (!readField(out[i]))
            return false;
    }
    return true;
}

RecordFlaw RecordReader::readLineRecord(int count, std::vector<Field> &out)
{
    out.assign(count, std::nullopt);
    clearFlaw();
    // The flaw check comes before the count, so a flaw in field i leaves fieldsRead_ at i.
    fieldsRead_ = 0;
    for (int i = 0; i < count; ++i) {
        const bool read = readField(out[size_t(i)]);
        if (flaw_ != RecordFlaw::None)
            return flaw_;
        if (read)
            fieldsRead_ = i + 1;
        if (!read) {
            noteFlaw(RecordFlaw::TooFewFields, pos_, pos_);
            return flaw_;
        }
        const bool last = i == count - 1;
        // With count 3, "a","b" followed by a line end stops at i = 1 as TooFewFields.
        if (!last && lastDelim_ != Delim::Comma) {
            noteFlaw(RecordFlaw::TooFewFields, pos_, pos_);
            return flaw_;
        }
        // The last field must end at a line end or at the end of the text. A comma there means the
        // line holds more.
        if (last && lastDelim_ == Delim::Comma) {
            noteFlaw(RecordFlaw::TooManyFields, pos_, pos_);
            return flaw_;
        }
    }
    return RecordFlaw::None;
}

LineIndex::LineIndex(const QString &text)
{
    starts_.push_back(0);
    const qsizetype n = text.size();
    for (qsizetype p = 0; p < n; ++p) {
        const QChar c = text.at(p);
        if (c == u'\r' && p + 1 < n && text.at(p + 1) == u'\n')
            ++p;
        else if (c != u'\r' && c != u'\n')
            continue;
        if (p + 1 < n)
            starts_.push_back(p + 1);
    }
}

int LineIndex::lineOf(qsizetype pos) const
{
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
    return int(it - starts_.begin()) - 1;
}

namespace {
void appendField(QString &out, const Field &f)
{
    // An engaged value is written as is between quotes, while nullopt writes nothing, so the two
    // read back differently.
    if (f) {
        out += u'"';
        out += *f;
        out += u'"';
    }
}
} // namespace

void writeRecord(QString &out, const std::vector<Field> &fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        // Commas go only between fields: n fields give n−1 commas, and an empty list gives a bare
        // CR LF.
        if (i)
            out += u',';
        appendField(out, fields[i]);
    }
    out += QStringLiteral("\r\n");
}

void writeRecord(QString &out, const QStringList &fields)
{
    // Each string becomes an engaged field, so even an empty one is written as two quotes.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            out += u',';
        appendField(out, fields[i]);
    }
    out += QStringLiteral("\r\n");
}

} // namespace portome
