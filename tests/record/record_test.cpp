// The record of New Year's cards: the season a day belongs to, the record
// across the edits of the book, and its file.
#include "core/codec.h"
#include "core/safesave.h"
#include "record/keeper.h"
#include "record/recordcsv.h"
#include "record/recordfile.h"
#include "record/season.h"
#include "support/files.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace portome;
using namespace portome::record;
using namespace Qt::StringLiterals;

TEST(Season, NamedByTheNewYearItLeadsTo)
{
    struct Case {
        QDate day;
        int season;
    };
    const Case cases[] = {
        {QDate(2026, 9, 30), 2026},  // the last day of the season of 2026
        {QDate(2026, 10, 1), 2027},  // cards for 2027 are written from here
        {QDate(2026, 12, 13), 2027},
        {QDate(2026, 12, 31), 2027},
        {QDate(2027, 1, 1), 2027},   // New Year's Day: the cards arrive
        {QDate(2027, 9, 30), 2027},
        {QDate(2027, 10, 1), 2028},
    };
    for (const Case &c : cases)
        EXPECT_EQ(seasonOf(c.day), c.season) << c.day.toString(Qt::ISODate).toStdString();
}

namespace {

const EntryKey kYamada{u"山田　太郎"_s, u"やまだ　たろう"_s};
const EntryKey kAoki{u"青木　花子"_s, u"あおき　はなこ"_s};

AddressBook bookOf(std::initializer_list<EntryKey> keys)
{
    AddressBook book;
    for (const EntryKey &k : keys) {
        AddressRecord &r = book.append();
        r.set(Fld::Name, k.name);
        r.set(Fld::Reading, k.reading);
    }
    return book;
}

} // namespace

TEST(CardRecord, FollowsTheBooksEdits)
{
    struct Case {
        const char *what;
        std::function<void(CardRecord &)> edit;
        std::map<EntryKey, CardRecord::Seasons> after;
    };
    const SeasonMarks sent{true, false, false, false, {}};
    const SeasonMarks both{true, true, false, false, {}};
    const SeasonMarks mourning{false, false, true, false, u"祖母"_s};
    const EntryKey renamed{u"山田　太"_s, u"やまだ　ふとし"_s};
    const Case cases[] = {
        {"a rename carries every season", [&](CardRecord &r) { r.rename(kYamada, renamed); },
         {{renamed, {{2026, mourning}, {2027, sent}}}, {kAoki, {{2027, both}}}}},
        {"onto a name with a record of its own, that one's seasons stay",
         [&](CardRecord &r) { r.rename(kYamada, kAoki); },
         {{kAoki, {{2026, mourning}, {2027, both}}}}},
        {"removed when the user says so", [&](CardRecord &r) { r.remove(kYamada); },
         {{kAoki, {{2027, both}}}}},
        {"marks that say nothing take the season away",
         [&](CardRecord &r) { r.set(kYamada, 2026, {}); },
         {{kYamada, {{2027, sent}}}, {kAoki, {{2027, both}}}}},
        {"a note keeps the season", [&](CardRecord &r) { r.set(kAoki, 2027, {false, false, false, false, u"転居"_s}); },
         {{kYamada, {{2026, mourning}, {2027, sent}}}, {kAoki, {{2027, {false, false, false, false, u"転居"_s}}}}}},
    };
    for (const Case &c : cases) {
        CardRecord r;
        r.set(kYamada, 2027, sent);
        r.set(kYamada, 2026, mourning);
        r.set(kAoki, 2027, both);
        c.edit(r);
        EXPECT_EQ(r.entries(), c.after) << c.what;
    }
}

TEST(CardRecord, ARecordWhoseEntryIsGoneIsKeptAndOfferedBack)
{
    CardRecord r;
    r.set(kYamada, 2027, {true, true, false, false, {}});
    r.set(kAoki, 2027, {true, false, false, false, {}});
    // the book was replaced outside the program: 山田 is gone
    const AddressBook without = bookOf({kAoki});
    EXPECT_EQ(r.orphans(without), std::vector<EntryKey>{kYamada});
    EXPECT_TRUE(r.holds(kYamada));
    // an entry of that name and reading comes back: its record is its own
    EXPECT_TRUE(r.orphans(bookOf({kAoki, kYamada})).empty());
    EXPECT_TRUE(r.marks(kYamada, 2027).received);
    EXPECT_EQ(r.seasons(), (QList<int>{2027}));
}

TEST(RecordFile, LinesOfTheBooksSyntaxInCodePage932)
{
    CardRecord r;
    r.set(kYamada, 2027, {true, false, false, false, {}});
    r.set(kYamada, 2026, {false, true, true, true, u"転居、\"新\"住所"_s});
    const QString text = formatCardRecord(r);
    EXPECT_EQ(text, u"\"山田　太郎\",\"やまだ　たろう\",\"2026\",\"\",\"○\",\"○\",\"○\",\"転居、＂新＂住所\"\r\n"
                    "\"山田　太郎\",\"やまだ　たろう\",\"2027\",\"○\",\"\",\"\",\"\",\"\"\r\n"_s);
    EXPECT_TRUE(encodeCp932(text).has_value());
    EXPECT_EQ(parseCardRecord(text).record, r);

    // damaged lines are left out and named; the others read
    const QString damaged = u"\"青木　花子\",\"あおき　はなこ\",\"2027\",\"○\"\r\n"_s // too few fields
                            + text + u"\"青木\",\"あおき\",\"年\",\"\",\"\",\"\",\"\",\"\"\r\n"_s; // no year
    const ParsedRecord parsed = parseCardRecord(damaged);
    EXPECT_EQ(parsed.record, r);
    EXPECT_EQ(parsed.badLines, (QList<int>{1, 4}));
}

TEST(RecordFile, SavedSafelyWithTheOldFileKept)
{
    test::ScratchDir d;
    const QString file = d.file(kRecordFile);
    EXPECT_TRUE(loadCardRecord(d.dir).record.isEmpty()) << "no file: an empty record";

    CardRecord first;
    first.set(kAoki, 2027, {true, false, false, false, {}});
    ASSERT_FALSE(saveCardRecord(d.dir, first));
    CardRecord second = first;
    second.set(kAoki, 2027, {true, true, false, false, {}});
    ASSERT_FALSE(saveCardRecord(d.dir, second));
    EXPECT_EQ(loadCardRecord(d.dir).record, second);
    const auto old = readWholeFile(d.file(kRecordBackupFile));
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(*old, *encodeCp932(formatCardRecord(first)));

    // a file far too large is not read, and says so
    test::writeBytes(file, QByteArray(kMaxRecordBytes + 1, 'x'));
    const LoadedRecord big = loadCardRecord(d.dir);
    EXPECT_TRUE(big.failure.has_value());
    EXPECT_TRUE(big.record.isEmpty());
}

// The record as the program keeps it: a rename in the book takes the record
// along and is saved; a file with damaged lines is kept aside at the next
// save.
TEST(RecordKeeper, FollowsTheBookAndKeepsADamagedFile)
{
    test::ScratchDir d;
    Document doc;
    doc.dir = d.dir;
    doc.book = bookOf({kYamada, kAoki});
    // a record with one line the program cannot have written
    const QByteArray sound = *encodeCp932(u"\"山田　太郎\",\"やまだ　たろう\",\"2027\",\"○\",\"\",\"\",\"\",\"\"\r\n"_s);
    test::writeBytes(d.file(kRecordFile), sound + QByteArray("\"\x82\"\r\n"));

    RecordKeeper keeper(doc);
    const LoadedRecord loaded = keeper.load();
    EXPECT_EQ(loaded.badLines, QList<int>{2});
    EXPECT_TRUE(keeper.holds(doc.book.at(1)));

    AddressRecord renamed = doc.book.at(1);
    renamed.set(Fld::Name, u"山田　太"_s);
    renamed.set(Fld::Reading, u"やまだ　ふとし"_s);
    ASSERT_FALSE(doc.replaceEntry(1, renamed));
    EXPECT_FALSE(keeper.holds(AddressRecord(bookOf({kYamada}).at(1))));
    EXPECT_TRUE(keeper.record().marks({u"山田　太"_s, u"やまだ　ふとし"_s}, 2027).sent);
    // saved at once, the damaged file kept under its own name
    EXPECT_EQ(loadCardRecord(d.dir).record, keeper.record());
    EXPECT_EQ(test::readBytes(d.file(kDamagedRecordFile)), sound + QByteArray("\"\x82\"\r\n"));

    // a change that does not rename leaves the record alone
    AddressRecord moved = doc.book.at(2);
    moved.set(Fld::AddressLine1, u"大阪府"_s);
    ASSERT_FALSE(doc.replaceEntry(2, moved));
    EXPECT_FALSE(keeper.holds(doc.book.at(2)));
}

// A save writes again only the entries changed since the last one: after
// any run of edits the file is exactly the whole record written anew.
TEST(RecordKeeper, TheFileIsAlwaysTheWholeRecord)
{
    test::ScratchDir d;
    Document doc;
    doc.dir = d.dir;
    doc.book = bookOf({kYamada, kAoki});
    RecordKeeper keeper(doc);
    keeper.load();
    const EntryKey other{u"上田"_s, u"うえだ"_s};
    const std::function<std::optional<QString>()> edits[] = {
        [&] { return keeper.set(kYamada, 2027, {true, false, false, false, {}}); },
        [&] { return keeper.set(kAoki, 2026, {false, true, false, false, u"転居"_s}); },
        [&] { return keeper.markSent({kAoki, other}, 2027); },
        [&] { return keeper.set(kYamada, 2027, {true, true, false, false, {}}); },
        [&] { return keeper.drop(other); },
        [&] {
            AddressRecord renamed = doc.book.at(2);
            renamed.set(Fld::Reading, u"あおき　はな"_s);
            return doc.replaceEntry(2, renamed);
        },
        [&] { return keeper.set(kAoki, 2026, {}); },
    };
    for (const auto &edit : edits) {
        ASSERT_FALSE(edit());
        EXPECT_EQ(test::readBytes(d.file(kRecordFile)), *encodeCp932(formatCardRecord(keeper.record())));
    }
    EXPECT_TRUE(keeper.record().marks({kAoki.name, u"あおき　はな"_s}, 2027).sent);
}

// The record as a spreadsheet file: written and read back with nothing
// lost, orphans and notes included; read as spreadsheets save it.
TEST(RecordCsv, ReadsBackWhatItWrites)
{
    AddressBook book = bookOf({kYamada, kAoki});
    book.at(1).set(Fld::PostalCode, u"100-0001"_s);
    book.at(1).set(Fld::AddressLine1, u"東京都千代田区千代田"_s);
    book.at(1).set(Fld::AddressLine2, u"　　　　　　　　　　１－１"_s);
    CardRecord r;
    r.set(kYamada, 2026, {true, true, false, false, {}});
    r.set(kYamada, 2027, {true, false, false, false, u"転居：新住所"_s});
    r.set(kAoki, 2025, {false, false, true, true, {}});
    const EntryKey gone{u"上田　一"_s, u"うえだ　はじめ"_s}; // not in the book
    r.set(gone, 2026, {false, true, false, false, {}});

    const QByteArray bytes = recordCsvBytes(book, r, 2027);
    EXPECT_EQ(decodeCp932(bytes).text,
              u"\"氏名\",\"よみ\",\"〒番号\",\"住所１\",\"住所２\",\"住所３\",\"2025\",\"2026\",\"2027\"\r\n"
              "\"青木　花子\",\"あおき　はなこ\",\"\",\"\",\"\",\"\",\"喪寒\",\"\",\"\"\r\n"
              "\"山田　太郎\",\"やまだ　たろう\",\"100-0001\",\"東京都千代田区千代田\",\"１－１\",\"\",\"\",\"出届\",\"出：転居：新住所\"\r\n"
              "\"上田　一\",\"うえだ　はじめ\",\"\",\"\",\"\",\"\",\"\",\"届\",\"\"\r\n"_s);

    const RecordCsv read = readRecordCsv(bytes);
    ASSERT_EQ(read.failure, RecordCsvFailure::None);
    EXPECT_EQ(read.people, 3);
    EXPECT_EQ(read.seasons, (QList<int>{2025, 2026, 2027}));
    EXPECT_TRUE(read.badLines.isEmpty());
    CardRecord back;
    for (const ImportedMarks &m : read.marks)
        back.set(m.entry, m.season, m.marks);
    EXPECT_EQ(back, r);
}

TEST(RecordCsv, ReadsASpreadsheetsFile)
{
    // UTF-8 with a byte-order mark, columns moved, a year as 「2027年」,
    // words for the marks, a doubled quote, an empty row and a bad cell
    const QByteArray file = "\xEF\xBB\xBF"
                            + u"メモ,ふりがな,氏名,2027年\n"
                              "\"友人 \"\"大学\"\"\",やまだ　たろう,山田　太郎,出した・届いた\n"
                              ",,,\n"
                              ",あおき　はなこ,青木　花子,届いたよ\n"
                              ",うえだ,,出\n"
                              ",かとう,加藤,\"喪中：祖母\n（三月）\"\n"_s.toUtf8();
    const RecordCsv read = readRecordCsv(file);
    ASSERT_EQ(read.failure, RecordCsvFailure::None);
    EXPECT_EQ(read.badLines, (QList<int>{4, 5})); // a cell that is no marks, a line without a name
    ASSERT_EQ(read.marks.size(), 2u);
    EXPECT_EQ(read.marks[0].entry, kYamada);
    EXPECT_EQ(read.marks[0].marks, (SeasonMarks{true, true, false, false, {}}));
    // a cell's line break is no line of the record file
    EXPECT_EQ(read.marks[1].marks, (SeasonMarks{false, false, true, false, u"祖母 （三月）"_s}));

    EXPECT_EQ(readRecordCsv("\x82\xa0,\xff\xff\r\n").failure, RecordCsvFailure::NotText);
    EXPECT_EQ(readRecordCsv(u"名前,よみ,2027\n"_s.toUtf8()).failure, RecordCsvFailure::NoHeader);
    EXPECT_EQ(readRecordCsv(u"氏名,よみ,住所\n"_s.toUtf8()).failure, RecordCsvFailure::NoSeason);
}
