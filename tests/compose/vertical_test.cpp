#include "compose/vertical.h"

#include <gtest/gtest.h>

using namespace portome;
using namespace Qt::StringLiterals;

namespace {
const QString kBar = u"｜"_s; // the default long-vowel mark

struct TextCase {
    QString in;
    QString out;
};
} // namespace

TEST(VerticalAddress, ConvertsLettersDigitsZerosAndDashes)
{
    const std::vector<TextCase> cases = {
        {u""_s, u""_s},
        {u"1-2-10"_s, u"一｜二｜一○"_s},
        {u"ｓｕｎ Bldg.3F"_s, u"ｓｕｎ Ｂｌｄｇ.三Ｆ"_s},
        {u"〇〇町"_s, u"○○町"_s},
        // digits one by one, never as numbers with place values
        {u"1234567890"_s, u"一二三四五六七八九○"_s},
        {u"１２３４５６７８９０"_s, u"一二三四五六七八九○"_s},
        // kanji numerals and the white circle stay
        {u"三丁目○"_s, u"三丁目○"_s},
        // every dash of either width
        {u"a-bｰcーd－e"_s, u"ａ｜ｂ｜ｃ｜ｄ｜ｅ"_s},
        {u"AZaz"_s, u"ＡＺａｚ"_s},
        // characters next to the letter and digit ranges stay
        {u"@[`{/:"_s, u"@[`{/:"_s},
        // half-width katakana other than ｰ, kana, kanji, both spaces, punctuation
        {u"ｱｲﾞ かナ漢 　、。"_s, u"ｱｲﾞ かナ漢 　、。"_s},
        // other long dashes are not in the table
        {u"‐—―"_s, u"‐—―"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toVerticalAddress(c.in, kBar), c.out) << c.in.toStdString();
}

TEST(VerticalName, ReplacesOnlyDashes)
{
    const std::vector<TextCase> cases = {
        {u""_s, u""_s},
        {u"ヨーコ"_s, u"ヨ｜コ"_s},
        {u"山田2号"_s, u"山田2号"_s},
        {u"-ｰー－"_s, u"｜｜｜｜"_s},
        {u"ABC商事 〇 １０ ｱ"_s, u"ABC商事 〇 １０ ｱ"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toVerticalName(c.in, kBar), c.out) << c.in.toStdString();
}

TEST(VerticalText, DashesFollowTheLongVowelMark)
{
    struct Case {
        QString mark;
        QString address; // of 「1-2ｰ3ー4－5」
        QString name;    // of 「ヨーコ-ｰ－」
    };
    const std::vector<Case> cases = {
        {u"\u2502"_s, u"一\u2502二\u2502三\u2502四\u2502五"_s, u"ヨ\u2502コ\u2502\u2502\u2502"_s},
        // an empty mark drops every dash
        {u""_s, u"一二三四五"_s, u"ヨコ"_s},
        // a mark of more than one character is put in whole
        {u"ーー"_s, u"一ーー二ーー三ーー四ーー五"_s, u"ヨーーコーーーーーー"_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toVerticalAddress(u"1-2ｰ3ー4－5"_s, c.mark), c.address) << c.mark.toStdString();
        EXPECT_EQ(toVerticalName(u"ヨーコ-ｰ－"_s, c.mark), c.name) << c.mark.toStdString();
    }
}

TEST(PostalDigits, BoxAndLineDigits)
{
    struct Case {
        QChar in;
        QString box;
        QString line;
    };
    const std::vector<Case> cases = {
        {u'1', u"１"_s, u"1"_s}, {u'2', u"２"_s, u"2"_s}, {u'3', u"３"_s, u"3"_s},
        {u'4', u"４"_s, u"4"_s}, {u'5', u"５"_s, u"5"_s}, {u'6', u"６"_s, u"6"_s},
        {u'7', u"７"_s, u"7"_s}, {u'8', u"８"_s, u"8"_s}, {u'9', u"９"_s, u"9"_s},
        {u'0', u"０"_s, u"0"_s},
        {u'１', u"１"_s, u"1"_s}, {u'２', u"２"_s, u"2"_s}, {u'３', u"３"_s, u"3"_s},
        {u'４', u"４"_s, u"4"_s}, {u'５', u"５"_s, u"5"_s}, {u'６', u"６"_s, u"6"_s},
        {u'７', u"７"_s, u"7"_s}, {u'８', u"８"_s, u"8"_s}, {u'９', u"９"_s, u"9"_s},
        {u'０', u"０"_s, u"0"_s},
        {u'一', u"１"_s, u"1"_s}, {u'二', u"２"_s, u"2"_s}, {u'三', u"３"_s, u"3"_s},
        {u'四', u"４"_s, u"4"_s}, {u'五', u"５"_s, u"5"_s}, {u'六', u"６"_s, u"6"_s},
        {u'七', u"７"_s, u"7"_s}, {u'八', u"８"_s, u"8"_s}, {u'九', u"９"_s, u"9"_s},
        {u'〇', u"０"_s, u"0"_s},
        // not digits: unchanged by both
        {u'-', u"-"_s, u"-"_s}, {u'ー', u"ー"_s, u"ー"_s}, {u'○', u"○"_s, u"○"_s},
        {u'A', u"A"_s, u"A"_s}, {u'ｱ', u"ｱ"_s, u"ｱ"_s}, {u'十', u"十"_s, u"十"_s},
        {u'/', u"/"_s, u"/"_s}, {u':', u":"_s, u":"_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toBoxDigit(c.in), c.box) << QString(c.in).toStdString();
        EXPECT_EQ(toLineDigit(c.in), c.line) << QString(c.in).toStdString();
    }
}
