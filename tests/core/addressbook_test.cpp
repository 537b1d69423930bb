/*
 * Tests reading, checking, salvaging, repairing and saving the address book file. Each test builds
 * a scratch data directory or raw bytes, writes them as the book file, its backup or a damaged
 * copy, calls the load, parse, salvage, repair or save functions, and compares the resulting bytes
 * and the AddressBook. Expected text is built as Unicode and turned into file bytes with sjis
 * before comparing. Slot 1 is the first entry; the file's first line is the blank record that
 * comes before all entries.
 */
#include "core/addressbook.h"
#include "support/files.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Builds an entry with a fixed postal code and address, the given name, reading and memo, and the
// kMark new-year mark.
AddressRecord entry(const QString &name, const QString &reading, const QString &memo = {})
{
    AddressRecord r;
    // Gives every field an empty value before the chosen ones are set, so no field keeps what a
    // fresh record held.
    for (auto &f : r.fields)
        f = QString();
    r.set(Fld::PostalCode, u"123-4567"_s);
    r.set(Fld::AddressLine1, u"東京都千代田区千代田１－１"_s);
    r.set(Fld::Name, name);
    r.set(Fld::Reading, reading);
    r.set(Fld::Memo, memo);
    r.set(Fld::NewYearMark, kMark);
    return r;
}

QString olderRecord(const QString &name, const QString &reading)
{
    // Eleven fields, with name fifth, reading sixth and Ｘ tenth; the older layout is five fields
    // short of the current sixteen.
    return u"\"100-0001\",\"東京都\",\"\",\"\",\"%1\",\"%2\",\"03\",\"\",\"\",\"Ｘ\",\"\"\r\n"_s.arg(name, reading);
}

} // namespace

TEST(AddressBookFile, FirstStartCreatesFifteenCommas)
{
    ScratchDir d;
    AddressBook book;
    // An empty directory gets a new book holding only the blank record: sixteen empty fields, so
    // fifteen commas.
    EXPECT_EQ(loadAddressBook(d.dir, book).status, BookLoadStatus::Created);
    EXPECT_EQ(readBytes(d.file(kBookFile)), QByteArray(",,,,,,,,,,,,,,,\r\n"));
    EXPECT_EQ(book.entryCount, 0);
    // once saved, the blank record keeps no value in fields 1-8 and 10
    ASSERT_FALSE(saveAddressBook(d.dir, book));
    // After saving, fields 9 and 11 to 16 of the blank record are written as "", the rest stay
    // bare.
    EXPECT_EQ(readBytes(d.file(kBookFile)), QByteArray(",,,,,,,,\"\",,\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    // The backup receives the file as it stood before the save.
    EXPECT_EQ(readBytes(d.file(kBookBackupFile)), QByteArray(",,,,,,,,,,,,,,,\r\n"));
}

TEST(AddressBookFile, SaveAndLoadKeepMultiLineMemosAndBackups)
{
    ScratchDir d;
    AddressBook book;
    loadAddressBook(d.dir, book);
    book.at(1) = entry(u"山田太郎"_s, u"やまだたろう"_s, u"一行目\r\n二行目, 三"_s);
    book.entryCount = 1;
    ASSERT_FALSE(saveAddressBook(d.dir, book));
    const QByteArray first = readBytes(d.file(kBookFile));
    // One line end ends the blank record, one sits inside the memo and one ends the entry; the
    // comma in the memo stays inside the quotes.
    EXPECT_EQ(first.count("\r\n"), 3); // the memo spans two lines
    book.at(2) = entry(u"佐藤花子"_s, u"さとうはなこ"_s);
    book.entryCount = 2;
    ASSERT_FALSE(saveAddressBook(d.dir, book));
    // The second save moves the bytes of the first into the backup.
    EXPECT_EQ(readBytes(d.file(kBookBackupFile)), first); // OLD holds the first save

    AddressBook back;
    EXPECT_EQ(loadAddressBook(d.dir, back).status, BookLoadStatus::Loaded);
    EXPECT_EQ(back.entryCount, 2);
    EXPECT_EQ(back.at(1), book.at(1));
    EXPECT_EQ(back.at(1).memo(), u"一行目\r\n二行目, 三"_s);
}

TEST(AddressBookFile, OlderLayoutIsConverted)
{
    struct Case {
        const char *what;
        int entries;
    };
    // Each case starts from the older eleven-field blank line and adds 0, 1 or 2 older records.
    for (const Case c : {Case{"blank only", 0}, Case{"one entry", 1}, Case{"two entries", 2}}) {
        ScratchDir d;
        QString text = u",,,,,,,,,,\r\n"_s;
        for (int i = 1; i <= c.entries; ++i)
            text += olderRecord(u"名前%1"_s.arg(i), u"なまえ%1"_s.arg(i));
        writeBytes(d.file(kBookFile), sjis(text));
        AddressBook book;
        EXPECT_EQ(loadAddressBook(d.dir, book).status, BookLoadStatus::Converted) << c.what;
        EXPECT_EQ(book.entryCount, c.entries) << c.what;
        QString expected = u",,,,,,,,,,,,,,,\r\n"_s;
        for (int i = 1; i <= c.entries; ++i)
            expected += olderRecord(u"名前%1"_s.arg(i), u"なまえ%1"_s.arg(i)).chopped(2) + u",,,,,\r\n"_s;
        EXPECT_EQ(readBytes(d.file(kBookFile)), sjis(expected)) << c.what;
        if (c.entries) {
            EXPECT_EQ(book.at(c.entries).name(), u"名前%1"_s.arg(c.entries));
            EXPECT_EQ(book.at(1).newYearMark(), kMark);
            // Fields added by conversion are left without a value.
            EXPECT_FALSE(book.at(1).field(Fld::UserMark1).has_value());
        }
        // Conversion rewrites the book without making a backup.
        EXPECT_FALSE(QFileInfo::exists(d.file(kBookBackupFile)));
    }
}

namespace {

// One line of the file for an entry.
QString line(const QString &name, const QString &reading, const QString &postal = u"100-0001"_s,
             const QString &mark = kMark)
{
    // Sixteen quoted fields: postal code first, 東京都 second, name fifth, reading sixth, mark tenth,
    // the rest empty.
    return u"\"%1\",\"東京都\",\"\",\"\",\"%2\",\"%3\",\"\",\"\",\"\",\"%4\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"_s.arg(
        postal, name, reading, mark);
}

// The blank record as a save writes it, the same bytes checked after the first save.
const QString kBlank = u",,,,,,,,\"\",,\"\",\"\",\"\",\"\",\"\",\"\"\r\n"_s;

// A book of three entries on lines 2 to 4, with one line replaced or added.
QByteArray threeWith(int lineNo, const QByteArray &bytes, bool insert = false)
{
    // Index 0 is the blank record, so file line N is lines[N - 1].
    QList<QByteArray> lines = {sjis(kBlank), sjis(line(u"青木"_s, u"あおき"_s)),
                               sjis(line(u"井上"_s, u"いのうえ"_s)), sjis(line(u"上田"_s, u"うえだ"_s))};
    // Inserting pushes the following lines down by one, so the junk line case ends with five
    // lines.
    if (insert)
        lines.insert(lineNo - 1, bytes);
    else
        lines[lineNo - 1] = bytes;
    return lines.join();
}

} // namespace

TEST(AddressBookFile, DamageIsFoundWithItsRealCauseAndWhatCanBeSaved)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        // Only a prefix is compared; the text after it may add detail.
        const char16_t *cause; // the cause names the line first
        int kept;
        std::vector<LineRange> skipped;
    };
    const QByteArray good = threeWith(3, sjis(line(u"井上"_s, u"いのうえ"_s)));
    const std::vector<Case> cases = {
        {"empty", QByteArray(), u"ファイルが空です（0 バイト）", 0, {}},
        {"blank lines only", "\r\n \r\n", u"1 行目：ファイルに記録がひとつもありません", 0, {}},
        {"quote inside a field", threeWith(3, sjis(line(u"井上"_s, u"いのうえ"_s, u"863-\"2895"_s))),
         u"3 行目：「\"」で囲まれた項目のすぐあとに、余分な文字があります（「2895\"」）", 2, {{3, 3}}},
        {"quote in an unquoted field", threeWith(3, "a\"b,,,,,,,,,,,,,,,\r\n"), u"3 行目：項目の途中に「\"」があります",
         2, {{3, 3}}},
        {"lone quote at the end", good + "\"", u"5 行目：「\"」で始まる項目が閉じられないまま", 3, {{5, 5}}},
        {"invalid byte", threeWith(3, sjis(line(u"井上"_s, u"いのうえ"_s)).replace("\x88\xe4", "\x85\x40")),
         u"3 行目：Shift_JIS として読めないバイトがあります", 2, {{3, 3}}},
        {"NUL byte", threeWith(4, sjis(line(u"上田"_s, u"うえだ"_s)).replace("\"\",\"\"", QByteArray("\"\0\",\"\"", 6))),
         u"4 行目：NUL 文字（0x00）があります", 2, {{4, 4}}},
        {"junk line", threeWith(3, "garbage\r\n", true), u"3 行目：記録の項目が足りません（16 項目のはずが 1 項目です）", 3,
         {{3, 3}}},
        {"half-width mark", threeWith(2, sjis(line(u"青木"_s, u"あおき"_s, u"100-0001"_s, u"X"_s))),
         u"2 行目：年賀状の印が「Ｘ」でも空でもありません（「X」）", 2, {{2, 2}}},
        {"cut short", good.left(good.size() - 20), u"4 行目：記録が途中で切れています（16 項目のうち 10 項目しかありません）", 2,
         {{4, 4}}},
        {"two records on one line", threeWith(3, sjis(line(u"井上"_s, u"いのうえ"_s).chopped(2) + u","_s + line(u"江藤"_s, u"えとう"_s))),
         u"3 行目：記録の項目が多すぎます（16 項目のはずです）", 2, {{3, 3}}},
        // junk first: the blank record is left blank
        {"junk first line", "junk\r\n" + sjis(line(u"青木"_s, u"あおき"_s)),
         u"1 行目：記録の項目が足りません（16 項目のはずが 1 項目です）", 1, {{1, 1}}},
    };
    for (const Case &c : cases) {
        AddressBook book;
        // Strict parsing reports the first damage it meets as Damaged with that cause.
        const BookLoadResult r = parseAddressBook(c.bytes, book);
        EXPECT_EQ(r.status, BookLoadStatus::Damaged) << c.what;
        EXPECT_TRUE(r.cause.startsWith(QString::fromUtf16(c.cause))) << c.what << ": " << r.cause.toStdString();
        // Salvage works on the same bytes, dropping only the damaged lines.
        const SalvagedBook s = salvageAddressBook(c.bytes);
        EXPECT_EQ(s.book.entryCount, c.kept) << c.what;
        EXPECT_EQ(s.skipped, c.skipped) << c.what;
        // Whatever salvage keeps must still pass the entry test.
        for (int slot = 1; slot <= s.book.entryCount; ++slot)
            EXPECT_TRUE(s.book.at(slot).passesEntryTest()) << c.what;
    }
}

TEST(AddressBookFile, SalvageKeepsTheCleanRecordsInOrder)
{
    // a memo of two lines survives; the junk between entries goes
    const QByteArray bytes = sjis(kBlank + line(u"青木"_s, u"あおき"_s) + u"junk,\"\r\n"_s
                                  + line(u"井上"_s, u"いのうえ"_s).replace(u"\"\",\"Ｘ\""_s, u"\"一\r\n二\",\"Ｘ\""_s)
                                  + u"\"\"\r\n"_s + line(u"上田"_s, u"うえだ"_s));
    const SalvagedBook s = salvageAddressBook(bytes);
    ASSERT_EQ(s.book.entryCount, 3);
    EXPECT_EQ(s.book.at(1).name(), u"青木"_s);
    EXPECT_EQ(s.book.at(2).memo(), u"一\r\n二"_s);
    EXPECT_EQ(s.book.at(3).name(), u"上田"_s);
    EXPECT_EQ(s.skipped, (std::vector<LineRange>{{3, 3}, {6, 6}}));
    // Every surviving record has sixteen fields, so nothing is taken as the older layout.
    EXPECT_FALSE(s.olderLayout);
}

TEST(AddressBookFile, WhatIsNotABookFileIsLeftUntouched)
{
    struct Case {
        const char *what;
        std::function<void(const QString &dat)> make;
        const char16_t *cause;
    };
    // The too large case writes one byte more than kMaxBookBytes; the expected message shows that
    // as 16,777,217 bytes.
    const std::vector<Case> cases = {
        {"empty", [](const QString &p) { writeBytes(p, {}); }, u"ファイルが空です"},
        {"dangling link", [](const QString &p) { QFile::link(p + u".gone"_s, p); }, u"シンボリックリンクの指す先"},
        {"directory", [](const QString &p) { QDir().mkdir(p); }, u"ファイルではなくフォルダです"},
        {"too large", [](const QString &p) { QFile f(p); f.open(QIODevice::WriteOnly); f.resize(kMaxBookBytes + 1); },
         u"ファイルが大きすぎます（16,777,217 バイト。"},
    };
    for (const Case &c : cases) {
        ScratchDir d;
        c.make(d.file(kBookFile));
        // QDir::System is included so a link whose target is gone still shows in the listing.
        const QStringList before = QDir(d.dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        const QFileInfo info(d.file(kBookFile));
        AddressBook book;
        const BookLoadResult r = loadAddressBook(d.dir, book);
        EXPECT_EQ(r.status, BookLoadStatus::Damaged) << c.what;
        EXPECT_TRUE(r.cause.startsWith(QString::fromUtf16(c.cause))) << c.what << ": " << r.cause.toStdString();
        // A refused file must leave the directory as it was: nothing created, renamed or removed.
        EXPECT_EQ(QDir(d.dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), before) << c.what;
        const QFileInfo after(d.file(kBookFile));
        EXPECT_EQ(after.isSymLink(), info.isSymLink()) << c.what;
        EXPECT_EQ(after.isDir(), info.isDir()) << c.what;
        EXPECT_EQ(after.size(), info.size()) << c.what;
    }
}

TEST(AddressBookFile, RepairKeepsEveryDamagedFileAndTheBackup)
{
    ScratchDir d;
    const QByteArray old = sjis(kBlank + line(u"青木"_s, u"あおき"_s) + line(u"井上"_s, u"いのうえ"_s));
    // Dropping the last 10 bytes cuts the 井上 record short, so salvage keeps only 青木.
    const QByteArray damaged = old.left(old.size() - 10);
    writeBytes(d.file(kBookBackupFile), old);
    writeBytes(d.file(kDamagedBookFile), "an earlier damaged book");

    // back to the backup: the damaged file is kept beside the earlier one
    writeBytes(d.file(kBookFile), damaged);
    // The plain damaged name is taken, so the next free one gets the .1 suffix.
    EXPECT_EQ(nextDamagedBookName(d.dir), d.file(kDamagedBookFile) + u".1"_s);
    BookRepair r = restoreBookFromBackup(d.dir);
    ASSERT_FALSE(r.failure) << r.failure->toStdString();
    EXPECT_EQ(r.keptAs, d.file(kDamagedBookFile) + u".1"_s);
    EXPECT_EQ(readBytes(r.keptAs), damaged);
    // The earlier damaged file is not overwritten.
    EXPECT_EQ(readBytes(d.file(kDamagedBookFile)), QByteArray("an earlier damaged book"));
    EXPECT_EQ(readBytes(d.file(kBookFile)), old);

    // what could be read: written as a book; the backup stays as it was
    writeBytes(d.file(kBookFile), damaged);
    SalvagedBook s = salvageAddressBook(damaged);
    // Writes the salvaged book in place of the damaged one, which is kept under the next suffix,
    // .2.
    r = replaceDamagedBook(d.dir, s.book);
    ASSERT_FALSE(r.failure);
    EXPECT_EQ(r.keptAs, d.file(kDamagedBookFile) + u".2"_s);
    EXPECT_EQ(readBytes(r.keptAs), damaged);
    // Replacing with salvage leaves the backup holding the earlier two-entry book.
    EXPECT_EQ(readBytes(d.file(kBookBackupFile)), old);
    AddressBook back;
    EXPECT_EQ(loadAddressBook(d.dir, back).status, BookLoadStatus::Loaded);
    EXPECT_EQ(back.entryCount, 1);

    // what cannot be copied (here a directory) is moved aside whole
    QFile::remove(d.file(kBookFile));
    // The book path becomes a directory holding a subdirectory, so it is moved aside whole as .3.
    QDir().mkdir(d.file(kBookFile));
    QDir().mkdir(d.file(kBookFile) + u"/inside"_s);
    r = replaceDamagedBook(d.dir, back);
    ASSERT_FALSE(r.failure);
    EXPECT_TRUE(QFileInfo(d.file(kDamagedBookFile) + u".3/inside"_s).isDir());
    EXPECT_EQ(loadAddressBook(d.dir, back).status, BookLoadStatus::Loaded);
}

TEST(AddressBookFile, AnEmptyBookNeverReplacesABackupWithEntries)
{
    ScratchDir d;
    const QByteArray old = sjis(kBlank + line(u"青木"_s, u"あおき"_s));
    writeBytes(d.file(kBookBackupFile), old);
    // A book holding only the blank record, while the backup holds one entry.
    writeBytes(d.file(kBookFile), ",,,,,,,,,,,,,,,\r\n");
    AddressBook book;
    ASSERT_EQ(loadAddressBook(d.dir, book).status, BookLoadStatus::Loaded);
    book.at(1) = entry(u"井上"_s, u"いのうえ"_s);
    book.entryCount = 1;
    ASSERT_FALSE(saveAddressBook(d.dir, book));
    // The backup with an entry outlives a save from a book loaded empty.
    EXPECT_EQ(readBytes(d.file(kBookBackupFile)), old);
    // from a book with entries on, the backup follows every save again
    const QByteArray one = readBytes(d.file(kBookFile));
    book.entryCount = 0;
    ASSERT_FALSE(saveAddressBook(d.dir, book));
    // After a save with an entry, the next save backs up that file, even though the book now has
    // no entries.
    EXPECT_EQ(readBytes(d.file(kBookBackupFile)), one);
}

TEST(AddressBookFile, ABackupHoldingEntriesThisRunNeverHadIsKept)
{
    // the book on disk has 2 entries and its backup 5 (the book was
    // replaced, or cut, outside the program)
    ScratchDir d;
    // two keeps the text after the second entry, so both files share their first two entries.
    QString five = kBlank, two = kBlank;
    for (int i = 1; i <= 5; ++i) {
        five += line(u"人%1"_s.arg(i), u"ひと%1"_s.arg(i));
        if (i == 2)
            two = five;
    }
    writeBytes(d.file(kBookBackupFile), sjis(five));
    writeBytes(d.file(kBookFile), sjis(two));
    AddressBook book;
    ASSERT_EQ(loadAddressBook(d.dir, book).status, BookLoadStatus::Loaded);
    ASSERT_EQ(book.entryCount, 2);
    auto add = [&](int n) {
        book.append() = entry(u"新%1"_s.arg(n), u"しん%1"_s.arg(n));
        ASSERT_FALSE(saveAddressBook(d.dir, book));
    };
    for (int n = 1; n <= 2; ++n) {
        add(n);
        // With three and then four entries the book has not reached the backup's five, so the
        // backup stays.
        EXPECT_EQ(readBytes(d.file(kBookBackupFile)), sjis(five)) << n;
    }
    // once the book has had as many entries as the backup, it follows again
    const QByteArray beforeFifth = readBytes(d.file(kBookFile));
    add(3);
    // At five entries the save backs up the four-entry file it replaces.
    EXPECT_EQ(readBytes(d.file(kBookBackupFile)), beforeFifth);
    // and entries the user deletes in this run go from the backup as usual
    const QByteArray beforeDelete = readBytes(d.file(kBookFile));
    // Deleting entries backs up the file before each save.
    book.entryCount -= 3;
    ASSERT_FALSE(saveAddressBook(d.dir, book));
    EXPECT_EQ(readBytes(d.file(kBookBackupFile)), beforeDelete);
    const QByteArray beforeSecondDelete = readBytes(d.file(kBookFile));
    book.entryCount -= 1;
    ASSERT_FALSE(saveAddressBook(d.dir, book));
    EXPECT_EQ(readBytes(d.file(kBookBackupFile)), beforeSecondDelete);
}

TEST(AddressBookFile, InvalidMarkCountsAsOlderLayoutAndThenAsDamaged)
{
    ScratchDir d;
    QString text = u",,,,,,,,,,,,,,,\r\n"_s;
    // Sixteen fields with a half-width X in the mark field; the load ends Damaged rather than
    // Converted.
    text += u"\"\",\"\",\"\",\"\",\"山田\",\"やまだ\",\"\",\"\",\"\",\"X\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"_s;
    writeBytes(d.file(kBookFile), sjis(text));
    AddressBook book;
    EXPECT_EQ(loadAddressBook(d.dir, book).status, BookLoadStatus::Damaged);
}

TEST(AddressBookFile, RecordLimit)
{
    // n records include the blank one, so bookOf(n) holds n - 1 entries.
    auto bookOf = [](int records) {
        QString text = u",,,,,,,,,,,,,,,\r\n"_s;
        for (int i = 1; i < records; ++i)
            text += u"\"\",\"\",\"\",\"\",\"名%1\",\"な\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"_s.arg(i);
        return sjis(text);
    };
    AddressBook book;
    // 1502 records, 1501 entries, still load; one more entry is refused as TooMany.
    EXPECT_EQ(parseAddressBook(bookOf(1502), book).status, BookLoadStatus::Loaded);
    EXPECT_EQ(book.entryCount, 1501);
    EXPECT_EQ(parseAddressBook(bookOf(1503), book).status, BookLoadStatus::TooMany);
    // an older-layout file that overflows the table is refused the same way
    QString older = u",,,,,,,,,,\r\n"_s;
    // 1502 older-layout entries after the blank line, one past the limit as well.
    for (int i = 1; i < 1503; ++i)
        older += olderRecord(u"名"_s, u"な"_s);
    EXPECT_EQ(parseAddressBook(sjis(older), book).status, BookLoadStatus::TooMany);
}

TEST(AddressBookFile, FailedSaveChangesNothing)
{
    ScratchDir d;
    AddressBook book;
    loadAddressBook(d.dir, book);
    book.at(1) = entry(u"山田"_s, u"やまだ"_s);
    book.entryCount = 1;
    ASSERT_FALSE(saveAddressBook(d.dir, book));
    const QByteArray dat = readBytes(d.file(kBookFile));
    const QByteArray old = readBytes(d.file(kBookBackupFile));

    // a character code page 932 cannot hold
    book.at(1).set(Fld::Name, u"𠮷野家😀"_s);
    const auto cause = saveAddressBook(d.dir, book);
    ASSERT_TRUE(cause);
    // The cause names a character that could not be written.
    EXPECT_TRUE(cause->contains(u"𠮷"_s)) << cause->toStdString();
    EXPECT_EQ(book.at(1).name(), u"𠮷野家😀"_s); // memory as it was
    // Neither the book nor its backup changes when a save fails.
    EXPECT_EQ(readBytes(d.file(kBookFile)), dat);
    EXPECT_EQ(readBytes(d.file(kBookBackupFile)), old);

    // the target cannot be replaced (here: it is a directory)
    book.at(1).set(Fld::Name, u"吉野"_s);
    ScratchDir blocked;
    // A directory stands where the book file would go.
    QDir(blocked.dir.path()).mkdir(QString::fromLatin1(kBookFile));
    EXPECT_TRUE(saveAddressBook(blocked.dir, book));
    // A save that fails there leaves no file of its own in the directory.
    EXPECT_EQ(QDir(blocked.dir.path()).entryList(QDir::Files).size(), 0); // no temp left

    // the data directory has gone
    DataDir gone(d.dir.path() + u"/missing"_s);
    EXPECT_TRUE(saveAddressBook(gone, book));
}

TEST(AddressBookFile, RandomJunkNeverCrashesOrLosesTheStructure)
{
    // bytes a damaged or hostile file is made of: quotes, commas, line ends,
    // Shift_JIS lead and trail bytes, control characters
    const QByteArray alphabet("\",,,\r\n\r\n  Xa\x82\xa0\x81\x7c\x83\x58\x81\x40\xff\x1a\x00\x93\xfa", 26);
    // A fixed seed makes every run produce the same 3000 inputs.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Returns the upper 24 bits of the 32-bit state, whose low bits repeat more quickly.
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        // Inputs run from 0 to 399 bytes.
        const int size = int(next() % 400);
        for (int i = 0; i < size; ++i)
            bytes += alphabet[int(next() % alphabet.size())];
        AddressBook book;
        QByteArray converted;
        const auto r = parseAddressBook(bytes, book, &converted);
        // When parsing accepts the bytes, the count stays within the table and every entry passes
        // the entry test.
        if (r.status == BookLoadStatus::Loaded || r.status == BookLoadStatus::Converted) {
            ASSERT_GE(book.entryCount, 0);
            ASSERT_LT(book.entryCount, kBookSlots);
            for (int slot = 1; slot <= book.entryCount; ++slot)
                ASSERT_TRUE(book.at(slot).passesEntryTest());
        }
        // Salvage runs on every input, accepted or not, and what it keeps must pass too.
        const SalvagedBook s = salvageAddressBook(bytes);
        for (int slot = 1; slot <= s.book.entryCount; ++slot)
            ASSERT_TRUE(s.book.at(slot).passesEntryTest());
        if (r.status == BookLoadStatus::Converted) {
            // the converted file reads back as the same entries
            AddressBook again;
            // The converted bytes from the third argument must read back in the current layout
            // with the same number of entries.
            ASSERT_EQ(parseAddressBook(converted, again).status, BookLoadStatus::Loaded);
            ASSERT_EQ(again.entryCount, book.entryCount);
        }
    }
}
