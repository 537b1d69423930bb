#pragma once
// What the addresses print on: the postcard, envelopes in vertical writing
// and A4 label sheets in horizontal writing. Each medium is data (its paper,
// the postal-code boxes, where the address, the name and the sender go, how
// large they are, how its labels sit on the sheet), so that a new one is a
// new row of the table. Millimetres from the paper's top-left corner, the
// page upright as the address is read. Qt Core only.
#include "print/printer.h"

#include <QString>
#include <array>
#include <vector>

namespace portome::media {

struct Rect {
    double left = 0, top = 0, width = 0, height = 0; // mm
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    friend bool operator==(const Rect &, const Rect &) = default;
};

enum class Kind { Postcard, Envelope, LabelSheet };

// The seven postal-code boxes of Japan Post's drawing: 5.7 x 8.0 mm, 1.3 mm
// apart for the first three, the hyphen's 1.9 mm, then 1.1 mm, 47.7 mm in
// all; placed by the top of the row and the right end of its last box.
std::array<Rect, 7> postalBoxes(double top, double rightEnd);

struct Envelope {
    std::array<Rect, 7> boxes;
    Rect address;          // the address columns, from the right, down from under the boxes
    Rect name;             // the name column, centred
    double addressPt = 14; // the address's characters
    double namePt = 26;    // the name's
    Rect sender;           // on the back, the flap side: its left half
    double senderPt = 11;
};

struct LabelSheet {
    int columns = 2, rows = 6;
    double labelWidth = 86.4, labelHeight = 42.3; // mm
    double marginLeft = 18.6, marginTop = 21.2;   // to the first label's corner
    double gapX = 0, gapY = 0;                    // between labels
    double padding = 3;                           // inside a label, around its text
    double textPt = 10;                           // 〒 and the address
    double namePt = 14;                           // the name and honorific
    int count() const { return columns * rows; }
    // The label at place n (0 first, across then down).
    Rect label(int n) const;
};

struct Medium {
    QString id;      // as --medium names it: hagaki, naga3 …
    QString caption; // as the windows name it: はがき, 長形3号 …
    Kind kind = Kind::Postcard;
    Paper paper = Paper::Postcard;
    double width = 100, height = 148; // mm, upright
    Envelope envelope;                // Postcard (its boxes), Envelope
    LabelSheet labels;                // LabelSheet
};

// Every medium, the postcard first.
const std::vector<Medium> &media();
// The medium of that id; null for none.
const Medium *mediumById(const QString &id);

// millimetres to twips
constexpr double twips(double mm)
{
    return mm * 1440 / 25.4;
}

} // namespace portome::media
