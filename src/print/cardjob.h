#pragma once
// The cards of a working list printed one after another without the
// preview moving: for PDF files and the command line. Every card is written
// as continuous printing writes it, to a person with the current honorific
// and the entry's joint name, beside the sender as composed.
#include "core/card.h"
#include "core/addressbook.h"
#include "print/printer.h"
#include "print/template.h"
#include "core/workinglist.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace portome {

struct CardRun {
    const WorkingList &list;
    const AddressBook &book;
    AddresseeStyle style;    // the honorific of every card
    QString longVowelMark;
    QStringList fonts;       // the font list and the chosen position in it
    int fontIndex = 0;
    SenderMode senderMode = SenderMode::None;
    ComposedCard sender;     // its sender half is printed on every card
    CardPrint print;
};

// Composes the card of list position p into card: the recipient half
// anew, the sender half from run.sender.
ComposeResult composeListCard(const CardRun &run, int p, ComposedCard &card);

struct OverflowingCards {
    int count = 0;  // cards whose text does not fit its cells
    int first = -1; // the first of them, 0-based
};

// The cards of positions from to to (0-based, both included) whose text
// does not fit. A card that cannot be composed is not counted.
OverflowingCards findOverflowingCards(const CardRun &run, int from, int to);

struct CardsPrinted {
    enum Result { Printed, Stopped, Failed } result = Printed;
    int cards = 0;
    QString message; // Failed: why
};

// Prints positions from to to, one page each, new pages between them.
// beforeCard(p) runs before every card; false stops there (the pages so far
// stay in the job). Ending the document is the caller's.
CardsPrinted printListCards(const CardRun &run, Printer &printer, TextMeasure &measure, int from, int to,
                            const std::function<bool(int p)> &beforeCard = {});

} // namespace portome
