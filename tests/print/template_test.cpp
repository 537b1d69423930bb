/*
 * Checks the card template's cell table, how fillTemplate spreads a ComposedCard over those cells,
 * and where printCard then draws each filled cell. fillTemplate condenses a column longer than its
 * cells with one factor and cuts it past a limit, and overflowingColumns reports the cut part.
 * printCard sends the filled cells in template order to a RecordingPrinter, and the tests read
 * back its log. The printer sets 20 twips per character and point while the FixedTextMeasure gives
 * 22, so the template formula's (W - w) / 2 term only vanishes where the printer's own width is
 * used. Positions are checked against formulaX and cellAxis at the default offsets and at others.
 */
#include "print/overflow.h"
#include "print/template.h"
#include "compose/layout.h"
#include "support/recordingprinter.h"

#include <QSet>
#include <map>
#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// The offsets as CardPrint takes them: y = top + 120 - hgkh and x falls by hgkw, so these defaults
// put Label6(0) (left 5040, top 1160) at x 4610 and y 1503.
constexpr std::int16_t kDefaultHgkh = -223;
constexpr std::int16_t kDefaultHgkw = 350;
// The font every cell is asked to print in; the recorded font must carry this name at the cell's
// own size, bold.
const QString kChosen = u"ＭＳ 明朝"_s;

// Printer: 20 twips per character and point; screen measure: 22.
constexpr double kPrinterPerCharPoint = 20;
// Differing from the printer's 20, this makes a text's template width W differ from its printer
// width w; for the 9-character 〒 line at 12 pt the shift (W - w) / 2 is (9 * 12 * 2) / 2 = 108
// twips.
constexpr double kMeasurePerCharPoint = 22;

// A card with every recipient and sender column, both postal codes and the 〒 line set, for tests
// that need filled cells in every group.
ComposedCard fullCard()
{
    ComposedCard c;
    c.recipientPostalBoxes = {u"１"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s, u"６"_s, u"７"_s};
    c.addressColumn1 = u"東京都千代田区千代田一｜一｜一○"_s;
    c.addressColumn2 = u"ＡＢＣビル三Ｆ"_s;
    c.addressColumn3 = u"総務部"_s;
    c.nameColumn = u"山田太郎　様"_s;
    c.secondNameColumn = u"　　花子　様"_s;
    c.senderAddressColumn1 = u"大阪府大阪市北区梅田一｜二｜三"_s;
    c.senderAddressColumn2 = u"梅田ハイツ一○一号"_s;
    c.senderAddressColumn3 = u"気付"_s;
    c.senderNameColumn = u"　　　鈴木一郎"_s;
    c.senderSecondNameColumn = u"　　　　　幸子"_s;
    c.senderPostalBoxes = {u"５"_s, u"３"_s, u"０"_s, u"０"_s, u"０"_s, u"０"_s, u"１"_s};
    c.senderPostalLine = u"〒530-0001"_s;
    return c;
}

// The texts of one group's cells in cell order, joined.
QString groupText(const Template &t, CellSource source)
{
    // Cells are visited in template order, so a column's characters join in their column order.
    QString s;
    for (const TemplateCell &c : t.cells) {
        if (c.source == source)
            s += c.text;
    }
    return s;
}

// Counts a group's cells, filled or empty; on emptyTemplate this is the number of cells a column
// has.
int groupSize(const Template &t, CellSource source)
{
    int n = 0;
    for (const TemplateCell &c : t.cells)
        n += c.source == source ? 1 : 0;
    return n;
}

// What print hands back: the texts drawn, in the order drawn, and printCard's result.
struct Printed {
    std::vector<PrintCall> texts;
    bool ok;
};

// The behaviour passed in is kept except for its width, which is always set to 20 twips per
// character and point, so failing printers measure like the rest.
Printed print(const Template &t, std::int16_t hgkh = kDefaultHgkh, std::int16_t hgkw = kDefaultHgkw,
              PrinterBehaviour behaviour = {})
{
    behaviour.twipsPerCharPerPoint = kPrinterPerCharPoint;
    RecordingPrinter printer(behaviour);
    FixedTextMeasure measure(kMeasurePerCharPoint);
    const bool ok = printCard(t, printer, measure, CardPrint{kChosen, hgkh, hgkw, u"｜"_s});
    return {printer.log().texts(), ok};
}

// Where the template's formula puts a cell's text: centred on the cell's
// width in the template font (W) against its width on the printer (w).
double formulaX(const TemplateCell &c, double W, double w, std::int16_t hgkw)
{
    // 80 twips and the offset pull every cell left of its template edge; for Label6(0) at the
    // defaults with W = w: 5040 - 80 + 0 - 350 = 4610.
    return c.left - 80 + (W - w) / 2 - hgkw;
}

} // namespace

TEST(PrintTemplate, CellTable)
{
    // The empty template is also the reference the fill tests compare filled cells' tops against.
    const Template t = emptyTemplate();
    // kTemplateCells counts every cell of the card, empty or not.
    ASSERT_EQ(t.cells.size(), size_t(kTemplateCells));
    QSet<QString> names;
    for (const TemplateCell &c : t.cells) {
        names.insert(c.name);
        // every cell lies on the 5595 x 6795 template
        EXPECT_GT(c.left, 0) << c.name.toStdString();
        EXPECT_LT(c.left, 5595) << c.name.toStdString();
        EXPECT_GT(c.top, 0) << c.name.toStdString();
        EXPECT_LT(c.top, 6795) << c.name.toStdString();
        EXPECT_TRUE(c.text.isEmpty());
    }
    // Names go through a set, so any duplicate makes it smaller than the cell count.
    EXPECT_EQ(names.size(), kTemplateCells) << "cell names are unique";

    struct Cell {
        QString name;
        int left, top;
        double size;
    };
    // Spot checks in twips and points: recipient boxes along the top at 15 pt, the address columns
    // Label6 to Label8 at 18, the two name columns of Label9 at 36, the sender columns Label15 to
    // Label18, the sender boxes on the 6570 row and the 〒 line Label19.
    const std::vector<Cell> cells = {
        {u"Label1"_s, 2770, 240, 15},      {u"Label2"_s, 3160, 240, 15},
        {u"Label3"_s, 3550, 240, 15},      {u"Label4"_s, 3985, 240, 15},
        {u"Label5"_s, 4375, 240, 15},      {u"Label22"_s, 4765, 240, 15},
        {u"Label23"_s, 5150, 240, 15},
        {u"Label6(0)"_s, 5040, 1160, 18},  {u"Label6(1)"_s, 5040, 1530, 18},
        {u"Label6(14)"_s, 5040, 6340, 18}, {u"Label7(0)"_s, 4620, 1160, 18},
        {u"Label7(14)"_s, 4620, 6340, 18}, {u"Label8(0)"_s, 4200, 1160, 18},
        {u"Label8(14)"_s, 4200, 6340, 18},
        {u"Label9(0)"_s, 3105, 775, 36},   {u"Label9(1)"_s, 3105, 1530, 36},
        {u"Label9(7)"_s, 3105, 6060, 36},  {u"Label9(8)"_s, 2400, 775, 36},
        {u"Label9(15)"_s, 2400, 6060, 36},
        {u"Label15(1)"_s, 1800, 2950, 12}, {u"Label15(2)"_s, 1800, 3180, 12},
        {u"Label15(15)"_s, 1800, 6170, 12}, {u"Label16(1)"_s, 1560, 2950, 12},
        {u"Label16(15)"_s, 1560, 6170, 12}, {u"Label17(1)"_s, 1320, 2950, 12},
        {u"Label17(15)"_s, 1320, 6170, 12},
        {u"Label18(0)"_s, 840, 3120, 18},  {u"Label18(6)"_s, 840, 6000, 18},
        {u"Label18(7)"_s, 480, 3120, 18},  {u"Label18(13)"_s, 480, 6000, 18},
        {u"Label10"_s, 560, 6570, 9.75},   {u"Label11"_s, 790, 6570, 9.75},
        {u"Label12"_s, 1015, 6570, 9.75},  {u"Label13"_s, 1295, 6570, 9.75},
        {u"Label14"_s, 1520, 6570, 9.75},  {u"Label20"_s, 1745, 6570, 9.75},
        {u"Label21"_s, 1975, 6570, 9.75},
        {u"Label19"_s, 720, 2670, 12},
    };
    // find gives null for a name not in the table, as the absent names below rely on.
    for (const Cell &e : cells) {
        const TemplateCell *c = t.find(e.name);
        ASSERT_NE(c, nullptr) << e.name.toStdString();
        EXPECT_EQ(c->left, e.left) << e.name.toStdString();
        EXPECT_EQ(c->top, e.top) << e.name.toStdString();
        EXPECT_EQ(c->size, e.size) << e.name.toStdString();
    }
    // Each name lies just past an array's ends: Label6 stops at 14, Label15 runs from 1 to 15,
    // Label9 ends at 15 and Label18 at 13.
    for (const char *absent : {"Label6(15)", "Label15(0)", "Label15(16)", "Label9(16)", "Label18(14)"})
        EXPECT_EQ(t.find(QString::fromLatin1(absent)), nullptr) << absent;
}

TEST(FillTemplate, ColumnsFitThenCondenseThenCut)
{
    struct Case {
        const char *what;
        QString ComposedCard::*field;
        CellSource source;
        int cells;
        int most; // characters the column takes condensed to the limit
    };
    // The recipient and sender address columns both have 15 cells but different limits, 29 against
    // 30.
    const std::vector<Case> cases = {
        {"address 1", &ComposedCard::addressColumn1, CellSource::AddressLine1, 15, 29},
        {"address 2", &ComposedCard::addressColumn2, CellSource::AddressLine2, 15, 29},
        {"address 3", &ComposedCard::addressColumn3, CellSource::AddressLine3, 15, 29},
        {"name", &ComposedCard::nameColumn, CellSource::NameColumn, 8, 15},
        {"second name", &ComposedCard::secondNameColumn, CellSource::SecondNameColumn, 8, 15},
        {"sender address 1", &ComposedCard::senderAddressColumn1, CellSource::SenderAddressLine1, 15, 30},
        {"sender address 2", &ComposedCard::senderAddressColumn2, CellSource::SenderAddressLine2, 15, 30},
        {"sender address 3", &ComposedCard::senderAddressColumn3, CellSource::SenderAddressLine3, 15, 30},
        {"sender name", &ComposedCard::senderNameColumn, CellSource::SenderNameColumn, 7, 13},
        {"sender second name", &ComposedCard::senderSecondNameColumn, CellSource::SenderSecondNameColumn, 7, 13},
    };
    // Distinct characters let each filled cell be matched to its own index through source.mid.
    QString source; // distinct characters
    for (char16_t c = u'一'; source.size() < 40; ++c)
        source += QChar(c);
    for (const Case &c : cases) {
        const Template empty = emptyTemplate();
        ASSERT_EQ(groupSize(empty, c.source), c.cells) << c.what;
        std::vector<const TemplateCell *> own;
        for (const TemplateCell &cell : empty.cells) {
            if (cell.source == c.source)
                own.push_back(&cell);
        }
        // The em in template twips, 20 per point: 360 for an 18 pt address cell; columnEnd is
        // where the last cell's em box ends.
        const double em = own.front()->size * 20;
        const double columnEnd = own.back()->top + em;
        // Lengths on both sides of each boundary: empty, one character, around the cell count,
        // around the limit, and far past it.
        for (int length : {0, 1, c.cells - 1, c.cells, c.cells + 1, c.most - 1, c.most, c.most + 1, 40}) {
            ComposedCard card;
            card.*(c.field) = source.left(length);
            const Template t = fillTemplate(card, SenderMode::PostalLine);
            // Past the limit only the first most characters are set; the rest is what
            // overflowingColumns must report as cut.
            const int printed = std::min(length, c.most);
            EXPECT_EQ(groupText(t, c.source), source.left(printed)) << c.what << " " << length;
            std::vector<const TemplateCell *> cells;
            for (const TemplateCell &cell : t.cells) {
                if (cell.source == c.source && !cell.text.isEmpty()) {
                    // A filled cell's index stays its character's place in the column even when
                    // condensing moves its top.
                    EXPECT_EQ(cell.text, source.mid(cell.index, 1)) << c.what << " cell " << cell.name.toStdString();
                    cells.push_back(&cell);
                } else if (cell.source != c.source) {
                    EXPECT_TRUE(cell.text.isEmpty()) << c.what << " leaked into " << cell.name.toStdString();
                }
            }
            ASSERT_EQ(int(cells.size()), printed) << c.what << " " << length;
            // overflowingColumns is given the card itself, not the filled template.
            const std::vector<Overflow> over = overflowingColumns(card);
            // Up to the cell count nothing is condensed: each character takes the template cell of
            // its index at factor 1.
            if (length <= c.cells) {
                // the template's own cells, exactly
                for (const TemplateCell *cell : cells) {
                    EXPECT_EQ(cell->top, own[size_t(cell->index)]->top) << c.what;
                    EXPECT_EQ(cell->condense, 1) << c.what;
                }
            } else {
                // flattened evenly, the last character's foot at the column's end
                const double f = cells.front()->condense;
                EXPECT_LT(f, 1) << c.what << " " << length;
                EXPECT_GE(f, kMinCondense) << c.what << " " << length;
                EXPECT_EQ(cells.front()->top, own.front()->top) << c.what;
                for (const TemplateCell *cell : cells)
                    EXPECT_EQ(cell->condense, f) << c.what;
                const double pitch = cells[1]->top - cells[0]->top;
                for (size_t k = 1; k < cells.size(); ++k)
                    EXPECT_NEAR(cells[k]->top - cells[k - 1]->top, pitch, 1e-6) << c.what;
                // Up to the limit the factor is chosen so the last condensed em box ends exactly
                // at columnEnd; past the limit this check is not made.
                if (length <= c.most)
                    EXPECT_NEAR(cells.back()->top + em * f, columnEnd, 1e-6) << c.what << " " << length;
            }
            if (length <= c.most) {
                EXPECT_TRUE(over.empty()) << c.what << " " << length;
            } else {
                // Exactly one overflow, naming this column and holding every character after the
                // first most.
                ASSERT_EQ(over.size(), 1u) << c.what << " " << length;
                EXPECT_EQ(over[0].column, c.source);
                EXPECT_EQ(over[0].cut, source.mid(c.most, length - c.most)) << c.what;
            }
        }
    }
}

// The two name columns are set with one factor: a joint name stays level
// with the name it goes with.
TEST(FillTemplate, NameColumnsShareTheirCondensing)
{
    ComposedCard card;
    card.nameColumn = u"住友生命保険相互会社沖縄支社様"_s; // 15: condensed
    card.secondNameColumn = u"　　　　由紀子様"_s;        // 8: would fit
    const Template t = fillTemplate(card, SenderMode::None);
    std::map<CellSource, std::vector<const TemplateCell *>> columns;
    for (const TemplateCell &c : t.cells) {
        if (c.source == CellSource::NameColumn || c.source == CellSource::SecondNameColumn)
            columns[c.source].push_back(&c);
    }
    // Each of the 15 and 8 characters gets its own cell.
    ASSERT_EQ(columns[CellSource::NameColumn].size(), 15u);
    ASSERT_EQ(columns[CellSource::SecondNameColumn].size(), 8u);
    // The name column's factor: 15 characters in 8 cells, while the second name's 8 alone would
    // print at 1.
    const double f = columns[CellSource::NameColumn][0]->condense;
    EXPECT_LT(f, 1);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(columns[CellSource::SecondNameColumn][size_t(k)]->condense, f);
        // The same factor gives the same pitch, so the k-th cells of both columns share a top.
        EXPECT_NEAR(columns[CellSource::SecondNameColumn][size_t(k)]->top, columns[CellSource::NameColumn][size_t(k)]->top,
                    1e-6);
    }
    EXPECT_EQ(groupText(t, CellSource::NameColumn), card.nameColumn); // 様 and all
    EXPECT_TRUE(overflowingColumns(card).empty());
}

// A character outside the basic plane fills one cell whole and counts once.
TEST(FillTemplate, ASurrogatePairIsOneCell)
{
    ComposedCard card;
    card.nameColumn = u"𠮷田　花子　様"_s;
    // 𠮷 is two UTF-16 units but counts as one character, so 30 of them are one over the limit of
    // 29 and the cut is a single 𠮷.
    card.addressColumn1 = u"𠮷"_s.repeated(30);
    const Template t = fillTemplate(card, SenderMode::PostalLine);
    EXPECT_EQ(groupText(t, CellSource::NameColumn), card.nameColumn);
    for (const TemplateCell &cell : t.cells) {
        if (cell.source == CellSource::NameColumn && cell.index == 0)
            EXPECT_EQ(cell.text, u"𠮷"_s);
        if (cell.source == CellSource::AddressLine1)
            EXPECT_EQ(cell.text, u"𠮷"_s);
    }
    const std::vector<Overflow> over = overflowingColumns(card);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].column, CellSource::AddressLine1);
    EXPECT_EQ(over[0].cut, u"𠮷"_s);
}

TEST(FillTemplate, SenderPostalCodeBySenderMode)
{
    const ComposedCard card = fullCard();
    struct Case {
        int mode;
        QString boxes;
        QString line;
    };
    const std::vector<Case> cases = {
        {1, u"５３００００１"_s, u""_s},
        {2, u""_s, u"〒530-0001"_s},
        {0, u""_s, u""_s},
    };
    for (const Case &c : cases) {
        // senderModeOf maps the stored number: 1 fills the sender boxes, 2 the 〒 line in Label19,
        // 0 neither.
        const Template t = fillTemplate(card, senderModeOf(c.mode));
        EXPECT_EQ(groupText(t, CellSource::SenderBox), c.boxes) << c.mode;
        EXPECT_EQ(t.find(u"Label19"_s)->text, c.line) << c.mode;
        // Label10 holds the first sender box and Label21 the seventh; mid(6, 1) is empty when the
        // boxes are.
        EXPECT_EQ(t.find(u"Label10"_s)->text, c.boxes.left(1)) << c.mode;
        EXPECT_EQ(t.find(u"Label21"_s)->text, c.boxes.mid(6, 1)) << c.mode;
        // everything else is the same in every mode
        EXPECT_EQ(groupText(t, CellSource::RecipientBox), u"１２３４５６７"_s) << c.mode;
        EXPECT_EQ(groupText(t, CellSource::SenderNameColumn), u"　　　鈴木一郎"_s) << c.mode;
    }
    // the boxes take their whole text
    ComposedCard odd;
    // A box text is not cut to one character: two characters print whole in their box.
    odd.recipientPostalBoxes[3] = u"ab"_s;
    odd.senderPostalBoxes[6] = u"cd"_s;
    const Template t = fillTemplate(odd, SenderMode::NewYearBoxes);
    EXPECT_EQ(t.find(u"Label4"_s)->text, u"ab"_s);
    EXPECT_EQ(t.find(u"Label21"_s)->text, u"cd"_s);
}

TEST(PrintCard, DefaultOffsetsPlaceTheFirstAddressCell)
{
    ComposedCard card;
    card.addressColumn1 = u"東"_s;
    const Printed p = print(fillTemplate(card, SenderMode::PostalLine));
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.texts.size(), 1u);
    // a full-width character (one em on the printer) where the template's
    // formula puts it, X = 4610 + (W - w) / 2 with W = w
    EXPECT_EQ(p.texts[0].y, 1503);
    EXPECT_EQ(p.texts[0].x, 4610);
    EXPECT_EQ(p.texts[0].text, u"東"_s);
    EXPECT_EQ(p.texts[0].font, (PrintFont{kChosen, 18, true, false}));
    EXPECT_TRUE(p.texts[0].centred);
    EXPECT_EQ(p.texts[0].writing, Writing::Vertical);
}

TEST(PrintCard, EveryCellAtItsPositionInTheChosenFontBold)
{
    const Template t = fillTemplate(fullCard(), SenderMode::PostalLine);
    PrinterBehaviour behaviour;
    behaviour.twipsPerCharPerPoint = kPrinterPerCharPoint;
    RecordingPrinter printer(behaviour);
    FixedTextMeasure measure(kMeasurePerCharPoint);
    // Offsets 100 and -50, away from the defaults, so a wrong sign in y (120 - hgkh) or x (- hgkw)
    // shows.
    ASSERT_TRUE(printCard(t, printer, measure, CardPrint{kChosen, 100, -50, u"｜"_s}));

    const std::vector<PrintCall> texts = printer.log().texts();
    std::vector<const TemplateCell *> filled;
    for (const TemplateCell &c : t.cells) {
        if (!c.text.isEmpty())
            filled.push_back(&c);
    }
    ASSERT_EQ(texts.size(), filled.size()) << "an empty cell prints nothing";
    for (size_t i = 0; i < texts.size(); ++i) {
        const TemplateCell &c = *filled[i];
        // The recording printer's width: characters times size times 20 twips.
        const double w = c.text.size() * c.size * kPrinterPerCharPoint;
        EXPECT_EQ(texts[i].text, c.text) << c.name.toStdString();
        EXPECT_EQ(texts[i].y, c.top + 120 - 100) << c.name.toStdString();
        EXPECT_EQ(texts[i].font, (PrintFont{kChosen, c.size, true, false, c.condense})) << c.name.toStdString();
        if (c.source == CellSource::SenderLine) {
            // the 〒 line: centred where the template centres it
            EXPECT_EQ(texts[i].x, formulaX(c, c.text.size() * c.size * kMeasurePerCharPoint, w, -50));
            EXPECT_FALSE(texts[i].centred);
        } else {
            // a character: centred by its own width on the cell's axis
            EXPECT_EQ(texts[i].x + w / 2, c.left - 80 + c.size * 10 + 50) << c.name.toStdString();
            EXPECT_EQ(texts[i].x + w / 2, cellAxis(c, -50)) << c.name.toStdString();
            EXPECT_TRUE(texts[i].centred) << c.name.toStdString();
        }
    }
    // the template measures the 〒 line alone, in its own font, bold, at the
    // cell's size
    ASSERT_EQ(measure.queries.size(), 1u);
    // Only the 〒 line is measured in the template font; character cells are centred by the
    // printer's own widths.
    EXPECT_EQ(measure.queries[0].text, u"〒530-0001"_s);
    EXPECT_EQ(measure.queries[0].font, (PrintFont{kTemplateFont, 12, true, false}));
    // the whole 〒 line is one text, centred on its cell
    const auto line = std::find_if(texts.begin(), texts.end(), [](const PrintCall &c) { return c.text == u"〒530-0001"_s; });
    ASSERT_NE(line, texts.end());
    // 720 - 80 + (9 * 12 * 2) / 2 + 50 = 798.
    EXPECT_EQ(line->x, 720 - 80 + (9 * 12 * (kMeasurePerCharPoint - kPrinterPerCharPoint)) / 2 + 50);
    // ending the page is the caller's
    EXPECT_EQ(printer.log().count(PrintCall::EndDocument), 0);
    EXPECT_EQ(printer.log().count(PrintCall::NewPage), 0);
}

TEST(PrintCard, RaisingAnOffsetByTenMovesEveryCharacterByTen)
{
    const Template t = fillTemplate(fullCard(), SenderMode::NewYearBoxes);
    const Printed base = print(t);
    ASSERT_FALSE(base.texts.empty());
    struct Case {
        std::int16_t dh, dw;
        double dx, dy;
    };
    // Each case raises one offset by 10, both, or lowers both; x and y move against the offset.
    const std::vector<Case> cases = {
        {10, 0, 0, -10},  // HGKH up: the print moves up
        {0, 10, -10, 0},  // HGKW up: the print moves left
        {10, 10, -10, -10},
        {-10, -10, 10, 10},
    };
    for (const Case &c : cases) {
        // Every text, boxes and columns alike, moves by the same amount.
        const Printed moved = print(t, std::int16_t(kDefaultHgkh + c.dh), std::int16_t(kDefaultHgkw + c.dw));
        ASSERT_EQ(moved.texts.size(), base.texts.size());
        for (size_t i = 0; i < base.texts.size(); ++i) {
            EXPECT_EQ(moved.texts[i].text, base.texts[i].text);
            EXPECT_EQ(moved.texts[i].x - base.texts[i].x, c.dx) << base.texts[i].text.toStdString();
            EXPECT_EQ(moved.texts[i].y - base.texts[i].y, c.dy) << base.texts[i].text.toStdString();
        }
    }
}

TEST(PrintCard, SenderPostalCellsBySenderMode)
{
    struct Case {
        int mode;
        int boxTexts;
        bool line;
    };
    // Mode 1 gives seven box texts on the 6570 row, mode 2 the 〒 line alone at Label19's y, mode 0
    // neither.
    const std::vector<Case> cases = {{1, 7, false}, {2, 0, true}, {0, 0, false}};
    for (const Case &c : cases) {
        const Printed p = print(fillTemplate(fullCard(), senderModeOf(c.mode)));
        int boxes = 0;
        bool line = false;
        for (const PrintCall &call : p.texts) {
            // Box texts are found by y alone, since all sender boxes share the top 6570.
            if (call.y == 6570 + 120 - kDefaultHgkh)
                ++boxes;
            if (call.text == u"〒530-0001"_s) {
                line = true;
                EXPECT_EQ(call.y, 2670 + 120 - kDefaultHgkh);
            }
        }
        EXPECT_EQ(boxes, c.boxTexts) << c.mode;
        EXPECT_EQ(line, c.line) << c.mode;
    }
}

TEST(PrintCard, AnEmptyCardPutsNothingOnPaper)
{
    RecordingPrinter printer;
    FixedTextMeasure measure;
    // An empty card still returns true: nothing to print is not a failure.
    EXPECT_TRUE(printCard(fillTemplate(ComposedCard(), SenderMode::PostalLine), printer, measure,
                          CardPrint{kChosen, kDefaultHgkh, kDefaultHgkw, u"｜"_s}));
    EXPECT_EQ(printer.log().count(PrintCall::DrawText), 0);
}

TEST(PrintCard, StopsAtAFailingPrinter)
{
    const Template t = fillTemplate(fullCard(), SenderMode::PostalLine);
    {
        PrinterBehaviour failing;
        // The printer fails after five draws; printCard returns false with just those five texts
        // recorded.
        failing.failAfterDrawTexts = 5;
        const Printed p = print(t, kDefaultHgkh, kDefaultHgkw, failing);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.texts.size(), 5u);
    }
    {
        PrinterBehaviour failing;
        // A job failed from the start: printCard sends it no call at all.
        failing.failAtOnce = true;
        RecordingPrinter printer(failing);
        FixedTextMeasure measure;
        EXPECT_FALSE(printCard(t, printer, measure, CardPrint{kChosen, kDefaultHgkh, kDefaultHgkw, u"｜"_s}));
        EXPECT_TRUE(printer.log().calls.empty()) << "nothing is sent to a failed job";
        EXPECT_FALSE(printer.errorText().isEmpty());
    }
}

TEST(PrintCard, ComposedEntryPrintsLongColumnsWhole)
{
    // an address line of 16 characters, a name column of 9 and a sender name
    // column of 8 print whole, condensed into their columns
    WorkingEntry e;
    e.postalCode = u"123-4567"_s;
    e.addressLine1 = u"北海道札幌市中央区北一条西十丁目"_s; // 16
    e.name = u"長谷川由紀子郎"_s;                       // 7, with さま 9 cells
    AddresseeStyle style;
    // Honorific 5 as suffix turns the 7-character name into 9 cells with さま, one over the name
    // column's 8.
    style.setHonorific(5);
    style.useHonorificAsSuffixes();
    ComposedCard card;
    const QStringList fonts{kChosen};
    // Recipient and sender are composed into the same card, recipient first.
    ASSERT_TRUE(composeRecipient(e, {}, style, u"｜"_s, fonts, 0, card).ok());
    SenderRecord s;
    s.set(SenderFld::Name, u"長谷川由紀子郎吉"_s); // 8
    ASSERT_TRUE(composeSender(s, SenderMode::PostalLine, u"｜"_s, fonts, 0, card).ok());
    ASSERT_EQ(card.addressColumn1.size(), 16);
    ASSERT_EQ(card.nameColumn.size(), 9);
    ASSERT_EQ(card.senderNameColumn.size(), 8);

    const Printed p = print(fillTemplate(card, SenderMode::PostalLine));
    // x of a full-width character of a column at the default offsets
    auto columnX = [](int left, double) { return left - 80 - kDefaultHgkw; };
    // Columns are told apart by their x; every character here is full width, so W = w and x = left
    // - 80 - hgkw, e.g. 5040 - 80 - 350 = 4610.
    QString address, name, senderName;
    for (const PrintCall &c : p.texts) {
        if (c.x == columnX(5040, 18))
            address += c.text;
        if (c.x == columnX(3105, 36))
            name += c.text;
        if (c.x == columnX(840, 18))
            senderName += c.text;
    }
    EXPECT_EQ(address, u"北海道札幌市中央区北一条西十丁目"_s);
    EXPECT_EQ(name, u"長谷川由紀子郎さま"_s);
    EXPECT_EQ(senderName, u"長谷川由紀子郎吉"_s);
    for (const PrintCall &c : p.texts) {
        // The column spans 1160 to 6340 + 360 = 6700, 5540 twips; 16 characters at full height
        // need 15 pitches of 370 plus one em of 360 = 5910, so the factor is 5540 / 5910, about
        // 0.937.
        if (c.x == columnX(5040, 18))
            EXPECT_NEAR(c.font.condense, 5540.0 / (15 * 370 + 360), 1e-9);
    }
}

TEST(PrintCard, FullWidthCharactersLandWhereTheTemplateFormulaPutsThem)
{
    // Full width: one em on the printer and in the template font alike. Every
    // such cell prints where the template's formula puts it, within 0.1 mm.
    const Template t = fillTemplate(fullCard(), SenderMode::NewYearBoxes);
    // 0.1 mm in twips: 1440 per inch over 254 tenths of a millimetre, about 5.67.
    constexpr double tenthOfMm = 1440 / 254.0;
    for (const auto offsets : {std::pair<std::int16_t, std::int16_t>{kDefaultHgkh, kDefaultHgkw}, {0, 0}, {150, -200}}) {
        const Printed p = print(t, offsets.first, offsets.second);
        // Texts come in the template's cell order, so the i-th text is the i-th filled cell's.
        size_t i = 0;
        for (const TemplateCell &c : t.cells) {
            if (c.text.isEmpty())
                continue;
            ASSERT_LT(i, p.texts.size());
            const PrintCall &call = p.texts[i++];
            // The 〒 line is centred by the template measure instead, as checked above.
            if (c.source == CellSource::SenderLine)
                continue;
            const double em = c.size * kPrinterPerCharPoint; // every test character is full width
            EXPECT_NEAR(call.x, formulaX(c, em, em, offsets.second), tenthOfMm) << c.name.toStdString();
            EXPECT_EQ(call.y, c.top + 120 - offsets.first) << c.name.toStdString();
        }
    }
}

TEST(PrintCard, EveryCharacterIsCentredOnItsCellsAxisByItsOwnWidth)
{
    // Widths in ems as a proportional font has them: narrow characters stand
    // on the same axis as a full-width one.
    const std::map<QString, double> ems = {{u"1"_s, 0.5}, {u"-"_s, 0.5}, {u"ｱ"_s, 0.5},
                                           {u"ャ"_s, 0.75}, {u"｜"_s, 0.48}, {u"東"_s, 1.0}};
    // A printer whose width depends on the character: a listed text takes its share of an em, any
    // other a full em (size * 20).
    PrinterBehaviour narrow;
    narrow.width = [&](const QString &text, const PrintFont &font) {
        const auto it = ems.find(text);
        return (it == ems.end() ? 1.0 : it->second) * font.size * 20;
    };
    // Each character goes in three cells of different sizes: the first recipient box (15 pt), the
    // second address column (18) and the name column (36).
    for (const auto &[text, em] : ems) {
        ComposedCard card;
        card.nameColumn = text;
        card.addressColumn2 = text;
        card.recipientPostalBoxes[0] = text;
        RecordingPrinter printer(narrow);
        FixedTextMeasure measure;
        ASSERT_TRUE(printCard(fillTemplate(card, SenderMode::PostalLine), printer, measure, CardPrint{kChosen, kDefaultHgkh, kDefaultHgkw, u"｜"_s}));
        const auto texts = printer.log().texts();
        ASSERT_EQ(texts.size(), 3u) << text.toStdString();
        const Template cells = emptyTemplate();
        for (const PrintCall &call : texts) {
            const double width = em * call.font.size * 20;
            const TemplateCell *cell = nullptr;
            // The three candidate cells differ in size, so the call's font size picks exactly one.
            for (const char *name : {"Label1", "Label7(0)", "Label9(0)"}) {
                const TemplateCell *c = cells.find(QString::fromLatin1(name));
                if (c->size == call.font.size)
                    cell = c;
            }
            ASSERT_NE(cell, nullptr);
            // the centre of the text is the centre a full-width character has
            EXPECT_DOUBLE_EQ(call.x + width / 2, cellAxis(*cell, kDefaultHgkw)) << text.toStdString();
            // The axis is the full-width formula x plus half an em; for Label9(0): 3105 - 80 - 350
            // + 360 = 3035, so a '1' of half a 36 pt em (360 twips) starts at 2855.
            EXPECT_DOUBLE_EQ(cellAxis(*cell, kDefaultHgkw), formulaX(*cell, 20 * cell->size, 20 * cell->size, kDefaultHgkw) + 10 * cell->size);
        }
    }
}

TEST(PrintCard, ColumnsAskForVerticalFormsExceptTheLongVowelMark)
{
    struct Case {
        QString mark;     // the 長音 setting
        QString text;     // one character in a column
        Writing expected;
    };
    // Only a character equal to the mark setting is drawn horizontally: ｜ under mark │ stays
    // vertical, and an empty setting makes every character vertical.
    const std::vector<Case> cases = {
        {u"｜"_s, u"ャ"_s, Writing::Vertical},  {u"｜"_s, u"ッ"_s, Writing::Vertical},
        {u"｜"_s, u"、"_s, Writing::Vertical},  {u"｜"_s, u"。"_s, Writing::Vertical},
        {u"｜"_s, u"「"_s, Writing::Vertical},  {u"｜"_s, u"」"_s, Writing::Vertical},
        {u"｜"_s, u"○"_s, Writing::Vertical},  {u"｜"_s, u"一"_s, Writing::Vertical},
        {u"｜"_s, u"Ａ"_s, Writing::Vertical},
        // the mark is an upright stroke as it stands
        {u"｜"_s, u"｜"_s, Writing::Horizontal},
        {u"│"_s, u"│"_s, Writing::Horizontal}, {u"│"_s, u"｜"_s, Writing::Vertical},
        {QString(), u"｜"_s, Writing::Vertical},
    };
    for (const Case &c : cases) {
        ComposedCard card;
        card.addressColumn1 = c.text;
        card.nameColumn = c.text;
        card.senderAddressColumn1 = c.text;
        card.senderNameColumn = c.text;
        RecordingPrinter printer;
        FixedTextMeasure measure;
        // One character in each of four columns gives four texts.
        ASSERT_TRUE(printCard(fillTemplate(card, SenderMode::PostalLine), printer, measure, CardPrint{kChosen, kDefaultHgkh, kDefaultHgkw, c.mark}));
        const auto texts = printer.log().texts();
        ASSERT_EQ(texts.size(), 4u);
        for (const PrintCall &call : texts)
            EXPECT_EQ(call.writing, c.expected) << c.text.toStdString() << " with mark " << c.mark.toStdString();
    }
    // postal-code boxes are not vertical writing
    ComposedCard boxes = fullCard();
    RecordingPrinter printer;
    FixedTextMeasure measure;
    ASSERT_TRUE(printCard(fillTemplate(boxes, SenderMode::NewYearBoxes), printer, measure, CardPrint{kChosen, kDefaultHgkh, kDefaultHgkw, u"｜"_s}));
    int boxTexts = 0;
    for (const PrintCall &call : printer.log().texts()) {
        // Both box rows: recipient boxes at top 240 and sender boxes at 6570, seven each in
        // NewYearBoxes mode.
        if (call.y == 240 + 120 - kDefaultHgkh || call.y == 6570 + 120 - kDefaultHgkh) {
            ++boxTexts;
            EXPECT_EQ(call.writing, Writing::Horizontal) << call.text.toStdString();
        }
    }
    EXPECT_EQ(boxTexts, 14);
}
