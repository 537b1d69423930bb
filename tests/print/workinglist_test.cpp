/*
 * Exercises buildWorkingList, which picks marked address-book entries for a list kind and writes
 * them as quoted Shift-JIS lines with CRLF endings to one of two working files. It then reads them
 * back into a WorkingList sorted by Japanese reading, each entry tied to its book slot. The
 * helpers build books from compact Entry values. The fixture asserts that each build reports no
 * failure cause. Further tests cover the start position handed over from a search window,
 * postal-code mending, failure causes that leave the list empty, and listEntries, which builds the
 * same entries in memory without writing a file.
 */
#include "core/workinglist.h"

#include "core/readingorder.h"
#include "support/files.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Compact description of one book record; fields left at their defaults give a valid postal code
// and no marks.
struct Entry {
    QString name;
    QString reading;
    QString postalCode = u"100-0001"_s;
    // Must hold at least five characters, since add reads positions 0 to 4 in the mark-column
    // order of markFields.
    QString marks = u"     "_s; // one character per mark column, "X" for "Ｘ"
};

// Appends a record and returns its slot, taken from entryCount after the append, so the first
// record added to an empty book is slot 1. The first address line is derived from the name so each
// output line is distinguishable.
int add(AddressBook &book, const Entry &e)
{
    AddressRecord &r = book.append();
    const int slot = book.entryCount;
    r.set(Fld::Name, e.name);
    r.set(Fld::Reading, e.reading);
    r.set(Fld::PostalCode, e.postalCode);
    r.set(Fld::AddressLine1, u"住所"_s + e.name);
    r.set(Fld::AddressLine2, QString());
    const Fld markFields[] = {Fld::NewYearMark, Fld::GiftMark, Fld::UserMark1, Fld::UserMark2,
                              Fld::UserMark3};
    for (int i = 0; i < 5; ++i) {
        // Only an 'X' sets the mark, and it is set to kMark; any other character leaves the field
        // untouched.
        if (e.marks.at(i) == u'X')
            r.set(markFields[i], kMark);
    }
    return slot;
}

std::vector<int> slotsOf(const WorkingList &list)
{
    std::vector<int> out;
    for (const auto &e : list.entries)
        out.push_back(e.bookSlot);
    return out;
}

std::vector<QString> readingsOf(const WorkingList &list)
{
    std::vector<QString> out;
    for (const auto &e : list.entries)
        out.push_back(e.reading);
    return out;
}

struct WorkingListTest : ::testing::Test {
    ScratchDir scratch;
    AddressBook book;
    WorkingList list;

    // Wraps buildWorkingList and asserts it returns nullopt, i.e. no failure cause; callers that
    // expect a failure call buildWorkingList directly instead.
    void build(ListKind kind, WorkFile file = WorkFile::Other,
               const std::optional<SearchHandover> &handover = {})
    {
        ASSERT_EQ(buildWorkingList(scratch.dir, book, kind, file, list, handover), std::nullopt);
    }
};

} // namespace

TEST_F(WorkingListTest, WritesTheWorkingFileInSlotOrderByteForByte)
{
    add(book, {u"山田太郎"_s, u"やまだたろう"_s, u"123-4567"_s, u"X    "_s});
    add(book, {u"佐藤"_s, u"さとう"_s, u"100-0001"_s, u"     "_s}); // not on the list
    AddressRecord &r3 = book.at(add(book, {u"ｱｲ商事"_s, u"あいしょうじ"_s, u""_s, u"X    "_s}));
    r3.clearValue(Fld::AddressLine1); // unset fields are written as empty texts
    r3.set(Fld::AddressLine3, u"1,2 ﾋﾞﾙ"_s);

    build(ListKind::NewYear);

    EXPECT_EQ(readBytes(scratch.file(kWorkFile2)),
              sjis(u"\"山田太郎\",\"123-4567\",\"住所山田太郎\",\"\",\"\",\"やまだたろう\"\r\n"
                   "\"ｱｲ商事\",\"\",\"\",\"\",\"1,2 ﾋﾞﾙ\",\"あいしょうじ\"\r\n"_s));
    // A NewYear build goes through the Other file only, so the Whole file must still read as
    // "<missing>".
    EXPECT_EQ(readBytes(scratch.file(kWorkFile1)), QByteArray("<missing>"));

    // read back and sorted by reading; each entry tied to its slot
    ASSERT_EQ(list.count(), 2);
    // WorkingEntry order is postal code, three address lines, name, slot, reading, then an empty
    // text. あいしょうじ sorts before やまだたろう, so slot 3 comes first.
    const WorkingEntry first{u""_s, u""_s, u""_s, u"1,2 ﾋﾞﾙ"_s, u"ｱｲ商事"_s, 3, u"あいしょうじ"_s,
                             QString()};
    EXPECT_EQ(list.entries[0], first);
    const WorkingEntry second{u"123-4567"_s, u"住所山田太郎"_s, u""_s, u""_s, u"山田太郎"_s, 1,
                              u"やまだたろう"_s, QString()};
    EXPECT_EQ(list.entries[1], second);
}

TEST_F(WorkingListTest, EachListKindTakesItsMarkedEntries)
{
    add(book, {u"全員"_s, u"あ"_s, u"100-0001"_s, u"XXXXX"_s});
    add(book, {u"年賀"_s, u"い"_s, u"100-0001"_s, u"X    "_s});
    add(book, {u"中元"_s, u"う"_s, u"100-0001"_s, u" X   "_s});
    add(book, {u"一"_s, u"え"_s, u"100-0001"_s, u"  X  "_s});
    add(book, {u"二"_s, u"お"_s, u"100-0001"_s, u"   X "_s});
    add(book, {u"三"_s, u"か"_s, u"100-0001"_s, u"    X"_s});
    add(book, {u"なし"_s, u"き"_s, u"100-0001"_s, u"     "_s});
    // a mark other than the full-width X does not count
    book.at(add(book, {u"半角"_s, u"く"_s})).set(Fld::NewYearMark, u"X"_s);

    struct Case {
        ListKind kind;
        WorkFile file;
        const char *fileName;
        std::vector<int> bookSlots;
    };
    const std::vector<Case> cases = {
        {ListKind::All, WorkFile::Whole, kWorkFile1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {ListKind::NewYear, WorkFile::Other, kWorkFile2, {1, 2}},
        {ListKind::Gift, WorkFile::Other, kWorkFile2, {1, 3}},
        {ListKind::User1, WorkFile::Other, kWorkFile2, {1, 4}},
        {ListKind::User2, WorkFile::Other, kWorkFile2, {1, 5}},
        {ListKind::User3, WorkFile::Other, kWorkFile2, {1, 6}},
        // the whole book may also go through the other file (search window)
        {ListKind::All, WorkFile::Other, kWorkFile2, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto &c : cases) {
        // Both files are removed before each case so the "<missing>" check on the unused file
        // reflects only this build.
        QFile::remove(scratch.file(kWorkFile1));
        QFile::remove(scratch.file(kWorkFile2));
        build(c.kind, c.file);
        EXPECT_EQ(slotsOf(list), c.bookSlots) << int(c.kind);
        QString expected;
        for (int slot : c.bookSlots) {
            const AddressRecord &r = book.at(slot);
            expected += u"\"%1\",\"100-0001\",\"住所%1\",\"\",\"\",\"%2\"\r\n"_s.arg(r.name(),
                                                                               r.reading());
        }
        EXPECT_EQ(readBytes(scratch.file(c.fileName)), sjis(expected)) << int(c.kind);
        // The file not chosen by the case must stay unwritten.
        const char *other = c.file == WorkFile::Whole ? kWorkFile2 : kWorkFile1;
        EXPECT_EQ(readBytes(scratch.file(other)), QByteArray("<missing>")) << int(c.kind);
    }
}

TEST_F(WorkingListTest, EqualReadingsKeepSlotOrder)
{
    // many equal readings between others, so that an unstable sort shows
    std::vector<int> sato;
    for (int i = 0; i < 40; ++i) {
        // For i = 0 the reading is わだ and for odd i it is あべ. This puts the 40 さとう entries, at
        // even slots 2 to 80, between two other readings on both sides.
        add(book, {u"他%1"_s.arg(i), i % 2 ? u"あべ"_s : u"わだ"_s});
        sato.push_back(add(book, {u"佐藤%1"_s.arg(i), u"さとう"_s}));
    }
    build(ListKind::All);
    std::vector<int> got;
    for (const auto &e : list.entries) {
        if (e.reading == u"さとう"_s) {
            got.push_back(e.bookSlot);
            // After the push, got.size() - 1 is the index of this さとう among those seen so far, so
            // names 佐藤0, 佐藤1, … must come in slot order.
            EXPECT_EQ(e.name, u"佐藤%1"_s.arg(got.size() - 1));
        }
    }
    EXPECT_EQ(got, sato);
    EXPECT_EQ(list.entries.front().reading, u"あべ"_s);
    EXPECT_EQ(list.entries.back().reading, u"わだ"_s);
}

TEST_F(WorkingListTest, SortsInJapaneseReadingOrder)
{
    struct Case {
        std::vector<QString> inSlotOrder;
        std::vector<QString> sorted;
    };
    const std::vector<Case> cases = {
        // kana-row order first; a voiced mark counts only where the rest is equal
        {{u"きむら"_s, u"がもう"_s, u"かとう"_s}, {u"かとう"_s, u"がもう"_s, u"きむら"_s}},
        {{u"がき"_s, u"かき"_s}, {u"かき"_s, u"がき"_s}},
        {{u"がもう"_s, u"かき"_s, u"かとう"_s, u"がき"_s},
         {u"かき"_s, u"がき"_s, u"かとう"_s, u"がもう"_s}},
        // gojūon order, not code point order: ん after わ; small kana beside their large form
        {{u"んどう"_s, u"わたなべ"_s, u"あおき"_s, u"いとう"_s},
         {u"あおき"_s, u"いとう"_s, u"わたなべ"_s, u"んどう"_s}},
        {{u"さとう"_s, u"さいとう"_s, u"さ"_s}, {u"さ"_s, u"さいとう"_s, u"さとう"_s}},
    };
    for (const auto &c : cases) {
        // A fresh book restarts slots at 1 for each case.
        book = AddressBook{};
        for (const auto &r : c.inSlotOrder)
            add(book, {u"名"_s, r});
        build(ListKind::All);
        EXPECT_EQ(readingsOf(list), c.sorted) << c.sorted.front().toStdString();
        for (size_t i = 1; i < c.sorted.size(); ++i) {
            // readingLess must be strict: true for each adjacent pair in order and false reversed.
            EXPECT_TRUE(readingLess(c.sorted[i - 1], c.sorted[i]));
            EXPECT_FALSE(readingLess(c.sorted[i], c.sorted[i - 1]));
        }
    }
}

TEST_F(WorkingListTest, LongVowelAsFourthPostalCharacterBecomesHyphen)
{
    struct Case {
        QString before;
        QString after;
    };
    const std::vector<Case> cases = {
        {u"123ー4567"_s, u"123-4567"_s},
        {u"１２３ー４５６７"_s, u"１２３-４５６７"_s},
        {u"123ー"_s, u"123-"_s},
        {u"123ー45ー7"_s, u"123-45ー7"_s}, // only the 4th place
        {u"12ー34567"_s, u"12ー34567"_s},
        {u"1234ー567"_s, u"1234ー567"_s},
        {u"ー234567"_s, u"ー234567"_s},
        {u"12ー"_s, u"12ー"_s},
        {u"123－4567"_s, u"123－4567"_s}, // the full-width hyphen is not the long-vowel mark
        {u""_s, u""_s},
    };
    for (const auto &c : cases) {
        book = AddressBook{};
        const int listed = add(book, {u"甲"_s, u"こう"_s, c.before, u"X    "_s});
        const int other = add(book, {u"乙"_s, u"おつ"_s, c.before, u"     "_s});
        build(ListKind::NewYear);
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.entries[0].postalCode, c.after) << c.before.toStdString();
        // The mend is also written back into the listed record of the book itself.
        EXPECT_EQ(book.at(listed).postalCode(), c.after) << c.before.toStdString();
        // an entry not on the list is not touched
        EXPECT_EQ(book.at(other).postalCode(), c.before) << c.before.toStdString();
        EXPECT_EQ(readBytes(scratch.file(kWorkFile2)),
                  sjis(u"\"甲\",\"%1\",\"住所甲\",\"\",\"\",\"こう\"\r\n"_s.arg(c.after)));
    }
    // an unset postal code stays unset
    book = AddressBook{};
    // Slot 1 of the fresh book loses its postal field entirely, which must not be mended into an
    // empty value.
    book.at(add(book, {u"丙"_s, u"へい"_s})).clearValue(Fld::PostalCode);
    build(ListKind::All);
    EXPECT_FALSE(book.at(1).field(Fld::PostalCode).has_value());
}

TEST_F(WorkingListTest, StartPositionFromTheSearchWindow)
{
    // slots in an order that differs from the reading order
    add(book, {u"お"_s, u"お"_s});
    add(book, {u"え"_s, u"え"_s});
    add(book, {u"う"_s, u"う"_s});
    add(book, {u"い"_s, u"い"_s});
    add(book, {u"あ"_s, u"あ"_s});
    // Sorted order becomes あ(5), い(4), う(3), え(2), お(1), ん(6); only slot 6 carries the User3 mark.
    add(book, {u"ん"_s, u"ん"_s, u"100-0001"_s, u"    X"_s});

    struct Case {
        const char *what;
        ListKind kind;
        std::optional<SearchHandover> handover;
        int start;
    };
    const std::vector<Case> cases = {
        {"fifth row, showing its entry", ListKind::All, SearchHandover{1, 4}, 4},
        {"first row", ListKind::All, SearchHandover{5, 0}, 0},
        {"no row selected", ListKind::All, SearchHandover{1, -1}, 0},
        {"slot not on the list", ListKind::User3, SearchHandover{1, 4}, 0},
        {"print menu path", ListKind::All, std::nullopt, 0},
    };
    for (const auto &c : cases) {
        // A stale value checks that every build resets startPosition, and current as well, rather
        // than keeping them.
        list.startPosition = 99; // left over from an earlier list
        build(c.kind, WorkFile::Other, c.handover);
        EXPECT_EQ(list.startPosition, c.start) << c.what;
        EXPECT_EQ(list.current, 0) << c.what;
    }
    build(ListKind::All, WorkFile::Other, SearchHandover{1, 4});
    EXPECT_EQ(list.entries[size_t(list.startPosition)].bookSlot, 1);
}

TEST_F(WorkingListTest, StartPositionFindsTheHandedOverEntryAmongEqualReadings)
{
    // The search window may order two entries of the same reading by name,
    // the working list keeps them in slot order: the preview must still open
    // on the entry the search window showed.
    add(book, {u"山田花子"_s, u"やまだ"_s});
    add(book, {u"山田一郎"_s, u"やまだ"_s});
    // The start position is found by slot, not by row. Slot 2 is at position 1 because equal
    // readings keep slot order, although the handed-over row is 0.
    build(ListKind::All, WorkFile::Other, SearchHandover{2, 0});
    EXPECT_EQ(list.startPosition, 1);
    EXPECT_EQ(list.entries[1].bookSlot, 2);
    build(ListKind::All, WorkFile::Other, SearchHandover{1, 1});
    EXPECT_EQ(list.startPosition, 0);
}

TEST_F(WorkingListTest, EmptyListGivesAnEmptyFile)
{
    add(book, {u"甲"_s, u"こう"_s});
    // A stale line and stale entries must both be replaced: an empty Gift list truncates the file
    // to zero bytes and clears the entries.
    writeBytes(scratch.file(kWorkFile2), "\"old\",\"\",\"\",\"\",\"\",\"\"\r\n");
    list.entries.resize(3);
    build(ListKind::Gift);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(readBytes(scratch.file(kWorkFile2)), QByteArray());

    // and an empty book
    book = AddressBook{};
    build(ListKind::All, WorkFile::Whole);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(readBytes(scratch.file(kWorkFile1)), QByteArray());
}

TEST_F(WorkingListTest, KeepsTitleAndOriginForTheCaller)
{
    add(book, {u"甲"_s, u"こう"_s});
    list.title = u"年賀状リスト"_s;
    list.origin = ListOrigin::SearchWindow;
    list.current = 7;
    build(ListKind::All);
    EXPECT_EQ(list.title, u"年賀状リスト"_s);
    EXPECT_EQ(list.origin, ListOrigin::SearchWindow);
    EXPECT_EQ(list.current, 0);
}

TEST_F(WorkingListTest, WriteFailureLeavesTheListEmpty)
{
    add(book, {u"甲"_s, u"こう"_s});
    list.entries.resize(3);
    // Points at a directory that does not exist, so writing fails. The cause must be a non-empty
    // text and the entries cleared.
    const DataDir gone(scratch.dir.file(u"no-such-dir"_s));
    const auto cause = buildWorkingList(gone, book, ListKind::All, WorkFile::Other, list);
    ASSERT_TRUE(cause.has_value());
    EXPECT_FALSE(cause->isEmpty());
    EXPECT_EQ(list.count(), 0);
}

TEST_F(WorkingListTest, TextOutsideTheCodePageIsAFailure)
{
    add(book, {u"甲"_s, u"こう"_s});
    add(book, {u"😀"_s, u"えみ"_s});
    // The emoji cannot be encoded in Shift-JIS. The cause names the offending text, the existing
    // file keeps its bytes, and no entries remain.
    writeBytes(scratch.file(kWorkFile2), "keep");
    const auto cause = buildWorkingList(scratch.dir, book, ListKind::All, WorkFile::Other, list);
    ASSERT_TRUE(cause.has_value());
    EXPECT_TRUE(cause->contains(u"😀"_s));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(readBytes(scratch.file(kWorkFile2)), QByteArray("keep"));
}

TEST_F(WorkingListTest, QuoteInAFieldNeverTiesEntriesToTheWrongSlots)
{
    // Only a hand-edited address book can hold a double quote; written back
    // in quotes it would shift every later field by one.
    add(book, {u"甲"_s, u"こう"_s});
    book.at(add(book, {u"乙"_s, u"おつ"_s})).set(Fld::AddressLine2, u"a\",b"_s);
    add(book, {u"丙"_s, u"へい"_s});
    const auto cause = buildWorkingList(scratch.dir, book, ListKind::All, WorkFile::Other, list);
    EXPECT_TRUE(cause.has_value());
    EXPECT_EQ(list.count(), 0);
}

TEST_F(WorkingListTest, InMemoryListsMatchTheBuildsWithoutWritingAFile)
{
    // portome --pdf builds its lists in memory: the same entries in the same
    // order as a build through the working file, and no file in the directory
    add(book, {u"山田"_s, u"やまだ"_s, u"123ー4567"_s, u"X X  "_s});
    add(book, {u"阿部"_s, u"あべ"_s, u"100-0001"_s, u"XX   "_s});
    add(book, {u"伊藤"_s, u"いとう"_s, u"200-0002"_s, u"  X  "_s});
    add(book, {u"阿部二"_s, u"あべ"_s, u"300-0003"_s, u"X    "_s});
    for (const ListKind kind : {ListKind::All, ListKind::NewYear, ListKind::Gift, ListKind::User1, ListKind::User2}) {
        // listEntries takes a mutable book and may mend postal codes, so each kind gets its own
        // copy.
        AddressBook copy = book;
        const std::vector<WorkingEntry> inMemory = listEntries(copy, kind);
        // Checks that no file was written to the scratch directory.
        EXPECT_TRUE(QDir(scratch.dir.path()).entryList(QDir::Files).isEmpty()) << int(kind);
        build(kind);
        EXPECT_EQ(inMemory, list.entries) << int(kind);
        // Removing the file written by build keeps the directory empty for the next kind's check.
        QFile::remove(scratch.file(kWorkFile2));
    }
    // the postal code is mended in the copy of the book it was given
    AddressBook copy = book;
    listEntries(copy, ListKind::All);
    EXPECT_EQ(copy.at(1).postalCode(), u"123-4567"_s);
}
