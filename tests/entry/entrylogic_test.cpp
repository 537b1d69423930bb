/*
 * Exercises the entry rules that need no window: the default names of the three user check
 * columns, blank detection in text boxes, the rule against a second entry with the same name and
 * reading, removal of an entry from the book, and which list title a search window should show
 * after a reset, a change, a delete or a rename. Each caption test passes a caption with its head
 * count, the current Settings, and the names columns had before their last change
 * (PreviousColumnNames). It expects either a title or nullopt when the shown list is not affected.
 * A fixture names two columns and leaves the third at its default, so each rule sees named and
 * default columns side by side.
 */
#include "entry/entrylogic.h"

#include "browse/listlogic.h"

#include <gtest/gtest.h>

using namespace portome;
using namespace Qt::StringLiterals;

namespace {

// Builds n ideographic (full-width) spaces, U+3000.
QString spaces(int n) { return QString(n, u'　'); }

// Builds a record from a name and a reading. marks is read one character per mark field, in the
// order new year, gift and user 1 to 3: 'X' sets kMark, any other character clears the field, and
// characters past the fifth are ignored. For example, "  XXX" leaves the new-year and gift marks
// empty and sets all three user marks.
AddressRecord entry(const QString &name, const QString &reading, const QString &marks = {})
{
    AddressRecord r;
    r.set(Fld::Name, name);
    r.set(Fld::Reading, reading);
    const Fld markFields[] = {Fld::NewYearMark, Fld::GiftMark, Fld::UserMark1, Fld::UserMark2, Fld::UserMark3};
    for (int i = 0; i < 5 && i < marks.size(); ++i)
        r.set(markFields[i], marks.at(i) == u'X' ? kMark : QString());
    return r;
}

// Copies the record into the slot that append returns and gives back the new entryCount. The tests
// use that count as the 1-based slot of the entry just added.
int add(AddressBook &book, const AddressRecord &r)
{
    book.append() = r;
    return book.entryCount;
}

} // namespace

TEST(UserColumns, DefaultNamesUseHalfWidthDigits)
{
    EXPECT_EQ(defaultColumnName(1), u"（ユーザー設定1）"_s);
    EXPECT_EQ(defaultColumnName(2), u"（ユーザー設定2）"_s);
    EXPECT_EQ(defaultColumnName(3), u"（ユーザー設定3）"_s);
    Settings s; // a new settings file names no column
    // A default-constructed Settings holds only default names, and a default name counts as not in
    // use.
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(columnInUse(s, k)) << k;
    // checkNames is indexed from 0 while columnInUse takes column numbers from 1, so index 1 is
    // column 2.
    s.checkNames[1] = u"喪中"_s;
    EXPECT_TRUE(columnInUse(s, 2));
    s.checkNames[2] = u"（ユーザー設定３）"_s; // full-width digit: a name of its own
    EXPECT_TRUE(columnInUse(s, 3));
}

TEST(BlankBoxes, OneToEightFullWidthSpacesCountAsEmpty)
{
    struct Case {
        QString text, expected;
    } cases[] = {
        {spaces(1), QString()},
        {spaces(3), QString()},
        {spaces(8), QString()},
        {spaces(9), spaces(9)},
        {QString(), QString()},
        {u"   "_s, u"   "_s},
        {u"　山　"_s, u"　山　"_s},
        {u"山田"_s, u"山田"_s},
    };
    // Only a text made of one to eight U+3000 and nothing else becomes empty. Nine of them, ASCII
    // spaces, and full-width spaces around other text are all kept as they are.
    for (const Case &c : cases)
        EXPECT_EQ(withoutBlankRun(c.text), c.expected) << c.text.size();
}

TEST(SameNameRule, ExactPairOfNameAndReading)
{
    AddressBook book;
    add(book, entry(u"山田　太郎"_s, u"やまだたろう"_s));
    const int second = add(book, entry(u"佐藤　花子"_s, u"さとうはなこ"_s));

    // Both name and reading must match exactly. The result is the 1-based slot of the match, or -1
    // when there is none.
    EXPECT_EQ(sameNameSlot(book, u"山田　太郎"_s, u"やまだたろう"_s), 1);
    // A full-width digit added to the reading makes a different pair, which is how two people with
    // the same name can be told apart.
    EXPECT_EQ(sameNameSlot(book, u"山田　太郎"_s, u"やまだたろう２"_s), -1);
    EXPECT_EQ(sameNameSlot(book, u"山田 太郎"_s, u"やまだたろう"_s), -1);   // width-sensitive
    // Katakana does not match hiragana.
    EXPECT_EQ(sameNameSlot(book, u"山田　太郎"_s, u"ヤマダタロウ"_s), -1);
    // The last argument is a slot to skip, so an entry being edited is not reported as its own
    // duplicate. Skipping slot 2 still finds Yamada in slot 1.
    EXPECT_EQ(sameNameSlot(book, u"佐藤　花子"_s, u"さとうはなこ"_s, second), -1); // the entry itself
    EXPECT_EQ(sameNameSlot(book, u"山田　太郎"_s, u"やまだたろう"_s, second), 1);
}

TEST(DeleteEntry, EntriesAboveMoveDownWithAllFields)
{
    AddressBook book;
    add(book, entry(u"一"_s, u"いち"_s));
    AddressRecord two = entry(u"二"_s, u"に"_s, u"XX"_s);
    AddressRecord three = entry(u"三"_s, u"さん"_s, u"  XXX"_s);
    // Reserved and a multi-line memo are set so the move below can be seen to carry every field,
    // not just name and reading.
    three.set(Fld::Reserved, u"予備"_s);
    three.set(Fld::Memo, u"一行目\r\n二行目"_s);
    add(book, two);
    add(book, three);

    // Removing slot 2 shifts slot 3 down into it and lowers entryCount by one.
    removeEntryAt(book, 2);
    EXPECT_EQ(book.entryCount, 2);
    EXPECT_EQ(book.at(1).name(), u"一"_s);
    EXPECT_EQ(book.at(2), three);
    EXPECT_EQ(book.at(3), three); // the old copy stays above the count

    // Removing the last entry moves nothing down; only the count drops.
    removeEntryAt(book, 2);
    EXPECT_EQ(book.entryCount, 1);
    EXPECT_EQ(book.at(1).name(), u"一"_s);
}

namespace {
// Columns 1 and 2 are named, column 3 keeps its default name, and the former names start
// default-constructed.
struct ListsFixture : ::testing::Test {
    Settings s;
    PreviousColumnNames previous;
    ListsFixture()
    {
        s.checkNames[0] = u"喪中"_s;
        s.checkNames[1] = u"旅行"_s;
    }
};
} // namespace

TEST_F(ListsFixture, StaleUserListAfterAReset)
{
    struct Case {
        QString caption;
        int count;
        int resetColumn; // 0: none
        bool stale;
    } cases[] = {
        {u"喪中（現在3名）"_s, 3, 0, false},
        {u"喪中（現在3名）"_s, 3, 1, true},
        {u"喪中（現在3名）"_s, 2, 1, false},       // another count: not this list
        {u"旅行（現在3名）"_s, 3, 1, false},
        {u"年賀状を出すリスト（現在3名）"_s, 3, 1, false},
    };
    // Each case works on copies. A reset is mirrored by moving the column's name into prev and
    // putting the default name in its place, as the context holds after a reset in the window
    // tests.
    for (const Case &c : cases) {
        Settings settings = s;
        PreviousColumnNames prev = previous;
        if (c.resetColumn) {
            prev[size_t(c.resetColumn - 1)] = settings.checkNames[size_t(c.resetColumn - 1)];
            settings.checkNames[size_t(c.resetColumn - 1)] = defaultColumnName(c.resetColumn);
        }
        // A list is stale only when its caption's title is the former name of a column now back at
        // its default, and the caption's count equals the count passed. For example, "喪中（現在3名）"
        // with count 3 and column 1 reset gives true.
        EXPECT_EQ(showsStaleUserList({c.caption, c.count}, settings, prev), c.stale) << c.caption.toStdString();
    }
    // a renamed column is still in use: its list is not stale
    PreviousColumnNames renamed = previous;
    // Column 1 has a former name, but the column now holds another non-default name.
    renamed[0] = u"喪中"_s;
    Settings settings = s;
    settings.checkNames[0] = u"喪中２０２４"_s;
    EXPECT_FALSE(showsStaleUserList({u"喪中（現在3名）"_s, 3}, settings, renamed));
}

TEST_F(ListsFixture, EntryLeavingTheListShown)
{
    // Column 2's former name, standing for a caption opened before the column was renamed.
    previous[1] = u"昔の旅行"_s;
    struct Case {
        QString caption;
        QString marks;
        std::optional<QString> title;
    } cases[] = {
        {u"年賀状を出すリスト（現在5名）"_s, u" X"_s, u"年賀状を出すリスト"_s},
        {u"年賀状を出すリスト（現在5名）"_s, u"X"_s, std::nullopt},
        {u"年賀状を出すリスト（現在4名）"_s, u" "_s, std::nullopt}, // caption of another count
        {u"お中元・お歳暮を出すリスト（現在5名）"_s, u"X "_s, u"お中元・お歳暮を出すリスト"_s},
        {u"喪中（現在5名）"_s, u"XX "_s, u"喪中"_s},
        {u"喪中（現在5名）"_s, u"XXX"_s, std::nullopt},
        {u"昔の旅行（現在5名）"_s, u"XXX X"_s, u"旅行"_s},  // former name: the current one replaces it
        {u"昔の旅行（現在5名）"_s, u"XXXX"_s, std::nullopt},
        {u"登録している全リスト（現在5名）"_s, QString(), std::nullopt},
    };
    // A title comes back when the caption's list is one the edited entry has just left and the
    // caption's count equals 5. The new-year list with marks " X" (new-year empty) gives its
    // title, while "X" keeps the entry on it. Under the former name "昔の旅行", marks "XXX X" leave
    // the user 2 mark empty, so the current name "旅行" is returned. The all-entries list gives
    // nullopt.
    for (const Case &c : cases) {
        const auto got = titleLeftByChange({c.caption, 5}, s, previous, entry(u"名"_s, u"な"_s, c.marks));
        EXPECT_EQ(got, c.title) << c.caption.toStdString() << " / " << c.marks.toStdString();
    }
}

TEST_F(ListsFixture, CaptionAfterADelete)
{
    previous[0] = u"昔の喪中"_s;
    struct Case {
        QString caption;
        std::optional<QString> title;
    } cases[] = {
        {u"登録している全リスト（現在7名）"_s, u"登録している全リスト"_s},
        {u"年賀状を出すリスト（現在7名）"_s, u"年賀状を出すリスト"_s},
        {u"お中元・お歳暮を出すリスト（現在7名）"_s, u"お中元・お歳暮を出すリスト"_s},
        {u"旅行（現在7名）"_s, u"旅行"_s},
        {u"昔の喪中（現在7名）"_s, std::nullopt}, // renamed while open: left to the closing
        {u"旅行（現在6名）"_s, std::nullopt},
    };
    // Each current list title comes back when the caption's count equals the count passed. A count
    // mismatch, as in "旅行（現在6名）" with 7, gives nullopt.
    for (const Case &c : cases)
        EXPECT_EQ(titleAfterDelete({c.caption, 7}, s), c.title) << c.caption.toStdString();
}

TEST_F(ListsFixture, CaptionOfARenamedColumnOnClosing)
{
    previous[0] = u"昔の喪中"_s;
    // A caption under a column's former name maps to the current name when its count equals the
    // count passed or is one higher, since one entry may have been deleted while the list was
    // open. A count two higher, a caption already under the current name, or a caption with an
    // empty title gives nullopt.
    EXPECT_EQ(titleAfterRename({u"昔の喪中（現在6名）"_s, 6}, s, previous), u"喪中"_s);
    EXPECT_EQ(titleAfterRename({u"昔の喪中（現在7名）"_s, 6}, s, previous), u"喪中"_s); // one deleted
    EXPECT_EQ(titleAfterRename({u"昔の喪中（現在8名）"_s, 6}, s, previous), std::nullopt);
    EXPECT_EQ(titleAfterRename({u"喪中（現在6名）"_s, 6}, s, previous), std::nullopt);
    EXPECT_EQ(titleAfterRename({u"（現在6名）"_s, 6}, s, PreviousColumnNames{}), std::nullopt);
}
