/*
 * Checks the entry-box input rules by running applyRule over tables of text, caret and import
 * flag, then comparing the text, caret, warnings and replaced flag it returns with the expected
 * ones. Further tests cover several things: the order and box text of the warnings, a bound on how
 * many warnings a long katakana run raises, agreement between applyRule and repairedText over
 * every short text from a small alphabet, and that ruleTable and ruleFor give each window box
 * exactly one rule.
 */
#include "entry/inputrules.h"

#include <gtest/gtest.h>

#include <QSet>
#include <ostream>

using namespace Qt::StringLiterals;
using portome::entry::applyRule;
using portome::entry::BoxRule;
using portome::entry::repairedText;
using portome::entry::RuleKind;
using portome::entry::RuleOptions;
using portome::entry::ruleTable;

// Lets GoogleTest print QString values in failure messages as quoted text. QString is a global
// type, so argument-dependent lookup finds this overload.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The warning texts as the user reads them.
const QString kQuoteMsg = u"半角のﾀﾞﾌﾞﾙｸｫｰﾃｰｼｮﾝは使用しないで下さい。"_s;
const QString kNameMsg = u"氏名は全角文字で記入して下さい！"_s;
const QString kJointMsg = u"連名は全角文字で記入して下さい！"_s;
const QString kReadingMsg = u"ふりがなは全角ひらがな文字で記入して下さい！"_s;
const QString kKanaMsg =
    u"はがき印刷時に不具合が起こるため、カタカナを使用する場合は全角文字でお願いします。"_s;
const QString kLongMsg = u"1つのﾃｷｽﾄﾎﾞｯｸｽには、ｽﾍﾟｰｽも含めて15文字以内にして下さい。"_s;
// Builds the refusal text for one character that cannot be saved, with the character itself
// between the corner brackets.
QString unsavableMsg(const QString &c)
{
    return u"「"_s + c + u"」は保存できない文字です。別の文字で記入して下さい！"_s;
}

// Each of these counts as two QChars, which is why the carets in the unsavable cases move by two.
const QString kEmoji = u"😀"_s; // U+1F600, a surrogate pair
const QString kYoshi = u"𠮷"_s; // U+20BB7, a surrogate pair

// Collects the refusal texts in order so a case can compare them with a plain list of messages. It
// also checks that every refusal is a warning with only an OK button.
QStringList texts(const QList<portome::entry::Refusal> &refusals)
{
    QStringList out;
    for (const auto &r : refusals) {
        EXPECT_EQ(r.icon, portome::ui::Icon::Warning);
        EXPECT_EQ(r.buttons, portome::ui::Buttons::Ok);
        out << r.text;
    }
    return out;
}

// One row of the parameterised table: the rule, the text as it stands after an edit, the caret,
// and the text, caret and warning texts expected once the rule has run.
struct Case {
    const char *what;
    RuleKind kind;
    QString before;
    int caret; // caret after the change that made `before`
    QString after;
    // Expected caret after the rule. For example, "山田 太郎" with caret 5 expects 3, just after the
    // converted space.
    int caretAfter;
    QStringList boxes;
    // Passed as RuleOptions so the rule acts as it does for a box filled from an imported list.
    bool imported = false;
};

// Prints the case's description, so a failing parameter is named by what it checks.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.what;
}

class RuleCases : public ::testing::TestWithParam<Case> {};

TEST_P(RuleCases, EndsWithTextCaretAndWarnings)
{
    const Case &c = GetParam();
    const auto r = applyRule(c.kind, c.before, c.caret, RuleOptions{c.imported});
    EXPECT_EQ(r.text, c.after);
    EXPECT_EQ(r.caret, c.caretAfter);
    EXPECT_EQ(texts(r.refusals), c.boxes);
    // replaced must be true exactly when the text changed or at least one warning was raised.
    EXPECT_EQ(r.replaced, r.text != c.before || !r.refusals.isEmpty());
}

// Fifteen full-width digits, the longest line the address rule accepts. One more character raises
// kLongMsg.
const QString fifteen = u"１２３４５６７８９０１２３４５"_s;

// Half-width spaces become full-width in every rule here except Quote. After the conversion the
// caret lands just after the first converted space, so "  花子" with caret 4 ends at 1. Tests are
// named by index because the descriptions are not valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    SpaceConversion, RuleCases,
    ::testing::Values(
        Case{"space typed after a name", RuleKind::FullWidthName, u"山田 "_s, 3, u"山田　"_s, 3, {}},
        Case{"name pasted with a space", RuleKind::FullWidthName, u"山田 太郎"_s, 5, u"山田　太郎"_s, 3, {}},
        Case{"caret ends after the first of several spaces", RuleKind::AddressLine,
             u"東京 港区 芝"_s, 7, u"東京　港区　芝"_s, 3, {}},
        Case{"reading with a space", RuleKind::Reading, u"やまだ たろう"_s, 7, u"やまだ　たろう"_s, 4, {}},
        Case{"joint name with leading spaces", RuleKind::FullWidthJoint, u"  花子"_s, 4, u"　　花子"_s, 1, {}},
        Case{"the quote rule keeps half-width spaces", RuleKind::Quote, u"03 1234"_s, 7, u"03 1234"_s, 7, {}},
        Case{"imported list: the space still converts", RuleKind::AddressLine,
             u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁ ﾂ"_s, 18, u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁ　ﾂ"_s, 18, {}, true},
        Case{"imported list: a name keeps its letters", RuleKind::FullWidthName, u"ABC 様"_s, 4,
             u"ABC　様"_s, 4, {}, true}),
    [](const auto &info) { return std::to_string(info.index); });

// Name and joint boxes are emptied with a single warning when a half-width character other than a
// space appears. Reading boxes keep hiragana, full-width digits, ー and －, but are emptied for
// katakana, kanji or half-width characters.
INSTANTIATE_TEST_SUITE_P(
    FullWidthAndReading, RuleCases,
    ::testing::Values(
        Case{"a letter empties the name box", RuleKind::FullWidthName, u"山田a太郎"_s, 3, u""_s, 0, {kNameMsg}},
        Case{"half-width katakana in a joint name", RuleKind::FullWidthJoint, u"ﾊﾅｺ"_s, 3, u""_s, 0, {kJointMsg}},
        Case{"a letter after a space: one warning", RuleKind::FullWidthName, u"山田 a"_s, 4, u""_s, 0, {kNameMsg}},
        Case{"full-width text is kept", RuleKind::FullWidthName, u"ＡＢＣ商事　御中"_s, 8, u"ＡＢＣ商事　御中"_s, 8, {}},
        Case{"reading with a full-width digit", RuleKind::Reading, u"やまだ２"_s, 4, u"やまだ２"_s, 4, {}},
        Case{"reading with ー and －", RuleKind::Reading, u"らーめん－１"_s, 6, u"らーめん－１"_s, 6, {}},
        Case{"reading in katakana", RuleKind::Reading, u"ヤマダ"_s, 3, u""_s, 0, {kReadingMsg}},
        Case{"reading with a kanji", RuleKind::Reading, u"やま田"_s, 3, u""_s, 0, {kReadingMsg}},
        Case{"reading with a half-width ｰ", RuleKind::Reading, u"らｰめん"_s, 2, u""_s, 0, {kReadingMsg}},
        Case{"reading with a half-width digit", RuleKind::Reading, u"やまだ2"_s, 4, u""_s, 0, {kReadingMsg}}),
    [](const auto &info) { return std::to_string(info.index); });

// In Quote boxes each double quote becomes a half-width space, a trailing one is trimmed, each
// quote raises one warning, and the caret goes to 0. An address line puts a full-width space in
// its place and leaves the caret after it. A name box is emptied with the name warning instead.
INSTANTIATE_TEST_SUITE_P(
    Quotes, RuleCases,
    ::testing::Values(
        Case{"quote between digits", RuleKind::Quote, u"123\"4567"_s, 4, u"123 4567"_s, 0, {kQuoteMsg}},
        Case{"quote at the end of a memo", RuleKind::Quote, u"あした\n電話\""_s, 7, u"あした\n電話"_s, 0, {kQuoteMsg}},
        Case{"text in double quotes", RuleKind::Quote, u"\"abc\""_s, 5, u"abc"_s, 0, {kQuoteMsg, kQuoteMsg}},
        Case{"two quotes side by side", RuleKind::Quote, u"a\"\"b"_s, 3, u"a  b"_s, 0, {kQuoteMsg, kQuoteMsg}},
        Case{"quote in an address line", RuleKind::AddressLine, u"東京\"町"_s, 3, u"東京　町"_s, 3, {kQuoteMsg}},
        Case{"quote in a name", RuleKind::FullWidthName, u"山田\""_s, 3, u""_s, 0, {kNameMsg}}),
    [](const auto &info) { return std::to_string(info.index); });

INSTANTIATE_TEST_SUITE_P(
    AddressLines, RuleCases,
    ::testing::Values(
        Case{"street number with half-width ｰ", RuleKind::AddressLine, u"1ｰ2ｰ3"_s, 5, u"1ｰ2ｰ3"_s, 5, {}},
        Case{"half-width punctuation stays", RuleKind::AddressLine, u"｡｢｣､･"_s, 5, u"｡｢｣､･"_s, 5, {}},
        Case{"katakana inside the line", RuleKind::AddressLine, u"東京ｱ町"_s, 3, u"東京　町"_s, 3, {kKanaMsg}},
        Case{"katakana at the end", RuleKind::AddressLine, u"東京ｱ"_s, 3, u"東京"_s, 0, {kKanaMsg}},
        Case{"ﾋﾞﾙ: warned once per matching comparison", RuleKind::AddressLine, u"ﾋﾞﾙ"_s, 3, u""_s, 0,
             {kKanaMsg, kKanaMsg, kKanaMsg, kKanaMsg, kKanaMsg}},
        Case{"ｱﾊﾟｰﾄ leaves ｰ", RuleKind::AddressLine, u"ｱﾊﾟｰﾄ"_s, 5, u"ｰ"_s, 0, QStringList(11, kKanaMsg)},
        Case{"leading full-width alignment spaces stay", RuleKind::AddressLine, u"　　ｱ町"_s, 3,
             u"　　　町"_s, 3, {kKanaMsg}},
        Case{"fifteen characters are accepted", RuleKind::AddressLine, fifteen, 15, fifteen, 15, {}},
        Case{"a sixteenth character is cut", RuleKind::AddressLine, fifteen + u"６"_s, 16, fifteen, 0, {kLongMsg}},
        Case{"a pasted line of 20 keeps 15", RuleKind::AddressLine, fifteen + u"ABCDE"_s, 20, fifteen, 0, {kLongMsg}},
        Case{"the limit counts the converted spaces", RuleKind::AddressLine, u"　　　　　東京都港区芝公園 12"_s, 16,
             u"　　　　　東京都港区芝公園　1"_s, 14, {kLongMsg}},
        Case{"katakana, then too long", RuleKind::AddressLine, fifteen + u"ｱ町"_s, 17, fifteen, 15,
             {kKanaMsg, kLongMsg}},
        Case{"imported list: nothing refused", RuleKind::AddressLine, u"ﾄｳｷｮｳﾄﾐﾅﾄｸｼﾊﾞｺｳｴﾝ4ﾁｮｳﾒ"_s, 22,
             u"ﾄｳｷｮｳﾄﾐﾅﾄｸｼﾊﾞｺｳｴﾝ4ﾁｮｳﾒ"_s, 22, {}, true}),
    [](const auto &info) { return std::to_string(info.index); });

// Characters that code page 932 cannot hold never reach a file: every rule
// refuses them first and takes them out, the caret where they stood.
INSTANTIATE_TEST_SUITE_P(
    Unsavable, RuleCases,
    ::testing::Values(
        Case{"𠮷 in an address line", RuleKind::AddressLine, u"東京"_s + kYoshi + u"町"_s, 4, u"東京町"_s, 2,
             {unsavableMsg(kYoshi)}},
        Case{"emoji typed after a name", RuleKind::FullWidthName, u"山田"_s + kEmoji, 4, u"山田"_s, 2,
             {unsavableMsg(kEmoji)}},
        Case{"𠮷 in a joint name", RuleKind::FullWidthJoint, kYoshi + u"子"_s, 2, u"子"_s, 0,
             {unsavableMsg(kYoshi)}},
        Case{"emoji in a reading", RuleKind::Reading, u"やま"_s + kEmoji + u"だ"_s, 4, u"やまだ"_s, 2,
             {unsavableMsg(kEmoji)}},
        Case{"emoji in a memo", RuleKind::Quote, u"メモ"_s + kEmoji + u"です"_s, 4, u"メモです"_s, 2,
             {unsavableMsg(kEmoji)}},
        Case{"two of them, in order", RuleKind::Quote, u"a"_s + kEmoji + u"b"_s + kYoshi, 6, u"ab"_s, 1,
             {unsavableMsg(kEmoji), unsavableMsg(kYoshi)}},
        Case{"then the rule's own refusal", RuleKind::FullWidthName, u"a"_s + kEmoji, 3, u""_s, 0,
             {unsavableMsg(kEmoji), kNameMsg}},
        Case{"a pasted name: caret at the refused character", RuleKind::FullWidthName,
             u"山田 "_s + kEmoji + u"太郎"_s, 7, u"山田　太郎"_s, 3, {unsavableMsg(kEmoji)}},
        Case{"also in an imported list", RuleKind::AddressLine, u"ﾄｳｷｮｳ"_s + kYoshi, 7, u"ﾄｳｷｮｳ"_s, 5,
             {unsavableMsg(kYoshi)}, true},
        Case{"a lone surrogate", RuleKind::Quote, u"a"_s + QChar(0xD842) + u"b"_s, 2, u"ab"_s, 1,
             {unsavableMsg(QString(QChar(0xD842)))}}),
    [](const auto &info) { return std::to_string(info.index); });

// Each warning is shown while the box holds the text of that moment: the
// later ones come from the outer runs, after the inner ones emptied the box.
TEST(AddressLineRule, WarningsShowTheBoxAsItStandsThen)
{
    // Three characters yield five warnings. Their boxText values show the box shrinking as the
    // inner runs remove characters, then holding ﾙ again in an outer run.
    const auto r = applyRule(RuleKind::AddressLine, u"ﾋﾞﾙ"_s, 3);
    QStringList shown;
    for (const auto &f : r.refusals)
        shown << f.boxText;
    EXPECT_EQ(shown, (QStringList{u"ﾋﾞﾙ"_s, u"ﾞﾙ"_s, u"ﾙ"_s, u""_s, u"ﾙ"_s}));
}

TEST(AddressLineRule, UnchangedTextIsLeftAlone)
{
    // Text that every rule step allows is not replaced, keeps its caret and raises no warning.
    const auto r = applyRule(RuleKind::AddressLine, u"東京都　港区"_s, 2);
    EXPECT_FALSE(r.replaced);
    EXPECT_EQ(r.caret, 2);
    EXPECT_TRUE(r.refusals.isEmpty());
}

// The step-by-step runs end with the text worked out directly, for every
// short text over characters that each rule treats differently.
TEST(RuleOutcome, StepByStepMatchesTheDirectRepair)
{
    // Nine characters the rules treat differently: half-width katakana and marks, the half-width
    // long vowel, a quote, both kinds of space, a Latin letter and a kanji.
    const QString alphabet = u"ｱﾊﾟｰ\" 　a東"_s;
    struct Rule {
        RuleKind kind;
        bool imported;
    };
    const Rule rules[] = {{RuleKind::Quote, false},        {RuleKind::FullWidthName, false},
                          {RuleKind::FullWidthName, true}, {RuleKind::Reading, false},
                          {RuleKind::AddressLine, false},  {RuleKind::AddressLine, true}};
    // all ends up holding every string of length 0 to 5 over the alphabet, 1+9+81+729+6561+59049 =
    // 66430 of them, built one length at a time from last.
    QList<QString> all{QString()};
    QList<QString> last{QString()};
    for (int len = 1; len <= 5; ++len) {
        QList<QString> longer;
        for (const QString &s : last)
            for (QChar c : alphabet)
                longer << s + c;
        all += longer;
        last = longer;
    }
    int mismatches = 0;
    for (const Rule &rule : rules)
        for (const QString &s : all) {
            const RuleOptions o{rule.imported};
            // The caret sits at the end, as if the whole text had just been typed or pasted.
            const QString stepwise = applyRule(rule.kind, s, int(s.size()), o).text;
            const QString direct = repairedText(rule.kind, s, o);
            // Only the first five mismatches are reported, to keep the output short, but all of
            // them are counted.
            if (stepwise != direct && ++mismatches <= 5)
                ADD_FAILURE() << "rule " << int(rule.kind) << (rule.imported ? " imported" : "") << " on "
                              << s.toStdString() << ": " << stepwise.toStdString() << " vs "
                              << direct.toStdString();
        }
    EXPECT_EQ(mismatches, 0);
}

// Half-width katakana in rising code order double the warnings with each
// character; a pasted line of them must not bury the user in boxes.
TEST(AddressLineRule, AFloodOfWarningsIsCutShort)
{
    // Twenty half-width katakana in rising code order.
    const QString line = u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ"_s;
    const auto r = applyRule(RuleKind::AddressLine, line, int(line.size()));
    EXPECT_EQ(r.text, u""_s);
    // Every character is removed, and the warning count stays between 20 and 100 rather than
    // growing with each character.
    EXPECT_GE(r.refusals.size(), 20);
    EXPECT_LE(r.refusals.size(), 100);
    // Every warning is the katakana one. A four-character run still yields 15 warnings, so the cut
    // applies only to long runs.
    for (const auto &f : r.refusals)
        EXPECT_EQ(f.text, kKanaMsg);

    // A few such characters still get every warning.
    EXPECT_EQ(applyRule(RuleKind::AddressLine, u"ｱｲｳｴ"_s, 4).refusals.size(), 15);
}

// Long pastes nest one run per space or quote; the repair must still be
// whole when the nesting is cut off.
TEST(RuleOutcome, LongPastesAreRepairedWhole)
{
    // Six hundred half-width spaces, one nested run each.
    const QString spaces(600, u' ');
    const auto name = applyRule(RuleKind::FullWidthName, u"山"_s + spaces + u"田"_s, 602);
    // All 600 spaces become full-width and no warning is raised, despite the nesting.
    EXPECT_EQ(name.text, u"山"_s + QString(600, u'　') + u"田"_s);
    EXPECT_TRUE(name.refusals.isEmpty());

    const auto line = applyRule(RuleKind::AddressLine, u"1"_s + spaces, 601);
    // "1" plus 14 full-width spaces is exactly the fifteen-character limit, with a single
    // long-line warning.
    EXPECT_EQ(line.text, u"1"_s + QString(14, u'　'));
    EXPECT_EQ(texts(line.refusals), QStringList{kLongMsg});

    // 1200 characters alternating あ and a double quote.
    QString memo;
    for (int i = 0; i < 600; ++i)
        memo += u"あ\""_s;
    const auto quoted = applyRule(RuleKind::Quote, memo, int(memo.size()));
    QString expected = QString(memo).replace(u'"', u' ');
    expected.chop(1); // the trailing one is trimmed
    // 1199 characters, with every inner quote turned into a half-width space.
    EXPECT_EQ(quoted.text, expected);
    EXPECT_FALSE(quoted.refusals.isEmpty());
}

TEST(RuleTable, EveryBoxHasOneRule)
{
    QSet<QString> seen;
    for (const BoxRule &r : ruleTable()) {
        // Keys are window.box, and a duplicate fails with the key printed.
        const QString key = QString::fromLatin1(r.window) + u'.' + QString::fromLatin1(r.box);
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen.insert(key);
        const bool importable = r.kind == RuleKind::AddressLine || r.kind == RuleKind::FullWidthName;
        // followsImport is allowed only on DATHNSH boxes whose rule is AddressLine or
        // FullWidthName, the two rules with import cases above.
        EXPECT_TRUE(!r.followsImport || (QLatin1StringView(r.window) == "DATHNSH"_L1 && importable))
            << key.toStdString();
    }
    // Only the four entry windows carry rules.
    for (const QString &key : seen) {
        const QString window = key.section(u'.', 0, 0);
        EXPECT_TRUE(QStringList({u"DAT"_s, u"Form3"_s, u"DATHNSH"_s, u"Form5"_s}).contains(window));
    }
}

TEST(RuleTable, BoxesOfTheEntryWindow)
{
    using portome::entry::ruleFor;
    // The rule expected for each box of the DAT window.
    const std::pair<const char *, RuleKind> dat[] = {
        {"Text1", RuleKind::Quote},           {"Text2", RuleKind::AddressLine},
        {"Text8", RuleKind::AddressLine},     {"Text9", RuleKind::AddressLine},
        {"Text4", RuleKind::Reading},         {"Text3", RuleKind::FullWidthName},
        {"Text10", RuleKind::FullWidthJoint}, {"Text5", RuleKind::Quote},
        {"Text6", RuleKind::Quote},           {"Text7", RuleKind::Quote}};
    for (const auto &[box, kind] : dat) {
        const auto r = ruleFor(u"DAT", QString::fromLatin1(box));
        ASSERT_TRUE(r.has_value()) << box;
        EXPECT_EQ(r->kind, kind) << box;
    }
    // An unknown box, or a window without rules, yields no rule.
    EXPECT_FALSE(ruleFor(u"DAT", u"Text11").has_value());
    EXPECT_FALSE(ruleFor(u"KENSAKU", u"Text1").has_value());
    EXPECT_TRUE(ruleFor(u"DATHNSH", u"Text4")->followsImport);
    EXPECT_FALSE(ruleFor(u"DATHNSH", u"Text1")->followsImport);
}

} // namespace
