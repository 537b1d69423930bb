#pragma once
// The print template of a postcard: 135 character cells at fixed positions,
// filled from the composed card and sent to the printer one by one.
#include "core/card.h"
#include "print/printer.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace portome {

inline constexpr int kTemplateCells = 135;

// Every cell is measured in this font, bold, at its own size, and centred.
inline const QString kTemplateFont = QStringLiteral("ＭＳ Ｐゴシック");

// Where a cell takes its text from.
enum class CellSource {
    RecipientBox,   // recipientPostalBoxes[index], whole
    AddressLine1,   // character index (0-based) of addressColumn1
    AddressLine2,
    AddressLine3,
    NameColumn,     // character index of nameColumn
    SecondNameColumn,
    SenderAddressLine1,
    SenderAddressLine2,
    SenderAddressLine3,
    SenderNameColumn,
    SenderSecondNameColumn,
    SenderBox,      // senderPostalBoxes[index], whole, for SenderMode::NewYearBoxes
    SenderLine,     // senderPostalLine, whole, for SenderMode::PostalLine
};

struct TemplateCell {
    QString name;      // e.g. "Label6(3)"
    int left = 0;      // twips
    double top = 0;    // twips
    double size = 9;   // points
    CellSource source = CellSource::RecipientBox;
    int index = 0;
    QString text;
    double condense = 1; // below 1 in a condensed column (PrintFont::condense)
};

struct Template {
    std::vector<TemplateCell> cells;
    // The cell of that name, or null.
    const TemplateCell *find(const QString &name) const;
};

// The 135 cells with empty texts.
Template emptyTemplate();

// How far a column's text may be condensed: its glyphs keep at least half
// their height. At 600 dpi a flattened address character is still 75 dots
// high and a name character 150: both read as plainly as the cells' own.
inline constexpr double kMinCondense = 0.5;

// How a column's text is set. While it fits, one character per cell, as
// the template places them. A longer text is condensed along the column:
// every glyph flattened by the same factor and set at an even pitch, so that
// the text ends exactly where the column's last cell ends. The two name
// columns (and the sender's two) share the factor, so that they stay
// aligned. Past kMinCondense, as many characters as the limit allows print
// and the rest is cut (overflowingColumns).
struct ColumnFit {
    int characters = 0;  // characters that print, from the start
    double condense = 1; // 1: the template's own cells
    double pitch = 0;    // twips from one character's top to the next
};
ColumnFit fitColumn(const ComposedCard &card, CellSource column);

// Copies the card into the cells, one character per column cell, or
// condensed as fitColumn says; characters past the limit are dropped. The sender's postal code goes into its
// boxes, onto the one line or nowhere, as the sender mode says.
Template fillTemplate(const ComposedCard &card, SenderMode senderMode);

// How the cells of a card are printed: the font chosen in the preview, the
// print-position offsets HGKH and HGKW (twips; a larger HGKH moves the print
// up, a larger HGKW left), and the long-vowel mark the composition wrote for
// every dash, which is already an upright stroke and prints as it stands.
struct CardPrint {
    QString fontName;
    std::int16_t hgkh = -223;
    std::int16_t hgkw = 350;
    QString longVowelMark = QStringLiteral("｜");
    friend bool operator==(const CardPrint &, const CardPrint &) = default;
};

// The vertical line a cell's character is centred on: where the template
// centres a full-width character, left - 80 + half an em, shifted by hgkw.
double cellAxis(const TemplateCell &cell, std::int16_t hgkw);
// The top of a cell's line of text on the printer: top + 120, shifted by hgkh.
double cellTop(const TemplateCell &cell, std::int16_t hgkh);

// The column a cell belongs to, for the cells of address lines and names;
// false for the postal-code boxes and the 〒 line.
bool isColumnCell(const TemplateCell &cell);
// The number of cells of a column.
int columnCells(CellSource column);
// The text of a column of the card, for a column's CellSource.
QString columnText(const ComposedCard &card, CellSource column);

// Prints one cell, bold in the chosen font at the cell's size. A character
// of a column prints in its vertical-writing form and the characters of a
// postal-code box in their ordinary forms, each centred by its own width on
// the cell's axis; the 〒 line prints as one text, centred where the
// template centres it (its label's width in the template font, measure).
// A cell without text prints nothing.
void printCell(const TemplateCell &cell, Printer &printer, TextMeasure &measure, const CardPrint &how);

// Prints every cell of the template. Stops at the first cell the printer
// fails on and returns false; ending the page or document is the caller's.
bool printCard(const Template &tpl, Printer &printer, TextMeasure &measure, const CardPrint &how);

} // namespace portome
