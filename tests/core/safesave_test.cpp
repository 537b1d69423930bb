/*
 * Checks how the program saves and reads its files. writeFileSafely writes the new contents, keeps
 * the file's mode, and moves the old contents to the backup path when one is given. It refuses
 * read-only files and leaves no temporary file when it does, writes through the user's own
 * symbolic links, and, for the program's data files, refuses links that another user owns.
 * readWholeFile reports its causes in Japanese, and leftover temporary files are removed only when
 * their names match the program's saved names. A SafeFileWriter that is never committed leaves
 * nothing behind.
 */
#include "core/addressbook.h"
#include "core/safesave.h"
#include "core/settings.h"
#include "core/workfile.h"
#include "support/files.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Masks with 07777 so the result holds only the permission, set-id and sticky bits, and compares
// directly with values such as 0600.
mode_t modeOf(const QString &path)
{
    struct stat st;
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// chmod follows a symbolic link, so on a link this changes the target's mode.
void setMode(const QString &path, mode_t mode) { ::chmod(QFile::encodeName(path).constData(), mode); }

// The names in the directory, sorted, as one text.
std::string entries(const ScratchDir &d)
{
    // Hidden and system entries are listed too, so a leftover temporary file or a dangling link
    // shows up; sorting makes the joined text comparable.
    QStringList names =
        QDir(d.dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names.join(u' ').toStdString();
}

} // namespace

TEST(SafeSave, KeepsTheModeAndGivesTheBackupTheSame)
{
    ScratchDir d;
    const QString dat = d.file(kBookFile), old = d.file(kBookBackupFile);
    // For each mode the saved book keeps its own mode, and the backup gets the previous contents
    // with the book's mode rather than its earlier 0644.
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
        writeBytes(dat, "before");
        setMode(dat, mode);
        writeBytes(old, "older");
        setMode(old, 0644);
        // The result is an optional cause; empty means the save succeeded.
        ASSERT_FALSE(writeFileSafely(dat, "after", old));
        EXPECT_EQ(readBytes(dat), QByteArray("after"));
        EXPECT_EQ(modeOf(dat), mode);
        // a private book has a private backup
        EXPECT_EQ(readBytes(old), QByteArray("before"));
        EXPECT_EQ(modeOf(old), mode);
    }
    // a new file gets the usual mode of a file the user creates
    const mode_t mask = ::umask(022);
    // umask is fixed at 022 for this save so that a new file's expected 0644 does not depend on
    // the environment, then the previous mask is restored.
    ASSERT_FALSE(writeFileSafely(d.file(kSenderFile), "new"));
    ::umask(mask);
    EXPECT_EQ(modeOf(d.file(kSenderFile)), mode_t(0644));
}

TEST(SafeSave, AReadOnlyFileIsAFailedSave)
{
    ScratchDir d;
    const QString dat = d.file(kBookFile), old = d.file(kBookBackupFile);
    writeBytes(dat, "before");
    writeBytes(old, "older");
    setMode(dat, 0444);
    // A snapshot of the folder, compared after the failed save to show no temporary file is left.
    const std::string before = entries(d);
    const auto cause = writeFileSafely(dat, "after", old);
    ASSERT_TRUE(cause);
    EXPECT_EQ(*cause, u"読み取り専用のファイルです"_s);
    EXPECT_EQ(readBytes(dat), QByteArray("before"));
    EXPECT_EQ(readBytes(old), QByteArray("older"));
    EXPECT_EQ(modeOf(dat), mode_t(0444));
    EXPECT_EQ(entries(d), before); // no temporary file left

    // a read-only backup stops the save too, and is named
    setMode(dat, 0644);
    // A read-only backup also stops the save; the cause is then prefixed with the backup's name
    // and a full-width colon.
    setMode(old, 0444);
    const auto backupCause = writeFileSafely(dat, "after", old);
    ASSERT_TRUE(backupCause);
    EXPECT_EQ(*backupCause, u"PORTOME0.OLD：読み取り専用のファイルです"_s);
    EXPECT_EQ(readBytes(dat), QByteArray("before"));
}

TEST(SafeSave, WritesThroughASymbolicLink)
{
    ScratchDir d;
    ASSERT_TRUE(QDir(d.dir.path()).mkdir(u"real"_s));
    const QString target = d.dir.path() + u"/real/book.dat"_s;
    writeBytes(target, "before");
    setMode(target, 0600);
    // The link's relative target resolves against the link's own folder.
    ASSERT_TRUE(QFile::link(u"real/book.dat"_s, d.file(kBookFile))); // relative, as users make them
    ASSERT_FALSE(writeFileSafely(d.file(kBookFile), "after", d.file(kBookBackupFile)));
    EXPECT_TRUE(QFileInfo(d.file(kBookFile)).isSymLink());
    EXPECT_EQ(readBytes(target), QByteArray("after"));
    EXPECT_EQ(modeOf(target), mode_t(0600));
    EXPECT_EQ(readBytes(d.file(kBookBackupFile)), QByteArray("before"));
    // Only book.dat is in the target's folder, so no temporary file is left beside the target
    // either.
    EXPECT_EQ(QDir(d.dir.path() + u"/real"_s).entryList(QDir::Files), QStringList{u"book.dat"_s});
}

TEST(SafeSave, ReadingSaysWhyInJapanese)
{
    ScratchDir d;
    QString cause;
    ASSERT_TRUE(QDir(d.dir.path()).mkdir(u"folder"_s));
    // A folder, a missing file and an oversized file each give their own cause.
    EXPECT_FALSE(readWholeFile(d.dir.path() + u"/folder"_s, &cause));
    EXPECT_EQ(cause, u"ファイルではなくフォルダです"_s);
    EXPECT_FALSE(readWholeFile(d.file(kBookFile), &cause));
    EXPECT_EQ(cause, u"ファイルまたはフォルダが見つかりません"_s);
    writeBytes(d.file(kSenderFile), QByteArray(101, 'x'));
    // The third argument is the largest size allowed in bytes: 101 bytes fails at 100 and passes
    // at 101, so the limit is inclusive.
    EXPECT_FALSE(readWholeFile(d.file(kSenderFile), &cause, 100));
    EXPECT_EQ(cause, u"ファイルが大きすぎます（101 バイト。この種類のファイルは 100 バイト までです）"_s);
    EXPECT_TRUE(readWholeFile(d.file(kSenderFile), &cause, 101));
}

TEST(SafeSave, LeftoverTemporaryFilesOfTheProgramOnlyAreRemoved)
{
    ScratchDir d;
    // The test expects removal only for a saved name followed by ".tmp" and exactly six letters or
    // digits; a numbered name such as BAD.12 counts as saved.
    const QStringList ours = {u"PORTOME0.DAT.tmpAb12Cd"_s, u"PORTOME0.INI.tmpZZZZZZ"_s, u"PORTM01.$$$.tmp000000"_s,
                              u"PORTOME0.BAD.12.tmpxYz123"_s};
    // Each of these differs in one way: a suffix one character short or long, a hyphen, a foreign
    // base name, no suffix, or a number that is not digits.
    const QStringList others = {u"PORTOME0.DAT"_s,          u"PORTOME0.DAT.tmpAb12C"_s, u"PORTOME0.DAT.tmpAb12Cde"_s,
                                u"PORTOME0.DAT.tmpAb-2Cd"_s, u"OTHER.DAT.tmpAb12Cd"_s,  u"list.csv.tmpAb12Cd"_s,
                                u"PORTOME0.BAD.1"_s,         u"PORTOME0.BAD.x.tmpAb12Cd"_s};
    for (const QString &n : ours + others)
        writeBytes(d.dir.file(n), "x");
    // A folder that matches the pattern stays, and the count returned, 4, covers only the files in
    // ours.
    ASSERT_TRUE(QDir(d.dir.path()).mkdir(u"PORTOME0.YOU.tmpFolder"_s));
    EXPECT_EQ(removeLeftoverTemporaryFiles(d.dir.path(), savedFileNames()), 4);
    QStringList left = others;
    left << u"PORTOME0.YOU.tmpFolder"_s;
    left.sort();
    EXPECT_EQ(entries(d), left.join(u' ').toStdString());
}

TEST(SafeSave, ALinkPlantedBySomeoneElseIsNeverWrittenThrough)
{
    // a folder shared by a group: another member plants each of the
    // program's names as a link to one of the user's own files
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another user's link needs root";
    // Stands for a user other than the one running the test; each link or victim is handed to it
    // with lchown or chown.
    constexpr uid_t kOther = 65534;
    AddressBook book;
    book.entryCount = 1;
    book.at(1).set(Fld::Name, u"山田"_s);
    book.at(1).set(Fld::Reading, u"やまだ"_s);
    struct Case {
        const char *what;
        const char *planted;
        bool linkTheirs;   // else the user's own link ...
        bool victimTheirs; // ... to a file of someone else
        // Runs one save in the case's data folder and returns its cause.
        std::function<std::optional<QString>(const DataDir &)> save;
        const char16_t *cause; // nullptr: the save succeeds, the link replaced
    };
    const Case cases[] = {
        {"the book", kBookFile, true, false, [&](const DataDir &d) { return saveAddressBook(d, book); },
         u"ほかのユーザーが作ったシンボリックリンクです"},
        {"the book, through the user's link to a file of someone else", kBookFile, false, true,
         [&](const DataDir &d) { return saveAddressBook(d, book); }, u"がほかのユーザーのファイルです"},
        {"the backup", kBookBackupFile, true, false,
         [&](const DataDir &d) {
             // A book file must exist before a backup can be made, so one of empty fields is
             // written first and the save then reaches the planted backup link.
             writeBytes(d.file(QString::fromLatin1(kBookFile)), ",,,,,,,,,,,,,,,\r\n");
             return saveAddressBook(d, book);
         },
         u"PORTOME0.OLD：ほかのユーザーが作ったシンボリックリンクです"},
        {"the settings", kSettingsFile, true, false,
         [](const DataDir &d) { return saveSettings(d, Settings::defaults(d)); },
         u"ほかのユーザーが作ったシンボリックリンクです"},
        {"a working file", kWorkFile1, true, false,
         [](const DataDir &d) -> std::optional<QString> {
             // The working file is expected to succeed: the planted link is replaced by a plain
             // file and the victim is left alone.
             std::vector<QStringList> back;
             if (auto failed = passThroughWorkFile(d.file(QString::fromLatin1(kWorkFile1)), {{u"山田"_s}}, 1, back))
                 return failed->cause;
             return std::nullopt;
         },
         nullptr},
    };
    for (const Case &c : cases) {
        ScratchDir d, elsewhere;
        // The victim sits in another folder with mode 0600; after every case its contents and mode
        // must be unchanged.
        const QString victim = elsewhere.file("mine.txt");
        writeBytes(victim, "the user's own file");
        setMode(victim, 0600);
        if (c.victimTheirs)
            ASSERT_EQ(::chown(QFile::encodeName(victim).constData(), kOther, kOther), 0);
        const QString planted = d.file(c.planted);
        ASSERT_TRUE(QFile::link(victim, planted));
        // lchown changes the owner of the link itself, not of its target.
        if (c.linkTheirs)
            ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), kOther, kOther), 0);

        const auto cause = c.save(d.dir);
        EXPECT_EQ(readBytes(victim), QByteArray("the user's own file")) << c.what;
        EXPECT_EQ(modeOf(victim), mode_t(0600)) << c.what;
        if (c.cause) {
            ASSERT_TRUE(cause) << c.what;
            // contains, because a cause may begin with the file's name.
            EXPECT_TRUE(cause->contains(QString::fromUtf16(c.cause))) << cause->toStdString();
            EXPECT_TRUE(QFileInfo(planted).isSymLink()) << c.what;
        } else {
            EXPECT_FALSE(cause) << c.what;
            EXPECT_FALSE(QFileInfo(planted).isSymLink()) << c.what;
            // The one field is written quoted with CRLF, and the name is in the bytes that sjis
            // gives.
            EXPECT_EQ(readBytes(planted), QByteArray("\"山田\"\r\n").replace("山田", sjis(u"山田"_s))) << c.what;
        }
    }

    // the end of a run removes its own working files, never a link put there
    ScratchDir d;
    // removeWorkFile leaves a link that another user owns and removes the program's own plain
    // file.
    const QString link = d.file(kWorkFile2);
    ASSERT_TRUE(QFile::link(d.file(kBookFile), link));
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kOther, kOther), 0);
    writeBytes(d.file(kWorkFile3), "ours");
    removeWorkFile(link);
    removeWorkFile(d.file(kWorkFile3));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(pathExists(d.file(kWorkFile3)));
}

TEST(SafeSave, ACrashWhileWritingLeavesNothingAndItsLeftoversGoAtTheNextSave)
{
    ScratchDir d;
    const QString out = d.dir.path() + u"/cards.pdf"_s;
    {
        // open returns an optional error, empty on success; write returns true on success.
        SafeFileWriter writer(out);
        ASSERT_FALSE(writer.open());
        ASSERT_TRUE(writer.write("half a PDF", 10));
        // while it is written, the file has no name in the folder
        EXPECT_EQ(entries(d), "");
        // a crash now leaves nothing: the writer is never committed
    }
    // Leaving the scope without a commit leaves nothing behind.
    EXPECT_EQ(entries(d), "");

    // what an older crash left under the temporary names goes with the next
    // write of the same file; a file that a writer still holds stays
    writeBytes(out + u".tmpAb12Cd"_s, "left by a crash");
    // A leftover of this file with a six-character suffix goes at the next write of it; another
    // file's leftover stays.
    writeBytes(d.dir.path() + u"/other.csv.tmpAb12Cd"_s, "not this file's");
    QFile busy(out + u".tmpBusy00"_s);
    ASSERT_TRUE(busy.open(QIODevice::WriteOnly));
    // An exclusive flock marks this temporary file as still held by a writer, so the next write
    // must leave it in place.
    ASSERT_EQ(::flock(busy.handle(), LOCK_EX), 0);
    ASSERT_FALSE(writeFileSafely(out, "the whole PDF"));
    EXPECT_EQ(readBytes(out), QByteArray("the whole PDF"));
    EXPECT_EQ(entries(d), "cards.pdf cards.pdf.tmpBusy00 other.csv.tmpAb12Cd");
}
