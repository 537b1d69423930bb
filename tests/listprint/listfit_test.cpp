#include "listprint/listfit.h"

#include "support/recordingprinter.h"

#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

// At 10 pt every character of the recording printer is 200 twips wide.
TEST(ListFit, TextIsSetNarrowedOrCutToItsWidth)
{
    const struct {
        const char *what;
        QString text;
        double width;
        FittedText fitted;
    } cases[] = {
        {"shorter: as it is", u"東京都"_s, 1000, {u"東京都"_s, 1}},
        {"exactly as wide: as it is", u"東京都港区"_s, 1000, {u"東京都港区"_s, 1}},
        {"a little longer: narrowed to fill", u"東京都港区"_s, 800, {u"東京都港区"_s, 0.8}},
        {"at the limit: narrowed to it", u"東京都港区"_s, 600, {u"東京都港区"_s, 0.6}},
        // 8 characters with the "…" take 960 at the limit, 9 would take 1080
        {"past the limit: cut with …", u"東京都港区芝公園四丁目"_s, 1000, {u"東京都港区芝公…"_s, 1000.0 / 1600}},
        {"just past the limit", u"0123456789"_s, 1190, {u"01234567…"_s, 1190.0 / 1800}},
        // at the limit the "…" leaves room for three units of text, the
        // third of them half of 𠮷: the character is left out whole
        {"a character of two halves stays whole", u"ab𠮷cdefgh"_s, 500, {u"ab…"_s, 500.0 / 600}},
        {"room for the … alone", u"東京都港区"_s, 130, {u"…"_s, 130.0 / 200}},
        {"an empty text", QString(), 100, {QString(), 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPrinter out;
        const PrintFont plain{u"ＭＳ ゴシック"_s, 10};
        out.setFont(plain);
        const FittedText fitted = fitToWidth(out, c.text, c.width);
        EXPECT_EQ(fitted.text, c.fitted.text);
        EXPECT_DOUBLE_EQ(fitted.narrow, c.fitted.narrow);
        EXPECT_GE(fitted.narrow, kMinListNarrow);
        // set at its narrowing, a narrowed text fills the width exactly
        PrintFont narrowed = plain;
        narrowed.narrow = fitted.narrow;
        out.setFont(narrowed);
        if (fitted.narrow < 1)
            EXPECT_DOUBLE_EQ(out.textWidth(fitted.text), c.width);
        else
            EXPECT_LE(out.textWidth(fitted.text), c.width);
    }
}
