/*
 * Turns address records into the text of a vCard 3.0 file. Each record's name and reading are
 * split into family and given parts at the first full-width space, text values are
 * backslash-escaped, and every content line goes through appendLine, which encodes it as UTF-8,
 * folds it and ends it with CR LF. listRecords builds one list on a copy of the book and then
 * takes each entry's record from the book itself by its slot.
 */
#include "contacts/vcardwriter.h"

using namespace Qt::StringLiterals;

namespace portome::contacts {

namespace {

// A text value with the characters vCard 3.0 escapes
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' || c == u',' || c == u';') {
            out += u'\\';
            out += c;
        } else if (c == u'\r') {
            // A CR LF pair becomes a single \n, just as a lone CR or a lone LF does.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += u"\\n"_s;
        } else if (c == u'\n') {
            out += u"\\n"_s;
        } else {
            out += c;
        }
    }
    return out;
}

// A content line, folded so that no line is longer than 75 bytes, never
// inside a character
void appendLine(QByteArray &out, const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    qsizetype start = 0;
    int limit = 75;
    // Worked example: a 160-byte ASCII line is cut into 75 bytes, then 74 bytes after a space,
    // then the last 11 bytes.
    while (bytes.size() - start > limit) {
        qsizetype cut = start + limit;
        while (cut > start && (uchar(bytes[cut]) & 0xC0) == 0x80)
            --cut; // a continuation byte: the character starts before
        out += bytes.mid(start, cut - start);
        out += "\r\n ";
        start = cut;
        limit = 74; // the space that opens a folded line counts
    }
    out += bytes.mid(start);
    out += "\r\n";
}

// "山田　太郎" → 山田, 太郎: the first full-width space parts them
std::pair<QString, QString> parts(const QString &text)
{
    const qsizetype space = text.indexOf(u'　');
    if (space < 0)
        return {text, QString()};
    return {text.left(space), text.mid(space + 1)};
}

QString trimmedLine(const QString &line)
{
    return line.trimmed();
}

} // namespace

QByteArray vCardsOf(const std::vector<AddressRecord> &entries)
{
    QByteArray out;
    for (const AddressRecord &e : entries) {
        const auto [family, given] = parts(e.name());
        const auto [familyReading, givenReading] = parts(e.reading());
        appendLine(out, u"BEGIN:VCARD"_s);
        appendLine(out, u"VERSION:3.0"_s);
        appendLine(out, u"N:%1;%2;;;"_s.arg(escaped(family), escaped(given)));
        appendLine(out, u"FN:"_s + escaped(e.name()));
        if (!familyReading.isEmpty())
            appendLine(out, u"X-PHONETIC-LAST-NAME:"_s + escaped(familyReading));
        if (!givenReading.isEmpty())
            appendLine(out, u"X-PHONETIC-FIRST-NAME:"_s + escaped(givenReading));
        if (!e.reading().isEmpty())
            appendLine(out, u"SORT-STRING:"_s + escaped(e.reading()));
        QStringList lines;
        // Blank address lines are dropped. The rest are joined with line feeds, which escaped
        // writes as \n inside the street component.
        for (const QString &l : {e.addressLine1(), e.addressLine2(), e.addressLine3()}) {
            if (!trimmedLine(l).isEmpty())
                lines << trimmedLine(l);
        }
        // ADR is written only when there is an address line or a postal code; the postal code is
        // the sixth component.
        if (!lines.isEmpty() || !e.postalCode().isEmpty())
            appendLine(out, u"ADR;TYPE=HOME:;;%1;;;%2;"_s.arg(escaped(lines.join(u'\n')), escaped(e.postalCode())));
        if (!e.tel().isEmpty())
            appendLine(out, u"TEL;TYPE=VOICE:"_s + escaped(e.tel()));
        if (!e.fax().isEmpty())
            appendLine(out, u"TEL;TYPE=FAX:"_s + escaped(e.fax()));
        if (!e.memo().isEmpty())
            appendLine(out, u"NOTE:"_s + escaped(e.memo()));
        appendLine(out, u"END:VCARD"_s);
    }
    return out;
}

std::vector<AddressRecord> listRecords(const AddressBook &book, ListKind kind)
{
    AddressBook copy = book; // a list's build mends postal codes in its copy only
    std::vector<AddressRecord> out;
    // Records come from book, not from copy, so the vCards carry the book's postal codes unmended.
    for (const WorkingEntry &e : listEntries(copy, kind))
        out.push_back(book.at(e.bookSlot));
    return out;
}

} // namespace portome::contacts
