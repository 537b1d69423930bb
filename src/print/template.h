#pragma once
// The print template of a postcard: 135 character cells at fixed positions,
// filled from the composed card and sent to the printer one by one.
#include "compose/card.h"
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
    SenderBox,      // senderPostalBoxes[index], whole, when senderMode is 1
    SenderLine,     // senderPostalLine, whole, when senderMode is 2
};

struct TemplateCell {
    QString name;      // e.g. "Label6(3)"
    int left = 0;      // twips
    int top = 0;       // twips
    double size = 9;   // points
    CellSource source = CellSource::RecipientBox;
    int index = 0;
    QString text;
};

struct Template {
    std::vector<TemplateCell> cells;
    // The cell of that name, or null.
    const TemplateCell *find(const QString &name) const;
};

// The 135 cells with empty texts.
Template emptyTemplate();

// Copies the card into the cells, one character per column cell; characters
// beyond a group's cells are dropped. The sender's postal code goes into its
// boxes for senderMode 1, onto the one line for 2, nowhere for 0.
Template fillTemplate(const ComposedCard &card, int senderMode);

// Prints one cell, bold in fontName at the cell's size, centred where the
// template centres it and shifted up by hgkh and left by hgkw twips. A cell
// without text prints nothing.
void printCell(const TemplateCell &cell, Printer &printer, TextMeasure &measure,
               const QString &fontName, std::int16_t hgkh, std::int16_t hgkw);

// Prints every cell of the template. Stops at the first cell the printer
// fails on and returns false; ending the page or document is the caller's.
bool printCard(const Template &tpl, Printer &printer, TextMeasure &measure,
               const QString &fontName, std::int16_t hgkh, std::int16_t hgkw);

} // namespace portome
