#include "compose/senders.h"

#include "support/files.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

SenderRecord sender(std::array<Field, kSenderFields> f)
{
    SenderRecord r;
    r.fields = std::move(f);
    return r;
}

SenderRecord filled(const QString &tag)
{
    return sender({u"100-0001"_s, u"東京都"_s + tag, u"1-2-3"_s, QString(), u"山田"_s + tag, std::nullopt});
}

// Six distinct senders, as if loaded earlier in the run.
Senders inMemory()
{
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
    ASSERT_EQ(saveSenders(scratch.dir, s), std::nullopt);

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
    EXPECT_EQ(loadSenders(scratch.dir, back), SendersLoad::Loaded);
    EXPECT_EQ(back, s);
}

TEST_F(SenderFileTest, SaveReplacesALongerFile)
{
    writeBytes(path(), QByteArray(5000, 'x'));
    ASSERT_EQ(saveSenders(scratch.dir, Senders{}), std::nullopt);
    EXPECT_EQ(readBytes(path()), QByteArray(",,,,,\r\n").repeated(6));
}

TEST_F(SenderFileTest, SaveRefusesTextOutsideTheCodePageAndKeepsTheFile)
{
    writeBytes(path(), ",,,,,\r\n");
    Senders s;
    s[1].set(SenderFld::Name, u"😀"_s);
    const auto cause = saveSenders(scratch.dir, s);
    ASSERT_TRUE(cause.has_value());
    EXPECT_TRUE(cause->contains(u"😀"_s));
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
    EXPECT_EQ(loadSenders(scratch.dir, s), SendersLoad::Loaded);
    EXPECT_EQ(s[0], SenderRecord{});
    EXPECT_TRUE(s[0].vacant());
    for (int i = 1; i < kSenderCount; ++i)
        EXPECT_EQ(s[size_t(i)], before[size_t(i)]) << i;

    // a freshly started run: all six vacant
    Senders fresh;
    EXPECT_EQ(loadSenders(scratch.dir, fresh), SendersLoad::Loaded);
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
    EXPECT_EQ(loadSenders(scratch.dir, s), SendersLoad::Loaded);
    for (int i = 0; i < kSenderCount; ++i) {
        EXPECT_EQ(s[size_t(i)], sender({QString::number(i), std::nullopt, std::nullopt,
                                        std::nullopt, u"n%1"_s.arg(i), std::nullopt}))
            << i;
    }
}

TEST_F(SenderFileTest, QuotedFieldsKeepCommasAndLineBreaks)
{
    writeBytes(path(), sjis(u"\"1\",\"a,b\",\"x\r\ny\",,\"名\",\"\"\r\n\"2\",,,,,\r\n"_s));
    Senders s;
    EXPECT_EQ(loadSenders(scratch.dir, s), SendersLoad::Loaded);
    EXPECT_EQ(s[0], sender({u"1"_s, u"a,b"_s, u"x\r\ny"_s, std::nullopt, u"名"_s, QString()}));
    EXPECT_EQ(s[1], sender({u"2"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                            std::nullopt}));
}

TEST_F(SenderFileTest, EmptyFileChangesNothing)
{
    writeBytes(path(), QByteArray());
    Senders s = inMemory();
    EXPECT_EQ(loadSenders(scratch.dir, s), SendersLoad::Loaded);
    EXPECT_EQ(s, inMemory());
}

TEST_F(SenderFileTest, MissingFileChangesNothing)
{
    Senders s = inMemory();
    EXPECT_EQ(loadSenders(scratch.dir, s), SendersLoad::Missing);
    EXPECT_EQ(s, inMemory());
    EXPECT_EQ(readBytes(path()), QByteArray("<missing>")); // not created by loading
}

TEST_F(SenderFileTest, JunkIsUnreadableAndChangesNothing)
{
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 151 + 7) & 0xff);
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"binary", binary},
        {"lone quote", QByteArray("\"")},
        {"unclosed quote after a good line", sjis(u"\"1\",,,,,\r\n\"abc,,,,,\r\n"_s)},
        {"invalid Shift_JIS", QByteArray("\"\x81\x20\",,,,,\r\n")},
        {"lead byte at the end", QByteArray("\"a\",,,,,\r\n\x82")},
        {"line cut short", QByteArray("\"1\",\"2\",\"3\"\r\n")},
        {"huge line", QByteArray(8 * 1024 * 1024, 'A')},
        {"huge quoted field", "\"" + QByteArray(8 * 1024 * 1024, 'A')},
    };
    for (const auto &[what, bytes] : cases) {
        writeBytes(path(), bytes);
        Senders s = inMemory();
        EXPECT_EQ(loadSenders(scratch.dir, s), SendersLoad::Unreadable) << what;
        EXPECT_EQ(s, inMemory()) << what;
    }
}

TEST_F(SenderFileTest, AFileThatCannotBeOpenedIsUnreadable)
{
    // a directory in place of the file
    ASSERT_TRUE(QDir(scratch.dir.path()).mkdir(QString::fromLatin1(kSenderFile)));
    Senders s = inMemory();
    EXPECT_EQ(loadSenders(scratch.dir, s), SendersLoad::Unreadable);
    EXPECT_EQ(s, inMemory());
}
