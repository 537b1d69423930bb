#pragma once
// The cards of a working list on any medium, through the one printer seam:
// the postcard as the card job prints it, an envelope's front (the postal
// digits in the boxes, the address down the right, the name in the middle)
// and, with a sender, its back; label sheets from a first label on; and the
// test page that shows where a medium prints. Qt Core only: the renderer,
// the system's printer and the recording printer of the tests all take it.
#include "media/medium.h"
#include "print/cardjob.h"

#include <functional>

namespace portome::media {

// The print-position adjustment as it moves every medium: the change of
// HGKH and HGKW from their defaults, in twips (down and right positive).
struct Shift {
    double down = 0, right = 0;
    static Shift of(const CardPrint &print);
};

// One envelope's front, from a composed card: the recipient half.
void printEnvelopeFront(Printer &printer, const Medium &m, const ComposedCard &card, const CardPrint &print);
// Its back: the sender half of the card on the left half, as people write it.
void printEnvelopeBack(Printer &printer, const Medium &m, const ComposedCard &card, const CardPrint &print);

// One label of a sheet: 〒 and code, the address lines, the name and
// honorific larger, the joint name under it; every line narrowed to the
// label's width where it is wider.
struct LabelText {
    QString postalCode;
    QStringList addressLines;
    QString name, jointName, honorific;
};
LabelText labelText(const CardRun &run, int p);
void printLabel(Printer &printer, const Medium &m, int place, const LabelText &text, const CardPrint &print);

// The test page of a medium: its outline, the postal boxes' outline (or
// every label's), and millimetre scales along the top and the left, where
// they print with the current adjustment.
void printTestPage(Printer &printer, const Medium &m, const CardPrint &print);

// The pages of an envelope or label job, card after card: a new page for
// each envelope (its back after it, with a sender), labels from the first
// label on and a new sheet when one is full.
class MediumPages {
public:
    MediumPages(const Medium &m, Printer &printer, const CardPrint &print, bool withBack, int firstLabel);
    // False once the printer has failed.
    bool print(const ComposedCard &card, const LabelText &label);

private:
    const Medium &m_;
    Printer &printer_;
    CardPrint print_;
    bool withBack_;
    int place_;
    bool started_ = false;
};

// The label text of an entry of a working list, with the honorific given.
LabelText labelText(const WorkingList &list, const AddressBook &book, int p, const QString &honorific);

// Positions from to to of the run on the medium: a card a page, an envelope
// a page (and its back when the run has a sender), labels from firstLabel
// (1-based) of the first sheet on. beforeCard as printListCards.
CardsPrinted printMediumCards(const CardRun &run, const Medium &m, Printer &printer, TextMeasure &measure, int from,
                              int to, int firstLabel = 1, const std::function<bool(int p)> &beforeCard = {});

} // namespace portome::media
