// From contacts to entries of the book: the mapping rules, the review's four
// kinds, the merge within the book's 1500 entries, and the vCard export read
// back by the import.
#include "contacts/contactentry.h"
#include "contacts/kana.h"
#include "contacts/readcontacts.h"
#include "contacts/review.h"
#include "contacts/vcardwriter.h"

#include "support/printqt.h"

#include <gtest/gtest.h>

using namespace portome;
using namespace portome::contacts;
using namespace Qt::StringLiterals;

namespace {

// Builds a contact from the two name parts and their readings, moving the given addresses in;
// every other field keeps the Contact default, so tests set phones, note or place on the result
// afterwards.
Contact contact(const QString &family, const QString &given, const QString &familyReading,
                const QString &givenReading, std::vector<PostalAddress> addresses = {})
{
    Contact c;
    c.family = family;
    c.given = given;
    c.familyReading = familyReading;
    c.givenReading = givenReading;
    c.addresses = std::move(addresses);
    return c;
}

// Every address made here is marked Home; a test that needs a work address changes place on the
// result, as the mapping test does with its first address.
PostalAddress home(const QString &code, const QString &region, const QString &locality, const QString &street,
                   const QString &extended = {})
{
    PostalAddress a;
    a.place = Place::Home;
    a.postalCode = code;
    a.region = region;
    a.locality = locality;
    a.street = street;
    a.extended = extended;
    return a;
}

// Builds a book entry with the six listed fields set to the given text; the address lines after
// the first and the phone default to empty, so short calls give entries with only a name, reading,
// code and one line.
AddressRecord entry(const QString &name, const QString &reading, const QString &code, const QString &line1,
                    const QString &line2 = {}, const QString &tel = {})
{
    AddressRecord r;
    // Every field but the last is set to a null QString before the six are filled, so no other
    // field can carry text into a comparison; the last field is left as AddressRecord makes it.
    for (size_t i = 0; i + 1 < r.fields.size(); ++i)
        r.fields[i] = QString();
    r.set(Fld::Name, name);
    r.set(Fld::Reading, reading);
    r.set(Fld::PostalCode, code);
    r.set(Fld::AddressLine1, line1);
    r.set(Fld::AddressLine2, line2);
    r.set(Fld::Tel, tel);
    return r;
}

} // namespace

// Readings come out as hiragana with one full-width space between family and given name:
// half-width katakana and its sound marks are joined into full characters, the half-width middle
// dot separates like a space, ヴ and ヶ become ぶ and け, and leading, trailing and doubled spaces go.
TEST(ContactKana, ReadingsAndAddressesAsTheBookHoldsThem)
{
    const struct {
        QString in, reading;
    } readings[] = {
        {u"ヤマダ タロウ"_s, u"やまだ　たろう"_s},
        {u"ﾔﾏﾀﾞ ﾀﾛｳ"_s, u"やまだ　たろう"_s},          // half-width, sound marks composed
        {u"ｼﾞｮﾝ･ｽﾐｽ"_s, u"じょん　すみす"_s},           // the half-width middle dot
        {u"ヴァイオリン ヶ丘"_s, u"ぶぁいおりん　け丘"_s}, // no ゔ or ゖ in code page 932
        {u"　やまだ　　たろう "_s, u"やまだ　たろう"_s},
    };
    for (const auto &c : readings)
        EXPECT_EQ(readingAsHiragana(c.in), c.reading) << c.in.toStdString();
    // fullWidthText widens letters, digits and the hyphen, and the ASCII space becomes the
    // ideographic space.
    EXPECT_EQ(fullWidthText(u"ABC 1-2"_s), u"ＡＢＣ　１－２"_s);
    // addressForm turns the hyphen and the minus sign into the full-width hyphen-minus and
    // half-width katakana into full width, but leaves ASCII digits and the space as they are.
    EXPECT_EQ(addressForm(u"1‐2−3 ﾋﾞﾙ"_s), u"1－2－3 ビル"_s);
}

TEST(ContactEntry, MappedAsIfTyped)
{
    const struct {
        const char *what;
        Contact contact;
        Fld field;
        QString expected;
    } cases[] = {
        {"name 「姓　名」", contact(u"山田"_s, u"太郎"_s, {}, {}), Fld::Name, u"山田　太郎"_s},
        {"a name in half-width letters as typed full-width", contact(u"Smith"_s, u"John"_s, {}, {}), Fld::Name,
         u"Ｓｍｉｔｈ　Ｊｏｈｎ"_s},
        {"reading from half-width katakana", contact(u"山田"_s, u"太郎"_s, u"ﾔﾏﾀﾞ"_s, u"ﾀﾛｳ"_s), Fld::Reading,
         u"やまだ　たろう"_s},
        {"a reading in letters is refused", contact(u"山田"_s, u"太郎"_s, u"Yamada"_s, {}), Fld::Reading, QString()},
        {"postal code as 123-4567",
         contact(u"山田"_s, u"太郎"_s, {}, {}, {home(u"〒１００００１３"_s, u"東京都"_s, u"千代田区"_s, u"霞が関1-3-1"_s)}),
         Fld::PostalCode, u"100-0013"_s},
        {"address in Japanese order on line 1 where it fits",
         contact(u"山田"_s, u"太郎"_s, {}, {}, {home(u"100-0013"_s, u"東京都"_s, u"千代田区"_s, u"霞が関1-3-1"_s)}),
         Fld::AddressLine1, u"東京都千代田区霞が関1-3-1"_s},
        {"the building on a line of its own",
         contact(u"山田"_s, u"太郎"_s, {}, {},
                 {home(u"100-0013"_s, u"東京都"_s, u"千代田区"_s, u"霞が関1-3-1"_s, u"霞が関ビル３０１"_s)}),
         Fld::AddressLine2, u"霞が関ビル３０１"_s},
        {"a long address broken by the lookup's rule, never inside the block number",
         contact(u"山田"_s, u"太郎"_s, {}, {},
                 {home({}, u"神奈川県"_s, u"足柄下郡箱根町"_s, u"宮ノ下１２３－４５"_s)}),
         Fld::AddressLine2, u"１２３－４５"_s},
        {"a building after the block number and a space, as phones keep it in the street",
         contact(u"山田"_s, u"太郎"_s, {}, {},
                 {home({}, u"大阪府"_s, u"大阪市北区"_s, u"梅田３丁目１－３ ノースゲートビルディング１２階"_s)}),
         Fld::AddressLine3, u"ノースゲートビルディング１２階"_s},
    };
    // Each case checks only its one field; the label goes into the failure message.
    for (const auto &c : cases)
        EXPECT_EQ(contactEntry(c.contact).entry.text(c.field), c.expected) << c.what;

    // the home address before a work address, phones and fax, the note's lines
    Contact c = contact(u"山田"_s, u"太郎"_s, u"やまだ"_s, u"たろう"_s,
                        {home(u"1000001"_s, u"東京都"_s, u"千代田区"_s, u"千代田1-1"_s),
                         home(u"5300001"_s, u"大阪府"_s, u"大阪市北区"_s, u"梅田1-1"_s)});
    // With the first address made a work address, the home one at index 1 is taken, as the postal
    // code 530-0001 shows; the tel is the work voice number rather than the home mobile, +81-3
    // becoming 03, and the note's LF becomes CR LF in the memo.
    c.addresses[0].place = Place::Work;
    c.phones = {{Phone::Kind::Voice, Place::Work, false, u"+81-3-1111-2222"_s},
                {Phone::Kind::Fax, Place::Home, false, u"06-3333-4444"_s},
                {Phone::Kind::Voice, Place::Home, true, u"090-5555-6666"_s}};
    c.note = u"大学の友人\n転居済み"_s;
    const ContactEntry made = contactEntry(c);
    EXPECT_EQ(made.address, 1);
    EXPECT_EQ(made.entry.postalCode(), u"530-0001"_s);
    EXPECT_EQ(made.entry.tel(), u"03-1111-2222"_s);
    EXPECT_EQ(made.entry.fax(), u"06-3333-4444"_s);
    EXPECT_EQ(made.entry.memo(), u"大学の友人\r\n転居済み"_s);
    EXPECT_TRUE(made.refusals.isEmpty());
    // A second argument picks the address by its index, here the work address the default passed
    // over.
    EXPECT_EQ(contactEntry(c, 0).entry.addressLine1(), u"東京都千代田区千代田1-1"_s); // picked by the user

    // a character the book cannot hold is refused, and said
    const ContactEntry refused = contactEntry(contact(u"𠮷田"_s, u"一"_s, u"よしだ"_s, u"はじめ"_s));
    // 𠮷 cannot be held by the book: it is dropped from the name while the rest stays, and exactly
    // one refusal names the character.
    EXPECT_EQ(refused.entry.name(), u"田　一"_s);
    ASSERT_EQ(refused.refusals.size(), 1);
    EXPECT_TRUE(refused.refusals[0].contains(u"𠮷"_s));
}

TEST(ContactReview, FourKindsAndTheMerge)
{
    AddressBook book;
    book.append() = entry(u"山田　太郎"_s, u"やまだ　たろう"_s, u"100-0013"_s, u"東京都千代田区霞が関1-3-1"_s);
    book.append() = entry(u"青木　花子"_s, u"あおき　はなこ"_s, u"530-0001"_s, u"大阪府大阪市北区梅田1-1"_s);
    // Against the book's two entries the six contacts cover each kind: the first matches 山田
    // exactly, the second has 青木's name and reading with a new address, the third is new, the
    // fourth lacks a reading, the fifth an address, and the sixth repeats the third's name and
    // reading.
    const std::vector<Contact> contacts = {
        contact(u"山田"_s, u"太郎"_s, u"やまだ"_s, u"たろう"_s,
                {home(u"100-0013"_s, u"東京都"_s, u"千代田区"_s, u"霞が関1-3-1"_s)}),
        contact(u"青木"_s, u"花子"_s, u"あおき"_s, u"はなこ"_s,
                {home(u"060-0001"_s, u"北海道"_s, u"札幌市中央区"_s, u"北一条西2-1"_s)}),
        contact(u"上田"_s, u"一"_s, u"うえだ"_s, u"はじめ"_s, {home(u"900-0001"_s, u"沖縄県"_s, u"那覇市"_s, u"港町1-1"_s)}),
        contact(u"加藤"_s, u"二郎"_s, {}, {}, {home(u"900-0001"_s, u"沖縄県"_s, u"那覇市"_s, u"港町1-2"_s)}),
        contact(u"木村"_s, u"三郎"_s, u"きむら"_s, u"さぶろう"_s),
        contact(u"上田"_s, u"一"_s, u"うえだ"_s, u"はじめ"_s, {home({}, u"沖縄県"_s, u"那覇市"_s, u"港町9-9"_s)}),
    };
    // reviewContacts gives one item per contact in order; Same is left unchecked, Update and Add
    // are checked, and each Check item is unchecked and carries its reasons.
    std::vector<ReviewItem> items = reviewContacts(contacts, book);
    const ReviewKind kinds[] = {ReviewKind::Same, ReviewKind::Update, ReviewKind::Add,
                                ReviewKind::Check, ReviewKind::Check, ReviewKind::Check};
    const bool checked[] = {false, true, true, false, false, false};
    ASSERT_EQ(items.size(), 6u);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].kind, kinds[i]) << i;
        EXPECT_EQ(items[i].checked, checked[i]) << i;
    }
    // The update targets slot 2, where 青木 stands; its merged address is broken before the block
    // number 2-1, and the name stays as the book has it.
    EXPECT_EQ(items[1].slot, 2);
    EXPECT_EQ(items[1].merged.addressLine1() + u'|' + items[1].merged.addressLine2(), u"北海道札幌市中央区北一条西|2-1"_s);
    EXPECT_EQ(items[1].merged.name(), u"青木　花子"_s);
    EXPECT_TRUE(items[3].reasons.contains(u"ふりがながありません"_s));
    EXPECT_TRUE(items[4].reasons.contains(u"住所がありません"_s));
    EXPECT_TRUE(items[5].reasons.join(QString()).contains(u"同じ氏名とふりがなの連絡先"_s));

    // a reading typed for the one without: now 追加
    items[3].typedReading = u"かとう　じろう"_s;
    // Once a reading is typed, judging the item again turns it into an Add and checks it.
    judge(items[3], -1, book, items, 3);
    EXPECT_EQ(items[3].kind, ReviewKind::Add);
    EXPECT_TRUE(items[3].checked);

    // The merge adds the two checked Add items in item order and makes the one replacement at slot
    // 2; with true as third argument the added entries carry kMark, and the unchecked items add
    // nothing.
    const Merge m = mergeOf(items, book, true);
    ASSERT_EQ(m.added.size(), 2u);
    EXPECT_EQ(m.added[0].name(), u"上田　一"_s);
    EXPECT_EQ(m.added[0].newYearMark(), kMark);
    EXPECT_EQ(m.added[1].reading(), u"かとう　じろう"_s);
    ASSERT_EQ(m.replaced.size(), 1u);
    EXPECT_EQ(m.replaced[0].first, 2);
    EXPECT_EQ(m.notAdded, 0);

    // never past 1500 entries
    AddressBook full = book;
    // Filling the copy up to one below kMaxNewEntries leaves room for one entry: the first Add
    // fits, the second is counted in notAdded, and the replacement still goes through because it
    // takes no new slot.
    while (full.entryCount < kMaxNewEntries - 1)
        full.append() = entry(u"某"_s + QString::number(full.entryCount), u"なにがし"_s, {}, {});
    const Merge capped = mergeOf(items, full, false);
    EXPECT_EQ(capped.added.size(), 1u);
    EXPECT_EQ(capped.notAdded, 1);
    EXPECT_EQ(capped.replaced.size(), 1u);
}

TEST(ContactExport, ReadBackWithNothingLost)
{
    AddressRecord a = entry(u"山田　太郎"_s, u"やまだ　たろう"_s, u"100-0013"_s, u"東京都千代田区霞が関"_s,
                            u"１－３－１　霞が関ビル"_s, u"03-1234-5678"_s);
    a.set(Fld::AddressLine3, u"３０１号室"_s);
    a.set(Fld::Fax, u"03-1234-5679"_s);
    a.set(Fld::Memo, u"大学の友人、テニス部；幹事\r\n二行目"_s);
    AddressRecord b = entry(u"株式会社ＡＢＣ"_s, u"えーびーしー"_s, u"530-0001"_s, u"大阪府大阪市北区梅田1-1"_s);
    // vCardsOf writes both entries into one file; the phonetic family name is the reading up to
    // its full-width space, and the whole reading goes in SORT-STRING.
    const QByteArray file = vCardsOf({a, b});
    // phones sort by the reading; every line within 75 bytes
    EXPECT_TRUE(file.contains("X-PHONETIC-LAST-NAME:やまだ\r\n"));
    EXPECT_TRUE(file.contains("SORT-STRING:やまだ　たろう\r\n"));
    // Splitting at LF leaves each CR on its line, so 76 bytes here means 75 before the line break.
    for (const QByteArray &line : file.split('\n'))
        EXPECT_LE(line.size(), 76) << line.toStdString();

    // The file is read back as vCard 3.0 and passed through reviewContacts with an empty book, so
    // both are plain Adds; each of the nine fields must come back as written, the memo's
    // punctuation, semicolon and CR LF included.
    const ReadContacts read = readContacts(file);
    ASSERT_EQ(read.format, ContactFormat::VCard30);
    const std::vector<ReviewItem> items = reviewContacts(read.contacts, AddressBook());
    ASSERT_EQ(items.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const AddressRecord &before = i == 0 ? a : b;
        EXPECT_EQ(items[i].kind, ReviewKind::Add);
        for (const Fld f : {Fld::Name, Fld::Reading, Fld::PostalCode, Fld::AddressLine1, Fld::AddressLine2,
                            Fld::AddressLine3, Fld::Tel, Fld::Fax, Fld::Memo})
            EXPECT_EQ(items[i].made.entry.text(f), before.text(f)) << i << " field " << int(f);
    }
}
