#include "core/addressbook.h"
#include "support/files.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

AddressRecord entry(const QString &name, const QString &reading, const QString &memo = {})
{
    AddressRecord r;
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
    return u"\"100-0001\",\"東京都\",\"\",\"\",\"%1\",\"%2\",\"03\",\"\",\"\",\"Ｘ\",\"\"\r\n"_s.arg(name, reading);
}

} // namespace

TEST(AddressBookFile, FirstStartCreatesFifteenCommas)
{
    ScratchDir d;
    AddressBook book;
    EXPECT_EQ(loadAddressBook(d.dir, book).status, BookLoadStatus::Created);
    EXPECT_EQ(readBytes(d.file(kBookFile)), QByteArray(",,,,,,,,,,,,,,,\r\n"));
    EXPECT_EQ(book.entryCount, 0);
    // once saved, the blank record keeps no value in fields 1-8 and 10
    ASSERT_FALSE(saveAddressBook(d.dir, book));
    EXPECT_EQ(readBytes(d.file(kBookFile)), QByteArray(",,,,,,,,\"\",,\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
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
    EXPECT_EQ(first.count("\r\n"), 3); // the memo spans two lines
    book.at(2) = entry(u"佐藤花子"_s, u"さとうはなこ"_s);
    book.entryCount = 2;
    ASSERT_FALSE(saveAddressBook(d.dir, book));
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
            EXPECT_FALSE(book.at(1).field(Fld::UserMark1).has_value());
        }
        EXPECT_FALSE(QFileInfo::exists(d.file(kBookBackupFile)));
    }
}

TEST(AddressBookFile, CutShortOrDamagedFileIsNeverConverted)
{
    ScratchDir d;
    AddressBook book;
    loadAddressBook(d.dir, book);
    for (int i = 1; i <= 3; ++i)
        book.at(i) = entry(u"名%1"_s.arg(i), u"な%1"_s.arg(i));
    book.entryCount = 2;
    ASSERT_FALSE(saveAddressBook(d.dir, book));
    book.entryCount = 3;
    ASSERT_FALSE(saveAddressBook(d.dir, book));
    const QByteArray whole = readBytes(d.file(kBookFile));

    const std::vector<QByteArray> damaged = {
        whole.left(whole.size() - 20),               // an interrupted save
        whole.left(whole.lastIndexOf("\"\r\n") - 3), // cut inside the last record
        whole + "\"Ｘ",                              // a lone quote at the end
        QByteArray("\x81\x20\xff\xfe\x00garbage", 12), // not Shift_JIS at all
        QByteArray(3'000'000, 'z'),                  // one huge line, no CR LF
    };
    for (const QByteArray &bytes : damaged) {
        writeBytes(d.file(kBookFile), bytes);
        AddressBook again;
        const auto r = loadAddressBook(d.dir, again);
        EXPECT_EQ(r.status, BookLoadStatus::Damaged) << bytes.left(40).toStdString();
        EXPECT_EQ(readBytes(d.file(kBookFile)), bytes); // untouched
    }
    // the user agrees to fall back on the backup: the damaged file is kept aside
    const QByteArray cut = damaged[0];
    writeBytes(d.file(kBookFile), cut);
    ASSERT_FALSE(restoreBookFromBackup(d.dir));
    EXPECT_EQ(readBytes(d.file(kDamagedBookFile)), cut);
    EXPECT_EQ(readBytes(d.file(kBookFile)), readBytes(d.file(kBookBackupFile)));
    AddressBook restored;
    EXPECT_EQ(loadAddressBook(d.dir, restored).status, BookLoadStatus::Loaded);
    EXPECT_EQ(restored.entryCount, 2);
}

TEST(AddressBookFile, InvalidMarkCountsAsOlderLayoutAndThenAsDamaged)
{
    ScratchDir d;
    QString text = u",,,,,,,,,,,,,,,\r\n"_s;
    text += u"\"\",\"\",\"\",\"\",\"山田\",\"やまだ\",\"\",\"\",\"\",\"X\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"_s;
    writeBytes(d.file(kBookFile), sjis(text));
    AddressBook book;
    EXPECT_EQ(loadAddressBook(d.dir, book).status, BookLoadStatus::Damaged);
}

TEST(AddressBookFile, RecordLimit)
{
    auto bookOf = [](int records) {
        QString text = u",,,,,,,,,,,,,,,\r\n"_s;
        for (int i = 1; i < records; ++i)
            text += u"\"\",\"\",\"\",\"\",\"名%1\",\"な\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"_s.arg(i);
        return sjis(text);
    };
    AddressBook book;
    EXPECT_EQ(parseAddressBook(bookOf(1502), book).status, BookLoadStatus::Loaded);
    EXPECT_EQ(book.entryCount, 1501);
    EXPECT_EQ(parseAddressBook(bookOf(1503), book).status, BookLoadStatus::TooMany);
    // an older-layout file that overflows the table is refused the same way
    QString older = u",,,,,,,,,,\r\n"_s;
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
    EXPECT_TRUE(cause->contains(u"𠮷"_s)) << cause->toStdString();
    EXPECT_EQ(book.at(1).name(), u"𠮷野家😀"_s); // memory as it was
    EXPECT_EQ(readBytes(d.file(kBookFile)), dat);
    EXPECT_EQ(readBytes(d.file(kBookBackupFile)), old);

    // the target cannot be replaced (here: it is a directory)
    book.at(1).set(Fld::Name, u"吉野"_s);
    ScratchDir blocked;
    QDir(blocked.dir.path()).mkdir(QString::fromLatin1(kBookFile));
    EXPECT_TRUE(saveAddressBook(blocked.dir, book));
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
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        const int size = int(next() % 400);
        for (int i = 0; i < size; ++i)
            bytes += alphabet[int(next() % alphabet.size())];
        AddressBook book;
        QByteArray converted;
        const auto r = parseAddressBook(bytes, book, &converted);
        if (r.status == BookLoadStatus::Loaded || r.status == BookLoadStatus::Converted) {
            ASSERT_GE(book.entryCount, 0);
            ASSERT_LT(book.entryCount, kBookSlots);
            for (int slot = 1; slot <= book.entryCount; ++slot)
                ASSERT_TRUE(book.at(slot).passesEntryTest());
        }
        if (r.status == BookLoadStatus::Converted) {
            // the converted file reads back as the same entries
            AddressBook again;
            ASSERT_EQ(parseAddressBook(converted, again).status, BookLoadStatus::Loaded);
            ASSERT_EQ(again.entryCount, book.entryCount);
        }
    }
}
