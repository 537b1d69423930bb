#include "contacts/contactentry.h"

#include "contacts/kana.h"
#include "core/addressbreak.h"
#include "entry/inputrules.h"

#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace portome::contacts {

namespace {

using entry::RuleKind;

// 〒 and the postal code, and the country, as a formatted address may
// carry them: not part of the address lines
QString withoutCodeAndCountry(QString text)
{
    static const QRegularExpression code(u"〒?\\s*[0-9０-９]{3}\\s*[-－‐ー]?\\s*[0-9０-９]{4}"_s);
    text.remove(code);
    QStringList lines;
    for (QString line : text.split(QRegularExpression(u"[\\r\\n]+"_s), Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (line == u"日本"_s || line.compare(u"Japan"_s, Qt::CaseInsensitive) == 0 || line.isEmpty())
            continue;
        lines << line;
    }
    return lines.join(QString());
}

// "1234567", "〒123-4567", "１２３－４５６７" → "123-4567"; anything that is
// not seven digits stays as the contact gives it
QString postalCodeOf(const QString &code)
{
    QString digits;
    for (const QChar c : code) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            digits += QChar(char16_t(c.unicode() - 0xFF10 + u'0'));
        else if (!QStringLiteral("〒-－‐ー ").contains(c))
            return code.trimmed();
    }
    return digits.size() == 7 ? digits.left(3) + u'-' + digits.mid(3) : code.trimmed();
}

// The name's parts as they are written on a card: family and given name
// with a full-width space between
QString joined(const QString &family, const QString &given)
{
    const QString f = family.trimmed(), g = given.trimmed();
    if (f.isEmpty() || g.isEmpty())
        return f + g;
    return f + u'　' + g;
}

// +81-90-1111-2222 → 090-1111-2222: a Japanese number as it is dialled at
// home and written on a card
QString domesticNumber(const QString &number)
{
    QString n = number.trimmed();
    if (n.startsWith(u"+81"_s)) {
        n = n.mid(3);
        while (n.startsWith(u'-') || n.startsWith(u' ') || n.startsWith(u'('))
            n.remove(0, 1);
        n.remove(u')');
        if (n.startsWith(u'0'))
            n.remove(0, 1);
        n.prepend(u'0');
    }
    return n;
}

} // namespace

int defaultAddress(const Contact &contact)
{
    for (const Place place : {Place::Home, Place::Other, Place::Work}) {
        for (size_t i = 0; i < contact.addresses.size(); ++i) {
            if (contact.addresses[i].place == place)
                return int(i);
        }
    }
    return -1;
}

QString addressText(const PostalAddress &a)
{
    const QString parts = a.region.trimmed() + a.locality.trimmed() + a.street.trimmed();
    QString text = parts.isEmpty() ? withoutCodeAndCountry(a.formatted) : parts;
    if (!a.extended.trimmed().isEmpty())
        text += u' ' + a.extended.trimmed();
    return text;
}

ContactEntry contactEntry(const Contact &c, int address, const QString &typedReading)
{
    ContactEntry out;
    AddressRecord &r = out.entry;
    const auto put = [&](Fld field, RuleKind kind, const QString &text) {
        if (text.isEmpty()) {
            r.set(field, QString());
            return;
        }
        const entry::RuleResult ruled = entry::applyRule(kind, text, int(text.size()));
        for (const entry::Refusal &refusal : ruled.refusals) {
            if (!out.refusals.contains(refusal.text))
                out.refusals << refusal.text;
        }
        r.set(field, ruled.text);
    };

    QString name = joined(c.family, c.given);
    if (name.isEmpty())
        name = c.formattedName.trimmed();
    if (name.isEmpty())
        name = c.organization.trimmed();
    put(Fld::Name, RuleKind::FullWidthName, fullWidthText(name));

    QString reading = typedReading;
    if (reading.isEmpty()) {
        reading = joined(c.familyReading, c.givenReading);
        if (reading.isEmpty())
            reading = c.sortString;
    }
    put(Fld::Reading, RuleKind::Reading, readingAsHiragana(reading));

    out.address = address >= 0 && address < int(c.addresses.size()) ? address : defaultAddress(c);
    if (out.address >= 0) {
        const PostalAddress &a = c.addresses[size_t(out.address)];
        put(Fld::PostalCode, RuleKind::Quote, postalCodeOf(a.postalCode));
        const QString region = addressForm(a.region.trimmed() + a.locality.trimmed());
        // a building written after the block number with a space between, as
        // phones keep it in the street, is the building
        QString street = a.street.trimmed(), building = addressForm(a.extended.trimmed());
        if (building.isEmpty() && !street.contains(u'\n')) {
            static const QRegularExpression space(u"^(.*[0-9０-９丁目番地号])[ 　]+(\\S.*)$"_s);
            if (const auto m = space.match(street); m.hasMatch()) {
                street = m.captured(1);
                building = addressForm(m.captured(2).trimmed());
            }
        }
        QString main = addressForm(a.region.trimmed() + a.locality.trimmed() + street);
        if (main.isEmpty())
            main = addressForm(withoutCodeAndCountry(a.formatted));
        // a street given as lines of its own (our export writes the book's
        // lines so) keeps them where they fit the boxes
        QStringList given;
        for (const QString &l : a.street.split(u'\n'))
            if (!l.trimmed().isEmpty())
                given << addressForm(l.trimmed());
        const bool asGiven = given.size() > 1 && given.size() <= kAddressLineCount && region.isEmpty()
                             && building.isEmpty()
                             && std::all_of(given.begin(), given.end(),
                                            [](const QString &l) { return l.size() <= kAddressLineCells; });
        AddressBreak lines;
        if (asGiven) {
            for (qsizetype i = 0; i < given.size(); ++i)
                lines.lines[size_t(i)] = given[i];
        } else {
            main.remove(u'\n');
            lines = breakAddress(main, LineThree::Cells, region);
        }
        if (!asGiven && !building.isEmpty()) {
            // the building on the first free line where it fits whole; else
            // broken with the rest
            const auto free = std::find_if(lines.lines.begin(), lines.lines.end(),
                                           [](const QString &l) { return l.isEmpty(); });
            if (free != lines.lines.end() && building.size() <= kAddressLineCells)
                *free = building;
            else
                lines = breakAddress(QString(main + building), LineThree::Cells, region);
        }
        // no line starts or ends with the space a break fell on
        for (QString &l : lines.lines)
            l = l.trimmed();
        put(Fld::AddressLine1, RuleKind::AddressLine, lines.lines[0]);
        put(Fld::AddressLine2, RuleKind::AddressLine, lines.lines[1]);
        put(Fld::AddressLine3, RuleKind::AddressLine, lines.lines[2]);
    } else {
        for (const Fld f : {Fld::PostalCode, Fld::AddressLine1, Fld::AddressLine2, Fld::AddressLine3})
            r.set(f, QString());
    }

    QString tel, fax;
    for (const Phone &p : c.phones) {
        QString &into = p.kind == Phone::Kind::Fax ? fax : tel;
        if (into.isEmpty())
            into = domesticNumber(p.number);
    }
    put(Fld::Tel, RuleKind::Quote, tel);
    put(Fld::Fax, RuleKind::Quote, fax);
    // the memo keeps its line breaks as the book's file does: CR LF
    QString note = c.note.trimmed();
    note.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').replace(u"\n"_s, u"\r\n"_s);
    put(Fld::Memo, RuleKind::Quote, note);
    // the rest as a new entry of the entry window has them; the reserved
    // field holds no value
    for (const Fld f : {Fld::NewYearMark, Fld::GiftMark, Fld::UserMark1, Fld::UserMark2, Fld::UserMark3,
                        Fld::JointName})
        r.set(f, QString());
    return out;
}

} // namespace portome::contacts
