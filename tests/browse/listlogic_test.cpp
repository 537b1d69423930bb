/*
 * Tests the list helpers behind the browse screens. They cover how an entry becomes a fixed-width
 * row, which entries each list kind shows, how rows sort, and how a row is found again by slot, by
 * kana-row button or by typed prefix. They also cover how titles, captions and address lines are
 * formatted. Each test builds its own small AddressBook through the local add helper. Rows are
 * then fed from listRows into sortRows and the search helpers, so every expectation uses the same
 * row text that listItemText produces.
 */
#include "browse/listlogic.h"

#include <gtest/gtest.h>

using namespace portome;
using namespace Qt::StringLiterals;

namespace {

// Builds n full-width spaces (U+3000), the padding character the row and address helpers use.
QString spaces(int n) { return QString(n, u'　'); }

// Appends one entry with only a name, a reading and up to five marks, and returns its slot. Each
// character of marks is matched to a field in this order: NewYear, Gift, User1, User2, User3.
// Capital 'X' sets kMark, lower 'x' stores a half-width "X", and anything else leaves the field
// unset. For example, "xX  X" gives real marks on Gift and UserMark3 only.
int add(AddressBook &book, const QString &name, const QString &reading, const QString &marks = {})
{
    AddressRecord &r = book.append();
    // The slot is the entry count after the append, so the first added entry is slot 1; slot 0 is
    // the book's own record with no reading, as the row tests further down rely on.
    const int slot = book.entryCount;
    r.set(Fld::Name, name);
    r.set(Fld::Reading, reading);
    const Fld markFields[] = {Fld::NewYearMark, Fld::GiftMark, Fld::UserMark1, Fld::UserMark2, Fld::UserMark3};
    // A marks string shorter than five leaves the remaining fields unset; extra characters are
    // ignored.
    for (int i = 0; i < 5 && i < marks.size(); ++i) {
        if (marks.at(i) == u'X')
            r.set(markFields[i], kMark);
        else if (marks.at(i) == u'x')
            r.set(markFields[i], u"X"_s); // a half-width X is no mark
    }
    return slot;
}

} // namespace

// The reading fills exactly 14 characters: "やまだ" gets 11 full-width spaces, and a 16-character
// reading loses its last two. The name follows unchanged, and an empty name leaves just the padded
// reading.
TEST(ListItemText, ReadingIsPaddedOrCutToFourteenCharacters)
{
    struct Case {
        QString reading, name, expected;
    } cases[] = {
        {u"あ"_s, u"阿"_s, u"あ"_s + spaces(13) + u"阿"_s},
        {u"やまだ"_s, u"山田　太郎"_s, u"やまだ"_s + spaces(11) + u"山田　太郎"_s},
        {u"あいうえおかきくけこさしすせ"_s, u"名"_s, u"あいうえおかきくけこさしすせ名"_s},
        {u"あいうえおかきくけこさしすせそた"_s, u"名"_s, u"あいうえおかきくけこさしすせ名"_s},
        {u"たなか"_s, QString(), u"たなか"_s + spaces(11)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(listItemText(c.reading, c.name), c.expected) << c.reading.toStdString();
        // The length holds whether the reading was padded or cut.
        EXPECT_EQ(listItemText(c.reading, c.name).size(), 14 + c.name.size());
    }
}

TEST(ListCaptions, TitleAndCountForEveryKind)
{
    Settings s;
    // A name longer than the 20 characters a chooser button keeps, to show that titles and
    // captions use it whole.
    s.checkNames[1] = u"とても長いユーザー設定チェック欄の名前をつけた例え"_s; // 25 characters
    ASSERT_EQ(s.checkNames[1].size(), 25);
    struct Case {
        ListKind kind;
        int count;
        QString caption;
    } cases[] = {
        {ListKind::All, 0, u"登録している全リスト（現在0名）"_s},
        {ListKind::NewYear, 5, u"年賀状を出すリスト（現在5名）"_s},
        {ListKind::Gift, 12, u"お中元・お歳暮を出すリスト（現在12名）"_s},
        {ListKind::User1, 1500, u"（ユーザー設定1）（現在1500名）"_s},
        {ListKind::User2, 3, s.checkNames[1] + u"（現在3名）"_s},
        {ListKind::User3, 0, u"（ユーザー設定3）（現在0名）"_s},
    };
    for (const Case &c : cases) {
        // Each caption is the title followed by "（現在N名）" with the count written out, up to four
        // digits here.
        const QString caption = listCaption(listTitle(c.kind, s), c.count);
        EXPECT_EQ(caption, c.caption);
        // captionShows must reject a neighbouring count, so it cannot be matching on the title
        // alone.
        EXPECT_TRUE(captionShows(caption, listTitle(c.kind, s), c.count));
        EXPECT_FALSE(captionShows(caption, listTitle(c.kind, s), c.count + 1));
    }
    // the gift title uses the katakana middle dot
    EXPECT_TRUE(listTitle(ListKind::Gift, s).contains(QChar(0x30FB)));
    // A trailing half-width space makes the match fail: the caption is compared as a whole, not by
    // prefix.
    EXPECT_FALSE(captionShows(u"年賀状を出すリスト（現在5名） "_s, u"年賀状を出すリスト"_s, 5));
}

// A row needs a non-empty reading and, except for All, a kMark in that kind's field. Traced from
// the marks: NewYear has 青木; Gift has 井上, whose half-width x on NewYear does not count; User1 has
// 青木 and 上田; User2 has 上田; User3 has 井上.
TEST(ListRows, EntriesWithAReadingAndTheKindsMark)
{
    AddressBook book;
    add(book, u"青木"_s, u"あおき"_s, u"X X  "_s);
    // Every mark is set, yet the missing reading keeps this entry out of every list.
    add(book, u"読みなし"_s, QString(), u"XXXXX"_s);
    add(book, u"井上"_s, u"いのうえ"_s, u"xX  X"_s);
    add(book, u"上田"_s, u"うえだ"_s, u"  XX "_s);

    EXPECT_EQ(listRows(book, ListKind::All).size(), 3); // slot 0 and the entry without a reading skipped
    const QStringList ny = listRows(book, ListKind::NewYear);
    ASSERT_EQ(ny.size(), 1);
    EXPECT_TRUE(ny[0].startsWith(u"あおき"_s));
    EXPECT_EQ(listRows(book, ListKind::Gift).size(), 1);
    EXPECT_EQ(listRows(book, ListKind::User1).size(), 2);
    EXPECT_EQ(listRows(book, ListKind::User2).size(), 1);
    EXPECT_EQ(listRows(book, ListKind::User3).size(), 1);

    // A fresh book still has slot 0, but it yields no row.
    AddressBook empty;
    EXPECT_TRUE(listRows(empty, ListKind::All).isEmpty());
}

// The expected orders compare readings as though voiced and semi-voiced marks were set aside, as
// the trailing comment spells out for ぱ and ば. Where that leaves a tie, as with かき and がき, the
// plain kana comes first. A longer reading sorts after its prefix, as in やまだ and やまだ２.
TEST(SortRows, ReadingOrderWhateverTheSlots)
{
    struct Case {
        QStringList readings;  // in slot order
        QStringList expected;  // in list order
    } cases[] = {
        {{u"あおき"_s, u"あおい"_s}, {u"あおい"_s, u"あおき"_s}},
        {{u"きむら"_s, u"がもう"_s, u"かとう"_s}, {u"かとう"_s, u"がもう"_s, u"きむら"_s}},
        {{u"くわ"_s, u"がき"_s, u"かき"_s}, {u"かき"_s, u"がき"_s, u"くわ"_s}},
        {{u"わだ"_s, u"らいおん"_s, u"やまだ"_s, u"まつい"_s, u"はた"_s, u"なかむら"_s, u"たなか"_s,
          u"さとう"_s, u"かとう"_s, u"あべ"_s},
         {u"あべ"_s, u"かとう"_s, u"さとう"_s, u"たなか"_s, u"なかむら"_s, u"はた"_s, u"まつい"_s,
          u"やまだ"_s, u"らいおん"_s, u"わだ"_s}},
        {{u"ぱく"_s, u"ひの"_s, u"ばば"_s, u"はら"_s}, {u"ぱく"_s, u"ばば"_s, u"はら"_s, u"ひの"_s}}, // はく はは はら ひの
        {{u"やまだ２"_s, u"やまだ"_s}, {u"やまだ"_s, u"やまだ２"_s}},
    };
    for (const Case &c : cases) {
        AddressBook book;
        for (const QString &r : c.readings)
            add(book, u"名"_s, r);
        // listRows gives rows in slot order; sortRows reorders the list in place.
        QStringList rows = listRows(book, ListKind::All);
        sortRows(rows);
        QStringList expected;
        for (const QString &r : c.expected)
            expected << listItemText(r, u"名"_s);
        EXPECT_EQ(rows, expected) << c.readings.join(u',').toStdString();
        // every reading of one kana row forms one block, rows in あ…わ order
        int lastRow = -1;
        for (const QString &row : rows) {
            int kanaRow = -1;
            // The last matching k is kept, and the row-block check depends on startsInKanaRow
            // accepting at most one k per reading.
            for (int k = 0; k < kKanaRows; ++k)
                if (startsInKanaRow(row, k))
                    kanaRow = k;
            EXPECT_GE(kanaRow, lastRow) << row.toStdString();
            lastRow = kanaRow;
        }
    }
}

// がもう belongs between かとう and きむら (index 1). A row before everything gives 0, after everything
// gives the count, and an empty list gives 0.
TEST(SortRows, InsertPositionKeepsTheOrder)
{
    QStringList rows = {listItemText(u"かとう"_s, u"加藤"_s), listItemText(u"きむら"_s, u"木村"_s)};
    const QString row = listItemText(u"がもう"_s, u"蒲生"_s);
    EXPECT_EQ(sortedInsertPosition(rows, row), 1);
    EXPECT_EQ(sortedInsertPosition(rows, listItemText(u"あ"_s, u"阿"_s)), 0);
    EXPECT_EQ(sortedInsertPosition(rows, listItemText(u"わ"_s, u"和"_s)), 2);
    EXPECT_EQ(sortedInsertPosition({}, row), 0);
}

// slotOfRow compares each slot's row text with the given one and returns the lowest matching slot,
// or -1 when none matches.
TEST(SlotOfRow, FirstSlotGivingTheRow)
{
    AddressBook book;
    add(book, u"山田"_s, u"やまだ"_s);
    const int second = add(book, u"佐藤"_s, u"さとう"_s);
    add(book, u"佐藤"_s, u"さとう"_s); // same row as the second: the lower slot wins
    // readings equal in their first 14 characters give equal rows too
    const int longA = add(book, u"長"_s, u"あいうえおかきくけこさしすせそ"_s);
    add(book, u"長"_s, u"あいうえおかきくけこさしすせた"_s);

    EXPECT_EQ(slotOfRow(book, listItemText(u"さとう"_s, u"佐藤"_s)), second);
    EXPECT_EQ(slotOfRow(book, listItemText(u"あいうえおかきくけこさしすせた"_s, u"長"_s)), longA);
    EXPECT_EQ(slotOfRow(book, listItemText(u"いない"_s, u"不在"_s)), -1);
    // slot 0's row is 14 full-width spaces; no list ever shows it, but it is a slot
    EXPECT_EQ(slotOfRow(book, spaces(14)), 0);
}

// Postcard titles are shorter than the list titles. A named user column gives its name from
// settings, and an unnamed one gives the placeholder.
TEST(PostcardListTitle, ByKind)
{
    Settings s;
    s.checkNames[0] = u"喪中"_s;
    EXPECT_EQ(postcardListTitle(ListKind::All, s), u"全リスト"_s);
    EXPECT_EQ(postcardListTitle(ListKind::NewYear, s), u"年賀状リスト"_s);
    EXPECT_EQ(postcardListTitle(ListKind::Gift, s), u"お中元･お歳暮リスト"_s); // half-width middle dot
    EXPECT_EQ(postcardListTitle(ListKind::User1, s), u"喪中"_s);
    EXPECT_EQ(postcardListTitle(ListKind::User3, s), u"（ユーザー設定3）"_s);
}

// Up to 20 characters are kept as they are; from 21 on, the first 20 are kept and "…" is added,
// whatever the excess.
TEST(ChooserButtonCaption, CutAfterTwentyCharacters)
{
    const QString twenty = u"あいうえおかきくけこさしすせそたちつてと"_s;
    ASSERT_EQ(twenty.size(), 20);
    EXPECT_EQ(chooserButtonCaption(twenty), twenty);
    EXPECT_EQ(chooserButtonCaption(twenty + u"な"_s), twenty + u"…"_s);
    EXPECT_EQ(chooserButtonCaption(twenty + u"なにぬねの"_s), twenty + u"…"_s);
    EXPECT_EQ(chooserButtonCaption(u"喪中"_s), u"喪中"_s);
}

// Only the first character is compared, against the kana of rows 0 (あ) to 9 (わ). Voiced and
// semi-voiced hiragana count in their base row. Small kana, を, ん, katakana, the single-character
// ゔ, digits and an empty reading match no row. "う゛ぃれっじ" starts with a plain う, so it counts in あ.
TEST(KanaRows, FirstCharacterComparedExactly)
{
    EXPECT_EQ(kanaRowCaption(0), u"あ"_s);
    EXPECT_EQ(kanaRowCaption(9), u"わ"_s);
    struct Case {
        QString reading;
        int row; // -1: no button finds it
    } cases[] = {
        {u"あべ"_s, 0},   {u"う゛ぃれっじ"_s, 0}, {u"おの"_s, 0},   {u"がもう"_s, 1},  {u"ごとう"_s, 1},
        {u"ざま"_s, 2},   {u"ぞの"_s, 2},        {u"ぢん"_s, 3},   {u"どい"_s, 3},    {u"のだ"_s, 4},
        {u"ぱく"_s, 5},   {u"ぽち"_s, 5},        {u"もり"_s, 6},   {u"よしだ"_s, 7},  {u"ろく"_s, 8},
        {u"わだ"_s, 9},   {u"ぁい"_s, -1},       {u"ゃま"_s, -1},  {u"っと"_s, -1},   {u"をの"_s, -1},
        {u"んば"_s, -1},  {u"カトウ"_s, -1},     {u"ゔぃ"_s, -1},  {u"１ばん"_s, -1}, {QString(), -1},
    };
    for (const Case &c : cases) {
        // Each reading is checked against all ten rows, so a reading counted in two rows would
        // fail as well.
        for (int k = 0; k < kKanaRows; ++k)
            EXPECT_EQ(startsInKanaRow(c.reading, k), k == c.row) << c.reading.toStdString() << " row " << k;
    }
}

// The rows are already in sorted order. Index 0 is かとう, so か (row 1) finds 0; た (row 3) finds 3; わ
// (row 9) finds 4.
TEST(KanaRows, FirstMatchingRowOfTheList)
{
    const QStringList rows = {listItemText(u"かとう"_s, u"加藤"_s), listItemText(u"がもう"_s, u"蒲生"_s),
                              listItemText(u"きむら"_s, u"木村"_s), listItemText(u"たなか"_s, u"田中"_s),
                              listItemText(u"わだ"_s, u"和田"_s)};
    EXPECT_EQ(firstRowInKanaRow(rows, 1), 0);
    EXPECT_EQ(firstRowInKanaRow(rows, 3), 3);
    EXPECT_EQ(firstRowInKanaRow(rows, 9), 4);
    EXPECT_EQ(firstRowInKanaRow(rows, 7), -1); // no や
    EXPECT_EQ(firstRowInKanaRow({}, 0), -1);
}

TEST(DirectSearch, FirstRowBeginningWithTheWholeText)
{
    const QStringList rows = {listItemText(u"さとう"_s, u"佐藤"_s), listItemText(u"たかだ"_s, u"高田"_s),
                              listItemText(u"たなか"_s, u"田中"_s), listItemText(u"たなべ"_s, u"田辺"_s)};
    struct Case {
        QString typed;
        qsizetype row;
    } cases[] = {
        {QString(), 0}, {u"た"_s, 1}, {u"たな"_s, 2}, {u"たなべ"_s, 3}, {u"タ"_s, -1},
        {u"ﾀ"_s, -1},   {u"たなかた"_s, -1}, {u"さとう　"_s, 0}, {u"さとう "_s, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstRowStartingWith(rows, c.typed), c.row) << c.typed.toStdString();
    EXPECT_EQ(firstRowStartingWith({}, QString()), -1);
}

// The name and the joint name are trimmed of half-width spaces and joined with a half-width middle
// dot. The result sits between "★ " and " ★". If the two lengths, dot not counted, add up to more
// than 10, the joined text is cut to its first 10 characters and "…★" closes it. So 8 + 3 keeps
// "長谷川五郎左衛門･花", while 5 + 5 stays whole at 11 characters.
TEST(DetailCaption, NameAndJointNameUpToTenCharacters)
{
    struct Case {
        QString name, joint, caption;
    } cases[] = {
        {u"山田　太郎"_s, QString(), u"★ 山田　太郎 ★"_s},
        {u"田中一郎"_s, u"花子様"_s, u"★ 田中一郎･花子様 ★"_s},                   // 4 + 3
        {u"長谷川五郎左衛門"_s, u"花子様"_s, u"★ 長谷川五郎左衛門･花…★"_s},          // 8 + 3 = 11
        {u"一二三四五六七八九十"_s, QString(), u"★ 一二三四五六七八九十 ★"_s},       // 10
        {u"一二三四五六七八九十壱"_s, QString(), u"★ 一二三四五六七八九十…★"_s},     // 11
        {u"一二三四五"_s, u"六七八九十"_s, u"★ 一二三四五･六七八九十 ★"_s},           // 5 + 5
        {u"  山田  "_s, u" 花子 "_s, u"★ 山田･花子 ★"_s},                           // half-width spaces trimmed
        {u"　山田　"_s, QString(), u"★ 　山田　 ★"_s},                               // full-width spaces stay
    };
    for (const Case &c : cases)
        EXPECT_EQ(detailCaption(c.name, c.joint), c.caption) << c.name.toStdString();
}

// A line containing a half-width space is trimmed of half-width spaces and left-padded with
// full-width spaces to 15 characters. "山田 ビル" is 5 characters and gets 10. A line without a
// half-width space is left alone, and one that is still over 15 after trimming is only trimmed.
TEST(RealignAddressLine, RightAlignedToFifteenWhenItHoldsAHalfWidthSpace)
{
    struct Case {
        QString line, expected;
    } cases[] = {
        {u"  山田ビル"_s, spaces(11) + u"山田ビル"_s},
        {u"山田ビル "_s, spaces(11) + u"山田ビル"_s},
        {u"山田 ビル"_s, spaces(10) + u"山田 ビル"_s},
        {u"山田ビル"_s, u"山田ビル"_s},
        {u"　　山田ビル"_s, u"　　山田ビル"_s},
        {QString(), QString()},
        {u" "_s, spaces(15)},
        {u" あいうえおかきくけこさしすせそ"_s, u"あいうえおかきくけこさしすせそ"_s},
        {u" あいうえおかきくけこさしすせそた"_s, u"あいうえおかきくけこさしすせそた"_s}, // too long: trimmed only
    };
    for (const Case &c : cases)
        EXPECT_EQ(realignAddressLine(c.line), c.expected) << c.line.toStdString();
}
