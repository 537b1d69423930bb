/*
 * Checks how the settings file is created, parsed, completed, range-checked and written back.
 * loadSettings reads the file in a data directory and creates it with the defaults when it is
 * absent. parseSettings turns a list of lines into a Settings value by position, and settingsLines
 * turns a Settings value back into 19 lines. saveSettings writes those lines as code page 932 with
 * CR LF endings. ScratchDir, sjis, readBytes and writeBytes give each test its own directory and
 * the exact bytes to compare against.
 */
#include "core/settings.h"
#include "support/files.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {
// Every line gets a terminator, the last one included: {"a", "b"} gives "a\r\nb\r\n", which is how
// the written file is expected to end.
QString crlf(const QStringList &lines) { return lines.join(u"\r\n"_s) + u"\r\n"_s; }

// The 19 default lines in file order. Index 17 keeps a %1 for QString::arg, since the default
// INPDIR is the data directory and each test fills in its own scratch path.
const QStringList kDefaults19 = {
    u"[PORTOME]"_s, u"TOP=1450"_s, u"LEFT=2450"_s, u"FONT=ＭＳ 明朝"_s, u"差出人=0"_s,
    u"長音=｜"_s, u"HGKH=-223"_s, u"HGKW=350"_s, u"CHECK1=（ユーザー設定1）"_s,
    u"CHECK2=（ユーザー設定2）"_s, u"CHECK3=（ユーザー設定3）"_s, u"INPF1=1"_s, u"INPF2=2"_s,
    u"INPF3=3"_s, u"INPF4=4"_s, u"INPF5=5"_s, u"INPF6=6"_s, u"INPDIR=%1"_s, u"SASHINO=0"_s};
} // namespace

TEST(SettingsFile, MissingFileIsCreatedWithTheDefaults)
{
    ScratchDir d;
    const auto r = loadSettings(d.dir);
    EXPECT_FALSE(r.createError);
    QStringList expected = kDefaults19;
    expected[17] = expected[17].arg(d.dir.path());
    // A byte-for-byte comparison, so the order of the lines, the encoding and the final CR LF are
    // all checked at once.
    EXPECT_EQ(readBytes(d.file(kSettingsFile)), sjis(crlf(expected)));
    EXPECT_EQ(r.settings.top, 1450);
    EXPECT_EQ(r.settings.left, 2450);
    EXPECT_EQ(r.settings.inputDir, d.dir.path());
    EXPECT_EQ(r.settings.hgkh, -223);
}

// Each case replaces one line of the defaults, parses the result and writes it back. A value in
// range must return as the same text, and one out of range as the default line. The cases show 差出人
// accepted from 0 to 2, SASHINO from 0 to 5, INPF from 0 to 20, and FONT and CHECK up to 255
// characters. TOP and LEFT are positions with no range, fractions and huge numbers included.
TEST(SettingsFile, ValuesOutOfRangeTakeTheirDefaults)
{
    ScratchDir d;
    // 256 characters, one over the accepted length; left(255) is the longest name that is kept.
    const QString longName(256, u'名');
    struct Case {
        int line; // 0-based
        QString text;
        bool kept; // false: the default
    };
    const std::vector<Case> cases = {
        {4, u"差出人=2"_s, true},   {4, u"差出人=3"_s, false},   {4, u"差出人=-1"_s, false},
        {18, u"SASHINO=5"_s, true}, {18, u"SASHINO=6"_s, false}, {18, u"SASHINO=-1"_s, false},
        {11, u"INPF1=0"_s, true},   {11, u"INPF1=20"_s, true},   {11, u"INPF1=21"_s, false},
        {16, u"INPF6=-2"_s, false}, {3, u"FONT="_s + longName.left(255), true},
        {3, u"FONT="_s + longName, false}, {10, u"CHECK3="_s + longName, false},
        // a place off the screen is used as it is, and written as it was read
        {1, u"TOP=-99999"_s, true},
        {2, u"LEFT=100000000000000000000"_s, true},
        {1, u"TOP=0.00001"_s, true},
    };
    for (const Case &c : cases) {
        QStringList lines = kDefaults19;
        lines[c.line] = c.text;
        // Compares the written lines rather than the parsed fields, so the case also checks that a
        // kept value is written as it was read.
        const QStringList written = settingsLines(parseSettings(lines, d.dir));
        const QString expected = c.kept ? c.text : kDefaults19[c.line];
        EXPECT_EQ(written[c.line], expected) << c.text.left(20).toStdString();
    }
}

TEST(SettingsFile, AFileThatCannotBeReadGivesTheDefaultsAndSaysWhy)
{
    ScratchDir d;
    QStringList big = kDefaults19;
    big[8] = u"CHECK1=友人"_s;
    // Appending kMaxSettingsBytes newlines makes the file larger than the limit, however many
    // bytes the 19 lines take.
    writeBytes(d.file(kSettingsFile), sjis(crlf(big)) + QByteArray(kMaxSettingsBytes, '\n'));
    const auto r = loadSettings(d.dir);
    ASSERT_TRUE(r.readError);
    EXPECT_TRUE(r.readError->startsWith(u"ファイルが大きすぎます"_s));
    EXPECT_EQ(r.settings.checkNames[0], u"（ユーザー設定1）"_s);
    EXPECT_FALSE(r.createError);
}

TEST(SettingsFile, ShortFilesAreCompleted)
{
    ScratchDir d;
    struct Case {
        int lines;
        int hgkw;
        QString check1;
        int sashino;
    };
    QStringList custom = kDefaults19;
    custom[7] = u"HGKW=99"_s;
    custom[8] = u"CHECK1=友人"_s;
    custom[18] = u"SASHINO=3"_s;
    custom[17] = u"INPDIR=/tmp/x"_s;
    // Each case truncates the custom file to c.lines lines. HGKW (index 7) is the default 350 with
    // 6 lines, reads as 0 with 7, and is the custom 99 from 8. CHECK1 (index 8) keeps its default
    // until the 11-line case. SASHINO (index 18) is only custom at 19 lines.
    for (const Case c : {Case{6, 350, u"（ユーザー設定1）"_s, 0}, Case{7, 0, u"（ユーザー設定1）"_s, 0},
                         Case{8, 99, u"（ユーザー設定1）"_s, 0}, Case{11, 99, u"友人"_s, 0},
                         Case{18, 99, u"友人"_s, 0}, Case{19, 99, u"友人"_s, 3}}) {
        const Settings s = parseSettings(custom.mid(0, c.lines), d.dir);
        EXPECT_EQ(s.hgkw, c.hgkw) << c.lines;
        EXPECT_EQ(s.checkNames[0], c.check1) << c.lines;
        EXPECT_EQ(s.senderNo, c.sashino) << c.lines;
        // INPDIR is index 17, so only files of 18 lines or more carry /tmp/x; shorter ones fall
        // back to the data directory.
        EXPECT_EQ(s.inputDir, c.lines >= 18 ? u"/tmp/x"_s : d.dir.path()) << c.lines;
    }
    // a 7-line file: line 8 stays empty and HGKW reads as 0; an 8-line file
    // is written back with all 19 lines
    writeBytes(d.file(kSettingsFile), sjis(crlf(kDefaults19.mid(0, 8))));
    const Settings s = loadSettings(d.dir).settings;
    // saveSettings returns nothing on success, so ASSERT_FALSE means the file was written.
    ASSERT_FALSE(saveSettings(d.dir, s));
    QStringList expected = kDefaults19;
    expected[17] = expected[17].arg(d.dir.path());
    EXPECT_EQ(readBytes(d.file(kSettingsFile)), sjis(crlf(expected)));
}

// The key before '=' is not checked: LEFX is still read as LEFT. Each value is the number at the
// start of the text after the '=', rounded half to even where an integer is needed. A number
// outside 16 bits gives the default, and names lose half-width spaces at their ends but keep
// full-width ones.
TEST(SettingsFile, ValuesAreTakenByPositionOnly)
{
    ScratchDir d;
    QStringList l = kDefaults19;
    l[1] = u"TOP=abc"_s;
    l[2] = u"LEFX=  -12.5xyz"_s;  // misspelt key of the same length
    l[4] = u"差出人=2"_s;
    l[6] = u"HGKH=-2.5"_s;        // half to even
    l[7] = u"HGKW=3.5"_s;
    l[11] = u"INPF1=99999"_s;     // beyond 16 bits: default
    l[12] = u"INPF2=-40000"_s;
    l[13] = u"INPF3=1e5"_s;       // the number stops at the letter
    l[8] = u"CHECK1=  友人  "_s;
    l[9] = u"CHECK2=　会社　"_s;
    // A 20th line is ignored on reading and not written back.
    l << u"extra line"_s;
    const Settings s = parseSettings(l, d.dir);
    EXPECT_EQ(s.top, 0);
    EXPECT_EQ(s.left, -12.5);
    EXPECT_EQ(s.senderMode, 2);
    EXPECT_EQ(s.hgkh, -2);
    EXPECT_EQ(s.hgkw, 4);
    EXPECT_EQ(s.inpf[0], 1);
    EXPECT_EQ(s.inpf[1], 2);
    EXPECT_EQ(s.inpf[2], 1);
    const QStringList out = settingsLines(s);
    EXPECT_EQ(out.size(), 19);
    EXPECT_EQ(out[8], u"CHECK1=友人"_s);
    EXPECT_EQ(out[9], u"CHECK2=　会社　"_s);
    // The key is rewritten from its position, and the number is written without the trailing
    // letters it was read with.
    EXPECT_EQ(out[2], u"LEFT=-12.5"_s);
}

// leadingNumber skips leading spaces and takes a sign, digits and one decimal point. It stops at
// the first other character and gives 0 when no number starts the text, so full-width digits give
// 0.
TEST(SettingsFile, NumbersFromTheStartOfAText)
{
    struct Case {
        const char16_t *text;
        double value;
    };
    for (const Case c : {Case{u"1450", 1450}, Case{u"  -223", -223}, Case{u"+7.25abc", 7.25},
                         Case{u"abc", 0}, Case{u"", 0}, Case{u"-", 0}, Case{u".5", 0.5},
                         Case{u"1.2.3", 1.2}, Case{u"１２", 0}}) {
        EXPECT_EQ(leadingNumber(QString::fromUtf16(c.text)), c.value);
    }
    EXPECT_EQ(toInt16(0.5), 0);
    EXPECT_EQ(toInt16(1.5), 2);
    EXPECT_EQ(toInt16(-32768.4), -32768);
    // 32767.5 lies halfway between 32767 and 32768. Half to even picks 32768, one past the 16-bit
    // maximum, so toInt16 gives no value.
    EXPECT_EQ(toInt16(32767.5), std::nullopt);
    EXPECT_EQ(toInt16(1e300), std::nullopt);
}

TEST(SettingsFile, SaveDeletesWorkingFilesAndSurvivesJunk)
{
    ScratchDir d;
    for (const char *w : {kWorkFile1, kWorkFile2, kWorkFile3})
        writeBytes(d.file(w), "x");
    // binary junk, no CR LF, invalid Shift_JIS
    QByteArray junk(1'000'000, '\xff');
    junk += "\x81\x20";
    writeBytes(d.file(kSettingsFile), junk);
    // Only the settings are used. With no CR LF the whole junk is at most one line, so every later
    // line takes its default.
    Settings s = loadSettings(d.dir).settings;
    EXPECT_EQ(s.hgkh, -223); // missing line 7 and on: defaults
    s.font = u"IPAmj明朝"_s;
    // The save replaces the junk with 19 well-formed lines, which the next load reads back with
    // the new font.
    ASSERT_FALSE(saveSettings(d.dir, s));
    for (const char *w : {kWorkFile1, kWorkFile2, kWorkFile3})
        EXPECT_FALSE(QFileInfo::exists(d.file(w)));
    EXPECT_EQ(loadSettings(d.dir).settings.font, u"IPAmj明朝"_s);
    // a text that code page 932 cannot hold is refused, the file unchanged
    const QByteArray before = readBytes(d.file(kSettingsFile));
    s.checkNames[0] = u"😀"_s;
    // saveSettings returns an error here and writes nothing.
    EXPECT_TRUE(saveSettings(d.dir, s));
    EXPECT_EQ(readBytes(d.file(kSettingsFile)), before);
}

// A check column counts as in use only once its name differs from the default （ユーザー設定N）.
TEST(SettingsFile, DefaultColumnNamesMeanUnused)
{
    ScratchDir d;
    Settings s = Settings::defaults(d.dir);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(s.checkColumnInUse(i)) << i;
    s.checkNames[1] = u"友人"_s;
    EXPECT_TRUE(s.checkColumnInUse(1));
    // the file written with defaults reads back as unused columns too
    ASSERT_FALSE(saveSettings(d.dir, s));
    const Settings back = loadSettings(d.dir).settings;
    EXPECT_FALSE(back.checkColumnInUse(0));
    EXPECT_TRUE(back.checkColumnInUse(1));
}

// A directory name with a character code page 932 cannot encode. INPDIR is then written empty
// while the other values are still saved. In memory the first load still keeps the real path.
TEST(SettingsFile, AnUnwritableDirectoryNameDoesNotCostTheOtherSettings)
{
    QTemporaryDir tmp;
    const DataDir dir(tmp.path() + u"/josé"_s);
    ASSERT_TRUE(QDir().mkpath(dir.path()));
    const auto loaded = loadSettings(dir); // first start: the file is created
    EXPECT_FALSE(loaded.createError);
    Settings s = loaded.settings;
    EXPECT_EQ(s.inputDir, dir.path());
    s.hgkh = 17;
    ASSERT_FALSE(saveSettings(dir, s));
    // kSettingsFile is a plain char constant, converted from Latin-1 for DataDir::file.
    const QString ini = decodeCp932(readBytes(dir.file(QString::fromLatin1(kSettingsFile)))).text;
    // The CR LF on both sides makes each match a whole line of the file.
    EXPECT_TRUE(ini.contains(u"\r\nHGKH=17\r\n"_s));
    EXPECT_TRUE(ini.contains(u"\r\nINPDIR=\r\n"_s));
}
