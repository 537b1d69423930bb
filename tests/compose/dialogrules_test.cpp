/*
 * Checks the pure rules behind two dialogs. The first is the mapping between print-position scroll
 * values and stored offsets, with the millimetre texts shown beside each scroll bar. The second is
 * the alignment that pads an address line with full-width spaces so it ends in the fifteenth cell.
 */
#include "compose/dialogrules.h"

#include <gtest/gtest.h>

using namespace portome;
using namespace Qt::StringLiterals;

TEST(PrintPositionScale, EveryScrollValueSurvivesTheRoundTrip)
{
    // Every value in each scroll range must map to an offset and back to itself, so the
    // offset-to-scroll conversion has to undo the flooring of the forward one exactly.
    for (int v = kVerticalMin; v <= kVerticalMax; ++v)
        EXPECT_EQ(scrollFromVerticalOffset(verticalOffsetFromScroll(v)), v) << v;
    for (int h = kHorizontalMin; h <= kHorizontalMax; ++h)
        EXPECT_EQ(scrollFromHorizontalOffset(horizontalOffsetFromScroll(h)), h) << h;
}

TEST(PrintPositionScale, KnownValuesAndFloorTowardMinusInfinity)
{
    EXPECT_EQ(scrollFromVerticalOffset(-223), 60);
    EXPECT_EQ(verticalOffsetFromScroll(60), -223); // 120 - 342.86 = -222.86 -> -223
    EXPECT_EQ(scrollFromHorizontalOffset(350), 0);
    EXPECT_EQ(horizontalOffsetFromScroll(0), 350);
    EXPECT_EQ(verticalOffsetFromScroll(61), -229);
    EXPECT_EQ(scrollFromVerticalOffset(-229), 61);
    EXPECT_EQ(verticalOffsetFromScroll(-90), 634);  // 120 + 514.29
    EXPECT_EQ(horizontalOffsetFromScroll(200), -793); // 350 - 1142.86
    EXPECT_EQ(scrollFromHorizontalOffset(351), -1);  // 61.25 - 61.425 = -0.175
    // a larger scroll value moves the print down (smaller HGKH) and right
    EXPECT_LT(verticalOffsetFromScroll(100), verticalOffsetFromScroll(99));
    EXPECT_LT(horizontalOffsetFromScroll(10), horizontalOffsetFromScroll(9));
}

TEST(PrintPositionScale, MillimetreTexts)
{
    struct Case {
        int value;
        bool vertical;
        const char16_t *text;
    };
    const Case cases[] = {
        {60, true, u"0.0"},    {55, true, u"-0.5"},  {61, true, u"0.1"},   {-90, true, u"-15.0"},
        {260, true, u"20.0"},  {81, true, u"2.1"},   {0, true, u"-6.0"},   {0, false, u"0.0"},
        {5, false, u"0.5"},    {-5, false, u"-0.5"}, {-100, false, u"-10.0"}, {200, false, u"20.0"},
        {21, false, u"2.1"},
    };
    for (const Case &c : cases) {
        // Vertical texts count tenths of a millimetre from scroll 60, so 61 reads 0.1, 0 reads
        // -6.0 and 260 reads 20.0; horizontal texts count from 0, so 21 reads 2.1.
        const QString got = c.vertical ? verticalMillimetres(c.value) : horizontalMillimetres(c.value);
        EXPECT_EQ(got, QString::fromUtf16(c.text)) << c.value << (c.vertical ? " v" : " h");
    }
}

TEST(AddressLineAlignment, EndsInTheFifteenthCell)
{
    struct Case {
        QString in, out;
    };
    // A full-width space, U+3000, is the only padding character the alignment adds; half-width
    // spaces in the input are trimmed, not kept.
    const QString sp = u"　"_s;
    const Case cases[] = {
        {u"ABCマンション101"_s, sp.repeated(4) + u"ABCマンション101"_s},
        {QString(), sp.repeated(15)},
        {u"ABC  "_s, sp.repeated(12) + u"ABC"_s},
        {u"　 山田ビル 　"_s, sp.repeated(11) + u"山田ビル"_s},
        {u"あいうえおかきくけこさしすせそ"_s, u"あいうえおかきくけこさしすせそ"_s},
        {u" あいうえおかきくけこさしすせそた"_s, u" あいうえおかきくけこさしすせそた"_s}, // too long: unchanged
    };
    // the sender editor keeps a long line, but trimmed
    EXPECT_EQ(alignToFifteenthCell(u" あいうえおかきくけこさしすせそた "_s, true), u"あいうえおかきくけこさしすせそた"_s);
    // With the second argument true, a short line is still padded: ABC after trimming is three
    // cells, so twelve full-width spaces go before it to make fifteen.
    EXPECT_EQ(alignToFifteenthCell(u"ABC "_s, true), sp.repeated(12) + u"ABC"_s);
    for (const Case &c : cases) {
        EXPECT_EQ(alignToFifteenthCell(c.in), c.out) << c.in.toStdString();
        // Only results exactly fifteen long are fed back in; aligning them again must return them
        // unchanged, so trimming the padding and padding again have to agree.
        if (c.out.size() == 15)
            EXPECT_EQ(alignToFifteenthCell(c.out), c.out); // already aligned
    }
}
