// The start-up and the end of the program as they meet the files of the data
// directory: damaged books and what is offered for them, the lock of the
// directory, what interrupted saves left behind, and a change that failed
// to save when the program ends.
#include "app/mainmenu.h"
#include "core/safesave.h"
#include "record/keeper.h"
#include "support/programrun.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QTest>
#include <functional>
#include <sys/stat.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Builds one CRLF-ended line of 16 quoted fields. The postal code comes first, the name fifth and
// the reading sixth, with a fixed "Ｘ" in the tenth field.
QString entryLine(const QString &name, const QString &reading, const QString &postal = u"100-0001"_s)
{
    return u"\"%1\",\"東京都\",\"\",\"\",\"%2\",\"%3\",\"\",\"\",\"\",\"Ｘ\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"_s.arg(
        postal, name, reading);
}

const QString kBlank = u",,,,,,,,\"\",,\"\",\"\",\"\",\"\",\"\",\"\"\r\n"_s;

// A sound book of three entries.
QByteArray threeEntries()
{
    return sjis(kBlank + entryLine(u"青木"_s, u"あおき"_s) + entryLine(u"井上"_s, u"いのうえ"_s)
                + entryLine(u"上田"_s, u"うえだ"_s));
}

// Everything about the directory's entries that a start might change.
QStringList snapshot(const QString &dir)
{
    // Each entry is recorded with its name and size, plus its link target, "dir", or an MD5 of its
    // bytes. Files of 1,000,000 bytes or more, such as the 100,000,000-byte book, are compared by
    // size alone. Two equal snapshots show that nothing was added, removed or rewritten.
    QStringList out;
    const QFileInfoList infos =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &i : infos) {
        QString line = i.fileName() + u' ' + QString::number(i.size());
        if (i.isSymLink())
            line += u" -> "_s + i.symLinkTarget();
        else if (i.isDir())
            line += u" dir"_s;
        else if (i.size() < 1'000'000)
            line += u' ' + QString::fromLatin1(QCryptographicHash::hash(readBytes(i.filePath()), QCryptographicHash::Md5).toHex());
        out << line;
    }
    return out;
}

// One season's line of the card record: a card received in 2027, and sent too
QByteArray recordLine(const QString &name, bool sent)
{
    // The fields are name, reading, year 2027, the sent mark (%3) and a received mark that is
    // always set. The readings table only covers the two names used.
    static const QHash<QString, QString> readings{{u"青木"_s, u"あおき"_s}, {u"井上"_s, u"いのうえ"_s}};
    return sjis(u"\"%1\",\"%2\",\"2027\",\"%3\",\"○\",\"\",\"\",\"\"\r\n"_s.arg(name, readings.value(name),
                                                                                     sent ? u"○"_s : QString()));
}

// The result of chmod is not checked.
void setMode(const QString &path, mode_t mode) { ::chmod(QFile::encodeName(path).constData(), mode); }

// A sound book of n entries.
QByteArray entries(int n)
{
    // Entries are named 山田1 to 山田n after the leading blank line, so entries(80) counts as 80
    // entries.
    QString text = kBlank;
    for (int i = 1; i <= n; ++i)
        text += entryLine(u"山田%1"_s.arg(i), u"やまだ%1"_s.arg(i));
    return sjis(text);
}

// The lock file another copy would have left: process, program, host.
void writeLock(const QString &path, const QByteArray &content, int ageSeconds)
{
    // Writes the content and then moves the modification time back by ageSeconds. The file is
    // opened because QFileDevice::setFileTime works only on an open file, and the lock's age
    // decides how the start treats it.
    writeBytes(path, content);
    QFile f(path);
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

} // namespace

class DataFilesTest : public QObject {
    Q_OBJECT
private slots:
    void hostileBookIsOfferedAndLeftUntouched();
    void hostileStartsAreToldAndLoseNothing();
    void damagedBookBackToTheBackup();
    void damagedBookFromWhatCouldBeRead();
    void damagedBackupIsNotCalledMissing();
    void leftoverTemporaryFilesGoAtStart();
    void aDirectoryInUseIsRefused();
    void failedSaveIsAskedAboutAtTheEnd();
};

void DataFilesTest::hostileBookIsOfferedAndLeftUntouched()
{
    const QByteArray good = threeEntries();
    struct Case {
        const char *what;
        std::function<void(const QString &dat)> make;
        const char16_t *cause;
        const char16_t *offer;
    };
    // Returns a maker that writes fixed bytes. The bytes are captured by value so that each maker
    // owns its own copy.
    auto bytes = [](QByteArray b) { return [b](const QString &dat) { writeBytes(dat, b); }; };
    const Case cases[] = {
        {"empty", bytes({}), u"原因：ファイルが空です（0 バイト）", u"空の住所録で始めます（読み取れる記録がないため）"},
        {"dangling link", [](const QString &dat) { QFile::link(dat + u".gone"_s, dat); },
         u"原因：シンボリックリンクの指す先", u"空の住所録で始めます（壊れたファイルは読めないため）"},
        {"directory", [](const QString &dat) { QDir().mkdir(dat); }, u"原因：ファイルではなくフォルダです",
         u"空の住所録で始めます（壊れたファイルは読めないため）"},
        {"lone quote", bytes(good + sjis(u"\"Ｘ"_s)), u"原因：5 行目：「\"」で始まる項目が閉じられないまま",
         u"壊れたファイルから読み取れた 3 件で始めます（読み飛ばす行：5 行目）"},
        {"quote inside a field", bytes(QByteArray(good).replace(sjis(u"\"100-0001\",\"東京都\",\"\",\"\",\"井上\""_s),
                                                                sjis(u"\"863-\"2895\",\"東京都\",\"\",\"\",\"井上\""_s))),
         u"原因：3 行目：「\"」で囲まれた項目のすぐあとに、余分な文字があります（「2895\"」）",
         u"壊れたファイルから読み取れた 2 件で始めます（読み飛ばす行：3 行目）"},
        {"invalid byte", bytes(QByteArray(good).replace("\x88\xe4", "\xff\xfe")),
         u"原因：3 行目：Shift_JIS として読めないバイトがあります", u"読み取れた 2 件で始めます（読み飛ばす行：3 行目）"},
        {"junk line", bytes(QByteArray(good).insert(good.indexOf("\r\n") + 2, "<html>\r\n")),
         u"原因：2 行目：記録の項目が足りません", u"読み取れた 3 件で始めます（読み飛ばす行：2 行目）"},
        {"NUL", bytes(good + QByteArray(4, '\0')), u"原因：5 行目：NUL 文字（0x00）があります",
         u"読み取れた 3 件で始めます（読み飛ばす行：5 行目）"},
        {"huge", [](const QString &dat) { QFile f(dat); f.open(QIODevice::WriteOnly); f.resize(100'000'000); },
         u"原因：ファイルが大きすぎます（100,000,000 バイト。", u"空の住所録で始めます（壊れたファイルは読めないため）"},
    };
    for (const Case &c : cases) {
        Run run;
        c.make(run.d.file(kBookFile));
        const QStringList before = snapshot(run.d.dir.path());
        run.messages.expect(ui::Answer::No);
        QVERIFY2(!run.start(), c.what);
        QCOMPARE(run.program->exitCode(), 1);
        QCOMPARE(run.messages.boxes.size(), 1);
        const ShownBox &box = run.messages.boxes[0];
        QCOMPARE(box.icon, ui::Icon::Warning);
        QCOMPARE(box.buttons, ui::Buttons::YesNo); // no backup to offer
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(run.d.file(kBookFile))), c.what);
        QVERIFY2(box.text.contains(QString::fromUtf16(c.cause)), qPrintable(box.text));
        QVERIFY2(box.text.contains(QString::fromUtf16(c.offer)), qPrintable(box.text));
        QVERIFY2(box.text.contains(u"PORTOME0.OLD はありません"_s), c.what);
        QVERIFY2(box.text.contains(u"PORTOME0.BAD として残します"_s), c.what);
        // refused: once the program is gone, the folder is as it was
        run.program.reset();
        QCOMPARE(snapshot(run.d.dir.path()), before);
    }
}

void DataFilesTest::hostileStartsAreToldAndLoseNothing()
{
    // A fresh run writes the default settings file, and utf8Ini is the same text re-encoded as
    // UTF-8. Its non-ASCII lines (4, 6, 9, 10 and 11) then no longer read as Shift_JIS.
    const QByteArray eighty = entries(80);
    const QByteArray defaultIni = [] {
        Run first;
        first.start();
        return readBytes(first.d.file(kSettingsFile));
    }();
    const QByteArray utf8Ini = decodeCp932(defaultIni).text.toUtf8();
    // Each call appends one entry and saves the book through the context, so two calls run the
    // save path twice.
    auto addEntry = [](Run &run, int n) {
        AddressRecord &r = run.ctx.book.append();
        r.set(Fld::Name, u"新%1"_s.arg(n));
        r.set(Fld::Reading, u"しん%1"_s.arg(n));
        QVERIFY(run.ctx.saveBook(run.menu()));
    };
    // Answers are queued in order for the boxes. says set to nullptr means no box may appear at
    // all. then runs on the started program; when it is absent, the program is destroyed and the
    // folder must match its earlier snapshot.
    struct Case {
        const char *what;
        std::function<void(Run &)> make;
        QList<ui::Answer> answers;
        ui::Icon icon; // of the one box
        ui::Buttons buttons;
        const char16_t *says; // nullptr: no box at all
        bool starts;
        // after the start; none: the folder is as it was once the program is gone
        std::function<void(Run &)> then;
    };
    const Case cases[] = {
        {"a missing book with a backup: end", [&](Run &r) { writeBytes(r.d.file(kBookBackupFile), eighty); },
         {ui::Answer::Cancel}, ui::Icon::Warning, ui::Buttons::YesNoCancel,
         u"このフォルダには、前回保存する前の住所録 PORTOME0.OLD（80 件）があります。", false, {}},
        {"a missing book with a backup: a new book keeps the backup",
         [&](Run &r) { writeBytes(r.d.file(kBookBackupFile), eighty); }, {ui::Answer::No}, ui::Icon::Warning,
         ui::Buttons::YesNoCancel, u"［いいえ］新しい空の住所録で始めます", true,
         [&](Run &r) {
             // After starting empty and saving twice, the OLD file is still the 80-entry backup
             // and the book reads back with only the 2 new entries.
             QCOMPARE(r.ctx.book.entryCount, 0);
             addEntry(r, 1);
             addEntry(r, 2);
             QCOMPARE(readBytes(r.d.file(kBookBackupFile)), eighty);
             AddressBook back;
             QCOMPARE(loadAddressBook(r.d.dir, back).status, BookLoadStatus::Loaded);
             QCOMPARE(back.entryCount, 2);
         }},
        {"a missing book with a backup: start from it",
         [&](Run &r) { writeBytes(r.d.file(kBookBackupFile), eighty); }, {ui::Answer::Yes}, ui::Icon::Warning,
         ui::Buttons::YesNoCancel, u"［はい］PORTOME0.OLD の 80 件で始めます。", true,
         [&](Run &r) {
             // Yes copies the backup into the book file as it is, and the backup stays as it was.
             QCOMPARE(r.ctx.book.entryCount, 80);
             QCOMPARE(readBytes(r.d.file(kBookFile)), eighty);
             QCOMPARE(readBytes(r.d.file(kBookBackupFile)), eighty);
         }},
        {"lead bytes before a lone CR and a lone LF",
         [&](Run &r) {
             QByteArray book = entries(3);
             book.insert(book.indexOf("\r\n") + 2, "\x8e\r\x9d\n");
             writeBytes(r.d.file(kBookFile), book);
         },
         {ui::Answer::No}, ui::Icon::Warning, ui::Buttons::YesNo,
         u"原因：2 行目：Shift_JIS として読めないバイトがあります", false, {}},
        {"an empty lock of a copy that died at once",
         [&](Run &r) {
             writeBytes(r.d.file(kBookFile), eighty);
             writeLock(r.d.file(kLockFile), {}, 5);
         },
         {}, ui::Icon::Information, ui::Buttons::Ok, nullptr, true,
         [](Run &r) {
             // An empty lock only 5 seconds old is taken over without any box, and the new lock
             // begins with this process's id.
             QVERIFY(readBytes(r.d.file(kLockFile)).startsWith(QByteArray::number(QCoreApplication::applicationPid())));
         }},
        {"an empty lock an hour old",
         [&](Run &r) {
             writeBytes(r.d.file(kBookFile), eighty);
             writeLock(r.d.file(kLockFile), {}, 3600);
         },
         {ui::Answer::Ok}, ui::Icon::Information, ui::Buttons::Ok, u"残っていた", true,
         [](Run &r) {
             // An empty lock an hour old is taken over as well, but only after an information box
             // that says it was left behind.
             QVERIFY(readBytes(r.d.file(kLockFile)).startsWith(QByteArray::number(QCoreApplication::applicationPid())));
         }},
        {"a lock of another computer: kept",
         [&](Run &r) {
             writeBytes(r.d.file(kBookFile), eighty);
             // A lock naming another host offers Yes, No and a third button. No refuses the start
             // without touching anything, and Yes takes the lock over and loads the 80 entries.
             writeLock(r.d.file(kLockFile), "4242\nportome\nkitchen-pc\n", 60);
         },
         {ui::Answer::No}, ui::Icon::Warning, ui::Buttons::YesNoSafe,
         u"ほかのコンピューター「kitchen-pc」のぽるとめ（プロセス番号 4242）で使用中", false, {}},
        {"a lock of another computer: taken over",
         [&](Run &r) {
             writeBytes(r.d.file(kBookFile), eighty);
             writeLock(r.d.file(kLockFile), "4242\nportome\nkitchen-pc\n", 60);
         },
         {ui::Answer::Yes}, ui::Icon::Warning, ui::Buttons::YesNoSafe, u"引き継ぎますか？", true,
         [](Run &r) { QCOMPARE(r.ctx.book.entryCount, 80); }},
        {"a card record with a damaged line",
         [&](Run &r) {
             writeBytes(r.d.file(kBookFile), eighty);
             writeBytes(r.d.file(record::kRecordFile),
                        sjis(u"\"青木\",\"あおき\",\"2027\",\"○\",\"\",\"\",\"\",\"\"\r\n"_s) + "\"\x82\"\r\n");
         },
         {ui::Answer::Ok}, ui::Icon::Warning, ui::Buttons::Ok,
         u"PORTOME0.REC の 2 行目 は読めないため、除いて始めます。", true,
         [&](Run &r) {
             // The unreadable second line is dropped, while the first line's sent mark survives.
             // The first save then writes the record and keeps the damaged original as REC.BAD.
             QVERIFY(r.ctx.records);
             QVERIFY(r.ctx.records->record().marks({u"青木"_s, u"あおき"_s}, 2027).sent);
             // the first save keeps the damaged file aside
             QVERIFY(!r.ctx.records->set({u"青木"_s, u"あおき"_s}, 2027, {true, true, false, false, {}}));
             QVERIFY(readBytes(r.d.file(record::kDamagedRecordFile)).endsWith("\"\x82\"\r\n"));
         }},
        {"a damaged card record with a sound backup: started from the backup",
         [&](Run &r) {
             writeBytes(r.d.file(kBookFile), eighty);
             writeBytes(r.d.file(record::kRecordFile), recordLine(u"青木"_s, false) + "\"\x82\"\r\n");
             writeBytes(r.d.file(record::kRecordBackupFile), recordLine(u"青木"_s, true) + recordLine(u"井上"_s, true));
         },
         {ui::Answer::Yes}, ui::Icon::Warning, ui::Buttons::YesNo,
         u"2 行目 は読めません。\n\nどちらで始めますか？\n［はい］前回保存する前の記録 PORTOME0.REC.OLD（2 人分）で始めます。\n"
         u"［いいえ］読み取れた記録（1 人分）で始めます。\n\nどちらで始めても、壊れたファイルはそのまま PORTOME0.REC.BAD として残します。",
         true,
         [&](Run &r) {
             // Yes loads the 2-person backup and rewrites the record file from it at once. The
             // damaged file is kept as REC.BAD and the backup is left byte for byte.
             QVERIFY(r.ctx.records->record().marks({u"井上"_s, u"いのうえ"_s}, 2027).received);
             QCOMPARE(readBytes(r.d.file(record::kRecordFile)), recordLine(u"井上"_s, true) + recordLine(u"青木"_s, true));
             QVERIFY(readBytes(r.d.file(record::kDamagedRecordFile)).endsWith("\"\x82\"\r\n"));
             QCOMPARE(readBytes(r.d.file(record::kRecordBackupFile)),
                      recordLine(u"青木"_s, true) + recordLine(u"井上"_s, true));
         }},
        {"a card record gone, its backup there: the user starts without it",
         [&](Run &r) {
             writeBytes(r.d.file(kBookFile), eighty);
             writeBytes(r.d.file(record::kRecordBackupFile), recordLine(u"青木"_s, true));
         },
         {ui::Answer::No}, ui::Icon::Warning, ui::Buttons::YesNo,
         u"［いいえ］記録なしで始めます（PORTOME0.REC.OLD はそのまま残します）。", true,
         [&](Run &r) {
             // No starts with an empty record. The first mark creates the record file holding only
             // that line, and the backup stays as it was.
             QVERIFY(r.ctx.records->record().isEmpty());
             // the first mark makes the file and leaves the backup as it was
             QVERIFY(!r.ctx.records->set({u"井上"_s, u"いのうえ"_s}, 2027, {false, true, false, false, {}}));
             QCOMPARE(readBytes(r.d.file(record::kRecordFile)), recordLine(u"井上"_s, false));
             QCOMPARE(readBytes(r.d.file(record::kRecordBackupFile)), recordLine(u"青木"_s, true));
         }},
        {"a card record that cannot be read, no backup: kept aside at the first save",
         [&](Run &r) {
             writeBytes(r.d.file(kBookFile), eighty);
             QDir().mkdir(r.d.file(record::kRecordFile));
         },
         {ui::Answer::Ok}, ui::Icon::Warning, ui::Buttons::Ok, u"原因：ファイルではなくフォルダです\n\n記録なしで始めます。", true,
         [&](Run &r) {
             // The directory is moved aside under the REC.BAD name at the first save and is still
             // a directory there. No backup is made, because there was no readable record to back
             // up.
             QVERIFY(!r.ctx.records->set({u"井上"_s, u"いのうえ"_s}, 2027, {false, true, false, false, {}}));
             QCOMPARE(readBytes(r.d.file(record::kRecordFile)), recordLine(u"井上"_s, false));
             QVERIFY(QFileInfo(r.d.file(record::kDamagedRecordFile)).isDir());
             QVERIFY(!QFileInfo::exists(r.d.file(record::kRecordBackupFile)));
         }},
        {"settings saved as UTF-8",
         [&](Run &r) {
             writeBytes(r.d.file(kBookFile), eighty);
             writeBytes(r.d.file(kSettingsFile), utf8Ini);
         },
         {ui::Answer::Ok}, ui::Icon::Warning, ui::Buttons::Ok,
         u"の 4 行目、6 行目、9 行目、10 行目、11 行目 は、ぽるとめの文字コード（Shift_JIS）で書かれていないため読めません。", true,
         [&](Run &r) {
             // The unreadable lines fall back to the defaults, as the font shows. Closing then
             // exits 0 without another box, keeps the UTF-8 file as the damaged settings copy and
             // rewrites the settings file to the default bytes.
             QCOMPARE(r.ctx.settings.font, u"ＭＳ 明朝"_s);
             r.menu()->close();
             QCOMPARE(r.exitCode, 0);
             QCOMPARE(r.messages.boxes.size(), 1); // an exit without a word
             QCOMPARE(readBytes(r.d.file(kDamagedSettingsFile)), utf8Ini);
             QCOMPARE(readBytes(r.d.file(kSettingsFile)), defaultIni);
         }},
    };
    for (const Case &c : cases) {
        Run run;
        c.make(run);
        const QStringList before = snapshot(run.d.dir.path());
        // Answers are queued before the start. allAnswered then fails a case whose expected boxes
        // did not all appear, and only the first box is compared in detail.
        for (ui::Answer a : c.answers)
            run.messages.expect(a);
        QCOMPARE(run.start(), c.starts);
        QVERIFY2(run.messages.allAnswered(), c.what);
        if (c.says) {
            QVERIFY2(!run.messages.boxes.isEmpty(), c.what);
            const ShownBox &box = run.messages.boxes[0];
            QVERIFY2(box.icon == c.icon && box.buttons == c.buttons, c.what);
            QVERIFY2(box.text.contains(QString::fromUtf16(c.says)), qPrintable(box.text));
        } else {
            QVERIFY2(run.messages.boxes.isEmpty(), c.what);
        }
        if (c.then) {
            c.then(run);
        } else {
            run.program.reset();
            QVERIFY2(snapshot(run.d.dir.path()) == before, c.what);
        }
    }
}

void DataFilesTest::damagedBookBackToTheBackup()
{
    // Dropping the last 12 bytes ends the file inside the fourth line, so only 2 entries can be
    // read. A BAD file from before already exists, which forces the damaged copy to PORTOME0.BAD.1
    // rather than overwriting it.
    Run run;
    const QByteArray good = threeEntries();
    const QByteArray damaged = good.left(good.size() - 12);
    writeBytes(run.d.file(kBookFile), damaged);
    writeBytes(run.d.file(kBookBackupFile), good);
    writeBytes(run.d.file(kDamagedBookFile), "from an earlier restore");
    run.messages.expect(ui::Answer::Yes);
    QVERIFY(run.start());
    QCOMPARE(run.messages.boxes.size(), 1);
    const ShownBox &box = run.messages.boxes[0];
    QCOMPARE(box.buttons, ui::Buttons::YesNoCancel);
    QVERIFY2(box.text.contains(u"原因：4 行目：「\"」で始まる項目が閉じられないまま、ファイルが終わっています（ファイルが途中で切れています）"_s),
             qPrintable(box.text));
    QVERIFY(box.text.contains(u"［はい］前回保存する前の住所録 PORTOME0.OLD（3 件）で始めます。"_s));
    QVERIFY(box.text.contains(u"［いいえ］壊れたファイルから読み取れた 2 件で始めます（読み飛ばす行：4 行目）。"_s));
    QVERIFY(box.text.contains(u"壊れたファイルはそのまま PORTOME0.BAD.1 として残します"_s));
    // Yes restores the backup: the book file becomes the good bytes, OLD is unchanged, and the
    // earlier BAD file keeps its text.
    QCOMPARE(run.ctx.book.entryCount, 3);
    QCOMPARE(readBytes(run.d.file(kBookFile)), good);
    QCOMPARE(readBytes(run.d.file(kBookBackupFile)), good);
    QCOMPARE(readBytes(run.d.file(kDamagedBookFile)), QByteArray("from an earlier restore"));
    QCOMPARE(readBytes(run.d.file(kDamagedBookFile) + u".1"_s), damaged);

    // Cancel ends the program and changes nothing
    Run other;
    writeBytes(other.d.file(kBookFile), damaged);
    writeBytes(other.d.file(kBookBackupFile), good);
    other.messages.expect(ui::Answer::Cancel);
    // Cancel refuses the start, so the book stays damaged and no BAD copy is made.
    QVERIFY(!other.start());
    QCOMPARE(readBytes(other.d.file(kBookFile)), damaged);
    QVERIFY(!QFileInfo::exists(other.d.file(kDamagedBookFile)));
}

void DataFilesTest::damagedBookFromWhatCouldBeRead()
{
    // one junk line and no backup: the program starts with the rest
    Run run;
    const QByteArray good = threeEntries();
    const QByteArray damaged = QByteArray(good).insert(good.indexOf("\r\n") + 2, "junk\r\n");
    writeBytes(run.d.file(kBookFile), damaged);
    run.messages.expect(ui::Answer::Yes);
    QVERIFY(run.start());
    QCOMPARE(run.ctx.book.entryCount, 3);
    QCOMPARE(run.ctx.book.at(2).name(), u"井上"_s);
    QCOMPARE(readBytes(run.d.file(kDamagedBookFile)), damaged);
    QCOMPARE(readBytes(run.d.file(kBookFile)), good);
    QVERIFY(!QFileInfo::exists(run.d.file(kBookBackupFile)));

    // with a backup: the rest is chosen over it, and the backup stays
    Run again;
    writeBytes(again.d.file(kBookFile), damaged);
    const QByteArray old = sjis(kBlank + entryLine(u"青木"_s, u"あおき"_s));
    writeBytes(again.d.file(kBookBackupFile), old);
    // With a one-entry backup, No picks the 3 readable entries and leaves the backup unchanged.
    again.messages.expect(ui::Answer::No);
    QVERIFY(again.start());
    QCOMPARE(again.ctx.book.entryCount, 3);
    QCOMPARE(readBytes(again.d.file(kBookBackupFile)), old);
    QCOMPARE(readBytes(again.d.file(kDamagedBookFile)), damaged);
}

void DataFilesTest::damagedBackupIsNotCalledMissing()
{
    Run run;
    writeBytes(run.d.file(kBookFile), "junk");
    // An empty backup is reported as damaged, with its own cause, rather than as absent, and only
    // Yes and No are offered.
    writeBytes(run.d.file(kBookBackupFile), QByteArray());
    run.messages.expect(ui::Answer::No);
    QVERIFY(!run.start());
    const QString text = run.messages.boxes[0].text;
    QCOMPARE(run.messages.boxes[0].buttons, ui::Buttons::YesNo);
    QVERIFY2(text.contains(u"前回保存する前の住所録 PORTOME0.OLD も壊れているため使えません（ファイルが空です（0 バイト））。"_s),
             qPrintable(text));
    QVERIFY(!text.contains(u"ありません。"_s));
}

void DataFilesTest::leftoverTemporaryFilesGoAtStart()
{
    Run run;
    writeBytes(run.d.file(kBookFile), threeEntries());
    // Temporary files whose base is one of the program's file names are removed at start, while
    // notes.txt's is kept. The start itself adds the settings and lock files.
    for (const char *name : {"PORTOME0.DAT.tmpq8ZmX1", "PORTOME0.OLD.tmpAAAAAA", "notes.txt.tmpq8ZmX1"})
        writeBytes(run.d.dir.file(QString::fromLatin1(name)), "left by a crash");
    QVERIFY(run.start());
    QStringList files = run.files();
    files.sort();
    QCOMPARE(files, (QStringList{u"PORTOME0.DAT"_s, u"PORTOME0.INI"_s, u"PORTOME0.LCK"_s, u"notes.txt.tmpq8ZmX1"_s}));
}

void DataFilesTest::aDirectoryInUseIsRefused()
{
    // a copy of another login session holds the directory
    Run run;
    writeBytes(run.d.file(kBookFile), threeEntries());
    writeBytes(run.d.dir.file(u"PORTOME0.DAT.tmpq8ZmX1"_s), "a save in progress");
    // A QLockFile held in this same process stands for the other session, which is why the message
    // names this process's id.
    QLockFile other(run.d.file(kLockFile));
    QVERIFY(other.tryLock(0));
    const QStringList before = snapshot(run.d.dir.path());
    run.messages.expect(ui::Answer::Ok);
    QVERIFY(!run.start());
    QCOMPARE(run.program->exitCode(), 1);
    QCOMPARE(run.messages.boxes.size(), 1);
    QCOMPARE(run.messages.boxes[0].icon, ui::Icon::Error);
    const QString text = run.messages.boxes[0].text;
    QVERIFY2(text.startsWith(u"住所録ファイル %1 は、ほかのぽるとめで使用中です。"_s.arg(
                 QDir::toNativeSeparators(run.d.file(kBookFile)))),
             qPrintable(text));
    QVERIFY(text.contains(u"プロセス番号 %1"_s.arg(QCoreApplication::applicationPid())));
    QVERIFY(!run.menu());
    // The refused start does not even clear the temporary file of a save in progress, so the
    // folder matches its snapshot.
    QCOMPARE(snapshot(run.d.dir.path()), before);
    other.unlock();

    // a running copy holds it to the end
    Run first;
    QVERIFY(first.start());
    // While a started program lives, a probe cannot take the lock; destroying the program frees
    // it.
    QLockFile probe(first.d.file(kLockFile));
    QVERIFY(!probe.tryLock(0));
    QCOMPARE(probe.error(), QLockFile::LockFailedError);
    first.program.reset();
    QVERIFY(probe.tryLock(0));
}

void DataFilesTest::failedSaveIsAskedAboutAtTheEnd()
{
    for (ui::Answer last : {ui::Answer::No, ui::Answer::Yes}) {
        Run run;
        QVERIFY(run.start());
        const QString dat = run.d.file(kBookFile);
        const QByteArray onDisk = readBytes(dat);
        // Mode 0444 makes the book file read-only. Entry 1 is changed and the count set to 1, so
        // the save fails with the read-only cause and the book stays marked unsaved.
        setMode(dat, 0444);
        AddressRecord &r = run.ctx.book.at(1);
        r.set(Fld::Name, u"山田"_s);
        r.set(Fld::Reading, u"やまだ"_s);
        run.ctx.book.entryCount = 1;
        run.messages.expect(ui::Answer::Ok);
        QVERIFY(!run.ctx.saveBook(run.menu()));
        QVERIFY2(run.messages.boxes[0].text.contains(u"原因：読み取り専用のファイルです"_s),
                 qPrintable(run.messages.boxes[0].text));
        QVERIFY(run.ctx.bookUnsaved);
        run.messages.reset();

        // stay: nothing ends, nothing is written
        run.messages.expect(ui::Answer::Cancel);
        run.menu()->close();
        QCOMPARE(run.exitCode, -1);
        QVERIFY(run.menu()->isVisible());
        QCOMPARE(run.messages.boxes.size(), 1);
        QCOMPARE(run.messages.boxes[0].icon, ui::Icon::Warning);
        QCOMPARE(run.messages.boxes[0].buttons, ui::Buttons::YesNoCancel);
        QVERIFY(run.messages.boxes[0].text.contains(QDir::toNativeSeparators(dat)));
        QVERIFY(run.messages.boxes[0].text.contains(u"［はい］もう一度保存してから終了します。"_s));
        QVERIFY(!run.ctx.ending);

        // try again: it fails again and is asked again
        run.messages.reset();
        // The closing question gets Yes, the retried save fails again and its error box gets Ok,
        // and the question comes back as the third box. Its callback restores write access while
        // that box is shown, so the final Yes saves the new entry and the final No leaves the file
        // as it was before.
        run.messages.expect(ui::Answer::Yes);
        run.messages.expect(ui::Answer::Ok); // the save's own error box
        run.messages.onNextBox([] {});
        run.messages.onNextBox([] {});
        run.messages.onNextBox([&] { setMode(dat, 0644); }); // the user mends the file meanwhile
        run.messages.expect(last);
        run.menu()->close();
        QCOMPARE(run.messages.boxes.size(), 3);
        QCOMPARE(run.exitCode, 0);
        if (last == ui::Answer::Yes) {
            QVERIFY(readBytes(dat).contains(sjis(u"\"山田\",\"やまだ\""_s)));
            QVERIFY(!run.ctx.bookUnsaved);
        } else {
            QCOMPARE(readBytes(dat), onDisk);
        }
    }
    // a book saved without trouble ends without a question
    Run plain;
    // With nothing unsaved, closing ends with exit code 0 and no box at all.
    QVERIFY(plain.start());
    plain.menu()->close();
    QCOMPARE(plain.exitCode, 0);
    QVERIFY(plain.messages.boxes.isEmpty());
}

QTEST_MAIN(DataFilesTest)
#include "datafiles_test.moc"
