// Where addresses break over the three address lines, on real addresses:
// the postal dictionary's and the kind a spreadsheet holds in one column.
#include "core/addressbreak.h"

#include "support/printqt.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>

using namespace portome;
using namespace Qt::StringLiterals;


namespace {

// One case: an address, a known place that stays empty for most cases, and the lines breakAddress
// must give once empty lines are dropped; what is printed with any failed expectation.
struct Case {
    const char *what;
    QString address;
    // Passed as breakAddress's third argument; the cases show it counts only when the address
    // starts with it and it does not end inside a number.
    QString knownPlace;
    QStringList lines; // the lines in use
};

// Drops the empty lines of the three so a case lists only the lines in use; expectWhole checks
// that no filled line follows an empty one, so the order still matches, e.g. {"A", "", ""} gives
// {"A"}.
QStringList linesOf(const AddressBreak &b)
{
    QStringList out;
    for (const QString &line : b.lines)
        if (!line.isEmpty())
            out << line;
    return out;
}

// Counts code points, not UTF-16 units: a high surrogate followed by a low one counts once, so
// "𠮷野" gives 2 though its size() is 3, while a lone surrogate counts as one.
qsizetype characters(const QString &t)
{
    qsizetype n = 0;
    // n rises on every pass; the ++i inside the loop steps over the low half of a pair so that it
    // is not counted again.
    for (qsizetype i = 0; i < t.size(); ++i, ++n)
        if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate())
            ++i;
    return n;
}

// What holds for every address: the lines joined are the address, no line
// but the last is empty, no surrogate pair is split, and an address that
// fits three lines keeps each within its cells.
void expectWhole(const QString &address, const AddressBreak &b, const char *what)
{
    // The three lines joined must give back the input exactly, so a break can neither drop nor add
    // a character.
    EXPECT_EQ(b.lines[0] + b.lines[1] + b.lines[2], address) << what;
    EXPECT_FALSE(b.lines[1].isEmpty() && !b.lines[2].isEmpty()) << what;
    EXPECT_EQ(b.lines[1].isEmpty(), characters(address) <= kAddressLineCells) << what;
    for (const QString &line : b.lines) {
        // A line that starts with a low surrogate would mean a pair was split across two lines.
        EXPECT_FALSE(!line.isEmpty() && line.front().isLowSurrogate()) << what;
        if (characters(address) <= kAddressCells)
            EXPECT_LE(characters(line), kAddressLineCells) << what << ": " << line.toStdString();
    }
}

} // namespace

TEST(AddressBreak, LinesBreakWhereAPersonWould)
{
    // The labels tie the numbers to the line width: "exactly 15" stays on one line and the
    // digits-only case is cut hard after 15 characters.
    const Case cases[] = {
        // short addresses stay on line 1
        {"a town", u"東京都千代田区千代田"_s, {}, {u"東京都千代田区千代田"_s}},
        {"exactly 15", u"東京都千代田区千代田1-2-3"_s, {}, {u"東京都千代田区千代田1-2-3"_s}},
        {"15 with a character outside the basic plane", u"東京都𠮷野区𠮷野町１－２－３４"_s, {}, {u"東京都𠮷野区𠮷野町１－２－３４"_s}},

        // the town, the block number and the building
        {"100-8994: never 「７－」 / 「２」", u"東京都千代田区丸の内２丁目７－２"_s, {},
         {u"東京都千代田区丸の内"_s, u"２丁目７－２"_s}},
        {"100-8994 with its building: a line of its own", u"東京都千代田区丸の内２丁目７－２ＪＰタワー"_s, {},
         {u"東京都千代田区丸の内"_s, u"２丁目７－２"_s, u"ＪＰタワー"_s}},
        {"a space before the building stays with it", u"東京都千代田区丸の内２丁目７－２　ＪＰタワー"_s, {},
         {u"東京都千代田区丸の内"_s, u"２丁目７－２"_s, u"　ＪＰタワー"_s}},
        {"town and block on line 1, the building and its room after",
         u"東京都新宿区西新宿２丁目８－１ぽるとめビル３０１号室"_s, {},
         {u"東京都新宿区西新宿２丁目８－１"_s, u"ぽるとめビル３０１号室"_s}},
        {"ASCII block and room numbers", u"東京都千代田区丸の内1-2-3ぽるとめビル301号室"_s, {},
         {u"東京都千代田区丸の内1-2-3"_s, u"ぽるとめビル301号室"_s}},
        {"an ASCII block number past the 15th character", u"神奈川県横浜市西区みなとみらい2-3-1"_s, {},
         {u"神奈川県横浜市西区みなとみらい"_s, u"2-3-1"_s}},
        {"a building too long for its room: the room alone, never 「３０１」 / 「号室」",
         u"大阪府大阪市北区梅田３丁目１－３ノースゲートビルディング３０１号室"_s, {},
         {u"大阪府大阪市北区梅田３丁目"_s, u"１－３ノースゲートビルディング"_s, u"３０１号室"_s}},
        {"a room number of letters and digits", u"三重県四日市市諏訪町１－５ぽるとめハイツＡＢＣ１０１"_s, {},
         {u"三重県四日市市諏訪町１－５"_s, u"ぽるとめハイツＡＢＣ１０１"_s}},
        {"a floor in ASCII", u"東京都港区六本木６丁目１０－１六本木ヒルズ森タワー3F"_s, {},
         {u"東京都港区六本木６丁目１０－１"_s, u"六本木ヒルズ森タワー3F"_s}},
        {"番地の", u"福島県石川郡浅川町大字浅川字背戸谷地１１２番地の１５"_s, {},
         {u"福島県石川郡浅川町"_s, u"大字浅川字背戸谷地"_s, u"１１２番地の１５"_s}},
        {"a building's name written after the number", u"埼玉県さいたま市大宮区桜木町１丁目１０－２ＧＩＮＺＡＹＡＭＡＴＯ３"_s, {},
         {u"埼玉県さいたま市大宮区桜木町"_s, u"１丁目１０－２"_s, u"ＧＩＮＺＡＹＡＭＡＴＯ３"_s}},

        // 330-6035: never 「明」 / 「治安田生命」
        {"330-6035 with a block number", u"埼玉県さいたま市中央区新都心１１－２明治安田生命さいたま新都心ビル３５階"_s, {},
         {u"埼玉県さいたま市中央区新都心"_s, u"１１－２明治安田生命さいたま"_s, u"新都心ビル３５階"_s}},
        {"330-6035 as the dictionary has it, its town known",
         u"埼玉県さいたま市中央区新都心明治安田生命さいたま新都心ビル３５階"_s, u"埼玉県さいたま市中央区新都心"_s,
         {u"埼玉県さいたま市中央区新都心"_s, u"明治安田生命さいたま新都心ビル"_s, u"３５階"_s}},
        {"330-6035 as the dictionary has it, its town unknown",
         u"埼玉県さいたま市中央区新都心明治安田生命さいたま新都心ビル３５階"_s, {},
         {u"埼玉県さいたま市中央区"_s, u"新都心明治安田生命さいたま"_s, u"新都心ビル３５階"_s}},
        {"a known place that is not the address's start counts for nothing",
         u"埼玉県さいたま市中央区新都心明治安田生命さいたま新都心ビル３５階"_s, u"新都心"_s,
         {u"埼玉県さいたま市中央区"_s, u"新都心明治安田生命さいたま"_s, u"新都心ビル３５階"_s}},

        // the town's parts
        {"after the ward, not inside 「下る」", u"京都府京都市下京区烏丸通七条下る東塩小路町"_s, {},
         {u"京都府京都市下京区"_s, u"烏丸通七条下る東塩小路町"_s}},
        {"a street named after a town is no town: 河原町通", u"京都府京都市上京区河原町通今出川下る２筋目西栄町"_s, {},
         {u"京都府京都市上京区"_s, u"河原町通今出川下る２筋目西栄町"_s}},
        {"the kana that end a kanji stay with it: 下る",
         u"京都府京都市下京区烏丸通四条下る水銀屋町６２０番地ＣＯＣＯＮＫＡＲＡＳＵＭＡ８階"_s, {},
         {u"京都府京都市下京区烏丸通四条"_s, u"下る水銀屋町６２０番地"_s, u"ＣＯＣＯＮＫＡＲＡＳＵＭＡ８階"_s}},
        {"町田 is no 町, and the building gets its line", u"東京都町田市原町田６丁目１２－２０ぽるとめビル"_s, {},
         {u"東京都町田市原町田"_s, u"６丁目１２－２０"_s, u"ぽるとめビル"_s}},
        {"北１条西 is the town's name, ３丁目 its block",
         u"北海道札幌市中央区北１条西３丁目４－５ぽるとめマンション１０１号室"_s, {},
         {u"北海道札幌市中央区北１条西"_s, u"３丁目４－５"_s, u"ぽるとめマンション１０１号室"_s}},
        {"a joining kana keeps its name whole: 一重ケ根", u"岐阜県高山市奥飛騨温泉郷一重ケ根２０２番地９"_s, {},
         {u"岐阜県高山市"_s, u"奥飛騨温泉郷一重ケ根"_s, u"２０２番地９"_s}},
        {"第 stays with its number", u"千葉県成田市（成田国際空港郵便局私書箱第１００１号）"_s, {},
         {u"千葉県成田市"_s, u"（成田国際空港郵便局私書箱"_s, u"第１００１号）"_s}},
        {"a known place that ends inside a number counts for nothing", u"岐阜県岐阜市鶴田町３丁目７－１１"_s,
         u"岐阜県岐阜市鶴田町３丁目７－１"_s, {u"岐阜県岐阜市鶴田町"_s, u"３丁目７－１１"_s}},
        {"a number in a katakana name is no block number", u"東京都豊島区東池袋サンシャイン６０　１階"_s, {},
         {u"東京都豊島区"_s, u"東池袋サンシャイン６０　１階"_s}},
        {"a known town, then a katakana building",
         u"東京都千代田区丸の内パシフィックセンチュリープレイス丸の内１階"_s, u"東京都千代田区丸の内"_s,
         {u"東京都千代田区丸の内"_s, u"パシフィックセンチュリープレイ"_s, u"ス丸の内１階"_s}},
        {"only the prefecture breaks well", u"北海道ニセコアンヌプリスキーセンター"_s, {},
         {u"北海道"_s, u"ニセコアンヌプリスキーセンター"_s}},
        {"a name written as one word breaks between its words", u"東京都品川区大崎ＴｈｉｎｋＰａｒｋＴｏｗｅｒ１０階"_s, {},
         {u"東京都品川区大崎Ｔｈｉｎｋ"_s, u"ＰａｒｋＴｏｗｅｒ１０階"_s}},
        {"a note in brackets on its own line",
         u"東京都千代田区丸の内１－２－３ぽるとめビル３０１号室（ぽるとめ株式会社総務部御中）"_s, {},
         {u"東京都千代田区丸の内１－２－３"_s, u"ぽるとめビル３０１号室"_s, u"（ぽるとめ株式会社総務部御中）"_s}},

        {"a closing bracket never starts a line", u"北海道中川郡豊頃町中央若葉町（豊頃郵便局私書箱第１号）"_s, {},
         {u"北海道中川郡豊頃町中央若葉町"_s, u"（豊頃郵便局私書箱第１号）"_s}},
        {"a post-office box after its office", u"佐賀県佐賀市唐人２丁目７－２０（佐賀中央郵便局私書箱第２７号）"_s, {},
         {u"佐賀県佐賀市唐人２丁目７－２０"_s, u"（佐賀中央郵便局"_s, u"私書箱第２７号）"_s}},

        // the last resort
        {"digits only: a hard break at 15", u"１２３４５６７８９０１２３４５６７８９０"_s, {},
         {u"１２３４５６７８９０１２３４５"_s, u"６７８９０"_s}},
        {"45 characters with one layout only",
         u"愛知県名古屋市中村区名駅１丁目１番４号ＪＲセントラルタワーズ（名古屋西郵便局ＪＰタワー私書"_s, {},
         {u"愛知県名古屋市中村区名駅１丁目"_s, u"１番４号ＪＲセントラルタワーズ"_s, u"（名古屋西郵便局ＪＰタワー私書"_s}},
        {"a character outside the basic plane counts once", u"東京都𠮷野市𠮷野町１丁目２－３４"_s, {},
         {u"東京都𠮷野市𠮷野町"_s, u"１丁目２－３４"_s}},
    };
    // a good break is always better than a long line 3
    for (const Case &c : cases) {
        // Each of these cases fits three lines with good breaks, so both modes must give the same
        // lines; the mode only matters where a hard break would be needed.
        for (const LineThree l : {LineThree::Cells, LineThree::RunsOn}) {
            const AddressBreak b = breakAddress(c.address, l, c.knownPlace);
            EXPECT_EQ(linesOf(b), c.lines) << c.what;
            expectWhole(c.address, b, c.what);
        }
    }
}

// Where only a hard break keeps line 3 within its cells: the entry window's
// boxes take the hard break, an imported list a long line 3.
TEST(AddressBreak, LineThreeRunsOnRatherThanBreakHard)
{
    // Shadows the namespace's Case so that each mode can have its own expected lines.
    struct Case {
        const char *what;
        QString address;
        QStringList cells;
        QStringList runsOn;
    };
    const Case cases[] = {
        {"44 characters with a note after the building",
         u"東京都千代田区丸の内２丁目７－２ＪＰタワー３階（ぽるとめ株式会社総務部経理課山田様宛て）"_s,
         {u"東京都千代田区丸の内２丁目７－"_s, u"２ＪＰタワー３階（ぽるとめ株式"_s, u"会社総務部経理課山田様宛て）"_s},
         {u"東京都千代田区丸の内２丁目"_s, u"７－２ＪＰタワー３階（ぽるとめ"_s, u"株式会社総務部経理課山田様宛て）"_s}},
    };
    for (const Case &c : cases) {
        const AddressBreak cells = breakAddress(c.address, LineThree::Cells);
        EXPECT_EQ(linesOf(cells), c.cells) << c.what;
        expectWhole(c.address, cells, c.what);
        const AddressBreak runsOn = breakAddress(c.address, LineThree::RunsOn);
        EXPECT_EQ(linesOf(runsOn), c.runsOn) << c.what;
        EXPECT_EQ(runsOn.lines[0] + runsOn.lines[1] + runsOn.lines[2], c.address) << c.what;
    }
}

// Past 45 characters nothing is lost: lines 1 and 2 take what they can
// without a hard break, line 3 all the rest.
TEST(AddressBreak, AnAddressTooLongForThreeLinesKeepsItAll)
{
    const Case cases[] = {
        {"51 characters, the dictionary's longest office address",
         u"愛知県名古屋市中村区名駅１丁目１番４号ＪＲセントラルタワーズ（名古屋西郵便局ＪＰタワー私書箱第１２号）"_s, {},
         {u"愛知県名古屋市中村区名駅１丁目"_s, u"１番４号ＪＲセントラルタワーズ"_s,
          u"（名古屋西郵便局ＪＰタワー私書箱第１２号）"_s}},
        {"a note after the building",
         u"東京都千代田区丸の内２丁目７－２ＪＰタワー３階（ぽるとめ株式会社総務部経理課山田太郎様宛て）"_s, {},
         {u"東京都千代田区丸の内２丁目"_s, u"７－２ＪＰタワー３階（ぽるとめ"_s, u"株式会社総務部経理課山田太郎様宛て）"_s}},
    };
    for (const Case &c : cases) {
        for (const LineThree l : {LineThree::Cells, LineThree::RunsOn}) {
            const AddressBreak b = breakAddress(c.address, l, c.knownPlace);
            EXPECT_EQ(linesOf(b), c.lines) << c.what;
            expectWhole(c.address, b, c.what);
            EXPECT_LE(characters(b.lines[0]), kAddressLineCells) << c.what;
            EXPECT_LE(characters(b.lines[1]), kAddressLineCells) << c.what;
        }
    }
}

// Every length from one character to past three lines, with numbers and a
// character outside the basic plane at every place a line can end.
TEST(AddressBreak, EveryLengthKeepsTheWholeAddress)
{
    // Mixes full-width and ASCII digits, a character outside the basic plane, spaces and brackets,
    // so every prefix ends on a different kind of character; the two literals join into one.
    const QString address = u"東京都𠮷野区丸の内２丁目７－２ぽるとめビル３０１号室　"
                            "ABC101-3F（ぽるとめ株式会社総務部御中）１２３４５６７８９０"_s;
    // n counts UTF-16 units, so each prefix of the address is tried in turn.
    for (qsizetype n = 1; n <= address.size(); ++n) {
        // A prefix ending on a high surrogate would split a pair in the input itself, so it is
        // skipped.
        if (address[n - 1].isHighSurrogate())
            continue;
        const QString part = address.left(n);
        const std::string what = part.toStdString();
        // Cells output gets every check of expectWhole.
        expectWhole(part, breakAddress(part, LineThree::Cells), what.c_str());
        const AddressBreak runsOn = breakAddress(part, LineThree::RunsOn);
        EXPECT_EQ(runsOn.lines[0] + runsOn.lines[1] + runsOn.lines[2], part) << what;
    }
}
