// Japan Post's lists as published, a few rows each: the UTF-8 list of all
// codes, the older KEN_ALL with a town split over rows, the offices'
// list, zip files right and wrong; the index built from them answering the
// lookup; and the book checked against it.
#include "core/codec.h"
#include "entry/postalindex.h"
#include "postaldata/bookcheck.h"
#include "postaldata/japanpost.h"
#include "support/files.h"
#include "support/printqt.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace portome;
using namespace portome::postaldata;
using namespace Qt::StringLiterals;

namespace {

// utf_all.csv: 15 columns, the code third, prefecture, city and town 7th to 9th
const QByteArray kUtfAll =
    u"01101,\"060  \",\"0600000\",\"ホッカイドウ\",\"サッポロシチュウオウク\",\"イカニケイサイガナイバアイ\",\"北海道\",\"札幌市中央区\",\"以下に掲載がない場合\",0,0,0,0,0,0\r\n"
    "01101,\"060  \",\"0600042\",\"ホッカイドウ\",\"サッポロシチュウオウク\",\"オオドオリニシ(1-19チョウメ)\",\"北海道\",\"札幌市中央区\",\"大通西（１～１９丁目）\",1,0,1,0,0,0\r\n"
    "13101,\"100  \",\"1000013\",\"トウキョウト\",\"チヨダク\",\"カスミガセキ\",\"東京都\",\"千代田区\",\"霞が関\",0,0,1,0,0,0\r\n"_s
        .toUtf8();

// KEN_ALL.CSV in Shift_JIS: the town of 0640941 split over three rows
QByteArray kenAll()
{
    return *encodeCp932(
        u"01101,\"064  \",\"0640941\",\"ﾎｯｶｲﾄﾞｳ\",\"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ\",\"ｱｻﾋｶﾞｵｶ\",\"北海道\",\"札幌市中央区\",\"旭ケ丘（１～４丁目、５丁目、６丁目１～３番、\",0,0,1,0,0,0\r\n"
        "01101,\"064  \",\"0640941\",\"ﾎｯｶｲﾄﾞｳ\",\"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ\",\"ｱｻﾋｶﾞｵｶ\",\"北海道\",\"札幌市中央区\",\"６丁目４番１～１８号、６丁目５、６番、\",0,0,1,0,0,0\r\n"
        "01101,\"064  \",\"0640941\",\"ﾎｯｶｲﾄﾞｳ\",\"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ\",\"ｱｻﾋｶﾞｵｶ\",\"北海道\",\"札幌市中央区\",\"７丁目）\",0,0,1,0,0,0\r\n"
        "13101,\"100  \",\"1000013\",\"ﾄｳｷｮｳﾄ\",\"ﾁﾖﾀﾞｸ\",\"ｶｽﾐｶﾞｾｷ\",\"東京都\",\"千代田区\",\"霞が関\",0,0,1,0,0,0\r\n"_s);
}

// JIGYOSYO.CSV: 13 columns, the code eighth
QByteArray jigyosyo()
{
    return *encodeCp932(u"13101,\"ﾆﾂﾎﾟﾝﾕｳﾋﾞﾝ\",\"日本郵便　株式会社\",\"東京都\",\"千代田区\",\"大手町\",\"２丁目３－１\",\"1008798\",\"100  \",\"銀座\",0,0,0\r\n"_s);
}

// A zip holding name with bytes, written with libzip
QString zipOf(const QTemporaryDir &dir, const QString &file, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(file);
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_source_t *source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    zip_file_add(zip, name, source, ZIP_FL_OVERWRITE);
    zip_close(zip);
    return path;
}

} // namespace

TEST(JapanPost, TownNames)
{
    const struct {
        QString in, out;
    } cases[] = {
        {u"大通西（１～１９丁目）"_s, u"大通西"_s},
        {u"以下に掲載がない場合"_s, QString()},
        {u"三宅村一円"_s, QString()},
        {u"一円"_s, u"一円"_s}, // a town of that name
        {u"犬落瀬（内金矢、内山、岡沼、"_s, u"犬落瀬"_s},
        {u"富士見町の次に番地がくる場合"_s, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(townName(c.in), c.out) << c.in.toStdString();
}

TEST(JapanPost, ListsReadIntoTheLookupsIndex)
{
    QTemporaryDir tmp;
    Places places;
    // the three lists, from zips as Japan Post publishes them
    for (const auto &[file, member, bytes] :
         {std::tuple{u"utf_ken_all.zip"_s, "utf_all.csv", kUtfAll}, std::tuple{u"ken_all.zip"_s, "KEN_ALL.CSV", kenAll()},
          std::tuple{u"jigyosyo.zip"_s, "JIGYOSYO.CSV", jigyosyo()}}) {
        const Opened opened = openPublishedList(zipOf(tmp, file, member, bytes));
        ASSERT_TRUE(opened.list) << opened.failure.toStdString();
        EXPECT_TRUE(opened.list->date.isValid());
        EXPECT_EQ(readList(*opened.list, places), std::nullopt);
    }
    EXPECT_EQ(places.rows, 3 + 4 + 1);
    EXPECT_EQ(places.towns.at(640941), QStringList{u"北海道札幌市中央区旭ケ丘"_s}); // the split rows joined
    EXPECT_EQ(places.towns.at(1000013), QStringList{u"東京都千代田区霞が関"_s}); // in both lists, once

    const entry::PostalIndex index = entry::PostalIndex::build(townsText(places), officesText(places), true);
    const QList<entry::PostalPlace> at = index.placesOf(600042);
    ASSERT_EQ(at.size(), 1);
    EXPECT_EQ(at[0].address, u"北海道札幌市中央区大通西"_s);
    const QList<entry::PostalPlace> office = index.placesOf(1008798);
    ASSERT_EQ(office.size(), 1);
    EXPECT_EQ(office[0].office, u"日本郵便　株式会社"_s);
    EXPECT_EQ(index.codesOf(u"東京都千代田区霞が関１－３－１"_s).codes, QList<int>{1000013});
}

TEST(JapanPost, WrongFilesAreNamedAndChangeNothing)
{
    QTemporaryDir tmp;
    const QString good = zipOf(tmp, u"utf_ken_all.zip"_s, "utf_all.csv", kUtfAll);
    const QByteArray zipBytes = test::readBytes(good);
    test::writeBytes(tmp.filePath(u"cut.zip"_s), zipBytes.left(zipBytes.size() - 30));
    test::writeBytes(tmp.filePath(u"utf_all.csv"_s), kUtfAll.left(kUtfAll.size() - 40)); // cut inside a row
    test::writeBytes(tmp.filePath(u"notes.txt"_s), "hello");

    const struct {
        QString path;
        const char16_t *says;
    } opening[] = {
        {zipOf(tmp, u"wrong.zip"_s, "readme.txt", "hello"), u"が入っていません（入っているのは readme.txt）"},
        {tmp.filePath(u"cut.zip"_s), u"壊れているか、途中で切れています"},
        {tmp.filePath(u"notes.txt"_s), u"日本郵便の郵便番号データ"},
    };
    for (const auto &c : opening) {
        const Opened o = openPublishedList(c.path);
        EXPECT_FALSE(o.list) << c.path.toStdString();
        EXPECT_TRUE(o.failure.contains(QString::fromUtf16(c.says))) << o.failure.toStdString();
    }

    Places places;
    const Opened cut = openPublishedList(tmp.filePath(u"utf_all.csv"_s));
    ASSERT_TRUE(cut.list);
    const auto failed = readList(*cut.list, places);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->contains(u"utf_all.csv の 3 行目：ファイルが途中で切れています"_s)) << failed->toStdString();
    // a Shift_JIS list given the UTF-8 list's name
    const auto notUtf8 = readList({ListKind::Towns, u"utf_all.csv"_s, kenAll(), {}}, places);
    ASSERT_TRUE(notUtf8);
    EXPECT_TRUE(notUtf8->contains(u"UTF-8 で書かれていません"_s));
    // the offices' list where the towns' is expected: another count of columns
    const auto columns = readList({ListKind::TownsOld, u"KEN_ALL.CSV"_s, jigyosyo(), {}}, places);
    ASSERT_TRUE(columns);
    EXPECT_TRUE(columns->contains(u"1 行目：15 列の行ではありません"_s)) << columns->toStdString();
}

TEST(JapanPost, TheBookCheckedAgainstTheData)
{
    Places places;
    ASSERT_EQ(readList({ListKind::Towns, u"utf_all.csv"_s, kUtfAll, {}}, places), std::nullopt);
    places.towns[1500001] = {u"東京都渋谷区神宮前"_s};
    const entry::PostalIndex index = entry::PostalIndex::build(townsText(places), {}, true);
    AddressBook book;
    const auto add = [&](const QString &code, const QString &line1) {
        AddressRecord &r = book.append();
        r.set(Fld::Name, u"山田　太郎"_s);
        r.set(Fld::Reading, u"やまだ　たろう"_s);
        r.set(Fld::PostalCode, code);
        r.set(Fld::AddressLine1, line1);
    };
    add(u"100-0013"_s, u"東京都千代田区霞が関１－３－１"_s); // right
    add(u"999-9999"_s, u"東京都千代田区霞が関２－１"_s);     // gone; the town's code known
    add(u"060-0042"_s, u"東京都千代田区霞が関３－１"_s);     // a code of another town; this town's is 100-0013
    add(u"150-0001"_s, u"神奈川県横浜市中区１－１"_s);       // a code of another town; this town unknown
    add(QString(), u"東京都千代田区霞が関"_s);              // no code: nothing to check
    const std::vector<CheckRow> rows = checkBook(book, index);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].slot, 2);
    EXPECT_EQ(rows[0].finding, Finding::CodeGone);
    EXPECT_EQ(rows[0].suggestion, u"100-0013"_s);
    EXPECT_EQ(rows[0].changed.postalCode(), u"100-0013"_s);
    EXPECT_EQ(rows[1].finding, Finding::NewCode);
    EXPECT_EQ(findingText(rows[1]), u"住所の郵便番号が 100-0013 に変わっています"_s);
    EXPECT_EQ(rows[2].finding, Finding::OtherTown);
    EXPECT_EQ(findingText(rows[2]), u"この郵便番号は今は「東京都渋谷区神宮前」のものです"_s);
    EXPECT_TRUE(rows[2].suggestion.isEmpty());
}
