// portome --pdf: the cards of a list of a data directory's book into a PDF
// file, without an application object, a display or a window, and without
// touching the data directory.
#include "app/pdfcommand.h"

#include "core/senders.h"
#include "core/addressbook.h"
#include "core/settings.h"
#include "support/files.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Runs a program and returns its standard output. A run that does not finish within 60 seconds, or
// exits with a non-zero code, marks the test failed but still returns whatever was read, so
// callers then parse partial or empty output.
QString tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << program.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the page count from pdfinfo's "Pages:" line. It is -1 when no such line is found, for
// example when pdfinfo failed, so a comparison with an expected count fails instead of matching 0.
int pages(const QString &pdf)
{
    const auto m = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(tool(u"pdfinfo"_s, {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Gives the text of one page, counted from 1 as pdftotext counts, with every whitespace character
// removed. The checks then do not depend on how pdftotext breaks the card's vertical text into
// lines and spaces.
QString pageText(const QString &pdf, int page)
{
    return tool(u"pdftotext"_s, {u"-raw"_s, u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), pdf, u"-"_s})
        .remove(QRegularExpression(u"\\s"_s));
}

// Every file of a directory with a digest of its bytes.
std::map<QString, QByteArray> snapshot(const QString &dir)
{
    std::map<QString, QByteArray> files;
    // Hidden files and subdirectories are included, so a lock or temporary file left anywhere
    // under the data directory changes the snapshot. The ordered map makes two snapshots equal
    // only when they have the same paths with the same digests.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha1);
    }
    return files;
}

// The PDF goes to out, a separate temporary directory, so the output file never shows up in the
// snapshots of data. err collects what the command writes to its error stream.
struct Command : ::testing::Test {
    ScratchDir data;
    QTemporaryDir out;
    QString err;

    // Four entries: three New Year's cards stored out of reading order, one
    // on user list 1 alone; a sender on the 〒 line; ＭＳ ゴシック.
    void SetUp() override
    {
        AddressBook book;
        struct E {
            QString name, reading, postal, address, joint;
            bool nenga, user1;
        };
        const std::vector<E> entries = {
            {u"上田一郎"_s, u"うえだいちろう"_s, u"300-0003"_s, u"大阪府大阪市梅田3-2-10"_s, {}, true, false},
            {u"青木花子"_s, u"あおきはなこ"_s, u"100ー0001"_s, u"東京都千代田区千代田1-1"_s, u"　　次郎"_s, true, false},
            {u"井上ヨーコ"_s, u"いのうえようこ"_s, u"200-0002"_s, u"キャッスル「本館」、三Ｆ"_s, {}, true, false},
            {u"江川"_s, u"えがわ"_s, u"400-0004"_s, u"名古屋市"_s, {}, false, true},
        };
        for (const E &e : entries) {
            AddressRecord &r = book.append();
            // Clears every field first, so the record holds only the values set below.
            for (auto &f : r.fields)
                f = QString();
            r.set(Fld::Name, e.name);
            r.set(Fld::Reading, e.reading);
            r.set(Fld::PostalCode, e.postal);
            r.set(Fld::AddressLine1, e.address);
            r.set(Fld::JointName, e.joint);
            r.set(Fld::NewYearMark, e.nenga ? kMark : QString());
            r.set(Fld::UserMark1, e.user1 ? kMark : QString());
        }
        // The save functions return an optional error, and nullopt means the save worked. ASSERT
        // in SetUp stops the test before it runs on a partial data directory.
        ASSERT_EQ(saveAddressBook(data.dir, book), std::nullopt);
        Settings s = Settings::defaults(data.dir);
        s.font = u"ＭＳ ゴシック"_s;
        s.senderMode = 2;
        s.checkNames[0] = u"友人"_s;
        ASSERT_EQ(saveSettings(data.dir, s), std::nullopt);
        Senders senders;
        // The sender's postal code is stored with full-width digits and a full-width dash. Each
        // page is expected to show it as 〒154-0015 in plain digits.
        senders[0].set(SenderFld::PostalCode, u"１５４－００１５"_s);
        senders[0].set(SenderFld::AddressLine1, u"東京都世田谷区桜新町"_s);
        senders[0].set(SenderFld::Name, u"鈴木太郎"_s);
        ASSERT_EQ(saveSenders(data.dir, senders), std::nullopt);
    }

    // Clears err first, so each call's checks see only that run's messages. Returns the command's
    // exit code.
    int run(const QString &list, const QString &output)
    {
        err.clear();
        QTextStream stream(&err);
        return runPdfCommand({data.dir.path(), output, list}, stream);
    }
    // Defaults to cards.pdf inside out. Each call with the same name points at the same file, so a
    // later run replaces the earlier output.
    QString pdf(const QString &name = u"cards.pdf"_s) const { return out.filePath(name); }
};

} // namespace

TEST_F(Command, WritesTheListsCardsInThePreviewsOrderAndLeavesTheDataAlone)
{
    const auto before = snapshot(data.dir.path());
    ASSERT_EQ(run(u"nenga"_s, pdf()), 0) << err.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    // QCoreApplication::instance() is null while no application object exists, so the command must
    // not leave one behind.
    EXPECT_EQ(QCoreApplication::instance(), nullptr) << "no application object, no display";
    EXPECT_EQ(snapshot(data.dir.path()), before) << "nothing written in the data directory";

    // Only the three entries marked for New Year's cards print. 江川, who is on user list 1 alone,
    // is left out.
    ASSERT_EQ(pages(pdf()), 3);
    EXPECT_TRUE(tool(u"pdfinfo"_s, {pdf()}).contains(QRegularExpression(u"Page size:\\s+283\\.4\\d* x 419\\.5"_s)));
    // by reading: 青木, 井上, 上田; each with the sender on its 〒 line
    const QString first = pageText(pdf(), 1), second = pageText(pdf(), 2), third = pageText(pdf(), 3);
    EXPECT_TRUE(first.contains(u"青木花子"_s)) << first.toStdString();
    EXPECT_TRUE(first.contains(u"次郎"_s));
    // The address 1-1 is expected back with kanji numerals and a vertical bar where the hyphen
    // was, as pdftotext reads the vertical line. The next check likewise expects ｜ in place of the
    // long vowel mark in ヨーコ.
    EXPECT_TRUE(first.contains(u"東京都千代田区千代田一｜一"_s)) << first.toStdString();
    EXPECT_TRUE(second.contains(u"キャッスル「本館」、三Ｆ"_s)) << second.toStdString();
    EXPECT_TRUE(second.contains(u"井上ヨ｜コ"_s)) << second.toStdString();
    EXPECT_TRUE(third.contains(u"上田一郎"_s));
    for (const QString &page : {first, second, third}) {
        EXPECT_TRUE(page.contains(u"〒154-0015"_s)) << page.toStdString();
        EXPECT_TRUE(page.contains(u"鈴木太郎"_s));
    }
    // the font of the settings
    EXPECT_TRUE(tool(u"pdffonts"_s, {pdf()}).contains(u"IPAGothic"_s));
}

TEST_F(Command, EachListTakesItsCards)
{
    struct Case {
        QString list;
        int cards;
    };
    // An empty list name gives the same 4 cards as "all", and user1 gives only 江川. Every run
    // writes to the same path, so pages() always reads the latest file.
    for (const Case &c : std::vector<Case>{{u"all"_s, 4}, {QString(), 4}, {u"nenga"_s, 3}, {u"user1"_s, 1}}) {
        ASSERT_EQ(run(c.list, pdf()), 0) << c.list.toStdString() << err.toStdString();
        EXPECT_EQ(pages(pdf()), c.cards) << c.list.toStdString();
    }
}

TEST_F(Command, FailuresSayWhatWentWrongAndWriteNothing)
{
    struct Case {
        const char *what;
        QString list;
        QString output;
        std::function<void()> prepare;
        int code;
        QString says;
    };
    // Only the unknown list exits with 2; every other failure exits with 1. The cases run in order
    // against one data directory. "no book" deletes the book, and the cases after it write a new
    // book file themselves, so the earlier cases rely on the book saved in SetUp still being
    // there.
    const std::vector<Case> cases = {
        {"unknown list", u"gift"_s, pdf(), {}, 2, u"gift"_s},
        {"empty list", u"user2"_s, pdf(), {}, 1, u"はがきがありません"_s},
        {"unwritable output", u"nenga"_s, out.filePath(u"no-such-folder/cards.pdf"_s), {}, 1, u"書き出せません"_s},
        {"no book", u"all"_s, pdf(), [this] { QFile::remove(data.file(kBookFile)); }, 1, u"PORTOME0.DAT"_s},
        {"damaged book", u"all"_s, pdf(), [this] { writeBytes(data.file(kBookFile), "\"only\",\"two\"\r\n\"x"); }, 1,
         u"壊れている"_s},
        // refused before it is read
        {"a book larger than any book", u"all"_s, pdf(),
         [this] { writeBytes(data.file(kBookFile), QByteArray(kMaxBookBytes + 1, '\n')); }, 1,
         u"ファイルが大きすぎます"_s},
    };
    for (const Case &c : cases) {
        if (c.prepare)
            c.prepare();
        EXPECT_EQ(run(c.list, c.output), c.code) << c.what;
        EXPECT_TRUE(err.startsWith(u"portome: "_s)) << c.what;
        EXPECT_TRUE(err.contains(c.says)) << c.what << ": " << err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.output)) << c.what;
        // The output directory must hold no file at all after any failure. This also catches a
        // temporary file left beside the target, even when the target was in a missing folder.
        EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty()) << c.what << " left a temporary file";
    }
}

TEST_F(Command, SaysWhatDoesNotFitItsCells)
{
    AddressBook book;
    // Reads the saved book back, so the edit below changes the entries the command will load.
    ASSERT_EQ(parseAddressBook(readBytes(data.file(kBookFile)), book).status, BookLoadStatus::Loaded);
    // at() counts from 1 here. Position 1 is 上田一郎, the first entry stored, who comes third in
    // reading order, as the expected message says. The line is 36 characters long.
    book.at(1).set(Fld::AddressLine1, u"東京都千代田区千代田一丁目一番一号大手町新丸の内三井住友信託銀行本店別館"_s); // 36
    ASSERT_EQ(saveAddressBook(data.dir, book), std::nullopt);
    ASSERT_EQ(run(u"nenga"_s, pdf()), 0) << err.toStdString();
    // The command still succeeds and prints all 3 cards, but reports each overflow in a single
    // line. 36 characters with 29 fitting leaves the 7 characters quoted in the message.
    EXPECT_EQ(err, u"portome: 3 番目（上田一郎）: 「託銀行本店別館」は欄に収まらず印刷されません\n"_s);
    EXPECT_EQ(pages(pdf()), 3);
}
