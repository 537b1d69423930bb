/*
 * Turns an addressee entry or a sender record into the vertical text columns and postal boxes of a
 * ComposedCard. Every length is checked first: on a too-long text the card's recipient or sender
 * part is cleared and a failure message is returned, otherwise the columns are filled. The
 * returned ComposeResult lists the font and point size for each named label. Honorific texts,
 * joint-name lookup, font choice and the splitting of a company name into two columns with 御中
 * support this.
 */
#include "layout.h"

#include "core/characters.h"

#include "vertical.h"

using namespace Qt::StringLiterals;

namespace portome {

namespace {

const QString kFullSpace = u"　"_s;
const QString kOnchu = u"御中"_s;

// Both half-width and full-width spaces count.
bool startsWithSpace(const QString &s)
{
    return !s.isEmpty() && (s.front() == u' ' || s.front() == u'　');
}

// True only for a single full-width digit from ０ to ９.
bool isBoxDigit(const QString &s)
{
    return s.size() == 1 && s.front() >= u'０' && s.front() <= u'９';
}

// Drops half-width and full-width spaces at both ends.
QString trimSpaces(const QString &s)
{
    // Only spaces at the two ends are removed; spaces inside the text are kept.
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && (s[b] == u' ' || s[b] == u'　'))
        ++b;
    while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'　'))
        --e;
    return s.mid(b, e - b);
}

ComposeResult tooLong(const QString &field, int capacity)
{
    // The message holds kTooLongCode, the field's name and its capacity, on two lines.
    ComposeResult r;
    r.failure = ComposeFailure::TooLong;
    r.message = u"%1\n%2が長すぎます（%3文字まで）"_s.arg(kTooLongCode).arg(field).arg(capacity);
    return r;
}

// The field of the first text longer than its capacity, if any.
struct Limit {
    // The text is held by pointer, so each string it names must outlive the array of limits.
    const QString *text;
    const char16_t *field;
    int capacity;
};

// The limits are checked in array order, so the message names the first field that is too long,
// counted in characters rather than UTF-16 units.
template <size_t N>
const Limit *firstTooLong(const std::array<Limit, N> &limits)
{
    for (const Limit &l : limits) {
        if (characterCount(*l.text) > l.capacity)
            return &l;
    }
    return nullptr;
}

QString chosenFont(const QStringList &fonts, int fontIndex)
{
    // An index outside the list gives an empty font name.
    return fontIndex >= 0 && fontIndex < fonts.size() ? fonts[fontIndex] : QString();
}

} // namespace

QString honorificText(int code)
{
    static const QString texts[kHonorificCount] = {
        u"　"_s, u"様"_s, u"殿"_s, u"君"_s, u"先生"_s, u"さま"_s, u"さん"_s, u"くん"_s, u"ちゃん"_s,
    };
    // Unknown codes fall back to code 0, the full-width space.
    return code >= 0 && code < kHonorificCount ? texts[code] : texts[0];
}

void AddresseeStyle::setHonorific(int code)
{
    // An out-of-range code is stored as 0, so the code and the text always agree.
    honorificCode = std::int16_t(code >= 0 && code < kHonorificCount ? code : 0);
    honorific = honorificText(honorificCode);
}

// With ちゃん (code 8) the room is 5. A 6-character name that starts with a space loses its first
// character, and the joint name loses its first character too. With 様 (code 1), "山田" has fewer
// than 7 characters, so one full-width space is appended to both names. Only one space is ever
// added, never enough to fill the room.
void fitNameToHonorific(QString &name, QString &jointName, int honorificCode)
{
    // The two-character honorifics leave six cells of the column for the
    // name, ちゃん five, the others seven.
    int room = 7;
    bool mayDropSpace = false;
    if (honorificCode >= 4 && honorificCode <= 7) {
        room = 6;
        mayDropSpace = true;
    } else if (honorificCode == 8) {
        room = 5;
        mayDropSpace = true;
    }
    if (mayDropSpace && characterCount(name) > room && startsWithSpace(name)) {
        name.remove(0, 1);
        jointName.remove(0, 1);
    }
    if (characterCount(name) < room && !startsWithSpace(name)) {
        name += kFullSpace;
        jointName += kFullSpace;
    }
}

// Boxes 1 to 3 take characters 0 to 2. When the 4th character's box is not a full-width digit,
// reading resumes at the 5th character, so a separator after three digits is skipped. Boxes past
// the code's end are empty.
PostalBoxes postalBoxes(const QString &postalCode)
{
    auto box = [&](qsizetype i) {
        return i < postalCode.size() ? toBoxDigit(postalCode[i]) : QString();
    };
    PostalBoxes boxes;
    for (qsizetype i = 0; i < 3; ++i)
        boxes[size_t(i)] = box(i);
    // a separator in the 4th place is skipped
    const qsizetype from = isBoxDigit(box(3)) ? 3 : 4;
    for (qsizetype i = 0; i < 4; ++i)
        boxes[size_t(3 + i)] = box(from + i);
    return boxes;
}

// For a book list the joint name comes from the record in the entry's slot, and an invalid slot
// gives an empty name.
QString resolveJointName(const WorkingEntry &entry, ListOrigin origin, const AddressBook &book)
{
    if (origin == ListOrigin::CsvImport)
        return entry.jointName;
    const int slot = entry.bookSlot;
    if (slot < 0 || slot >= kBookSlots)
        return QString();
    return book.at(slot).jointName();
}

int startingFontIndex(const QStringList &fonts, const QString &saved)
{
    // The saved font is preferred, then ＭＳ 明朝, then VFONT. If none is found, the first font is
    // used.
    for (const QString &name : {saved, u"ＭＳ 明朝"_s, u"VFONT"_s}) {
        if (const qsizetype i = fonts.indexOf(name); i >= 0)
            return int(i);
    }
    return 0;
}

// If the chosen name contains Ｐ, this looks for a companion: a font whose name, from the same
// position on, equals the chosen name's text after Ｐ. The font just before it in the list is tried
// first, then the whole list. Index 0, a missing Ｐ or no companion keeps the chosen font.
QString pickColumnFont(const QStringList &fonts, int fontIndex)
{
    if (fontIndex < 0 || fontIndex >= fonts.size())
        return QString();
    const QString &chosen = fonts[fontIndex];
    const qsizetype p = chosen.indexOf(u'Ｐ'); // 0-based
    if (fontIndex == 0 || p < 0)
        return chosen;
    const QString rest = chosen.mid(p + 1);
    // the companion's name has its own character where "Ｐ" stands
    if (fonts[fontIndex - 1].mid(p) == rest)
        return fonts[fontIndex - 1];
    for (const QString &f : fonts) {
        if (f.mid(p) == rest)
            return f;
    }
    return chosen;
}

ComposeResult composeRecipient(const WorkingEntry &entry, const QString &jointName,
                               const AddresseeStyle &style, const QString &longVowelMark,
                               const QStringList &fonts, int fontIndex, ComposedCard &card)
{
    // Every text is checked before anything is placed: a card never shows
    // one addressee's name with another's address.
    const std::array<Limit, 4> common{{
        {&entry.addressLine1, u"住所1", kRecipientTextCapacity},
        {&entry.addressLine2, u"住所2", kRecipientTextCapacity},
        {&entry.addressLine3, u"住所3", kRecipientTextCapacity},
        {&entry.postalCode, u"郵便番号", kPostalCodeCapacity},
    }};
    // In company mode the two company parts are checked in place of the name and the joint name.
    const std::array<Limit, 2> names = style.companyMode
        ? std::array<Limit, 2>{{{&style.companyPart1, u"会社名", kRecipientTextCapacity},
                                {&style.companyPart2, u"会社名", kRecipientTextCapacity}}}
        : std::array<Limit, 2>{{{&entry.name, u"氏名", kRecipientTextCapacity},
                                {&jointName, u"連名", kRecipientTextCapacity}}};
    // The address and postal-code limits are checked before the names, so their errors are
    // reported first.
    const Limit *over = firstTooLong(common);
    if (!over)
        over = firstTooLong(names);
    if (over) {
        // On failure the whole recipient part is cleared rather than left half-updated.
        card.clearRecipient();
        return tooLong(QString::fromUtf16(over->field), over->capacity);
    }

    QString n = entry.name;
    QString j = jointName;
    // The fitting works on copies, so the entry's own name is not changed.
    fitNameToHonorific(n, j, style.honorificCode);

    card.recipientPostalBoxes = postalBoxes(entry.postalCode);
    card.addressColumn1 = toVerticalAddress(entry.addressLine1, longVowelMark);
    card.addressColumn2 = toVerticalAddress(entry.addressLine2, longVowelMark);
    card.addressColumn3 = toVerticalAddress(entry.addressLine3, longVowelMark);

    if (!style.companyMode) {
        card.nameColumn = toVerticalName(n, longVowelMark) + style.nameSuffix;
        // A joint name that is empty or a single full-width space leaves the second column empty.
        if (j.isEmpty() || j == kFullSpace)
            card.secondNameColumn.clear();
        else
            card.secondNameColumn = toVerticalName(j, longVowelMark) + style.secondNameSuffix;
        // a joint name too long for its column is set condensed with the
        // name beside it: the name's honorific moves down to stand level
        // with the joint name's
        const qsizetype joint = characterCount(card.secondNameColumn);
        const qsizetype own = characterCount(card.nameColumn);
        // For example, with a joint column of 9 characters (more than kNameColumnCells) and a name
        // column of 7 ending in its suffix, 2 full-width spaces go before the suffix. Both columns
        // then end after 9 cells.
        if (joint > kNameColumnCells && joint > own && !style.nameSuffix.isEmpty()
            && card.nameColumn.endsWith(style.nameSuffix))
            card.nameColumn.insert(card.nameColumn.size() - style.nameSuffix.size(),
                                   QString(joint - own, u'　'));
    } else {
        card.nameColumn = toVerticalName(style.companyPart1, longVowelMark) + style.nameSuffix;
        if (style.companyPart2.isEmpty())
            card.secondNameColumn.clear();
        else
            card.secondNameColumn =
                toVerticalName(style.companyPart2, longVowelMark) + style.secondNameSuffix;
    }

    ComposeResult r;
    // The postal boxes use the chosen font, while the columns may use its companion from
    // pickColumnFont.
    const QString boxFont = chosenFont(fonts, fontIndex);
    const QString columnFont = pickColumnFont(fonts, fontIndex);
    // These seven labels are the recipient's postal-code boxes, judging by their shared font and
    // size; the column labels follow at 27.75 or 14.25 points.
    for (const char16_t *box : {u"Label3", u"Label4", u"Label5", u"Label6", u"Label7", u"Label32", u"Label33"})
        r.fonts.push_back({QString::fromUtf16(box), boxFont, 11.25});
    r.fonts.push_back({u"Label30"_s, columnFont, 27.75});
    r.fonts.push_back({u"Label1"_s, columnFont, 14.25});
    r.fonts.push_back({u"Label2"_s, columnFont, 27.75});
    r.fonts.push_back({u"Label8"_s, columnFont, 14.25});
    r.fonts.push_back({u"Label9"_s, columnFont, 14.25});
    return r;
}

ComposeResult composeSender(const SenderRecord &sender, SenderMode senderMode,
                            const QString &longVowelMark, const QStringList &fonts,
                            int fontIndex, ComposedCard &card)
{
    const QString line1 = sender.addressLine1();
    const QString line2 = sender.addressLine2();
    const QString line3 = sender.addressLine3();
    const QString code = sender.postalCode();
    const QString name = sender.name();
    const QString joint = sender.jointName();
    const std::array<Limit, 6> limits{{
        {&line1, u"差出人の住所1", kSenderAddressCapacity},
        {&line2, u"差出人の住所2", kSenderAddressCapacity},
        {&line3, u"差出人の住所3", kSenderAddressCapacity},
        {&code, u"差出人の郵便番号", kPostalCodeCapacity},
        {&name, u"差出人の氏名", kSenderNameCapacity},
        {&joint, u"差出人の連名", kSenderNameCapacity},
    }};
    if (const Limit *over = firstTooLong(limits)) {
        card.clearSender();
        return tooLong(QString::fromUtf16(over->field), over->capacity);
    }

    // The sender's postal code goes either into boxes, into one printed line, or nowhere. In each
    // mode the other form is emptied.
    if (senderMode == SenderMode::NewYearBoxes) {
        card.senderPostalBoxes = postalBoxes(code);
        card.senderPostalLine.clear();
    } else if (senderMode == SenderMode::PostalLine) {
        card.senderPostalBoxes = {};
        // Characters past the code's end give empty strings, so a short code produces a short
        // line.
        auto l = [&](qsizetype i) {
            return i < code.size() ? toLineDigit(code[i]) : QString();
        };
        // A digit in the 4th place means the code has no separator, and the last four digits are
        // taken from index 3. Otherwise they come from index 4, and the hyphen is added only if
        // that tail is not empty.
        const bool digitInFourth = code.size() > 3 && isBoxDigit(toBoxDigit(code[3]));
        QString line = u"〒"_s + l(0) + l(1) + l(2);
        if (digitInFourth)
            line += u"-"_s + l(3) + l(4) + l(5) + l(6);
        else if (!(l(4) + l(5) + l(6) + l(7)).isEmpty())
            line += u"-"_s + l(4) + l(5) + l(6) + l(7);
        card.senderPostalLine = line;
    } else {
        card.senderPostalBoxes = {};
        card.senderPostalLine.clear();
    }

    card.senderAddressColumn1 = toVerticalAddress(line1, longVowelMark);
    card.senderAddressColumn2 = toVerticalAddress(line2, longVowelMark);
    card.senderAddressColumn3 = toVerticalAddress(line3, longVowelMark);

    // Short names are pushed down so that they end in the column's 7th cell.
    const QString n = toVerticalName(name, longVowelMark);
    const QString j = toVerticalName(joint, longVowelMark);
    // Both columns get the same padding so that they stay level. A longest of 4 gets three spaces
    // and ends in cell 7; 5 gets two, 6 gets one, and 7 or more gets none.
    const qsizetype longest = std::max(characterCount(n), characterCount(j));
    QString pad;
    if (longest <= 4)
        pad = u"　　　"_s;
    else if (longest <= 5)
        pad = u"　　"_s;
    else if (longest <= 6)
        pad = kFullSpace;
    // Both columns receive the same padding, so the name and the joint name begin and end in the
    // same cells.
    card.senderNameColumn = pad + n;
    card.senderSecondNameColumn = pad + j;

    ComposeResult r;
    const QString boxFont = chosenFont(fonts, fontIndex);
    const QString columnFont = pickColumnFont(fonts, fontIndex);
    for (const char16_t *box : {u"Label14", u"Label15", u"Label16", u"Label17", u"Label18", u"Label19", u"Label28"})
        r.fonts.push_back({QString::fromUtf16(box), boxFont, 8});
    r.fonts.push_back({u"Label26"_s, boxFont, 9.75});
    r.fonts.push_back({u"Label11"_s, columnFont, 9});
    r.fonts.push_back({u"Label12"_s, columnFont, 9});
    r.fonts.push_back({u"Label13"_s, columnFont, 15});
    r.fonts.push_back({u"Label24"_s, columnFont, 9});
    r.fonts.push_back({u"Label29"_s, columnFont, 15});
    return r;
}

std::optional<QString> splitCompanyName(const QString &name, AddresseeStyle &style)
{
    // The first two cases measure the trimmed name; the longer cases split the untrimmed name.
    const QString t = trimSpaces(name);
    const qsizetype length = characterCount(t);
    // Up to 6 characters, 御中 follows the name in its own column. With 7 or 8, the name fills the
    // first column and 御中 ends a second column of six full-width spaces.
    if (length <= 6) {
        style.companyPart1 = t;
        style.nameSuffix = kOnchu;
        style.secondNameSuffix.clear();
    } else if (length <= 8) {
        style.companyPart1 = t;
        style.nameSuffix.clear();
        style.companyPart2 = u"　　　　　　"_s;
        style.secondNameSuffix = kOnchu;
    } else if (characterCount(name) <= 13) {
        // the padding puts 御中 into cells 7 and 8 of the second column
        style.companyPart1 = firstCharacters(name, 8);
        style.nameSuffix.clear();
        style.companyPart2 = charactersFrom(name, 8) + kFullSpace;
        style.secondNameSuffix = QString(6 - characterCount(style.companyPart2), u'　') + kOnchu;
    } else if (characterCount(name) == 14) {
        style.companyPart1 = firstCharacters(name, 8);
        style.nameSuffix.clear();
        style.companyPart2 = charactersFrom(name, 8);
        style.secondNameSuffix = kOnchu;
    } else {
        // For longer names the style is left unchanged and the error message is returned.
        return kCompanyNameTooLong;
    }
    return std::nullopt;
}

} // namespace portome
