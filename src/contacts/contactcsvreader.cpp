/*
 * Turns the bytes of a contact CSV into contacts. decodeFile gives the text and the lines whose
 * bytes could not be decoded. The first non-blank line is parsed as the header, which Columns
 * indexes by lowercase name and googleGroups by Google's numbered address and phone groups.
 * formatOf picks the export's kind from the names present, and readContactCsv then reads each
 * record, skipping blank rows, naming damaged or undecodable ones, and passing the rest through a
 * Row view to the builder for that kind.
 */
#include "contacts/contactcsvreader.h"

#include "core/codec.h"
#include "core/recordio.h"
#include "csv/csvreader.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace portome::contacts {

namespace {

// The UTF-8 byte-order mark, stripped before the lines are decoded one by one.
const QByteArray kBom("\xEF\xBB\xBF");
// Google writes the values of one kind of a contact in one cell, joined by
// " ::: "; the spaces go with the trimming of the cell and of each value
const QString kMultiValue = u":::"_s;

// ---- The text of the file

struct CsvText {
    QString text;
    // Pushed in line order, so the list stays sorted; readContactCsv depends on that for
    // binary_search and lower_bound.
    std::vector<int> badLines; // 0-based, in order: bytes that are no text there
};

bool hasHighBytes(QByteArrayView bytes)
{
    // A line with no byte of 0x80 or above skips the UTF-8 attempt and goes straight to code page
    // 932.
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
}

// The file as text as every CSV of the program is read (or UTF-16 after its
// byte-order mark); where some bytes are
// neither UTF-8 nor code page 932, each line on its own (UTF-8 where the
// file has the byte-order mark or the line is UTF-8, else code page 932), so
// that only the rows holding those bytes are lost.
CsvText decodeFile(const QByteArray &bytes)
{
    // Google's older export is UTF-16 with its byte-order mark
    for (const auto &[bom, encoding] : {std::pair{QByteArrayView("\xFF\xFE"), QStringConverter::Utf16LE},
                                        std::pair{QByteArrayView("\xFE\xFF"), QStringConverter::Utf16BE}}) {
        if (!bytes.startsWith(bom))
            continue;
        QStringDecoder dec(encoding, QStringConverter::Flag::Stateless);
        QString text = dec.decode(QByteArrayView(bytes).sliced(bom.size()));
        // On a decoding error the loop goes on and the whole file falls through to the common CSV
        // decoding below.
        if (!dec.hasError())
            return {std::move(text), {}};
    }
    // The per-line fallback runs only when the whole file does not decode as the program's other
    // CSVs do.
    if (auto decoded = csv::decodeCsvText(bytes))
        return {std::move(decoded->text), {}};
    CsvText out;
    QByteArrayView view(bytes);
    // With the mark, each line is tried only as UTF-8 and never as code page 932.
    const bool bom = view.startsWith(kBom);
    if (bom)
        view = view.sliced(kBom.size());
    const qsizetype n = view.size();
    qsizetype start = 0;
    int line = 0;
    while (start < n) {
        qsizetype end = start;
        // CR and LF bytes never occur inside a multibyte character of UTF-8 or code page 932, so
        // splitting at them keeps every character whole.
        while (end < n && view[end] != '\r' && view[end] != '\n')
            ++end;
        const QByteArrayView piece = view.sliced(start, end - start);
        std::optional<QString> text;
        if (bom || hasHighBytes(piece))
            text = decodeUtf8Strict(piece);
        if (!text && !bom)
            text = decodeCp932Strict(piece);
        if (text) {
            out.text += *text;
        } else {
            // An undecodable line is still kept, decoded leniently, so its breaks and line count
            // stay in place; only its index is recorded.
            out.text += QString::fromUtf8(piece);
            out.badLines.push_back(line);
        }
        if (end < n) {
            out.text += QChar(view[end]);
            if (view[end] == '\r' && end + 1 < n && view[end + 1] == '\n') {
                out.text += u'\n';
                ++end;
            }
        }
        // A file ending in a line break adds no empty line after it.
        start = end + 1;
        ++line;
    }
    return out;
}

// ---- The header

// Where each column is, by its header without case; the first of two
// columns of one name counts.
class Columns {
public:
    explicit Columns(const QStringList &header)
    {
        // Walking from the last column to the first lets earlier columns overwrite later ones, so
        // a header "Notes,x,NOTES" maps "notes" to 0.
        for (qsizetype i = header.size() - 1; i >= 0; --i)
            first_.insert(header[i].trimmed().toLower(), int(i));
        // Kept as given, untrimmed and with case; outlookContact scans these in header order.
        names_ = header;
    }
    // -1 for a missing column, which Row::at reads as empty text.
    int of(const QString &lowerName) const { return first_.value(lowerName, -1); }
    bool has(const QString &lowerName) const { return first_.contains(lowerName); }
    bool hasAny(std::initializer_list<QString> lowerNames) const
    {
        return std::any_of(lowerNames.begin(), lowerNames.end(), [&](const QString &n) { return has(n); });
    }
    const QStringList &names() const { return names_; }

private:
    QHash<QString, int> first_;
    QStringList names_;
};

// Google's numbered columns: "Address 2 - Postal Code", "Phone 1 - Value"
struct AddressColumns {
    int type = -1, formatted = -1, street = -1, city = -1, poBox = -1, region = -1, postalCode = -1, country = -1,
        extended = -1;
};
struct PhoneColumns {
    int type = -1, value = -1;
};

struct GoogleGroups {
    std::map<int, AddressColumns> addresses; // by their number
    std::map<int, PhoneColumns> phones;
};

GoogleGroups googleGroups(const QStringList &header)
{
    // For "Address 2 - Postal Code" the captures are "Address", "2" and "Postal Code".
    static const QRegularExpression numbered(u"^(address|phone) (\\d+) - (.+)$"_s, QRegularExpression::CaseInsensitiveOption);
    GoogleGroups g;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const auto m = numbered.match(header[i].trimmed());
        if (!m.hasMatch())
            continue;
        // Groups are keyed by this number, so the map yields group 1 before group 2 whatever the
        // column order; "Address 01" and "Address 1" fall into the same group.
        const int number = m.captured(2).toInt();
        const QString part = m.captured(3).trimmed().toLower();
        const int col = int(i);
        // Fills only an empty slot, so the first column of a part within a group counts, as in
        // Columns.
        auto set = [col](int &slot) {
            if (slot < 0)
                slot = col;
        };
        if (m.captured(1).compare(u"phone"_s, Qt::CaseInsensitive) == 0) {
            // operator[] creates the group even when the part is unrecognised, so a lone "Phone 1
            // - Custom" column makes the phones non-empty and counts toward GoogleCsv.
            PhoneColumns &p = g.phones[number];
            // the current export says Label where the older one says Type
            if (part == u"type"_s || part == u"label"_s)
                set(p.type);
            else if (part == u"value"_s)
                set(p.value);
            continue;
        }
        AddressColumns &a = g.addresses[number];
        if (part == u"type"_s || part == u"label"_s)
            set(a.type);
        else if (part == u"formatted"_s)
            set(a.formatted);
        else if (part == u"street"_s)
            set(a.street);
        else if (part == u"city"_s)
            set(a.city);
        else if (part == u"po box"_s)
            set(a.poBox);
        else if (part == u"region"_s)
            set(a.region);
        else if (part == u"postal code"_s)
            set(a.postalCode);
        else if (part == u"country"_s)
            set(a.country);
        else if (part == u"extended address"_s)
            set(a.extended);
    }
    return g;
}

ContactFormat formatOf(const Columns &c, const GoogleGroups &groups)
{
    // Outlook says Given Name Yomi too, but never Given Name
    if (c.hasAny({u"given name"_s, u"family name"_s}))
        return ContactFormat::GoogleCsvOld;
    const bool names = c.hasAny({u"first name"_s, u"last name"_s, u"phonetic first name"_s, u"phonetic last name"_s});
    if (!names)
        return ContactFormat::Unknown;
    // Checked before the Google test, since Outlook also writes First Name and Last Name.
    if (c.hasAny({u"home street"_s, u"business street"_s, u"home city"_s, u"business city"_s, u"home postal code"_s,
                  u"business postal code"_s, u"home phone"_s, u"business phone"_s, u"mobile phone"_s, u"home fax"_s,
                  u"business fax"_s, u"given yomi"_s, u"surname yomi"_s}))
        return ContactFormat::OutlookCsv;
    if (!groups.addresses.empty() || !groups.phones.empty()
        || c.hasAny({u"phonetic first name"_s, u"phonetic last name"_s, u"organization name"_s, u"name prefix"_s,
                     u"file as"_s, u"labels"_s}))
        return ContactFormat::GoogleCsv;
    return ContactFormat::Unknown;
}

// ---- A row

class Row {
public:
    Row(const std::vector<Field> &fields, const Columns &columns) : fields_(fields), columns_(columns) {}

    QString at(int column) const
    {
        // A row read with too few fields yields empty text for its missing trailing columns.
        if (column < 0 || size_t(column) >= fields_.size())
            return {};
        QString text = fieldText(fields_[size_t(column)]);
        // Line breaks inside a quoted cell become LF: "a\r\nb\rc" becomes "a\nb\nc".
        if (text.contains(u'\r')) {
            text.replace(u"\r\n"_s, u"\n"_s);
            text.replace(u'\r', u'\n');
        }
        return text.trimmed();
    }
    QString operator[](const QString &lowerName) const { return at(columns_.of(lowerName)); }
    // the first of several names that is in the header
    QString first(std::initializer_list<QString> lowerNames) const
    {
        for (const QString &n : lowerNames) {
            if (columns_.has(n))
                return (*this)[n];
        }
        return {};
    }

private:
    // Both are references, so a Row must not outlive the fields or the Columns it was built on;
    // readContactCsv refills the same vector for each row.
    const std::vector<Field> &fields_;
    const Columns &columns_;
};

QStringList multiValues(const QString &cell)
{
    // An empty cell splits into one empty string, never an empty list, so a caller may always take
    // front().
    QStringList values = cell.split(kMultiValue);
    for (QString &v : values)
        v = v.trimmed();
    return values;
}

// A type as Google writes it ("* Home" is the one marked as the main one),
// or a label the user gave, in English or Japanese
QString labelText(const QString &type)
{
    QString t = type.trimmed();
    // Leading stars mark the main value: "* Home" becomes "home".
    while (t.startsWith(u'*'))
        t = t.mid(1).trimmed();
    return t.toLower();
}

Place placeOfLabel(const QString &label)
{
    // Home is tested first, so a label holding both a home and a work word counts as Home.
    if (label.contains(u"home"_s) || label.contains(u"自宅"_s))
        return Place::Home;
    if (label.contains(u"work"_s) || label.contains(u"business"_s) || label.contains(u"勤務先"_s)
        || label.contains(u"会社"_s) || label.contains(u"職場"_s))
        return Place::Work;
    return Place::Other;
}

Phone phoneOfLabel(const QString &label, const QString &number)
{
    Phone p;
    // Kind, place and mobile are decided separately: "work fax" gives a fax at work that is not
    // mobile.
    p.kind = label.contains(u"fax"_s) || label.contains(u"ファクス"_s) || label.contains(u"ファックス"_s)
                 ? Phone::Kind::Fax
                 : Phone::Kind::Voice;
    p.place = placeOfLabel(label);
    p.mobile = label.contains(u"mobile"_s) || label.contains(u"cell"_s) || label.contains(u"携帯"_s);
    p.number = number;
    return p;
}

// Compares with a default address carrying only a's place, so the place alone never makes an
// address non-empty.
bool isEmptyAddress(const PostalAddress &a) { return a == PostalAddress{.place = a.place}; }

// A formatted address counts only where the file gives no parts
void keepAddress(Contact &c, PostalAddress a, const QString &formatted)
{
    // The formatted line is used only when every part is empty; an address with neither is
    // dropped.
    if (isEmptyAddress(a))
        a.formatted = formatted;
    if (!isEmptyAddress(a))
        c.addresses.push_back(std::move(a));
}

// Google's numbered addresses and phones, each cell perhaps holding several
// values joined by " ::: ": the n-th value of each part makes the n-th
// address.
void readGoogleGroups(Contact &c, const Row &row, const GoogleGroups &groups)
{
    for (const auto &[number, cols] : groups.addresses) {
        const QStringList types = multiValues(row.at(cols.type));
        const QStringList formatted = multiValues(row.at(cols.formatted));
        const QStringList street = multiValues(row.at(cols.street));
        const QStringList city = multiValues(row.at(cols.city));
        const QStringList poBox = multiValues(row.at(cols.poBox));
        const QStringList region = multiValues(row.at(cols.region));
        const QStringList postal = multiValues(row.at(cols.postalCode));
        const QStringList country = multiValues(row.at(cols.country));
        const QStringList extended = multiValues(row.at(cols.extended));
        // The types do not count; street "A ::: B" with city "X" gives two addresses, the second
        // with an empty city.
        const qsizetype count = std::max({formatted.size(), street.size(), city.size(), poBox.size(), region.size(),
                                          postal.size(), country.size(), extended.size()});
        auto nth = [](const QStringList &values, qsizetype i) { return i < values.size() ? values[i] : QString(); };
        for (qsizetype i = 0; i < count; ++i) {
            PostalAddress a;
            // A value with no type of its own takes the first type; front() exists because
            // multiValues never returns an empty list.
            a.place = placeOfLabel(labelText(i < types.size() ? types[i] : types.front()));
            a.street = nth(street, i);
            a.locality = nth(city, i);
            a.poBox = nth(poBox, i);
            a.region = nth(region, i);
            a.postalCode = nth(postal, i);
            a.country = nth(country, i);
            a.extended = nth(extended, i);
            keepAddress(c, std::move(a), nth(formatted, i));
        }
    }
    for (const auto &[number, cols] : groups.phones) {
        const QStringList types = multiValues(row.at(cols.type));
        const QStringList values = multiValues(row.at(cols.value));
        // The values decide how many phones there are; empty values are skipped.
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (!values[i].isEmpty())
                c.phones.push_back(phoneOfLabel(labelText(i < types.size() ? types[i] : types.front()), values[i]));
        }
    }
}

Contact googleContact(const Row &row, const GoogleGroups &groups)
{
    Contact c;
    c.family = row[u"last name"_s];
    c.given = row[u"first name"_s];
    c.familyReading = row[u"phonetic last name"_s];
    c.givenReading = row[u"phonetic first name"_s];
    c.organization = row[u"organization name"_s];
    c.note = row[u"notes"_s];
    readGoogleGroups(c, row, groups);
    return c;
}

// The older export also gives the reading whole in Yomi Name, kept as the sort string.
Contact oldGoogleContact(const Row &row, const GoogleGroups &groups)
{
    Contact c;
    c.formattedName = row[u"name"_s];
    c.family = row[u"family name"_s];
    c.given = row[u"given name"_s];
    c.familyReading = row[u"family name yomi"_s];
    c.givenReading = row[u"given name yomi"_s];
    c.sortString = row[u"yomi name"_s];
    c.organization = row[u"organization 1 - name"_s];
    c.note = row[u"notes"_s];
    readGoogleGroups(c, row, groups);
    return c;
}

// Outlook's fixed columns: the home address before the business one, then
// any other; the telephone numbers in the header's order
struct OutlookPhone {
    QString column;
    Phone::Kind kind;
    Place place;
    bool mobile;
};
// This table gives each column its kind, place and mobile flag; the phones themselves follow the
// header's order.
const OutlookPhone kOutlookPhones[] = {
    {u"home phone"_s, Phone::Kind::Voice, Place::Home, false},
    {u"home phone 2"_s, Phone::Kind::Voice, Place::Home, false},
    {u"business phone"_s, Phone::Kind::Voice, Place::Work, false},
    {u"business phone 2"_s, Phone::Kind::Voice, Place::Work, false},
    {u"company main phone"_s, Phone::Kind::Voice, Place::Work, false},
    {u"mobile phone"_s, Phone::Kind::Voice, Place::Other, true},
    {u"car phone"_s, Phone::Kind::Voice, Place::Other, true},
    {u"primary phone"_s, Phone::Kind::Voice, Place::Other, false},
    {u"other phone"_s, Phone::Kind::Voice, Place::Other, false},
    {u"home fax"_s, Phone::Kind::Fax, Place::Home, false},
    {u"business fax"_s, Phone::Kind::Fax, Place::Work, false},
    {u"other fax"_s, Phone::Kind::Fax, Place::Other, false},
};

struct OutlookAddress {
    QString prefix; // of its columns' names
    Place place;
};
const OutlookAddress kOutlookAddresses[] = {
    {u"home"_s, Place::Home},
    {u"business"_s, Place::Work},
    {u"other"_s, Place::Other},
};

Contact outlookContact(const Row &row, const Columns &columns)
{
    Contact c;
    c.family = row[u"last name"_s];
    c.given = row[u"first name"_s];
    // first() takes the first of these names present in the header, even when its cell in this row
    // is empty.
    c.familyReading = row.first({u"surname yomi"_s, u"family name yomi"_s});
    c.givenReading = row.first({u"given yomi"_s, u"given name yomi"_s});
    c.organization = row[u"company"_s];
    c.note = row[u"notes"_s];
    for (const OutlookAddress &o : kOutlookAddresses) {
        const QString &p = o.prefix;
        PostalAddress a;
        a.place = o.place;
        a.street = row[p + u" street"_s];
        // the second and third lines of the street hold the building, as
        // Japanese addresses are written
        QStringList more;
        for (const QString &line : {row[p + u" street 2"_s], row[p + u" street 3"_s]})
            if (!line.isEmpty())
                more << line;
        // The second and third street lines join with a space; "" when both are empty.
        a.extended = more.join(u' ');
        a.locality = row[p + u" city"_s];
        a.region = row[p + u" state"_s];
        a.postalCode = row[p + u" postal code"_s];
        a.country = row.first({p + u" country/region"_s, p + u" country"_s});
        a.poBox = row[p + u" address po box"_s];
        // Outlook gives no formatted line, so an address without parts is dropped.
        keepAddress(c, std::move(a), QString());
    }
    for (qsizetype i = 0; i < columns.names().size(); ++i) {
        const QString name = columns.names()[i].trimmed().toLower();
        const auto kind = std::find_if(std::begin(kOutlookPhones), std::end(kOutlookPhones),
                                       [&](const OutlookPhone &p) { return p.column == name; });
        // A column whose name appears earlier in the header is skipped, so each phone name is read
        // once, from its first column.
        if (kind == std::end(kOutlookPhones) || columns.of(name) != int(i))
            continue;
        const QString number = row.at(int(i));
        if (!number.isEmpty())
            c.phones.push_back({kind->kind, kind->place, kind->mobile, number});
    }
    return c;
}

QString flawText(RecordFlaw flaw)
{
    // TooFewFields and None give no text: neither makes a row damaged.
    switch (flaw) {
    case RecordFlaw::UnclosedQuote:
        return u"「\"」で始まる欄が閉じていません"_s;
    case RecordFlaw::TextAfterQuote:
        return u"「\"」で囲んだ欄の後に文字があります"_s;
    case RecordFlaw::QuoteInText:
        return u"「\"」で囲んでいない欄に「\"」があります"_s;
    case RecordFlaw::TooManyFields:
        return u"見出しより欄が多くあります"_s;
    case RecordFlaw::TooFewFields:
    case RecordFlaw::None:
        break;
    }
    return {};
}

} // namespace

ReadContacts readContactCsv(const QByteArray &bytes)
{
    const CsvText decoded = decodeFile(bytes);
    const QString &text = decoded.text;
    const LineIndex lines(text);

    // the header: the first line that holds anything
    int headerLine = 0;
    while (headerLine < lines.count()) {
        const qsizetype from = lines.start(headerLine);
        // A line's range ends where the next line starts, or at the end of the text for the last
        // line.
        const qsizetype to = headerLine + 1 < lines.count() ? lines.start(headerLine + 1) : text.size();
        if (!QStringView(text).sliced(from, to - from).trimmed().isEmpty())
            break;
        ++headerLine;
    }
    if (headerLine >= lines.count())
        return {};
    QStringList header;
    {
        const qsizetype from = lines.start(headerLine);
        const qsizetype to = headerLine + 1 < lines.count() ? lines.start(headerLine + 1) : text.size();
        // Only the header line itself is parsed, so a quoted header field cannot run onto the next
        // line.
        RecordReader line(text.sliced(from, to - from), QuoteRule::Doubled);
        Field f;
        while (!line.atEnd() && line.readField(f))
            header << fieldText(f).trimmed();
    }
    const Columns columns(header);
    const GoogleGroups groups = googleGroups(header);
    ReadContacts out;
    out.format = formatOf(columns, groups);
    // An undecodable header returns an empty result, with the format Unknown, as an unknown header
    // does.
    if (out.format == ContactFormat::Unknown || std::binary_search(decoded.badLines.begin(), decoded.badLines.end(), headerLine))
        return {};

    RecordReader reader(text, QuoteRule::Doubled);
    // If the header is the last line, the reader is placed at the end and no row is read.
    reader.seek(headerLine + 1 < lines.count() ? lines.start(headerLine + 1) : text.size());
    std::vector<Field> fields;
    const int count = int(header.size());
    while (!reader.atEnd()) {
        const qsizetype start = reader.position();
        const int first = lines.lineOf(start);
        // One record may span several lines where a quoted field holds line breaks.
        const RecordFlaw flaw = reader.readLineRecord(count, fields);
        // a row may leave out its last empty fields
        const bool ok = flaw == RecordFlaw::None || flaw == RecordFlaw::TooFewFields;
        // Subtracting one keeps the record's own closing break from counting as the next line; max
        // keeps the result at start for a read that consumed nothing.
        const int last = lines.lineOf(std::max(start, reader.position() - 1));
        if (!ok) {
            out.damaged.push_back({first + 1, flawText(flaw)});
            // go on after the damage: from the line after the one the reader
            // stopped in, or after the row's first line where a quote runs
            // to the end of the file
            const int next = (flaw == RecordFlaw::UnclosedQuote ? first : last) + 1;
            if (next >= lines.count())
                break;
            reader.seek(lines.start(next));
            continue;
        }
        // A row of only blank fields is skipped without being named as damaged.
        if (std::all_of(fields.begin(), fields.end(), [](const Field &f) { return fieldText(f).trimmed().isEmpty(); }))
            continue; // a spreadsheet's empty row
        const auto bad = std::lower_bound(decoded.badLines.begin(), decoded.badLines.end(), first);
        if (bad != decoded.badLines.end() && *bad <= last) {
            out.damaged.push_back({first + 1, u"UTF-8 でもシフト JIS でもない文字があります"_s});
            continue;
        }
        const Row row(fields, columns);
        Contact c = out.format == ContactFormat::GoogleCsv      ? googleContact(row, groups)
                    : out.format == ContactFormat::GoogleCsvOld ? oldGoogleContact(row, groups)
                                                                : outlookContact(row, columns);
        // Stored counted from 1, as DamagedContact's line is.
        c.line = first + 1;
        out.contacts.push_back(std::move(c));
    }
    return out;
}

} // namespace portome::contacts
