/*
 * Tests the sender file. saveSenders writes the six SenderRecords as six CRLF-ended Shift_JIS CSV
 * lines; loadSenders reads them back into a Senders array in place; createSenderFileIfMissing
 * makes a one-line file. Each SenderFileTest works in its own ScratchDir. The tests pin the format
 * on disk, where unset values write nothing and empty ones write a pair of quotes. They also cover
 * how loading treats missing, empty, long, damaged and unreadable files, and check that the next
 * save keeps a damaged file under a BAD name.
 */
#include "core/senders.h"

#include "support/files.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace portome {
// Lets gtest print a damage entry as its line and cause when a comparison fails.
void PrintTo(const SenderLineDamage &d, std::ostream *os) { *os << d.line << ": " << d.cause.toStdString(); }
} // namespace portome

namespace {

SenderRecord sender(std::array<Field, kSenderFields> f)
{
    SenderRecord r;
    r.fields = std::move(f);
    return r;
}

SenderRecord filled(const QString &tag)
{
    // The last field is left unset, so round trips must keep it unset rather than empty.
    return sender({u"100-0001"_s, u"東京都"_s + tag, u"1-2-3"_s, QString(), u"山田"_s + tag, std::nullopt});
}

// Six distinct senders, as if loaded earlier in the run.
Senders inMemory()
{
    // Each sender carries its index in two fields, so a load that touched the wrong slot shows in
    // a comparison.
    Senders s;
    for (int i = 0; i < kSenderCount; ++i)
        s[size_t(i)] = filled(QString::number(i));
    return s;
}

struct SenderFileTest : ::testing::Test {
    ScratchDir scratch;
    QString path() const { return scratch.file(kSenderFile); }
};

} // namespace

TEST(SenderRecord, VacantWhenAllSixAreEmpty)
{
    EXPECT_TRUE(SenderRecord{}.vacant());
    // Empty strings count as vacant just as unset values do.
    EXPECT_TRUE(sender({QString(), QString(), QString(), QString(), QString(), QString()}).vacant());
    for (int f = 0; f < kSenderFields; ++f) {
        SenderRecord r;
        r.fields[size_t(f)] = u"x"_s;
        EXPECT_FALSE(r.vacant()) << f;
    }
}

TEST_F(SenderFileTest, SaveWritesSixLinesByteForByte)
{
    Senders s;
    s[0] = sender({u"123-4567"_s, u"大阪府大阪市"_s, u"北区1-1"_s, u"ﾋﾞﾙ3F"_s, u"鈴木 一郎"_s, u"花子"_s});
    // stored from blank boxes: six empty texts
    s[2] = sender({QString(), QString(), QString(), QString(), QString(), QString()});
    // a mix of unset and empty values
    s[4] = sender({std::nullopt, u"a,b"_s, std::nullopt, QString(), u"x"_s, std::nullopt});
    // No value returned means the save succeeded.
    ASSERT_EQ(saveSenders(scratch.dir, s), std::nullopt);

    // One line per sender, always six: unset values write nothing between commas, empty ones write
    // "", a value holding a comma is quoted, and a default sender writes ,,,,,.
    const QByteArray expected =
        sjis(u"\"123-4567\",\"大阪府大阪市\",\"北区1-1\",\"ﾋﾞﾙ3F\",\"鈴木 一郎\",\"花子\"\r\n"
             ",,,,,\r\n"
             "\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
             ",,,,,\r\n"
             ",\"a,b\",,\"\",\"x\",\r\n"
             ",,,,,\r\n"_s);
    EXPECT_EQ(readBytes(path()), expected);

    // and every value reads back exactly, unset staying unset
    Senders back = inMemory();
    EXPECT_EQ(loadSenders(scratch.dir, back).status, SendersLoad::Loaded);
    EXPECT_EQ(back, s);
}

TEST_F(SenderFileTest, SaveReplacesALongerFile)
{
    writeBytes(path(), QByteArray(5000, 'x'));
    ASSERT_EQ(saveSenders(scratch.dir, Senders{}), std::nullopt);
    // The longer file is truncated to the six empty lines.
    EXPECT_EQ(readBytes(path()), QByteArray(",,,,,\r\n").repeated(6));
}

TEST_F(SenderFileTest, SaveRefusesTextOutsideTheCodePageAndKeepsTheFile)
{
    writeBytes(path(), ",,,,,\r\n");
    Senders s;
    // A character outside Shift_JIS makes the whole save fail.
    s[1].set(SenderFld::Name, u"😀"_s);
    const auto cause = saveSenders(scratch.dir, s);
    ASSERT_TRUE(cause.has_value());
    // The cause names the character that could not be encoded.
    EXPECT_TRUE(cause->contains(u"😀"_s));
    // The existing file is left byte for byte as it was.
    EXPECT_EQ(readBytes(path()), QByteArray(",,,,,\r\n"));
}

TEST_F(SenderFileTest, CreatedFileHoldsOneLineOfUnsetValues)
{
    ASSERT_EQ(createSenderFileIfMissing(scratch.dir), std::nullopt);
    EXPECT_EQ(readBytes(path()), QByteArray(",,,,,\r\n"));

    // an existing file is left alone
    writeBytes(path(), sjis(u"\"1\",,,,,\r\n"_s));
    ASSERT_EQ(createSenderFileIfMissing(scratch.dir), std::nullopt);
    EXPECT_EQ(readBytes(path()), sjis(u"\"1\",,,,,\r\n"_s));
}

TEST_F(SenderFileTest, OneLineOfCommasUnsetsSenderZeroOnly)
{
    writeBytes(path(), ",,,,,\r\n");
    Senders s = inMemory();
    const Senders before = s;
    // A file of one line replaces sender 0 only; senders past the end of the file keep their
    // values in memory.
    EXPECT_EQ(loadSenders(scratch.dir, s).status, SendersLoad::Loaded);
    EXPECT_EQ(s[0], SenderRecord{});
    EXPECT_TRUE(s[0].vacant());
    for (int i = 1; i < kSenderCount; ++i)
        EXPECT_EQ(s[size_t(i)], before[size_t(i)]) << i;

    // a freshly started run: all six vacant
    Senders fresh;
    EXPECT_EQ(loadSenders(scratch.dir, fresh).status, SendersLoad::Loaded);
    for (const auto &r : fresh)
        EXPECT_TRUE(r.vacant());
}

TEST_F(SenderFileTest, ReadsAtMostSixLines)
{
    QString text;
    for (int i = 0; i < 8; ++i)
        text += u"\"%1\",,,,\"n%1\",\r\n"_s.arg(i);
    // junk after the sixth line is never reached
    writeBytes(path(), sjis(text) + "\"unclosed\r\n");
    Senders s;
    EXPECT_EQ(loadSenders(scratch.dir, s).status, SendersLoad::Loaded);
    for (int i = 0; i < kSenderCount; ++i) {
        EXPECT_EQ(s[size_t(i)], sender({QString::number(i), std::nullopt, std::nullopt,
                                        std::nullopt, u"n%1"_s.arg(i), std::nullopt}))
            << i;
    }
}

TEST_F(SenderFileTest, QuotedFieldsKeepCommasAndLineBreaks)
{
    // Quoted fields keep commas and CRLF inside them, and "" reads as an empty value, distinct
    // from unset.
    writeBytes(path(), sjis(u"\"1\",\"a,b\",\"x\r\ny\",,\"名\",\"\"\r\n\"2\",,,,,\r\n"_s));
    Senders s;
    EXPECT_EQ(loadSenders(scratch.dir, s).status, SendersLoad::Loaded);
    EXPECT_EQ(s[0], sender({u"1"_s, u"a,b"_s, u"x\r\ny"_s, std::nullopt, u"名"_s, QString()}));
    EXPECT_EQ(s[1], sender({u"2"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                            std::nullopt}));
}

TEST_F(SenderFileTest, EmptyFileChangesNothing)
{
    // A file of zero bytes loads successfully and leaves every sender unchanged.
    writeBytes(path(), QByteArray());
    Senders s = inMemory();
    EXPECT_EQ(loadSenders(scratch.dir, s).status, SendersLoad::Loaded);
    EXPECT_EQ(s, inMemory());
}

TEST_F(SenderFileTest, MissingFileChangesNothing)
{
    Senders s = inMemory();
    EXPECT_EQ(loadSenders(scratch.dir, s).status, SendersLoad::Missing);
    EXPECT_EQ(s, inMemory());
    // readBytes gives this marker for an absent file, so this checks that loading did not create
    // one.
    EXPECT_EQ(readBytes(path()), QByteArray("<missing>")); // not created by loading
}

TEST_F(SenderFileTest, ABadLineSpoilsOnlyItsOwnSender)
{
    // Good lines around the bad second line show that damage spoils only that line's sender.
    const QByteArray good0 = sjis(u"\"1\",,,,\"山田\",\r\n"_s);
    const QByteArray good2 = sjis(u"\"3\",,,,\"鈴木\",\r\n"_s);
    struct Case {
        const char *what;
        QByteArray line1;
        const char16_t *cause;
    };
    const std::vector<Case> cases = {
        {"invalid Shift_JIS", QByteArray("\"\x85\x40\",,,,,\r\n"), u"Shift_JIS として読めないバイトがあります"},
        {"NUL", QByteArray("\"a\0\",,,,,\r\n", 11), u"NUL 文字（0x00）があります"},
        {"quote inside a field", "\"863-\"2895\",,,,,\r\n", u"「\"」で囲まれた項目のすぐあとに、余分な文字があります"},
        {"cut short", "\"1\",\"2\",\"3\"\r\n", u"項目が足りません（6 項目のはずです）"},
        {"too many fields", ",,,,,,\r\n", u"項目が多すぎます（6 項目のはずです）"},
        {"blank line", "\r\n", u"項目が足りません（6 項目のはずです）"},
        {"lone quote", "\"abc,,,,,\r\n", u"「\"」で始まる項目が、この行で閉じられていません"},
    };
    for (const Case &c : cases) {
        writeBytes(path(), good0 + c.line1 + good2);
        Senders s = inMemory();
        const SendersLoadResult r = loadSenders(scratch.dir, s);
        EXPECT_EQ(r.status, SendersLoad::Loaded) << c.what;
        EXPECT_EQ(r.damaged, (std::vector<SenderLineDamage>{{2, QString::fromUtf16(c.cause)}})) << c.what;
        EXPECT_EQ(s[0].name(), u"山田"_s) << c.what;
        // The damaged sender is cleared, not left with its earlier value.
        EXPECT_TRUE(s[1].vacant()) << c.what;
        EXPECT_EQ(s[2].name(), u"鈴木"_s) << c.what;
        // Sender 3 lies beyond the file's three lines and keeps its value in memory.
        EXPECT_EQ(s[3], inMemory()[3]) << c.what;

        // the next save keeps the damaged file as it was found, under a new
        // name each time
        ASSERT_FALSE(saveSenders(scratch.dir, s)) << c.what;
        Senders again;
        // The file written by that save loads without damage.
        EXPECT_TRUE(loadSenders(scratch.dir, again).damaged.empty()) << c.what;
    }
    // One kept copy for each case; the first takes the plain BAD name.
    QStringList kept = QDir(scratch.dir.path()).entryList({u"PORTOME0.YOU.BAD*"_s}, QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), int(cases.size()));
    EXPECT_EQ(kept.first(), u"PORTOME0.YOU.BAD"_s);
    EXPECT_EQ(readBytes(scratch.file(kDamagedSenderFile)), good0 + cases[0].line1 + good2);
    // a sound file is simply replaced
    ASSERT_FALSE(saveSenders(scratch.dir, inMemory()));
    EXPECT_EQ(QDir(scratch.dir.path()).entryList({u"PORTOME0.YOU.BAD*"_s}, QDir::Files).size(), int(cases.size()));
}

TEST_F(SenderFileTest, AFileThatCannotBeReadIsUnreadableAndChangesNothing)
{
    struct Case {
        const char *what;
        std::function<void()> make;
        const char16_t *cause;
    };
    // Three ways a path can fail to be readable: a file over kMaxSenderFileBytes, a directory, and
    // a link whose target is missing.
    const std::vector<Case> cases = {
        {"huge", [&] { writeBytes(path(), QByteArray(kMaxSenderFileBytes + 1, 'A')); }, u"ファイルが大きすぎます"},
        {"directory", [&] { QDir(scratch.dir.path()).mkdir(QString::fromLatin1(kSenderFile)); },
         u"ファイルではなくフォルダです"},
        {"dangling link", [&] { QFile::link(path() + u".gone"_s, path()); }, u"シンボリックリンクの指す先"},
    };
    for (const Case &c : cases) {
        // Clears whatever the previous case left at the path, whether a file, a link or a
        // directory.
        QFile::remove(path());
        QDir(scratch.dir.path()).rmdir(QString::fromLatin1(kSenderFile));
        c.make();
        Senders s = inMemory();
        const SendersLoadResult r = loadSenders(scratch.dir, s);
        EXPECT_EQ(r.status, SendersLoad::Unreadable) << c.what;
        // Only the start of the cause is fixed; the rest may carry details.
        EXPECT_TRUE(r.cause.startsWith(QString::fromUtf16(c.cause))) << c.what << r.cause.toStdString();
        EXPECT_EQ(s, inMemory()) << c.what;
        // nor does the editor's opening create a file over it
        EXPECT_EQ(createSenderFileIfMissing(scratch.dir), std::nullopt) << c.what;
    }
    // The dangling link made by the last case is still in place.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
}
