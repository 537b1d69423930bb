#include "contacts/vcardreader.h"

#include "core/codec.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace portome::contacts {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// ---- Lines and properties, at the level of bytes: a file of Japanese phones
// may hold raw Shift_JIS, whose trail bytes never are CR, LF, ':', ';' or '"',
// so that lines and parameters can be cut before any decoding.

// A line of the file without its line end (CR LF, a lone LF or a lone CR).
struct PhysicalLine {
    QByteArrayView bytes;
    int number; // counted from 1
};

std::vector<PhysicalLine> physicalLines(QByteArrayView bytes)
{
    std::vector<PhysicalLine> lines;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    int number = 1;
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.push_back({bytes.sliced(start, end - start), number++});
        if (end + 1 < n && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

struct Param {
    QByteArray name;  // upper case; empty for a bare parameter of 2.1 (HOME, QUOTED-PRINTABLE)
    QByteArray value; // as written, quotes and all
};

// A property with its folds and soft line breaks undone.
struct Property {
    int line = 0;     // where it starts
    QByteArray text;  // name, parameters, ':' and value
    qsizetype colon = -1; // between the parameters and the value; -1 until one is found
    QByteArray name;  // upper case, without its group (the item1. of item1.ADR)
    std::vector<Param> params;
    bool quotedPrintable = false;
    bool base64 = false;
    // the search for the colon, carried over the folds of a long head
    qsizetype scanned = 0;
    bool inQuotes = false;

    QByteArrayView value() const { return QByteArrayView(text).sliced(colon + 1); }
};

// The pieces between the ';' outside double quotes: a 4.0 parameter may
// quote a ';' (SORT-AS="あんどう;ろいど").
std::vector<QByteArrayView> splitOutsideQuotes(QByteArrayView s)
{
    std::vector<QByteArrayView> parts;
    bool quoted = false;
    qsizetype from = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '"') {
            quoted = !quoted;
        } else if (s[i] == ';' && !quoted) {
            parts.push_back(s.sliced(from, i - from));
            from = i + 1;
        }
    }
    parts.push_back(s.sliced(from));
    return parts;
}

QByteArray encodingOf(const std::vector<Param> &params)
{
    for (const Param &p : params) {
        if (p.name == "ENCODING")
            return p.value.toUpper();
        const QByteArray bare = p.value.toUpper();
        if (p.name.isEmpty() && (bare == "QUOTED-PRINTABLE" || bare == "BASE64"))
            return bare;
    }
    return {};
}

void parseHead(Property &p)
{
    const auto parts = splitOutsideQuotes(QByteArrayView(p.text).first(p.colon));
    QByteArrayView name = parts.front().trimmed();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    p.name = name.toByteArray().toUpper();
    for (size_t i = 1; i < parts.size(); ++i) {
        const QByteArrayView part = parts[i].trimmed();
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf('=');
        if (eq < 0)
            p.params.push_back({{}, part.toByteArray()});
        else
            p.params.push_back({part.first(eq).trimmed().toByteArray().toUpper(), part.sliced(eq + 1).trimmed().toByteArray()});
    }
    const QByteArray encoding = encodingOf(p.params);
    p.quotedPrintable = encoding == "QUOTED-PRINTABLE";
    p.base64 = encoding == "BASE64" || encoding == "B";
}

// Looks for the colon in what was added since the last look, so that a head
// folded over many lines is still read once.
void scanForColon(Property &p)
{
    for (qsizetype i = p.scanned; i < p.text.size(); ++i) {
        const char c = p.text[i];
        if (c == '"') {
            p.inQuotes = !p.inQuotes;
        } else if (c == ':' && !p.inQuotes) {
            p.colon = i;
            parseHead(p);
            return;
        }
    }
    p.scanned = p.text.size();
}

void appendTo(Property &p, QByteArrayView bytes)
{
    if (p.base64 && p.colon >= 0)
        return; // a photo's data, never looked at
    p.text.append(bytes);
    if (p.colon < 0)
        scanForColon(p);
}

bool isCardBoundary(QByteArrayView line)
{
    const QByteArray t = line.trimmed().toByteArray().toUpper();
    return t == "BEGIN:VCARD" || t == "END:VCARD";
}

// The properties of a file in order. A line that starts with a space or a tab
// continues the one before, without that character (3.0 and 4.0 folding,
// which 2.1 writers use too). A quoted-printable value that ends in '='
// goes on at the start of the next line (a soft line break, never indented).
// The base64 lines of a 2.1 photo may stand unindented up to a blank line: a
// line without a colon after one still belongs to it. A blank line ends the
// property before it.
std::vector<Property> propertiesOf(QByteArrayView bytes)
{
    std::vector<Property> out;
    bool open = false;
    for (const PhysicalLine &l : physicalLines(bytes)) {
        if (l.bytes.isEmpty()) {
            open = false;
            continue;
        }
        Property *current = open ? &out.back() : nullptr;
        const char first = l.bytes.front();
        // a soft line break first: a space that starts the next line is data
        if (current && current->quotedPrintable && current->text.size() > current->colon + 1
            && current->text.endsWith('=') && !isCardBoundary(l.bytes)) {
            current->text.chop(1);
            appendTo(*current, l.bytes);
            continue;
        }
        if (current && (first == ' ' || first == '\t')) {
            appendTo(*current, l.bytes.sliced(1));
            continue;
        }
        if (current && current->base64 && l.bytes.indexOf(':') < 0)
            continue;
        QByteArrayView start = l.bytes;
        while (!start.isEmpty() && (start.front() == ' ' || start.front() == '\t'))
            start = start.sliced(1);
        if (start.isEmpty())
            continue; // only spaces, where nothing is open to continue
        Property p;
        p.line = l.number;
        out.push_back(std::move(p));
        appendTo(out.back(), start);
        open = true;
    }
    return out;
}

// ---- Values: bytes to text, then the text split and unescaped. Escapes are
// undone on text, never on bytes: a backslash may be the trail byte of a
// Shift_JIS character (表 is 0x95 0x5C).

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
int hexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

QByteArray fromQuotedPrintable(QByteArrayView in)
{
    QByteArray out;
    out.reserve(in.size());
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = in[i];
        if (c == '=' && i + 2 < n && isHex(in[i + 1]) && isHex(in[i + 2])) {
            out += char(hexValue(in[i + 1]) * 16 + hexValue(in[i + 2]));
            i += 2;
        } else if (c == '=' && i == n - 1) {
            // a soft line break at the very end of the value
        } else {
            out += c; // a lone '=' as some writers leave it
        }
    }
    return out;
}


// A charset's name without case, '-' or '_'
QByteArray normalisedCharset(const QByteArray &name)
{
    QByteArray out = name.toUpper();
    out.removeIf([](char c) { return c == '-' || c == '_' || c == '"'; });
    return out;
}

// The names Japanese phones give Shift_JIS; what they write is code page 932
// (its extra characters, ① and ㈱, are in their address books).
bool isShiftJisName(const QByteArray &normalised)
{
    static const QByteArray names[] = {"SHIFTJIS", "SJIS", "XSJIS", "WINDOWS31J", "CP932", "MS932", "MSKANJI", "CSSHIFTJIS"};
    return std::find(std::begin(names), std::end(names), normalised) != std::end(names);
}

// Bytes as text in the charset a property names. Without one: UTF-8 where
// preferUtf8 holds and the bytes are UTF-8, else code page 932, else UTF-8.
std::optional<QString> decodeText(QByteArrayView bytes, const QByteArray &charset, bool preferUtf8)
{
    const QByteArray name = normalisedCharset(charset);
    if (isShiftJisName(name))
        return decodeCp932Strict(bytes);
    if (name == "UTF8")
        return decodeUtf8Strict(bytes);
    if (!name.isEmpty() && name != "USASCII" && name != "ASCII") {
        QStringDecoder dec(charset.constData(), QStringConverter::Flag::Stateless);
        if (dec.isValid()) {
            QString text = dec.decode(bytes);
            if (dec.hasError())
                return std::nullopt;
            return text;
        }
    }
    if (preferUtf8) {
        if (auto text = decodeUtf8Strict(bytes))
            return text;
    }
    if (auto text = decodeCp932Strict(bytes))
        return text;
    return decodeUtf8Strict(bytes);
}

// The pieces of a structured value (N, ADR, X-IRMC-N) between the ';' that
// no backslash escapes, still escaped.
QStringList splitStructured(const QString &value)
{
    QStringList parts;
    QString piece;
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < n) {
            piece += c;
            piece += value.at(++i);
        } else if (c == u';') {
            parts << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    parts << piece;
    return parts;
}

// \, \; \\ (and \: which some writers add) stand for the character; \n and
// \N for a line break from 3.0 on. A backslash before anything else stays.
QString unescaped(const QString &value, bool newlines)
{
    if (!value.contains(u'\\'))
        return value;
    QString out;
    out.reserve(value.size());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < n) {
            const QChar next = value.at(i + 1);
            if (next == u',' || next == u';' || next == u'\\' || next == u':') {
                out += next;
                ++i;
                continue;
            }
            if (newlines && (next == u'n' || next == u'N')) {
                out += u'\n';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString withLineFeeds(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

// A parameter's value without its quotes, with the ^' ^n ^^ of 4.0 undone
QByteArray paramText(const QByteArray &value)
{
    QByteArray v = value;
    v.removeIf([](char c) { return c == '"'; });
    if (!v.contains('^'))
        return v;
    QByteArray out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == '^' && i + 1 < v.size()) {
            const char next = v[i + 1];
            if (next == '\'' || next == 'n' || next == '^') {
                out += next == '\'' ? '"' : next == 'n' ? '\n' : '^';
                ++i;
                continue;
            }
        }
        out += v[i];
    }
    return out;
}

// The types a property gives itself, upper case: TYPE=home,pref,
// type=HOME;type=pref, TYPE="home,work" and the bare ;HOME; of 2.1.
QList<QByteArray> typesOf(const Property &p)
{
    QList<QByteArray> types;
    for (const Param &param : p.params) {
        if (param.name.isEmpty())
            types << param.value.toUpper();
        else if (param.name == "TYPE")
            for (const QByteArray &t : paramText(param.value).split(','))
                types << t.trimmed().toUpper();
    }
    return types;
}

QByteArray paramValue(const Property &p, const char *name)
{
    for (const Param &param : p.params) {
        if (param.name == name)
            return paramText(param.value);
    }
    return {};
}

bool hasParam(const Property &p, const char *name)
{
    return std::any_of(p.params.begin(), p.params.end(), [&](const Param &param) { return param.name == name; });
}

Place placeOf(const QList<QByteArray> &types)
{
    if (types.contains("HOME"))
        return Place::Home;
    if (types.contains("WORK"))
        return Place::Work;
    return Place::Other;
}

ContactFormat formatOf(const QByteArray &version)
{
    if (version == "2.1")
        return ContactFormat::VCard21;
    if (version == "4.0")
        return ContactFormat::VCard40;
    return ContactFormat::VCard30;
}

// Readings that come in parts (X-IRMC-N, SORT-AS, SORT-STRING): family and
// given where there are two, else the reading in one piece. Readings read
// first win: a card gives the same reading more than once.
void takeReadings(Contact &c, const QStringList &parts)
{
    if (parts.size() >= 2) {
        if (c.familyReading.isEmpty() && c.givenReading.isEmpty()) {
            c.familyReading = parts[0].trimmed();
            c.givenReading = parts[1].trimmed();
        }
    } else if (!parts.isEmpty() && c.sortString.isEmpty()) {
        c.sortString = parts[0].trimmed();
    }
}

// One card's properties made into a contact, or why they cannot be.
class CardReading {
public:
    CardReading(const std::vector<const Property *> &props, bool fileIsUtf8) : props_(props), fileIsUtf8_(fileIsUtf8)
    {
        newlines_ = versionOf(props) != "2.1";
    }

    static QByteArray versionOf(const std::vector<const Property *> &props)
    {
        for (const Property *p : props) {
            if (p->name == "VERSION")
                return p->value().trimmed().toByteArray();
        }
        return {};
    }

    // The contact, or nullopt with why() telling what is wrong
    std::optional<Contact> read()
    {
        Contact c;
        std::vector<PostalAddress> labels;
        for (const Property *p : props_) {
            const QByteArray &name = p->name;
            if (name == "N") {
                const auto parts = structured(*p);
                c.family = part(parts, 0);
                c.given = part(parts, 1);
                if (hasParam(*p, "SORT-AS"))
                    takeReadings(c, splitSortAs(*p));
            } else if (name == "FN") {
                c.formattedName = single(*p);
            } else if (name == "ORG") {
                QStringList units;
                for (const QString &u : structured(*p))
                    if (!u.isEmpty())
                        units << u;
                c.organization = units.join(u' ');
            } else if ((name == "SOUND" && typesOf(*p).contains("X-IRMC-N")) || name == "X-IRMC-N") {
                takeReadings(c, structured(*p));
            } else if (name == "X-PHONETIC-LAST-NAME") {
                if (c.familyReading.isEmpty())
                    c.familyReading = single(*p);
            } else if (name == "X-PHONETIC-FIRST-NAME") {
                if (c.givenReading.isEmpty())
                    c.givenReading = single(*p);
            } else if (name == "SORT-STRING") {
                takeReadings(c, structured(*p));
            } else if (name == "ADR") {
                if (auto a = address(*p))
                    c.addresses.push_back(std::move(*a));
            } else if (name == "LABEL") {
                const QString formatted = withLineFeeds(single(*p));
                if (!formatted.isEmpty())
                    labels.push_back({.place = placeOf(typesOf(*p)), .formatted = formatted});
            } else if (name == "TEL") {
                if (auto phone = this->phone(*p))
                    c.phones.push_back(std::move(*phone));
            } else if (name == "NOTE") {
                const QString note = withLineFeeds(single(*p));
                if (!note.isEmpty())
                    c.note += (c.note.isEmpty() ? QString() : u"\n"_s) + note;
            }
            if (!why_.isEmpty())
                return std::nullopt;
        }
        // a label is the address written out, of use only where the parts are missing
        if (c.addresses.empty())
            c.addresses = std::move(labels);
        return c;
    }

    const QString &why() const { return why_; }

private:
    QString text(const Property &p)
    {
        const QByteArray bytes = p.quotedPrintable ? fromQuotedPrintable(p.value()) : p.value().toByteArray();
        const bool preferUtf8 = p.quotedPrintable ? decodeUtf8Strict(bytes).has_value() : fileIsUtf8_;
        auto decoded = decodeText(bytes, paramValue(p, "CHARSET"), preferUtf8);
        if (!decoded) {
            if (why_.isEmpty())
                why_ = u"%1 行目（%2）の文字が読めません"_s.arg(p.line).arg(QString::fromLatin1(p.name));
            return {};
        }
        return *decoded;
    }

    QString single(const Property &p) { return unescaped(text(p), newlines_).trimmed(); }

    QStringList structured(const Property &p)
    {
        QStringList parts = splitStructured(text(p));
        for (QString &s : parts)
            s = unescaped(s, newlines_).trimmed();
        return parts;
    }

    static QString part(const QStringList &parts, int i) { return i < parts.size() ? parts[i] : QString(); }

    // N;SORT-AS="やまだ,たろう": the readings of the name's parts, in
    // the quotes, split at ',' (4.0) or ';' (as some writers do)
    QStringList splitSortAs(const Property &p)
    {
        const auto decoded = decodeText(paramValue(p, "SORT-AS"), {}, fileIsUtf8_);
        if (!decoded)
            return {};
        QStringList parts;
        QString piece;
        for (const QChar ch : *decoded) {
            if (ch == u',' || ch == u';') {
                parts << piece.trimmed();
                piece.clear();
            } else {
                piece += ch;
            }
        }
        parts << piece.trimmed();
        return parts;
    }

    std::optional<PostalAddress> address(const Property &p)
    {
        const QStringList parts = structured(p);
        PostalAddress a;
        a.place = placeOf(typesOf(p));
        a.poBox = part(parts, 0);
        a.extended = part(parts, 1);
        a.street = part(parts, 2);
        a.locality = part(parts, 3);
        a.region = part(parts, 4);
        a.postalCode = part(parts, 5);
        a.country = part(parts, 6);
        if (a == PostalAddress{.place = a.place}) {
            // 4.0 may give the whole address only as ADR;LABEL="…"
            const auto label = decodeText(paramValue(p, "LABEL"), {}, fileIsUtf8_);
            if (!label || label->trimmed().isEmpty())
                return std::nullopt;
            a.formatted = withLineFeeds(label->trimmed());
        }
        return a;
    }

    std::optional<Phone> phone(const Property &p)
    {
        QString number = single(p);
        // 4.0: TEL;VALUE=uri:tel:+81-3-1234-5678
        if (number.startsWith(u"tel:"_s, Qt::CaseInsensitive))
            number = number.mid(4).trimmed();
        if (number.isEmpty())
            return std::nullopt;
        const QList<QByteArray> types = typesOf(p);
        Phone phone;
        phone.kind = types.contains("FAX") ? Phone::Kind::Fax : Phone::Kind::Voice;
        phone.place = placeOf(types);
        phone.mobile = types.contains("CELL") || types.contains("IPHONE");
        phone.number = number;
        return phone;
    }

    const std::vector<const Property *> &props_;
    bool fileIsUtf8_;
    bool newlines_ = true;
    QString why_;
};

bool isProperty(const Property &p, const char *name, const char *value)
{
    return p.colon >= 0 && p.name == name && p.value().trimmed().compare(value, Qt::CaseInsensitive) == 0;
}

} // namespace

ReadContacts readVCards(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith(kBom))
        view = view.sliced(kBom.size());
    const std::vector<Property> properties = propertiesOf(view);
    // looked at unfolded: a fold may fall inside a character's bytes
    const bool fileIsUtf8 = std::all_of(properties.begin(), properties.end(),
                                        [](const Property &p) { return decodeUtf8Strict(p.text).has_value(); });

    ReadContacts out;
    bool anyCard = false;
    struct OpenCard {
        int begin = 0;
        std::vector<const Property *> props;
        QString why; // a line that is no property
    };
    std::optional<OpenCard> card;
    auto close = [&](OpenCard &c, const QString &why) {
        if (!anyCard)
            out.format = formatOf(CardReading::versionOf(c.props));
        anyCard = true;
        if (why.isEmpty() && c.why.isEmpty()) {
            CardReading reading(c.props, fileIsUtf8);
            if (auto contact = reading.read()) {
                contact->line = c.begin;
                out.contacts.push_back(std::move(*contact));
                return;
            }
            out.damaged.push_back({c.begin, reading.why()});
            return;
        }
        out.damaged.push_back({c.begin, why.isEmpty() ? c.why : why});
    };

    for (const Property &p : properties) {
        if (isProperty(p, "BEGIN", "VCARD")) {
            if (card)
                close(*card, u"END:VCARD がありません"_s);
            card = OpenCard{p.line, {}, {}};
        } else if (isProperty(p, "END", "VCARD")) {
            if (card)
                close(*card, {});
            else
                out.damaged.push_back({p.line, u"BEGIN:VCARD のない END:VCARD です"_s});
            card.reset();
        } else if (card) {
            if (p.colon < 0) {
                if (card->why.isEmpty())
                    card->why = u"%1 行目に「:」がありません"_s.arg(p.line);
            } else {
                card->props.push_back(&p);
            }
        }
        // outside a card: nothing a contact needs
    }
    if (card)
        close(*card, u"END:VCARD がありません"_s);
    if (!anyCard)
        return {};
    return out;
}

} // namespace portome::contacts
