// The readers of contact files as phones and contact services write them:
// vCard 2.1, 3.0 and 4.0, Google's two CSV exports and Outlook's, and the
// recognition of a file by what it holds.
#include "contacts/contactcsvreader.h"
#include "contacts/readcontacts.h"
#include "contacts/vcardreader.h"
#include "core/codec.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace portome;
using namespace portome::contacts;
using namespace Qt::StringLiterals;

namespace portome::contacts {

// Failures name every part of a contact
void PrintTo(const PostalAddress &a, std::ostream *os)
{
    *os << "{place " << int(a.place) << " 〒" << a.postalCode.toStdString() << " | " << a.region.toStdString() << " | "
        << a.locality.toStdString() << " | " << a.street.toStdString() << " | " << a.extended.toStdString()
        << " | box " << a.poBox.toStdString() << " | " << a.country.toStdString() << " | formatted "
        << a.formatted.toStdString() << "}";
}

// The PrintTo overloads sit in portome::contacts so that GoogleTest finds them by
// argument-dependent lookup when a comparison fails; a phone prints as fax or voice, its place as
// a number, and its mobile flag.
void PrintTo(const Phone &p, std::ostream *os)
{
    *os << "{" << (p.kind == Phone::Kind::Fax ? "fax" : "voice") << " place " << int(p.place)
        << (p.mobile ? " mobile " : " ") << p.number.toStdString() << "}";
}

// Each contact prints on its own indented line with its line number first, so a failed vector
// comparison shows which card or row differs; its addresses and phones follow, one per line.
void PrintTo(const Contact &c, std::ostream *os)
{
    *os << "\n  line " << c.line << ": " << c.family.toStdString() << " / " << c.given.toStdString() << " (FN "
        << c.formattedName.toStdString() << ") reading " << c.familyReading.toStdString() << " / "
        << c.givenReading.toStdString() << " sort " << c.sortString.toStdString() << " org "
        << c.organization.toStdString() << " note [" << c.note.toStdString() << "]";
    for (const PostalAddress &a : c.addresses) {
        *os << "\n    ";
        PrintTo(a, os);
    }
    for (const Phone &p : c.phones) {
        *os << "\n    ";
        PrintTo(p, os);
    }
}

// A damaged entry prints its line and the reason text.
void PrintTo(const DamagedContact &d, std::ostream *os) { *os << "{line " << d.line << ": " << d.why.toStdString() << "}"; }

} // namespace portome::contacts

namespace {

// Encodes test text as code page 932 bytes; value() takes the bytes out of the result, so each
// string passed here holds only characters that code page has.
QByteArray sjis(const QString &text) { return encodeCp932(text).value(); }

// Writes each UTF-16 unit low byte first and adds no byte-order mark of its own, so a caller that
// wants one starts its text with U+FEFF.
QByteArray utf16le(const QString &text)
{
    QByteArray out;
    for (const QChar c : text)
        out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return out;
}

// Short names for the three places, used in the expected addresses and phones.
constexpr auto Home = Place::Home;
constexpr auto Work = Place::Work;
constexpr auto Other = Place::Other;

// Phone builders in the field order kind, place, mobile flag, number; a mobile always has the
// place Other, which is how the readers file a cell number even when it is marked preferred.
Phone voice(Place place, const QString &number) { return {Phone::Kind::Voice, place, false, number}; }
Phone mobile(const QString &number) { return {Phone::Kind::Voice, Other, true, number}; }
Phone fax(Place place, const QString &number) { return {Phone::Kind::Fax, place, false, number}; }

// A contact with only its name, for files that show something else
Contact named(int line, const QString &family, const QString &given)
{
    // Designated initializers leave every other field at its default, so the contact compares
    // equal only when the reader found nothing but the two names.
    return {.family = family, .given = given, .line = line};
}

// One input file with the format, contacts and damaged entries a reader must return; damaged
// defaults to empty so that clean cases can leave it out.
struct FileCase {
    const char *name;
    QByteArray file;
    ContactFormat format;
    std::vector<Contact> contacts;
    std::vector<DamagedContact> damaged = {};
};

// Compares the whole result: the format, then the full contact vectors field by field, then the
// damaged list, each failure labelled with the case name.
void expectRead(const FileCase &c, const ReadContacts &read)
{
    EXPECT_EQ(read.format, c.format) << c.name;
    EXPECT_EQ(read.contacts, c.contacts) << c.name;
    EXPECT_EQ(read.damaged, c.damaged) << c.name;
}

// ---- vCard

const QString kNoEnd = u"END:VCARD がありません"_s;

} // namespace

// A contact's line is the physical line of its BEGIN:VCARD, folded and soft-broken lines counted.
// In the iPhone card a fold splits one UTF-8 character, so bytes are joined before decoding;
// item1. group prefixes go, ABLabel and PHOTO add nothing, ORG parts join with a space, and the
// NOTE escapes for newline, comma, semicolon and backslash are undone. In the first 2.1 card a
// quoted-printable soft break falls inside a two-byte character, and the X-IRMC-N readings stay
// half-width.
TEST(VCardReader, ReadsCardsAsPhonesWriteThem)
{
    // 表 and ソ end in the byte 0x5C in code page 932, so the reader decodes by CHARSET before
    // undoing backslash escapes, or 表; would read as an escaped semicolon; SHIFT_JIS, Shift-JIS,
    // sjis, cp932 and windows-31j all name that code page. In the Android card, 2.1 base64 runs to
    // the blank line, so the unindented photo lines and the bare NOTE line before it are neither
    // properties nor damage. After a soft break a leading space is data, while the next folded
    // line still loses its space: Room ab=12.
    const std::vector<FileCase> cases = {
        {"3.0 of an iPhone: folds (one inside a character), item groups, a photo, phonetic names",
         QByteArray("BEGIN:VCARD\r\n"
                    "VERSION:3.0\r\n"
                    "N:山田;太郎;;;\r\n"
                    "FN:山田 太郎\r\n"
                    "X-PHONETIC-FIRST-NAME:たろう\r\n"
                    "X-PHONETIC-LAST-NAME:やまだ\r\n"
                    // bytes that read as code page 932 too: the split character must not
                    // make the card look like code page 932
                    "ORG:東京都;渋谷区;\r\n"
                    "item1.ADR;type=HOME;type=pref:;;神宮前1-2-3 表参道ハイ\xE3\x83\r\n"
                    " \x84"
                    "101;渋谷区;東京都;150-0001;日本\r\n"
                    "item1.X-ABLabel:_$!<Home>!$_\r\n"
                    "item2.ADR;type=WORK:;;丸の内1-1;千代田区;東京都;100-0005;\r\n"
                    "TEL;type=CELL;type=VOICE;type=pref:090-1234-5678\r\n"
                    "TEL;type=HOME;type=FAX:03-1234-5679\r\n"
                    "NOTE:1行目\\n2行目\\, 続き\\; 円記号は\\\\\r\n"
                    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0a\r\n"
                    " TjpOOkFEUjpURUw6MDkwLTAwMDAtMDAwMA==HBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4z\r\n"
                    " NDL/2wBDAQkJCQwLDBgNDRgyIRwhMjIyMjIy\r\n"
                    "END:VCARD\r\n"),
         ContactFormat::VCard30,
         {{.family = u"山田"_s,
           .given = u"太郎"_s,
           .formattedName = u"山田 太郎"_s,
           .familyReading = u"やまだ"_s,
           .givenReading = u"たろう"_s,
           .organization = u"東京都 渋谷区"_s,
           .addresses = {{.place = Home, .postalCode = u"150-0001"_s, .region = u"東京都"_s, .locality = u"渋谷区"_s,
                          .street = u"神宮前1-2-3 表参道ハイツ101"_s, .country = u"日本"_s},
                         {.place = Work, .postalCode = u"100-0005"_s, .region = u"東京都"_s, .locality = u"千代田区"_s,
                          .street = u"丸の内1-1"_s}},
           .phones = {mobile(u"090-1234-5678"_s), fax(Home, u"03-1234-5679"_s)},
           .note = u"1行目\n2行目, 続き; 円記号は\\"_s,
           .line = 1}}},
        {"2.1 Shift_JIS: quoted-printable address with a soft break inside a character, half-width X-IRMC-N",
         QByteArray("BEGIN:VCARD\r\n"
                    "VERSION:2.1\r\n"
                    "N;CHARSET=SHIFT_JIS:")
             + sjis(u"山田;太郎;;;"_s)
             + "\r\nSOUND;X-IRMC-N;CHARSET=SHIFT_JIS:" + sjis(u"ﾔﾏﾀﾞ;ﾀﾛｳ;;;"_s)
             + "\r\n"
               "TEL;CELL:090-1234-5678\r\n"
               "TEL;HOME;FAX:03-1234-5679\r\n"
               "ADR;HOME;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:;=95=5C=8E=51=93=B9=83=6E=83=43=83=63101;"
               "=90=5F=8B=7B=91=4F1-2-3;=8F=61=92=4A=8B=E6;=93=8C=8B=9E=93=\r\n"
               "=73;150-0001;\r\n"
               "END:VCARD\r\n",
         ContactFormat::VCard21,
         {{.family = u"山田"_s,
           .given = u"太郎"_s,
           .familyReading = u"ﾔﾏﾀﾞ"_s,
           .givenReading = u"ﾀﾛｳ"_s,
           .addresses = {{.place = Home, .postalCode = u"150-0001"_s, .region = u"東京都"_s, .locality = u"渋谷区"_s,
                          .street = u"神宮前1-2-3"_s, .extended = u"表参道ハイツ101"_s}},
           .phones = {mobile(u"090-1234-5678"_s), fax(Home, u"03-1234-5679"_s)},
           .line = 1}}},
        {"2.1 raw Shift_JIS: 表 and ソ end in a backslash byte, before ';' and before an escape",
         QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=SHIFT_JIS:") + sjis(u"表;宗介;;;"_s)
             + "\r\nFN;CHARSET=Shift-JIS:" + sjis(u"表 宗介"_s)
             + "\r\nADR;WORK;CHARSET=sjis:;;" + sjis(u"表参道1-2;渋谷区;東京都;150-0001;"_s)
             + "\r\nSOUND;X-IRMC-N;CHARSET=cp932:" + sjis(u"おもて;そうすけ;;;"_s)
             + "\r\nNOTE;CHARSET=windows-31j:" + sjis(u"ソフト\\;表計算"_s)
             // no CHARSET in a file that is not UTF-8: code page 932
             + "\r\nORG:" + sjis(u"表計算ソフト㈱"_s) + "\r\nEND:VCARD\r\n",
         ContactFormat::VCard21,
         {{.family = u"表"_s,
           .given = u"宗介"_s,
           .formattedName = u"表 宗介"_s,
           .familyReading = u"おもて"_s,
           .givenReading = u"そうすけ"_s,
           .organization = u"表計算ソフト㈱"_s,
           .addresses = {{.place = Work, .postalCode = u"150-0001"_s, .region = u"東京都"_s, .locality = u"渋谷区"_s,
                          .street = u"表参道1-2"_s}},
           .note = u"ソフト;表計算"_s,
           .line = 1}}},
        {"2.1 of Android: UTF-8 quoted-printable, bare QUOTED-PRINTABLE, a note over soft breaks, an unindented photo",
         QByteArray("BEGIN:VCARD\r\n"
                    "VERSION:2.1\r\n"
                    "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E9=88=B4=E6=9C=A8;=E8=8A=B1=E5=AD=90;;;\r\n"
                    "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E9=88=B4=E6=9C=A8=E8=8A=B1=E5=AD=90\r\n"
                    "X-PHONETIC-FIRST-NAME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E3=81=AF=E3=81=AA=E3=81=93\r\n"
                    "X-PHONETIC-LAST-NAME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E3=81=99=E3=81=9A=E3=81=8D\r\n"
                    "PHOTO;ENCODING=BASE64;JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD\r\n"
                    "2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0a\r\n"
                    "NOTE\r\n"
                    "\r\n"
                    "NOTE;CHARSET=UTF-8;QUOTED-PRINTABLE:=E3=83=A1=E3=83=A2=EF=BC=91=E8=A1=8C=E7=9B=AE=0D=0A=EF=BC=92=\r\n"
                    "=E8=A1=8C=E7=9B=AE=E3=81=A7=E3=81=99=E3=80=82\r\n"
                    "TEL;WORK;VOICE:03-0000-0000\r\n"
                    "END:VCARD\r\n"),
         ContactFormat::VCard21,
         {{.family = u"鈴木"_s,
           .given = u"花子"_s,
           .formattedName = u"鈴木花子"_s,
           .familyReading = u"すずき"_s,
           .givenReading = u"はなこ"_s,
           .phones = {voice(Work, u"03-0000-0000"_s)},
           .note = u"メモ１行目\n２行目です。"_s,
           .line = 1}}},
        {"2.1 quoted-printable: after a soft break a leading space is data, and folding goes on after it",
         QByteArray("BEGIN:VCARD\r\n"
                    "VERSION:2.1\r\n"
                    "NOTE;ENCODING=QUOTED-PRINTABLE:Room=\r\n"
                    " ab=3D1\r\n"
                    " 2\r\n"
                    "END:VCARD\r\n"),
         ContactFormat::VCard21,
         {{.note = u"Room ab=12"_s, .line = 1}}},
        {"4.0: SORT-AS split at ',' or ';' or whole, tel: URIs, a folded data: photo, an address only in LABEL",
         QByteArray("BEGIN:VCARD\r\n"
                    "VERSION:4.0\r\n"
                    "N;SORT-AS=\"やまだ,たろう\":山田;太郎;;;\r\n"
                    "ADR;TYPE=home:;;神宮前1-2-3;渋谷区;東京都;150-0001;\r\n"
                    "TEL;VALUE=uri;TYPE=\"cell,voice\":tel:+81-90-1234-5678\r\n"
                    "PHOTO:data:image/jpeg;base64,/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQ\r\n"
                    " NDAsLDBkSEw8UHRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL\r\n"
                    "END:VCARD\r\n"
                    "BEGIN:VCARD\r\n"
                    "VERSION:4.0\r\n"
                    "N;SORT-AS=\"あんどう;ろいど\":安藤;ロイド;;;\r\n"
                    "ADR;TYPE=work;LABEL=\"大阪府大阪市北区梅田1-1^n梅田ビル\":;;;;;;\r\n"
                    "END:VCARD\r\n"
                    "BEGIN:VCARD\r\n"
                    "VERSION:4.0\r\n"
                    "N;SORT-AS=\"さとう はなこ\":佐藤;花子;;;\r\n"
                    "END:VCARD\r\n"),
         ContactFormat::VCard40,
         {{.family = u"山田"_s,
           .given = u"太郎"_s,
           .familyReading = u"やまだ"_s,
           .givenReading = u"たろう"_s,
           .addresses = {{.place = Home, .postalCode = u"150-0001"_s, .region = u"東京都"_s, .locality = u"渋谷区"_s,
                          .street = u"神宮前1-2-3"_s}},
           .phones = {mobile(u"+81-90-1234-5678"_s)},
           .line = 1},
          {.family = u"安藤"_s,
           .given = u"ロイド"_s,
           .familyReading = u"あんどう"_s,
           .givenReading = u"ろいど"_s,
           .addresses = {{.place = Work, .formatted = u"大阪府大阪市北区梅田1-1\n梅田ビル"_s}},
           .line = 9},
          {.family = u"佐藤"_s, .given = u"花子"_s, .sortString = u"さとう はなこ"_s, .line = 14}}},
        {"3.0: SORT-STRING, LABEL kept only where a card has no ADR",
         QByteArray("BEGIN:VCARD\r\n"
                    "VERSION:3.0\r\n"
                    "N:青木;一郎;;;\r\n"
                    "SORT-STRING:あおき いちろう\r\n"
                    "LABEL;TYPE=HOME:〒150-0001\\n東京都渋谷区神宮前1-2-3\r\n"
                    "END:VCARD\r\n"
                    "BEGIN:VCARD\r\n"
                    "VERSION:3.0\r\n"
                    "N:伊藤;健;;;\r\n"
                    "LABEL;TYPE=WORK:大阪府大阪市北区梅田1-1\r\n"
                    "ADR;TYPE=WORK:;;梅田1-1;大阪市北区;大阪府;530-0001;\r\n"
                    "END:VCARD\r\n"),
         ContactFormat::VCard30,
         {{.family = u"青木"_s,
           .given = u"一郎"_s,
           .sortString = u"あおき いちろう"_s,
           .addresses = {{.place = Home, .formatted = u"〒150-0001\n東京都渋谷区神宮前1-2-3"_s}},
           .line = 1},
          {.family = u"伊藤"_s,
           .given = u"健"_s,
           .addresses = {{.place = Work, .postalCode = u"530-0001"_s, .region = u"大阪府"_s,
                          .locality = u"大阪市北区"_s, .street = u"梅田1-1"_s}},
           .line = 7}}},
        {"several cards, LF line ends, names in any case, a card without VERSION, blank lines between",
         QByteArray("\xEF\xBB\xBF\n"
                    "begin:vcard\n"
                    "version:2.1\n"
                    "n:青木;一郎;;;\n"
                    "tel;type=work;type=fax:03-0000-0001\n"
                    "end:vcard\n"
                    "\n"
                    "Begin:VCard\n"
                    "N:伊藤;健;;;\n"
                    "End:VCard\n"),
         ContactFormat::VCard21,
         {{.family = u"青木"_s, .given = u"一郎"_s, .phones = {fax(Work, u"03-0000-0001"_s)}, .line = 2},
          named(8, u"伊藤"_s, u"健"_s)}},
        {"lone CR line ends and no VERSION at all: 3.0",
         QByteArray("BEGIN:VCARD\rN:青木;一郎;;;\rEND:VCARD\rBEGIN:VCARD\rN:伊藤;健;;;\rEND:VCARD\r"),
         ContactFormat::VCard30,
         {named(1, u"青木"_s, u"一郎"_s), named(4, u"伊藤"_s, u"健"_s)}},
    };
    for (const FileCase &c : cases)
        expectRead(c, readVCards(c.file));
}

TEST(VCardReader, NamesADamagedCardAndReadsTheRest)
{
    const std::vector<FileCase> cases = {
        {"a BEGIN without END before the next BEGIN",
         QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:青木;一郎;;;\r\n"
                    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:伊藤;健;;;\r\nEND:VCARD\r\n"),
         ContactFormat::VCard30,
         {named(4, u"伊藤"_s, u"健"_s)},
         {{1, kNoEnd}}},
        {"a card in the middle with a line that is no property",
         QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:青木;一郎;;;\r\nEND:VCARD\r\n"
                    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:伊藤;健;;;\r\nこの行は項目ではない\r\nEND:VCARD\r\n"
                    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:上田;花;;;\r\nEND:VCARD\r\n"),
         ContactFormat::VCard30,
         {named(1, u"青木"_s, u"一郎"_s), named(10, u"上田"_s, u"花"_s)},
         {{5, u"8 行目に「:」がありません"_s}}},
        {"an END without BEGIN, and a file ending inside a card",
         QByteArray("END:VCARD\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nN:青木;一郎;;;\r\nEND:VCARD\r\n"
                    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:伊藤;健;;;\r\n"),
         ContactFormat::VCard21,
         {named(2, u"青木"_s, u"一郎"_s)},
         {{1, u"BEGIN:VCARD のない END:VCARD です"_s}, {6, kNoEnd}}},
        {"quoted-printable bytes that are no Shift_JIS, and cut-off UTF-8",
         QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:=81=FF;;;;\r\nEND:VCARD\r\n"
                    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Aoki;Ichiro;;;\r\nEND:VCARD\r\n"
                    "BEGIN:VCARD\r\nVERSION:2.1\r\nNOTE;CHARSET=UTF-8;QUOTED-PRINTABLE:=E3=81\r\nEND:VCARD\r\n"),
         ContactFormat::VCard21,
         {named(5, u"Aoki"_s, u"Ichiro"_s)},
         {{1, u"3 行目（N）の文字が読めません"_s}, {9, u"11 行目（NOTE）の文字が読めません"_s}}},
        {"the format is the first card's, even a damaged one",
         QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nbroken\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nN:伊藤;健;;;\r\nEND:VCARD\r\n"),
         ContactFormat::VCard40,
         {named(5, u"伊藤"_s, u"健"_s)},
         {{1, u"3 行目に「:」がありません"_s}}},
        {"a quoted-printable value ending in '=' right before END:VCARD does not swallow it",
         QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:青木;一郎;;;\r\nNOTE;QUOTED-PRINTABLE:abc=\r\nEND:VCARD\r\n"
                    "BEGIN:VCARD\r\nN:伊藤;健;;;\r\nEND:VCARD\r\n"),
         ContactFormat::VCard21,
         {{.family = u"青木"_s, .given = u"一郎"_s, .note = u"abc"_s, .line = 1}, named(6, u"伊藤"_s, u"健"_s)}},
    };
    // The last two cases show that the format comes from the first card even when it is damaged,
    // and that a quoted-printable value ending in = right before END:VCARD does not take the END
    // line as its continuation.
    for (const FileCase &c : cases)
        expectRead(c, readVCards(c.file));
}

// Without any BEGIN:VCARD the result is Unknown with no contacts and no damage, even for a lone
// END:VCARD, which the damaged-card test above reports only because cards follow it, and for a CSV
// header.
TEST(VCardReader, NothingWithoutACard)
{
    for (const QByteArray &file : {QByteArray(), QByteArray("END:VCARD\r\n"), QByteArray("N:青木;一郎;;;\r\n"),
                                   QByteArray("First Name,Last Name\r\n")}) {
        const ReadContacts read = readVCards(file);
        EXPECT_EQ(read.format, ContactFormat::Unknown) << file.toStdString();
        EXPECT_TRUE(read.contacts.empty()) << file.toStdString();
        EXPECT_TRUE(read.damaged.empty()) << file.toStdString();
    }
}

// ---- contact CSV

namespace {
// The UTF-8 byte-order mark, placed before some of the CSV files below.
const QByteArray kBom("\xEF\xBB\xBF");
} // namespace

TEST(ContactCsvReader, ReadsTheExportsOfGoogleAndOutlook)
{
    const std::vector<FileCase> cases = {
        {"Google with its BOM: ' ::: ' values, a quoted line break and quotes, * for the main type",
         kBom
             + QByteArray(
                 "First Name,Last Name,Phonetic First Name,Phonetic Last Name,Organization Name,Notes,"
                 "Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,Address 1 - Type,"
                 "Address 1 - Formatted,Address 1 - Street,Address 1 - City,Address 1 - Region,"
                 "Address 1 - Postal Code,Address 1 - Country,Address 1 - Extended Address\r\n"
                 "太郎,山田,たろう,やまだ,\"山田商店, 本店\",\"1行目\r\n\"\"2行目\"\"\",* Mobile,"
                 "090-1234-5678 ::: 080-1111-2222,Home Fax,03-1234-5679,* Home ::: Work,"
                 "〒150-0001 東京都渋谷区神宮前1-2-3 ::: 〒100-0005 東京都千代田区丸の内1-1,"
                 "神宮前1-2-3 ::: 丸の内1-1,渋谷区 ::: 千代田区,東京都 ::: 東京都,150-0001 ::: 100-0005,JP ::: JP,"
                 "表参道ハイツ101 ::: \r\n"
                 "花子,鈴木,はなこ,すずき,,,,,,,,,,,,,,\r\n"),
         ContactFormat::GoogleCsv,
         {{.family = u"山田"_s,
           .given = u"太郎"_s,
           .familyReading = u"やまだ"_s,
           .givenReading = u"たろう"_s,
           .organization = u"山田商店, 本店"_s,
           .addresses = {{.place = Home, .postalCode = u"150-0001"_s, .region = u"東京都"_s, .locality = u"渋谷区"_s,
                          .street = u"神宮前1-2-3"_s, .extended = u"表参道ハイツ101"_s, .country = u"JP"_s},
                         {.place = Work, .postalCode = u"100-0005"_s, .region = u"東京都"_s, .locality = u"千代田区"_s,
                          .street = u"丸の内1-1"_s, .country = u"JP"_s}},
           .phones = {mobile(u"090-1234-5678"_s), mobile(u"080-1111-2222"_s), fax(Home, u"03-1234-5679"_s)},
           .note = u"1行目\n\"2行目\""_s,
           .line = 2},
          {.family = u"鈴木"_s, .given = u"花子"_s, .familyReading = u"すずき"_s, .givenReading = u"はなこ"_s, .line = 4}}},
        {"Google without BOM, its columns in another order, Label for Type",
         QByteArray("Last Name,First Name,Address 1 - Label,Address 1 - Postal Code,Address 1 - Region,"
                    "Address 1 - City,Address 1 - Street,Phone 1 - Label,Phone 1 - Value\n"
                    "伊藤,健,Other,530-0001,大阪府,大阪市北区,梅田1-1,Work,06-0000-0000\n"),
         ContactFormat::GoogleCsv,
         {{.family = u"伊藤"_s,
           .given = u"健"_s,
           .addresses = {{.place = Other, .postalCode = u"530-0001"_s, .region = u"大阪府"_s,
                          .locality = u"大阪市北区"_s, .street = u"梅田1-1"_s}},
           .phones = {voice(Work, u"06-0000-0000"_s)},
           .line = 2}}},
        {"Google's older export: Yomi columns, an address given only formatted",
         QByteArray("Name,Given Name,Additional Name,Family Name,Yomi Name,Given Name Yomi,Additional Name Yomi,"
                    "Family Name Yomi,Notes,Phone 1 - Type,Phone 1 - Value,Address 1 - Type,Address 1 - Formatted,"
                    "Address 1 - Street,Address 1 - City,Address 1 - PO Box,Address 1 - Region,Address 1 - Postal Code,"
                    "Address 1 - Country,Address 1 - Extended Address,Organization 1 - Type,Organization 1 - Name\r\n"
                    "山田 太郎,太郎,,山田,やまだ たろう,たろう,,やまだ,,Mobile,090-1234-5678 ::: 03-1234-5678,Home,"
                    "\"〒150-0001\r\n東京都渋谷区神宮前1-2-3\",,,,,,,,,山田商店\r\n"),
         ContactFormat::GoogleCsvOld,
         {{.family = u"山田"_s,
           .given = u"太郎"_s,
           .formattedName = u"山田 太郎"_s,
           .familyReading = u"やまだ"_s,
           .givenReading = u"たろう"_s,
           .sortString = u"やまだ たろう"_s,
           .organization = u"山田商店"_s,
           .addresses = {{.place = Home, .formatted = u"〒150-0001\n東京都渋谷区神宮前1-2-3"_s}},
           .phones = {mobile(u"090-1234-5678"_s), mobile(u"03-1234-5678"_s)},
           .line = 2}}},
        {"Google's older export in UTF-16 with its byte-order mark",
         utf16le(u"\uFEFFName,Given Name,Family Name\r\n青木 一郎,一郎,青木\r\n"_s),
         ContactFormat::GoogleCsvOld,
         {{.family = u"青木"_s, .given = u"一郎"_s, .formattedName = u"青木 一郎"_s, .line = 2}}},
        {"Outlook in code page 932: the home address first, the numbers in the header's order",
         sjis(u"First Name,Middle Name,Last Name,Given Yomi,Surname Yomi,Company,Business Street,Business City,"
              "Business State,Business Postal Code,Business Country/Region,Home Street,Home Street 2,Home Street 3,"
              "Home City,Home State,Home Postal Code,Home Country/Region,Business Fax,Business Phone,Home Fax,"
              "Home Phone,Mobile Phone,Notes\r\n"
              "太郎,,山田,たろう,やまだ,表計算ソフト㈱,丸の内1-1,千代田区,東京都,100-0005,日本,神宮前1-2-3,"
              "表参道ハイツ,101,渋谷区,東京都,150-0001,日本,03-0000-0001,03-0000-0002,,03-1234-5678,"
              "090-1234-5678,\r\n"_s),
         ContactFormat::OutlookCsv,
         {{.family = u"山田"_s,
           .given = u"太郎"_s,
           .familyReading = u"やまだ"_s,
           .givenReading = u"たろう"_s,
           .organization = u"表計算ソフト㈱"_s,
           .addresses = {{.place = Home, .postalCode = u"150-0001"_s, .region = u"東京都"_s, .locality = u"渋谷区"_s,
                          .street = u"神宮前1-2-3"_s, .extended = u"表参道ハイツ 101"_s, .country = u"日本"_s},
                         {.place = Work, .postalCode = u"100-0005"_s, .region = u"東京都"_s, .locality = u"千代田区"_s,
                          .street = u"丸の内1-1"_s, .country = u"日本"_s}},
           .phones = {fax(Work, u"03-0000-0001"_s), voice(Work, u"03-0000-0002"_s), voice(Home, u"03-1234-5678"_s),
                      mobile(u"090-1234-5678"_s)},
           .line = 2}}},
        {"Outlook with Given Name Yomi and Family Name Yomi",
         QByteArray("First Name,Last Name,Given Name Yomi,Family Name Yomi,Home Postal Code\r\n"
                    "健,伊藤,けん,いとう,530-0001\r\n"),
         ContactFormat::OutlookCsv,
         {{.family = u"伊藤"_s,
           .given = u"健"_s,
           .familyReading = u"いとう"_s,
           .givenReading = u"けん"_s,
           .addresses = {{.place = Home, .postalCode = u"530-0001"_s}},
           .line = 2}}},
    };
    // The older export maps the Yomi columns to readings, Yomi Name to sortString and Name to
    // formattedName, keeps a formatted-only address in formatted, and gives the one Mobile type to
    // both values of its phone cell; it reads the same from UTF-16 with a byte-order mark. Outlook
    // files the Home address first although Business columns come first, joins Home Street 2 and 3
    // with a space into extended, takes phones in header order skipping the empty Home Fax, and
    // accepts both Given Yomi and Given Name Yomi headers.
    for (const FileCase &c : cases)
        expectRead(c, readContactCsv(c.file));
}

TEST(ContactCsvReader, NamesDamagedRowsAndReadsTheRest)
{
    const std::vector<FileCase> cases = {
        {"rows with flaws among good ones, one over two lines; empty rows; a short row; a quote left open",
         QByteArray("First Name,Last Name,Notes,Phone 1 - Type,Phone 1 - Value\r\n"
                    "太郎,山田,\"メモ\r\n"
                    "2行目\",Mobile,090\r\n"
                    "健,\"伊藤\"x,,,\r\n"
                    ",,,,\r\n"
                    "\r\n"
                    "花子,鈴木,,,,,,\r\n"
                    "一郎,青木\r\n"
                    "四郎,\"渡辺\r\n"
                    "様\"x,,,\r\n"
                    "三郎,高橋,,,\r\n"
                    "次郎,\"佐藤\r\n"
                    "五郎,中村,,,\r\n"),
         ContactFormat::GoogleCsv,
         {{.family = u"山田"_s, .given = u"太郎"_s, .phones = {mobile(u"090"_s)}, .note = u"メモ\n2行目"_s, .line = 2},
          named(8, u"青木"_s, u"一郎"_s),
          named(11, u"高橋"_s, u"三郎"_s),
          named(13, u"中村"_s, u"五郎"_s)},
         {{4, u"「\"」で囲んだ欄の後に文字があります"_s},
          {7, u"見出しより欄が多くあります"_s},
          {9, u"「\"」で囲んだ欄の後に文字があります"_s},
          {12, u"「\"」で始まる欄が閉じていません"_s}}},
        {"a line of bytes that are no text in a UTF-8 file",
         kBom + QByteArray("First Name,Last Name,Phonetic Last Name\r\n太郎,山田,やまだ\r\n\xFF\xFE,x,y\r\n花子,鈴木,\r\n"),
         ContactFormat::GoogleCsv,
         {{.family = u"山田"_s, .given = u"太郎"_s, .familyReading = u"やまだ"_s, .line = 2}, named(4, u"鈴木"_s, u"花子"_s)},
         {{3, u"UTF-8 でもシフト JIS でもない文字があります"_s}}},
    };
    for (const FileCase &c : cases)
        expectRead(c, readContactCsv(c.file));
}

// ---- any file

TEST(ReadContacts, KnowsAFileByWhatItHolds)
{
    // Only the format and the number of contacts are checked here; what is read is covered by the
    // reader tests above.
    struct Case {
        const char *name;
        QByteArray file;
        ContactFormat format;
        int contacts;
    };
    // A vCard is recognised only when BEGIN:VCARD, in any case, is the first line after the BOM
    // and any blank or space-only lines; BEGIN:VCARDS and a BEGIN:VCARD further down do not count.
    // A CSV file is known by its header: two name columns alone are not enough, and the book's own
    // record CSV is not a contact file.
    const Case cases[] = {
        {"vCard", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:青木;一郎;;;\r\nEND:VCARD\r\n", ContactFormat::VCard30, 1},
        {"vCard after a BOM and blank lines, in small letters",
         "\xEF\xBB\xBF\r\n\r\n  \r\nbegin:vcard\r\nversion:2.1\r\nn:a;b;;;\r\nend:vcard\r\n", ContactFormat::VCard21, 1},
        {"Google CSV", "First Name,Last Name,Phone 1 - Type,Phone 1 - Value\r\n一郎,青木,Home,03\r\n",
         ContactFormat::GoogleCsv, 1},
        {"older Google CSV", "Name,Given Name,Family Name\r\n青木 一郎,一郎,青木\r\n", ContactFormat::GoogleCsvOld, 1},
        {"Outlook CSV", "First Name,Last Name,Home Street\r\n一郎,青木,神宮前1-2-3\r\n", ContactFormat::OutlookCsv, 1},
        {"BEGIN:VCARD only further down", "First Name,Last Name,Notes\r\nBEGIN:VCARD\r\n", ContactFormat::Unknown, 0},
        {"not quite BEGIN:VCARD", "BEGIN:VCARDS\r\nN:a;b;;;\r\nEND:VCARD\r\n", ContactFormat::Unknown, 0},
        {"the program's own record CSV", "氏名,よみ,〒番号\r\n青木 一郎,あおき いちろう,100-0001\r\n",
         ContactFormat::Unknown, 0},
        {"a header of two names only", "First Name,Last Name\r\n一郎,青木\r\n", ContactFormat::Unknown, 0},
        {"plain text", "こんにちは\r\n", ContactFormat::Unknown, 0},
        {"an empty file", "", ContactFormat::Unknown, 0},
        {"bytes that are no text", "\x81\xFF\xFF\x00\x01", ContactFormat::Unknown, 0},
    };
    for (const Case &c : cases) {
        const ReadContacts read = readContacts(c.file);
        EXPECT_EQ(read.format, c.format) << c.name;
        EXPECT_EQ(int(read.contacts.size()), c.contacts) << c.name;
        // An unrecognised file also reports no damaged entries, so it yields an entirely empty
        // result.
        if (read.format == ContactFormat::Unknown)
            EXPECT_TRUE(read.damaged.empty()) << c.name;
    }
}

// A phone's whole address book: every contact read, each at its own line
TEST(ReadContacts, ReadsALargeFileWhole)
{
    // 1500 contacts in both formats: each vCard spans ten physical lines, its quoted-printable ADR
    // split by a soft break and its photo folded with two spaces and ended by a blank line, and
    // each CSV row spans two lines for the quoted line break in its street.
    constexpr int kContacts = 1500;
    QByteArray vcards;
    QByteArray csv = "First Name,Last Name,Phonetic Last Name,Address 1 - Street,Phone 1 - Value\r\n";
    for (int i = 0; i < kContacts; ++i) {
        const QByteArray n = QByteArray::number(i);
        vcards += "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=SHIFT_JIS:" + sjis(u"山田;太郎"_s) + n
                  + ";;;\r\nSOUND;X-IRMC-N;CHARSET=SHIFT_JIS:" + sjis(u"ﾔﾏﾀﾞ;ﾀﾛｳ;;;"_s)
                  + "\r\nADR;HOME;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:;;=93=8C=8B=9E=\r\n=93=73" + n
                  + ";;;;\r\nPHOTO;ENCODING=BASE64;JPEG:/9j/4AAQ\r\n  2wBDAAgGBgcG\r\n\r\nEND:VCARD\r\n";
        csv += "太郎" + n + ",山田,やまだ,\"神宮前\r\n" + n + "\",090-" + n + "\r\n";
    }
    const ReadContacts fromVCards = readContacts(vcards);
    ASSERT_EQ(fromVCards.contacts.size(), size_t(kContacts));
    EXPECT_TRUE(fromVCards.damaged.empty());
    const ReadContacts fromCsv = readContacts(csv);
    ASSERT_EQ(fromCsv.contacts.size(), size_t(kContacts));
    EXPECT_TRUE(fromCsv.damaged.empty());
    for (int i = 0; i < kContacts; i += 499) {
        const QString n = QString::number(i);
        EXPECT_EQ(fromVCards.contacts[size_t(i)].line, 1 + 10 * i);
        EXPECT_EQ(fromVCards.contacts[size_t(i)].given, u"太郎"_s + n);
        // The vCard street is the quoted-printable ADR value joined across its soft break with the
        // number after it, while the CSV street keeps its quoted line break as LF.
        EXPECT_EQ(fromVCards.contacts[size_t(i)].addresses.at(0).street, u"東京都"_s + n);
        EXPECT_EQ(fromCsv.contacts[size_t(i)].line, 2 + 2 * i);
        EXPECT_EQ(fromCsv.contacts[size_t(i)].addresses.at(0).street, u"神宮前\n"_s + n);
    }
}
