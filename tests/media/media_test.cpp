// The media as their drawings give them, and what prints on them: the
// postal digits inside Japan Post's boxes on every envelope, every line of a
// label inside its label on every sheet, the first label honoured.
#include "media/mediajob.h"
#include "support/printqt.h"
#include "support/recordingprinter.h"

#include <gtest/gtest.h>

using namespace portome;
using namespace portome::media;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// A printed point in mm from the paper's corner, as the default adjustment
// places it
double mm(double twipsFromOrigin)
{
    // Adds the printable origin to the position, then converts twips to mm at 1440 twips per inch,
    // so a sum of 1440 comes out as 25.4 mm.
    return (twipsFromOrigin + kPrintableOrigin) * 25.4 / 1440;
}

// The recipient's seven postal digits, one full-width character per box, and an address split over
// two columns, the second with leading full-width fill.
ComposedCard card()
{
    ComposedCard c;
    c.recipientPostalBoxes = {u"１"_s, u"０"_s, u"０"_s, u"０"_s, u"０"_s, u"１"_s, u"３"_s};
    c.addressColumn1 = u"東京都千代田区霞が関"_s;
    c.addressColumn2 = u"　　　　　　１－３－１"_s;
    c.nameColumn = u"山田　　太郎　様"_s;
    return c;
}

// Only the top is kept, not the bottom, so the tests below bound a text's top edge alone.
struct Drawn {
    double left, top, right; // mm
    QString text;
};

// Collects each DrawText call as a Drawn in mm; page -1 takes every page, any other value takes
// only that page.
std::vector<Drawn> texts(const PrintJobLog &log, int page = -1)
{
    std::vector<Drawn> out;
    int at = 0;
    for (const PrintCall &c : log.calls) {
        // The counter goes up before the DrawText check, so calls before the first NewPage belong
        // to page 0.
        if (c.kind == PrintCall::NewPage)
            ++at;
        if (c.kind != PrintCall::DrawText || (page >= 0 && at != page))
            continue;
        // The estimated width is characters × point size × 20 twips per point × the narrow factor:
        // 3 characters at 10 pt with factor 1 give 600 twips, about 10.6 mm.
        const double width = double(c.text.size()) * c.font.size * 20 * c.font.narrow;
        out.push_back({mm(c.x), mm(c.y), mm(c.x + width), c.text});
    }
    return out;
}

} // namespace

TEST(Media, AsTheirDrawingsGiveThem)
{
    const struct {
        const char *id;
        double width, height;
        double boxTop, boxRight; // from the top and from the right edge
    } envelopes[] = {
        {"hagaki", 100, 148, 12, 8}, {"naga3", 120, 235, 12, 8}, {"naga4", 90, 205, 12, 8}, {"kaku2", 240, 332, 18, 18},
    };
    for (const auto &e : envelopes) {
        const Medium *m = mediumById(QString::fromLatin1(e.id));
        ASSERT_TRUE(m) << e.id;
        EXPECT_EQ(m->width, e.width) << e.id;
        EXPECT_EQ(m->height, e.height) << e.id;
        const PaperSize paper = paperSize(m->paper);
        EXPECT_NEAR(paper.width, twips(e.width), 0.5) << e.id;
        EXPECT_NEAR(paper.height, twips(e.height), 0.5) << e.id;
        const auto &b = m->envelope.boxes;
        EXPECT_NEAR(b[0].top, e.boxTop, 1e-9) << e.id;
        EXPECT_NEAR(e.width - b[6].right(), e.boxRight, 1e-9) << e.id;
        // Seven 5.7 mm boxes make 39.9 mm, so 7.8 mm of the 47.7 mm span is gaps.
        EXPECT_NEAR(b[6].right() - b[0].left, 47.7, 1e-9) << e.id;
        for (const Rect &r : b) {
            EXPECT_NEAR(r.width, 5.7, 1e-9);
            EXPECT_NEAR(r.height, 8.0, 1e-9);
        }
        // The gap between the third and fourth boxes is checked apart from the others.
        EXPECT_NEAR(b[3].left - b[2].right(), 1.9, 1e-9) << e.id; // the hyphen's gap
    }

    const struct {
        const char *id;
        int labels;
        double width, height, left, top;
    } sheets[] = {
        {"label12", 12, 86.4, 42.3, 18.6, 21.2},
        {"label10", 10, 86.4, 50.8, 18.6, 21.2},
        {"label21", 21, 70, 42.4, 0, 0},
        {"label24", 24, 66, 33.9, 6, 12.9},
    };
    for (const auto &s : sheets) {
        const Medium *m = mediumById(QString::fromLatin1(s.id));
        ASSERT_TRUE(m) << s.id;
        EXPECT_EQ(m->paper, Paper::A4Portrait);
        EXPECT_EQ(m->labels.count(), s.labels) << s.id;
        const Rect first = m->labels.label(0), last = m->labels.label(s.labels - 1);
        // Every medium in this table is A4 portrait, 210 × 297 mm.
        EXPECT_EQ(first, (Rect{s.left, s.top, s.width, s.height})) << s.id;
        // centred across the sheet, and on it
        EXPECT_NEAR(210 - last.right(), s.left, 0.01) << s.id;
        // The last label may end at the sheet's bottom edge, with 0.01 mm of slack, but never
        // below it.
        EXPECT_GE(297 - last.bottom(), -0.01) << s.id;
    }
    // An id missing from the table gives a null medium.
    EXPECT_FALSE(mediumById(u"naga5"_s));
}

TEST(Media, EnvelopeDigitsLandInTheirBoxes)
{
    for (const char *id : {"hagaki", "naga3", "naga4", "kaku2"}) {
        const Medium &m = *mediumById(QString::fromLatin1(id));
        // Media of kind Postcard are skipped, so only envelopes are printed here.
        if (m.kind == Kind::Postcard)
            continue;
        RecordingPrinter printer;
        printEnvelopeFront(printer, m, card(), CardPrint{u"IPAmj明朝"_s});
        const std::vector<Drawn> drawn = texts(printer.log());
        ASSERT_FALSE(drawn.empty());
        // The first seven drawn texts are taken as the digits in box order, so nothing may be
        // drawn before them.
        for (size_t i = 0; i < 7; ++i) {
            const Rect &box = m.envelope.boxes[i];
            const Drawn &digit = drawn[i];
            EXPECT_EQ(digit.text, card().recipientPostalBoxes[i]);
            EXPECT_GE(digit.left, box.left) << id << " box " << i;
            EXPECT_LE(digit.right, box.right()) << id << " box " << i;
            EXPECT_GE(digit.top, box.top) << id << " box " << i;
            EXPECT_LE(digit.top, box.bottom()) << id << " box " << i;
        }
        // the address under the boxes at the right, the name in the middle
        for (const Drawn &d : drawn) {
            EXPECT_GE(d.left, 0);
            EXPECT_LE(d.right, m.width);
            EXPECT_LE(d.top, m.height);
        }
        // The address and name are found as single characters, by their first character, so each
        // character must be drawn as its own text.
        const auto address = std::find_if(drawn.begin(), drawn.end(), [](const Drawn &d) { return d.text == u"東"_s; });
        ASSERT_NE(address, drawn.end());
        EXPECT_GT(address->top, m.envelope.boxes[0].bottom()) << id;
        EXPECT_GT(address->left, m.width / 2) << id;
        const auto name = std::find_if(drawn.begin(), drawn.end(), [](const Drawn &d) { return d.text == u"山"_s; });
        ASSERT_NE(name, drawn.end());
        // The name's centre may stray from the envelope's centre by up to a tenth of its width.
        EXPECT_NEAR((name->left + name->right) / 2, m.width / 2, m.width * 0.1) << id;

        // the back: the sender on its left half, the postal code under the columns
        ComposedCard sender;
        sender.senderAddressColumn1 = u"東京都世田谷区桜新町１－２－３"_s;
        sender.senderNameColumn = u"山田　太郎"_s;
        sender.senderPostalBoxes = {u"１"_s, u"５"_s, u"４"_s, u"０"_s, u"０"_s, u"１"_s, u"５"_s};
        RecordingPrinter back;
        printEnvelopeBack(back, m, sender, CardPrint{u"IPAmj明朝"_s});
        const std::vector<Drawn> onBack = texts(back.log());
        // More than ten texts are needed, so that the half-width and height checks below have
        // something to test.
        ASSERT_GT(onBack.size(), 10u) << id;
        for (const Drawn &d : onBack) {
            EXPECT_LE(d.right, m.width / 2) << id << " " << d.text.toStdString();
            EXPECT_GE(d.top, m.height * 0.4) << id << " " << d.text.toStdString();
        }
        // The sender's postal code is drawn last and as a single string, not in boxes.
        EXPECT_EQ(onBack.back().text, u"〒１５４－００１５"_s);
    }
}

TEST(Media, EveryLineInsideItsLabelFromTheFirstLabelOn)
{
    WorkingList list;
    // Thirty identical entries with numbers 1 to 30 fill two sheets and more of every label
    // medium.
    for (int i = 0; i < 30; ++i)
        list.entries.push_back({u"100-0013"_s, u"東京都千代田区霞が関一丁目三番一号"_s, u"霞が関コモンゲート西館"_s,
                                u"３７階"_s, u"長谷川　健太郎"_s, std::int16_t(i + 1), u"はせがわ　けんたろう"_s,
                                u"美由紀"_s});
    list.origin = ListOrigin::CsvImport;
    AddressBook book;
    for (const char *id : {"label12", "label10", "label21", "label24"}) {
        const Medium &m = *mediumById(QString::fromLatin1(id));
        const CardRun run{list, book, AddresseeStyle(), u"｜"_s, {u"IPAmj明朝"_s}, 0, SenderMode::None, {}, {}};
        RecordingPrinter printer;
        FixedTextMeasure measure;
        // The value is two less than the number of labels, so the first sheet takes two labels and
        // the other 28 go on later sheets.
        const int first = m.labels.count() - 2; // a sheet used up to its last two labels
        // The range 0 to 29 covers all 30 entries, and all of them must print.
        const CardsPrinted printed = printMediumCards(run, m, printer, measure, 0, 29, first);
        EXPECT_EQ(printed.cards, 30) << id;
        // the first two labels on the first sheet's last two places, the rest on sheets after it
        int pages = 1;
        for (const PrintCall &c : printer.log().calls)
            pages += c.kind == PrintCall::NewPage ? 1 : 0;
        // Integer ceiling of 28 over the label count: for label12, (28 + 11) / 12 = 3 further
        // sheets, so 4 pages.
        EXPECT_EQ(pages, 1 + (28 + m.labels.count() - 1) / m.labels.count()) << id;
        const std::vector<Drawn> firstPage = texts(printer.log(), 0);
        // The first text on page 0 must lie at or right of, and at or below, this label's corner.
        const Rect place = m.labels.label(first - 1);
        ASSERT_FALSE(firstPage.empty());
        EXPECT_GE(firstPage.front().left, place.left) << id;
        EXPECT_GE(firstPage.front().top, place.top) << id;
        for (const Drawn &d : texts(printer.log())) {
            // inside one label of the sheet
            bool inside = false;
            // A text passes if it fits any label on the sheet, with 0.01 mm of slack at the right
            // edge; only its top is checked against the label's bottom.
            for (int n = 0; n < m.labels.count() && !inside; ++n) {
                const Rect r = m.labels.label(n);
                inside = d.left >= r.left && d.right <= r.right() + 0.01 && d.top >= r.top && d.top <= r.bottom();
            }
            EXPECT_TRUE(inside) << id << " " << d.text.toStdString() << " at " << d.left << "," << d.top;
        }
    }
}
