// The postal code index over a small fixture dictionary (tests/entry/postal):
// several places on one code, offices, characters that JIS and code page 932
// map differently, lines in JIS X 0213 only, a line that is not EUC-JIS-2004.
#include "core/codec.h"
#include "entry/postalindex.h"
#include "entry/postalloader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>
#include <iconv.h>

using namespace portome;
using namespace portome::entry;
using namespace Qt::StringLiterals;

namespace {

PostalFiles fixtureFiles()
{
    return {QStringLiteral(POSTAL_FIXTURE_DIR "/towns.zipcode"), QStringLiteral(POSTAL_FIXTURE_DIR "/offices.zipcode")};
}

const PostalIndex &fixture()
{
    static const PostalIndex index = PostalIndex::load(fixtureFiles());
    return index;
}

PostalPlace town(const QString &address) { return {address, {}}; }
PostalPlace office(const QString &name, const QString &address) { return {address, name}; }

// glibc's reading of one JIS X 0213 plane 1 cell; empty when it has none.
QString glibcCell(int row, int cell)
{
    const char euc[2] = {char(0xA0 + row), char(0xA0 + cell)};
    iconv_t cd = iconv_open("UTF-16LE", "EUC-JISX0213");
    char16_t out[8] = {};
    char *in = const_cast<char *>(euc);
    size_t inLeft = 2;
    char *to = reinterpret_cast<char *>(out);
    size_t toLeft = sizeof out;
    size_t r = iconv(cd, &in, &inLeft, &to, &toLeft);
    if (r != size_t(-1))
        r = iconv(cd, nullptr, nullptr, &to, &toLeft);
    iconv_close(cd);
    if (r == size_t(-1))
        return {};
    return QString::fromUtf16(out, (to - reinterpret_cast<char *>(out)) / 2);
}

// Code page 932's reading of the same JIS cell (its Shift_JIS bytes); empty
// when it has none.
QString cp932Cell(int row, int cell)
{
    const int j1 = row + 0x20;
    const int j2 = cell + 0x20;
    int s1 = (j1 + 1) / 2 + 0x70;
    if (s1 >= 0xA0)
        s1 += 0x40;
    const int s2 = (j1 % 2) ? j2 + 0x1F + (j2 >= 0x60 ? 1 : 0) : j2 + 0x7E;
    const char sjis[2] = {char(s1), char(s2)};
    const DecodeResult d = decodeCp932(QByteArray(sjis, 2));
    return d.clean ? d.text : QString();
}

} // namespace

TEST(PostalIndex, PlacesOfACodeAsTheDictionariesGiveThem)
{
    struct Case {
        int code;
        QList<PostalPlace> places;
    };
    const Case cases[] = {
        {1000001, {town(u"東京都千代田区千代田"_s)}},
        // several places on one code, in dictionary order
        {392683, {town(u"青森県上北郡東北町板橋山"_s), town(u"青森県上北郡東北町大平"_s)}},
        {368560,
         {office(u"弘前大学　（本部）"_s, u"青森県弘前市大字文京町１"_s),
          office(u"弘前大学　学生部"_s, u"青森県弘前市大字文京町１"_s)}},
        // MINUS SIGN and WAVE DASH in their code page 932 forms
        {1008994, {office(u"東京中央郵便局"_s, u"東京都千代田区丸の内２丁目７－２"_s)}},
        {9110001, {town(u"福井県勝山市遅羽町～試験"_s)}},
        // 﨑 is JIS X 0213 only, but code page 932 holds it: kept
        {9120002, {town(u"福井県大野市川﨑町"_s)}},
        // 俱 and ゔ are not in code page 932: their places are left out whole
        {9120001, {}},
        {9130001, {town(u"福井県坂井市丸岡町"_s)}},
        // the line that is not EUC-JIS-2004
        {9999999, {}},
        {1234567, {}},
        {-1, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fixture().placesOf(c.code), c.places) << c.code;
    EXPECT_EQ(fixture().droppedCount(), 3);
}

TEST(PostalIndex, EveryPlaceIsSavedAndReadBackUnchanged)
{
    for (int code : {1000001, 392683, 368560, 1008994, 9110001, 9120002, 9130001, 1706001, 4508680}) {
        for (const PostalPlace &p : fixture().placesOf(code)) {
            const QString both = p.office + p.address;
            const auto bytes = encodeCp932(both);
            ASSERT_TRUE(bytes.has_value()) << code;
            EXPECT_EQ(decodeCp932(*bytes).text, both) << code;
        }
    }
}

// Where glibc and code page 932 read the same JIS X 0208 cell (rows 1 to 84,
// with the NEC row 13) as different code points, the index takes code page
// 932's; everywhere else the two agree.
TEST(PostalIndex, JisFormsMapOntoCodePage932)
{
    int differing = 0;
    for (int row = 1; row <= 84; ++row) {
        for (int cell = 1; cell <= 94; ++cell) {
            const QString jis = glibcCell(row, cell);
            const QString cp932 = cp932Cell(row, cell);
            if (jis.size() != 1 || cp932.isEmpty())
                continue;
            differing += jis != cp932;
            EXPECT_EQ(codePage932Form(jis.at(0)), cp932.at(0)) << row << "-" << cell;
        }
    }
    EXPECT_EQ(differing, 7);
    EXPECT_EQ(codePage932Form(u'東'), QChar(u'東'));
}

TEST(PostalIndex, CodesOfTheLongestKnownAddress)
{
    struct Case {
        QString typed;
        QString address;
        QList<int> codes;
    };
    const Case cases[] = {
        {u"東京都千代田区千代田１－１"_s, u"東京都千代田区千代田"_s, {1000001}},
        // a town the dictionary does not list: the code of the ward
        {u"東京都千代田区神田神保町"_s, u"東京都千代田区"_s, {1000000}},
        // one address, two codes
        {u"北海道札幌市北区北十条西３丁目"_s, u"北海道札幌市北区北十条西"_s, {10010, 600810}},
        // spaces are no part of the comparison, in the typed text or the address
        {u"東京都豊島区東池袋サンシャイン６０１階"_s, u"東京都豊島区東池袋サンシャイン６０　１階"_s, {1706001}},
        {u"東京都　千代田区丸の内１－１"_s, u"東京都千代田区丸の内"_s, {1000005}},
        // an office's address finds the town's code, not the office's
        {u"東京都千代田区丸の内２丁目７－２"_s, u"東京都千代田区丸の内"_s, {1000005}},
        {u"大阪府大阪市北区"_s, {}, {}},
        {u"東京都"_s, {}, {}},
        {{}, {}, {}},
    };
    for (const Case &c : cases) {
        const CodeMatch m = fixture().codesOf(c.typed);
        EXPECT_EQ(m.address, c.address) << c.typed.toStdString();
        EXPECT_EQ(m.codes, c.codes) << c.typed.toStdString();
    }
}

TEST(PostalIndex, PostalCodesAsUsersTypeThem)
{
    struct Case {
        QString typed;
        std::optional<int> code;
    };
    const Case cases[] = {
        {u"100-0001"_s, 1000001},   {u"1000001"_s, 1000001},     {u"１００－０００１"_s, 1000001},
        {u"１０００００１"_s, 1000001}, {u"〒100-0001"_s, 1000001}, {u" 039-2683　"_s, 392683},
        {u"100ｰ0001"_s, 1000001},   {u"100ー0001"_s, 1000001},   {u"100-000"_s, std::nullopt},
        {u"100-00011"_s, std::nullopt}, {u"1000-001"_s, std::nullopt}, {u"100--0001"_s, std::nullopt},
        {u"-1000001"_s, std::nullopt},  {u"100 0001"_s, std::nullopt}, {u"abc-defg"_s, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parsePostalCode(c.typed), c.code) << c.typed.toStdString();
    EXPECT_EQ(formatPostalCode(392683), u"039-2683"_s);
}

// The lookup's lines: broken by the address rule (tests/core) after the
// dictionary's town, lines 2 and 3 aligned to end in the 15th cell.
TEST(PostalIndex, AddressesSplitIntoTheThreeLines)
{
    const QString sp = u"　"_s;
    struct Case {
        const char *what;
        QString address;
        AddressLines lines;
    };
    const Case cases[] = {
        {"one line", u"東京都千代田区千代田"_s, {u"東京都千代田区千代田"_s, {}, {}, false}},
        {"after the ward, not inside 「下る」", u"京都府京都市下京区烏丸通七条下る東塩小路町"_s,
         {u"京都府京都市下京区"_s, sp.repeated(3) + u"烏丸通七条下る東塩小路町"_s, {}, false}},
        {"100-8994: the block number whole", u"東京都千代田区丸の内２丁目７－２"_s,
         {u"東京都千代田区丸の内"_s, sp.repeated(9) + u"２丁目７－２"_s, {}, false}},
        {"330-6035: after the town the dictionary knows, the floor apart",
         u"埼玉県さいたま市中央区新都心明治安田生命さいたま新都心ビル３５階"_s,
         {u"埼玉県さいたま市中央区新都心"_s, u"明治安田生命さいたま新都心ビル"_s, sp.repeated(12) + u"３５階"_s, false}},
        {"a katakana name longer than a line", u"東京都千代田区丸の内パシフィックセンチュリープレイス丸の内１階"_s,
         {u"東京都千代田区丸の内"_s, u"パシフィックセンチュリープレイ"_s, sp.repeated(9) + u"ス丸の内１階"_s, false}},
        // over 45 characters: the first 45, as three full lines
        {"cut", u"愛知県名古屋市中村区名駅１丁目１番４号ＪＲセントラルタワーズ（名古屋西郵便局ＪＰタワー私書箱第１２号）"_s,
         {u"愛知県名古屋市中村区名駅１丁目"_s, u"１番４号ＪＲセントラルタワーズ"_s, u"（名古屋西郵便局ＪＰタワー私書"_s,
          true}},
    };
    for (const Case &c : cases) {
        const AddressLines l = splitAddress(c.address, fixture().townOf(c.address));
        EXPECT_EQ(l.line1, c.lines.line1) << c.what;
        EXPECT_EQ(l.line2, c.lines.line2) << c.what;
        EXPECT_EQ(l.line3, c.lines.line3) << c.what;
        EXPECT_EQ(l.cut, c.lines.cut) << c.what;
        for (const QString &line : {l.line1, l.line2, l.line3})
            EXPECT_LE(line.size(), 15) << c.what;
        if (!l.cut)
            EXPECT_EQ(joinAddressLines(l.line1, l.line2, l.line3), c.address) << c.what;
    }
}

TEST(PostalIndex, TownOfAnAddress)
{
    struct Case {
        const char *what;
        QString address;
        QString town;
    };
    const Case cases[] = {
        {"an office's street address", u"東京都千代田区丸の内２丁目７－２"_s, u"東京都千代田区丸の内"_s},
        {"a known town is in the one above it", u"東京都千代田区丸の内"_s, u"東京都千代田区"_s},
        {"a building in its town", u"東京都千代田区丸の内パシフィックセンチュリープレイス丸の内１階"_s,
         u"東京都千代田区丸の内"_s},
        {"a building's floor is in the building's town",
         u"埼玉県さいたま市中央区新都心明治安田生命さいたま新都心ビル３５階"_s, u"埼玉県さいたま市中央区新都心"_s},
        {"spaces kept where the address has them", u"東京都千代田区　丸の内１－１"_s, u"東京都千代田区　丸の内"_s},
        {"nothing known above it", u"東京都千代田区"_s, {}},
        {"an unknown place", u"大阪府大阪市北区梅田１－１"_s, {}},
        {"nothing", {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fixture().townOf(c.address).toString(), c.town) << c.what;
}

TEST(PostalIndex, MissingDictionariesGiveAnEmptyIndex)
{
    const PostalFiles none{u"/nonexistent/towns"_s, u"/nonexistent/offices"_s};
    EXPECT_FALSE(none.anyPresent());
    EXPECT_TRUE(PostalIndex::load(none).isEmpty());
    // either dictionary alone is enough
    const PostalFiles officesOnly{u"/nonexistent/towns"_s, fixtureFiles().offices};
    EXPECT_TRUE(officesOnly.anyPresent());
    const PostalIndex offices = PostalIndex::load(officesOnly);
    EXPECT_EQ(offices.placeCount(), 4);
    EXPECT_TRUE(offices.placesOf(1000001).isEmpty());
    EXPECT_TRUE(offices.codesOf(u"青森県弘前市大字文京町１"_s).codes.isEmpty());
}

// The worker builds the index; the loader's own thread gets it and the
// ready signal.
TEST(PostalLoader, HandsTheIndexOverOnItsOwnThread)
{
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name};
    QCoreApplication app(argc, argv);

    PostalLoader loader(fixtureFiles());
    EXPECT_TRUE(loader.hasFiles());
    EXPECT_EQ(loader.index(), nullptr);
    QThread *readyOn = nullptr;
    QEventLoop wait;
    QObject::connect(&loader, &PostalLoader::ready, [&] {
        readyOn = QThread::currentThread();
        wait.quit();
    });
    loader.load();
    loader.load(); // once only
    EXPECT_TRUE(loader.isLoading());
    EXPECT_EQ(loader.index(), nullptr); // nothing before the hand-over
    QTimer::singleShot(10000, &wait, &QEventLoop::quit);
    wait.exec();
    ASSERT_NE(loader.index(), nullptr);
    EXPECT_EQ(readyOn, app.thread());
    EXPECT_FALSE(loader.isLoading());
    EXPECT_EQ(loader.index()->placesOf(392683).size(), 2);

    // a loader that goes away while its worker runs waits for it
    {
        PostalLoader gone(PostalFiles::installed());
        gone.load();
    }
    EXPECT_FALSE(PostalLoader(PostalFiles{u"/nonexistent/a"_s, u"/nonexistent/b"_s}).hasFiles());
}
