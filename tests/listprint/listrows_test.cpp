#include "listprint/listrows.h"

#include "core/codec.h"
#include "core/settings.h"
#include "core/workinglist.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

struct Entry {
    QString name;
    QString reading;
    QString marks = u"     "_s; // one character per mark column, "X" for "Ｘ"
    QString postalCode = u"100-0001"_s;
    QString line1 = u"東京都千代田区"_s;
    QString line2 = {};
    QString line3 = {};
    QString tel = u"03-1111-2222"_s;
    QString fax = {};
};

int add(AddressBook &book, const Entry &e)
{
    AddressRecord &r = book.append();
    const int slot = book.entryCount;
    r.set(Fld::Name, e.name);
    r.set(Fld::Reading, e.reading);
    r.set(Fld::PostalCode, e.postalCode);
    r.set(Fld::AddressLine1, e.line1);
    r.set(Fld::AddressLine2, e.line2);
    r.set(Fld::AddressLine3, e.line3);
    r.set(Fld::Tel, e.tel);
    r.set(Fld::Fax, e.fax);
    r.set(Fld::Memo, u"メモ"_s);
    const Fld markFields[] = {Fld::NewYearMark, Fld::GiftMark, Fld::UserMark1, Fld::UserMark2,
                              Fld::UserMark3};
    for (int i = 0; i < 5; ++i)
        r.set(markFields[i], e.marks.at(i) == u'X' ? kMark : QString());
    return slot;
}

QStringList namesOf(const ListRows &rows)
{
    QStringList out;
    for (const ListRow &r : rows.rows)
        out << r.name;
    return out;
}

struct ListRowsTest : ::testing::Test {
    ScratchDir scratch;
    AddressBook book;
    Settings settings = Settings::defaults(scratch.dir);
    ListRows rows;

    std::optional<ListBuildFailure> build(ListKind kind = ListKind::All)
    {
        return buildListRows(scratch.dir, book, kind, settings, rows);
    }
    QString workFile() const { return scratch.file(kWorkFile3); }
};

} // namespace

// --- one row ---------------------------------------------------------------------------

TEST(ListRowText, NameIsCutAfterSevenCharacters)
{
    const struct {
        QString name, printed;
    } cases[] = {
        {u"山田太郎"_s, u"山田太郎"_s},
        {u"長谷川由紀子さ"_s, u"長谷川由紀子さ"_s},      // 7: whole
        {u"長谷川由紀子さん"_s, u"長谷川由紀子さ…"_s},   // 8: 7 and "…"
        {u"株式会社ぽるとめ商事"_s, u"株式会社ぽると…"_s},
        {u"ABCDEFGH"_s, u"ABCDEFG…"_s},                   // characters, not bytes
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cutListName(c.name), c.printed) << qPrintable(c.name);
}

TEST(ListRowText, AddressIsTrimmedJoinedAndConverted)
{
    const struct {
        QString line1, line2, line3, address;
    } cases[] = {
        // full-width digits become ASCII, and so do the dashes between them
        {u"東京都港区芝１－２－３"_s, {}, {}, u"東京都港区芝1-2-3"_s},
        {u"大阪市北区梅田１ー２ｰ３"_s, {}, {}, u"大阪市北区梅田1-2-3"_s},
        {u"０１２３４５６７８９"_s, {}, {}, u"0123456789"_s},
        // the full-width fill that right-aligns lines 2 and 3 never shows
        {u"東京都世田谷区"_s, u"　　　　　　　　　桜新町１丁目"_s, u"　　　　　　　　　　　１０１号"_s,
         u"東京都世田谷区桜新町1丁目101号"_s},
        // half-width spaces at either end go too; spaces inside stay
        {u"  横浜市 港北区  "_s, u" 日吉 "_s, u"　"_s, u"横浜市 港北区日吉"_s},
        // everything else stays: half-width digits, other symbols, kana,
        // the long vowel marks of words
        {u"札幌市中央区北1条西2-3"_s, u"ﾋﾞﾙ＃５"_s, {}, u"札幌市中央区北1条西2-3ﾋﾞﾙ＃5"_s},
        {u"港区芝１ー２"_s, u"コーポ３ー１０１"_s, {}, u"港区芝1-2コーポ3-101"_s},
        {{}, {}, {}, {}},
    };
    for (const auto &c : cases) {
        const ListRow row = makeListRow(u"名"_s, u"1"_s, c.line1, c.line2, c.line3, {}, {}, u"な"_s);
        EXPECT_EQ(row.address, c.address) << qPrintable(c.line1 + u'|' + c.line2 + u'|' + c.line3);
    }
}

TEST(ListRowText, LongVowelMarkIsADashOnlyBetweenDigits)
{
    // "ー" and "ｰ" stand for a dash only between two digits, in an address
    // as in a number; in a word they are its long vowel and stay
    const struct {
        QString stored, printed;
    } cases[] = {
        {u"１２ー３"_s, u"12-3"_s},
        {u"12ｰ3"_s, u"12-3"_s},
        {u"１ー２ー３"_s, u"1-2-3"_s},
        {u"コーポ"_s, u"コーポ"_s},
        {u"ｺｰﾎﾟ"_s, u"ｺｰﾎﾟ"_s},
        {u"メゾン・ド・ハーモニー２０１"_s, u"メゾン・ド・ハーモニー201"_s},
        {u"ー１"_s, u"ー1"_s},            // at either end: no digit on one side
        {u"１ー"_s, u"1ー"_s},
        {u"１ーー２"_s, u"1ーー2"_s},      // next to another mark
        {u"ー"_s, u"ー"_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toListAddress(c.stored), c.printed) << qPrintable(c.stored);
        EXPECT_EQ(toListNumber(c.stored), c.printed) << qPrintable(c.stored);
    }
    // the name is printed as it is, marks and all
    EXPECT_EQ(makeListRow(u"コーポ１ー２"_s, {}, {}, {}, {}, {}, {}, u"こ"_s).name, u"コーポ１ー２"_s);
}

TEST(ListRowText, PostalCodeTelAndFaxPrintHalfWidth)
{
    const struct {
        QString stored, printed;
    } cases[] = {
        {u"１２３ー４５６７"_s, u"123-4567"_s},
        {u"１２３－４５６７"_s, u"123-4567"_s},
        {u"０３－１２３４－５６７８"_s, u"03-1234-5678"_s},
        {u"０３‐１２３４‐５６７８"_s, u"03-1234-5678"_s},
        {u"０３ー１２３４ー５６７８"_s, u"03-1234-5678"_s},
        {u"０３（１２３４）５６７８"_s, u"03（1234）5678"_s},   // only digits, dashes, spaces
        {u"０３　１２３４　５６７８"_s, u"03 1234 5678"_s},
        {u"ＦＡＸ　０３"_s, u"ＦＡＸ 03"_s},
        {u"03-1234-5678"_s, u"03-1234-5678"_s},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        const ListRow row = makeListRow(u"名"_s, c.stored, u"住所"_s, {}, {}, c.stored, c.stored, u"な"_s);
        EXPECT_EQ(row.postalCode, c.printed) << qPrintable(c.stored);
        EXPECT_EQ(row.tel, c.printed) << qPrintable(c.stored);
        EXPECT_EQ(row.fax, c.printed) << qPrintable(c.stored);
    }
    // an address keeps its full-width spaces and hyphens
    EXPECT_EQ(toListAddress(u"芝　１‐２"_s), u"芝　1‐2"_s);
}

// --- the build ---------------------------------------------------------------------------

TEST_F(ListRowsTest, EachListKindTakesItsMarkedEntriesUnderItsTitle)
{
    settings.checkNames = {u"同窓会"_s, u"町内会"_s, u"取引先"_s};
    add(book, {u"年賀だけ"_s, u"あ"_s, u"X    "_s});
    add(book, {u"中元だけ"_s, u"い"_s, u" X   "_s});
    add(book, {u"同窓生"_s, u"う"_s, u"  X  "_s});
    add(book, {u"町内"_s, u"え"_s, u"   X "_s});
    add(book, {u"取引"_s, u"お"_s, u"    X"_s});
    add(book, {u"全部"_s, u"か"_s, u"XXXXX"_s});
    add(book, {u"印なし"_s, u"き"_s});
    const struct {
        ListKind kind;
        QString title;
        QStringList names;
    } cases[] = {
        {ListKind::All, u"全リスト"_s,
         {u"年賀だけ"_s, u"中元だけ"_s, u"同窓生"_s, u"町内"_s, u"取引"_s, u"全部"_s, u"印なし"_s}},
        {ListKind::NewYear, u"年賀状リスト"_s, {u"年賀だけ"_s, u"全部"_s}},
        {ListKind::Gift, u"お中元･お歳暮リスト"_s, {u"中元だけ"_s, u"全部"_s}},
        {ListKind::User1, u"同窓会"_s, {u"同窓生"_s, u"全部"_s}},
        {ListKind::User2, u"町内会"_s, {u"町内"_s, u"全部"_s}},
        {ListKind::User3, u"取引先"_s, {u"取引"_s, u"全部"_s}},
    };
    for (const auto &c : cases) {
        ASSERT_FALSE(build(c.kind)) << int(c.kind);
        EXPECT_EQ(rows.title, c.title);
        EXPECT_EQ(namesOf(rows), c.names) << int(c.kind);
    }
}

TEST_F(ListRowsTest, WorkingFileHoldsEightFieldsPerEntryInSlotOrder)
{
    add(book, {u"山田太郎"_s, u"やまだたろう"_s, u"X    "_s, u"123ー4567"_s, u"東京都"_s, u"　　　ビル"_s, {},
               u"03-1234-5678"_s, u"03-1234-5679"_s});
    add(book, {u"青木花子"_s, u"あおきはなこ"_s, u"     "_s});
    add(book, {u"伊藤一郎"_s, u"いとういちろう"_s, u"X    "_s, u"100-0001"_s, u"大阪府"_s});
    writeBytes(workFile(), "left over from an earlier build\r\n");
    ASSERT_FALSE(build(ListKind::NewYear));
    // slot order, postal code as stored (no "ー" fix as the postcard lists
    // make), lines as stored, the memo and marks not written; only the rows
    // print the postal code half-width
    EXPECT_EQ(readBytes(workFile()),
              sjis(u"\"山田太郎\",\"123ー4567\",\"東京都\",\"　　　ビル\",\"\",\"03-1234-5678\","
                   "\"03-1234-5679\",\"やまだたろう\"\r\n"
                   "\"伊藤一郎\",\"100-0001\",\"大阪府\",\"\",\"\",\"03-1111-2222\",\"\",\"いとういちろう\"\r\n"_s));
    // the book is read, never changed
    EXPECT_EQ(book.at(1).postalCode(), u"123ー4567"_s);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.rows[0].name, u"伊藤一郎"_s);
    EXPECT_EQ(rows.rows[1].postalCode, u"123-4567"_s);
    EXPECT_EQ(rows.rows[1].address, u"東京都ビル"_s);
}

TEST_F(ListRowsTest, EmptyListGivesAnEmptyFileAndNoRows)
{
    add(book, {u"青木"_s, u"あおき"_s});
    writeBytes(workFile(), "old\r\n");
    ASSERT_FALSE(build(ListKind::Gift));
    EXPECT_EQ(readBytes(workFile()), QByteArray());
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(rows.title, u"お中元･お歳暮リスト"_s);
}

TEST_F(ListRowsTest, SortsInTheOrderOfThePostcardListsEqualReadingsInSlotOrder)
{
    // kana-row order, voiced after unvoiced only where the rest is equal,
    // katakana and long vowels, and three equal readings
    const QStringList readings = {u"がもう"_s, u"かとう"_s, u"さとう"_s, u"かき"_s,     u"がき"_s,
                                  u"さとう"_s, u"カトウ"_s, u"すずき"_s, u"さとう"_s,   u"あーる"_s,
                                  u"ああ"_s,   u"くわ"_s,   u"う゛ぁ"_s, u"ぱぱ"_s,     u"はは"_s};
    for (int i = 0; i < readings.size(); ++i)
        add(book, {u"名%1"_s.arg(i + 1), readings[i]});
    ASSERT_FALSE(build());
    WorkingList postcards;
    ASSERT_FALSE(buildWorkingList(scratch.dir, book, ListKind::All, WorkFile::Other, postcards));
    ASSERT_EQ(rows.count(), postcards.count());
    for (int i = 0; i < rows.count(); ++i)
        EXPECT_EQ(rows.rows[size_t(i)].name, postcards.entries[size_t(i)].name) << i;
    // the three さとう in slot order
    const QStringList names = namesOf(rows);
    EXPECT_LT(names.indexOf(u"名3"_s), names.indexOf(u"名6"_s));
    EXPECT_LT(names.indexOf(u"名6"_s), names.indexOf(u"名9"_s));
    EXPECT_EQ(names.indexOf(u"名6"_s), names.indexOf(u"名3"_s) + 1);
}

// --- when the working file fails ----------------------------------------------------------

TEST_F(ListRowsTest, UnwritableWorkingFileNamesTheFileAndKeepsTheRows)
{
    add(book, {u"青木"_s, u"あおき"_s});
    rows.title = u"前の一覧"_s;
    rows.rows = {ListRow{u"前"_s}};
    // a directory where the file should be: it cannot be replaced
    ASSERT_TRUE(QDir(scratch.dir.path()).mkdir(QString::fromLatin1(kWorkFile3)));
    const auto failure = build();
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->reading);
    EXPECT_EQ(failure->path, QDir::toNativeSeparators(workFile()));
    EXPECT_FALSE(failure->cause.isEmpty());
    EXPECT_EQ(rows.title, u"前の一覧"_s);
    EXPECT_EQ(rows.count(), 1);
}

TEST_F(ListRowsTest, FieldsThatDoNotReadBackAreRefused)
{
    // a double quote (a hand-edited book) shifts the fields on reading back:
    // addresses would stand under the wrong names
    add(book, {u"青木"_s, u"あおき"_s});
    add(book, {u"井上"_s, u"いのうえ"_s, u"     "_s, u"100-0001"_s, u"ビル\"A,B棟"_s});
    add(book, {u"上田"_s, u"うえだ"_s});
    const auto failure = build();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->reading);
    EXPECT_EQ(failure->path, QDir::toNativeSeparators(workFile()));
    EXPECT_EQ(rows.count(), 0);
}

TEST_F(ListRowsTest, CharacterOutsideTheCodePageIsNamed)
{
    add(book, {u"𠮷田"_s, u"よしだ"_s});
    const auto failure = build();
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->reading);
    EXPECT_TRUE(failure->cause.contains(u"𠮷"_s)) << qPrintable(failure->cause);
    EXPECT_FALSE(QFile::exists(workFile()));
}
