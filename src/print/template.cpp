/*
 * Builds the fixed postcard layout once, as named cells placed in twips. Each cell is filled with
 * one character or postal box of a ComposedCard, and the cells are then printed. fillTemplate()
 * copies emptyTemplate() and sets each cell's text through cellText. A column whose printed text
 * needs more room than its cells is swapped for cells at a tighter pitch, which fitColumn works
 * out. shapeOf and columnCells derive each column's geometry and cell count from those same built
 * cells, so buildCells alone holds the positions. printCard draws the cells in order through the
 * Printer, and stops once the printer fails.
 */
#include "template.h"

#include "core/characters.h"

#include <algorithm>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

// Seven postal-code boxes on one row. Their index, 0 to 6, picks the card's box string in
// cellText.
void addBoxes(std::vector<TemplateCell> &cells, const char *const names[7], const int lefts[7],
              int top, double size, CellSource source)
{
    for (int i = 0; i < 7; ++i)
        cells.push_back({QString::fromLatin1(names[i]), lefts[i], double(top), size, source, i, {}});
}

// count cells of one column, named base(first) upward, the first at top0
// and each further one step twips lower; index counts characters from 0.
void addColumn(std::vector<TemplateCell> &cells, const char *base, int first, int count,
               int left, int top0, int step, double size, CellSource source)
{
    for (int k = 0; k < count; ++k) {
        cells.push_back({u"%1(%2)"_s.arg(QLatin1StringView(base)).arg(first + k), left,
                         double(top0 + step * k), size, source, k, {}});
    }
}

// Cells are added in template order: recipient boxes, the three address columns, the two name
// columns, the sender's address and name columns, the sender boxes, and the sender line. That is
// 135 cells in all.
std::vector<TemplateCell> buildCells()
{
    std::vector<TemplateCell> c;
    c.reserve(kTemplateCells);

    static const char *const recipientBoxes[7] = {"Label1", "Label2", "Label3", "Label4",
                                                  "Label5", "Label22", "Label23"};
    static const int recipientLefts[7] = {2770, 3160, 3550, 3985, 4375, 4765, 5150};
    addBoxes(c, recipientBoxes, recipientLefts, 240, 15, CellSource::RecipientBox);

    addColumn(c, "Label6", 0, 15, 5040, 1160, 370, 18, CellSource::AddressLine1);
    addColumn(c, "Label7", 0, 15, 4620, 1160, 370, 18, CellSource::AddressLine2);
    addColumn(c, "Label8", 0, 15, 4200, 1160, 370, 18, CellSource::AddressLine3);

    addColumn(c, "Label9", 0, 8, 3105, 775, 755, 36, CellSource::NameColumn);
    // Both name columns use the base name Label9; the second is numbered from 8 and sits 705 twips
    // further left.
    addColumn(c, "Label9", 8, 8, 2400, 775, 755, 36, CellSource::SecondNameColumn);

    addColumn(c, "Label15", 1, 15, 1800, 2950, 230, 12, CellSource::SenderAddressLine1);
    addColumn(c, "Label16", 1, 15, 1560, 2950, 230, 12, CellSource::SenderAddressLine2);
    addColumn(c, "Label17", 1, 15, 1320, 2950, 230, 12, CellSource::SenderAddressLine3);

    addColumn(c, "Label18", 0, 7, 840, 3120, 480, 18, CellSource::SenderNameColumn);
    addColumn(c, "Label18", 7, 7, 480, 3120, 480, 18, CellSource::SenderSecondNameColumn);

    static const char *const senderBoxes[7] = {"Label10", "Label11", "Label12", "Label13",
                                               "Label14", "Label20", "Label21"};
    static const int senderLefts[7] = {560, 790, 1015, 1295, 1520, 1745, 1975};
    addBoxes(c, senderBoxes, senderLefts, 6570, 9.75, CellSource::SenderBox);

    c.push_back({u"Label19"_s, 720, 2670, 12, CellSource::SenderLine, 0, {}});
    return c;
}

QString charAt(const QString &text, int i)
{
    return characterAt(text, i);
}

// Column cells take the character at their own index. Sender boxes have text only in NewYearBoxes
// mode, and the sender line only in PostalLine mode. Otherwise the text is empty, and printCell
// skips the cell.
QString cellText(const TemplateCell &cell, const ComposedCard &card, SenderMode senderMode)
{
    switch (cell.source) {
    case CellSource::RecipientBox:
        return card.recipientPostalBoxes[size_t(cell.index)];
    case CellSource::AddressLine1:
        return charAt(card.addressColumn1, cell.index);
    case CellSource::AddressLine2:
        return charAt(card.addressColumn2, cell.index);
    case CellSource::AddressLine3:
        return charAt(card.addressColumn3, cell.index);
    case CellSource::NameColumn:
        return charAt(card.nameColumn, cell.index);
    case CellSource::SecondNameColumn:
        return charAt(card.secondNameColumn, cell.index);
    case CellSource::SenderAddressLine1:
        return charAt(card.senderAddressColumn1, cell.index);
    case CellSource::SenderAddressLine2:
        return charAt(card.senderAddressColumn2, cell.index);
    case CellSource::SenderAddressLine3:
        return charAt(card.senderAddressColumn3, cell.index);
    case CellSource::SenderNameColumn:
        return charAt(card.senderNameColumn, cell.index);
    case CellSource::SenderSecondNameColumn:
        return charAt(card.senderSecondNameColumn, cell.index);
    case CellSource::SenderBox:
        return senderMode == SenderMode::NewYearBoxes ? card.senderPostalBoxes[size_t(cell.index)] : QString();
    case CellSource::SenderLine:
        return senderMode == SenderMode::PostalLine ? card.senderPostalLine : QString();
    }
    return QString();
}

// The characters of a text without its trailing spaces: what must print.
int printedLength(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'　'))
        --end;
    return characterCount(text.left(end));
}

struct ColumnShape {
    int cells = 0;
    double step = 0; // twips from one cell's top to the next
    double em = 0;   // a character's height, twips
};

ColumnShape shapeOf(CellSource column)
{
    // Worked out once from the empty template: the cells per source, the step between the first
    // two cells' tops, and em as size × 20 (points to twips). For an address column this is 15
    // cells, step 370, em 360.
    static const std::map<CellSource, ColumnShape> shapes = [] {
        std::map<CellSource, ColumnShape> s;
        std::map<CellSource, double> firstTop;
        for (const TemplateCell &c : emptyTemplate().cells) {
            ColumnShape &shape = s[c.source];
            if (shape.cells == 0)
                firstTop[c.source] = c.top;
            else if (shape.cells == 1)
                shape.step = c.top - firstTop[c.source];
            ++shape.cells;
            shape.em = c.size * 20;
        }
        return s;
    }();
    const auto it = shapes.find(column);
    // A source that is not in the template gets an all-zero shape.
    return it == shapes.end() ? ColumnShape{} : it->second;
}

// The factor that sets length characters exactly into the column: the
// first glyph's top at the first cell's, the last glyph's foot at the last
// cell's.
double condenseFor(const ColumnShape &s, int length)
{
    // Example for an address column: 18 characters give (14×370 + 360) / (17×370 + 360) = 5540 /
    // 6650 ≈ 0.833.
    if (length <= s.cells)
        return 1;
    return ((s.cells - 1) * s.step + s.em) / ((length - 1) * s.step + s.em);
}

// The most characters the column takes at the limit.
int mostCharacters(const ColumnShape &s)
{
    int n = s.cells;
    // Adds one character at a time while the factor stays at or above kMinCondense. The factor
    // falls as the length grows, because step is positive.
    while (condenseFor(s, n + 1) >= kMinCondense)
        ++n;
    return n;
}

// The column set beside this one with the same factor, if any.
std::optional<CellSource> partnerOf(CellSource column)
{
    switch (column) {
    case CellSource::NameColumn:
        return CellSource::SecondNameColumn;
    case CellSource::SecondNameColumn:
        return CellSource::NameColumn;
    case CellSource::SenderNameColumn:
        return CellSource::SenderSecondNameColumn;
    case CellSource::SenderSecondNameColumn:
        return CellSource::SenderNameColumn;
    default:
        return std::nullopt;
    }
}

} // namespace

ColumnFit fitColumn(const ComposedCard &card, CellSource column)
{
    // Partner columns share their cell count and step in the template, so one shape serves for
    // both.
    const ColumnShape s = shapeOf(column);
    const int most = mostCharacters(s);
    const int length = printedLength(columnText(card, column));
    // The printed length is capped at the limit, and the factor comes from the capped length. The
    // text past the limit does not print.
    double condense = condenseFor(s, std::min(length, most));
    if (const auto partner = partnerOf(column))
        condense = std::min(condense, condenseFor(s, std::min(printedLength(columnText(card, *partner)), most)));
    return {std::min(length, most), condense, s.step * condense};
}

const TemplateCell *Template::find(const QString &name) const
{
    // Linear search. The first cell with that name is returned, or null when there is none.
    for (const TemplateCell &c : cells) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

Template emptyTemplate()
{
    // The cells are built once. Each Template gets its own copy that fillTemplate can change.
    static const std::vector<TemplateCell> cells = buildCells();
    return Template{cells};
}

Template fillTemplate(const ComposedCard &card, SenderMode senderMode)
{
    Template t = emptyTemplate();
    std::vector<TemplateCell> condensed;
    std::vector<CellSource> condensedColumns;
    for (TemplateCell &c : t.cells) {
        c.text = cellText(c, card, senderMode);
        // Each column is handled once, at its first cell (index 0).
        if (!isColumnCell(c) || c.index != 0)
            continue;
        const ColumnFit fit = fitColumn(card, c.source);
        // A factor of 1 keeps the column's original cells and their texts.
        if (fit.condense == 1)
            continue;
        // the column's characters at the fitted pitch, each in the cell the
        // template gives the column's first
        const QString text = columnText(card, c.source);
        // The new cells copy the first cell's name, left and size, and move down by the pitch.
        // Only fit.characters of them are made, so trailing spaces and characters past the limit
        // do not print.
        for (int k = 0; k < fit.characters; ++k) {
            TemplateCell at = c;
            at.top = c.top + fit.pitch * k;
            at.index = k;
            at.text = characterAt(text, k);
            at.condense = fit.condense;
            condensed.push_back(at);
        }
        condensedColumns.push_back(c.source);
    }
    if (!condensedColumns.empty()) {
        // The original cells of condensed columns are removed, and the new cells are appended.
        // Those columns therefore print after all the others.
        std::erase_if(t.cells, [&](const TemplateCell &c) {
            return std::find(condensedColumns.begin(), condensedColumns.end(), c.source) != condensedColumns.end();
        });
        t.cells.insert(t.cells.end(), condensed.begin(), condensed.end());
    }
    return t;
}

double cellAxis(const TemplateCell &cell, std::int16_t hgkw)
{
    // Example: left 5040 with size 18 gives 5040 - 80 + 180 = 5140, less hgkw.
    return cell.left - 80 + cell.size * 10 - hgkw; // half an em: size × 20 twips / 2
}

double cellTop(const TemplateCell &cell, std::int16_t hgkh)
{
    // Puts the text 120 twips below the label's top, raised by hgkh.
    return cell.top + 120 - hgkh;
}

bool isColumnCell(const TemplateCell &cell)
{
    return cell.source != CellSource::RecipientBox && cell.source != CellSource::SenderBox
        && cell.source != CellSource::SenderLine;
}

int columnCells(CellSource column)
{
    // Counted once from the empty template. NameColumn has 8 cells, and an unknown source gives 0.
    static const std::map<CellSource, int> counts = [] {
        std::map<CellSource, int> n;
        for (const TemplateCell &c : emptyTemplate().cells)
            ++n[c.source];
        return n;
    }();
    const auto it = counts.find(column);
    return it == counts.end() ? 0 : it->second;
}

QString columnText(const ComposedCard &card, CellSource column)
{
    // The whole text of a column. Boxes and the sender line have none, and give an empty string.
    switch (column) {
    case CellSource::AddressLine1:
        return card.addressColumn1;
    case CellSource::AddressLine2:
        return card.addressColumn2;
    case CellSource::AddressLine3:
        return card.addressColumn3;
    case CellSource::NameColumn:
        return card.nameColumn;
    case CellSource::SecondNameColumn:
        return card.secondNameColumn;
    case CellSource::SenderAddressLine1:
        return card.senderAddressColumn1;
    case CellSource::SenderAddressLine2:
        return card.senderAddressColumn2;
    case CellSource::SenderAddressLine3:
        return card.senderAddressColumn3;
    case CellSource::SenderNameColumn:
        return card.senderNameColumn;
    case CellSource::SenderSecondNameColumn:
        return card.senderSecondNameColumn;
    case CellSource::RecipientBox:
    case CellSource::SenderBox:
    case CellSource::SenderLine:
        break;
    }
    return QString();
}

void printCell(const TemplateCell &cell, Printer &printer, TextMeasure &measure, const CardPrint &how)
{
    // An empty cell sets no font and draws nothing.
    if (cell.text.isEmpty())
        return;
    // Bold, not italic, with the cell's condense factor. narrow stays at 1.
    printer.setFont(PrintFont{how.fontName, cell.size, true, false, cell.condense});
    const double y = cellTop(cell, how.hgkh);
    if (cell.source == CellSource::SenderLine) {
        // The template label sizes itself to its text in the template font;
        // the line is centred on the same point in the printer's font.
        const double cellWidth = measure.widthTwips(cell.text, PrintFont{kTemplateFont, cell.size, true, false});
        const double textWidth = printer.textWidth(cell.text);
        printer.drawText(cell.left - 80 + (cellWidth - textWidth) / 2 - how.hgkw, y, cell.text);
        return;
    }
    // The long-vowel mark is meant for vertical writing as it stands: its
    // vertical form would lay the stroke down.
    const bool upright = !isColumnCell(cell) || how.longVowelMark.contains(cell.text);
    printer.drawCentred(cellAxis(cell, how.hgkw), y, cell.text, upright ? Writing::Horizontal : Writing::Vertical);
}

bool printCard(const Template &tpl, Printer &printer, TextMeasure &measure, const CardPrint &how)
{
    for (const TemplateCell &cell : tpl.cells) {
        // The printer is checked before each cell and once more at the end. The result is true
        // only when it never failed.
        if (printer.failed())
            return false;
        printCell(cell, printer, measure, how);
    }
    return !printer.failed();
}

} // namespace portome
