/*
 * Composes and prints the cards of a working list by 0-based list position. composeListCard builds
 * each card from the run's sender card and a freshly composed recipient. findOverflowingCards
 * composes a range only to count the cards with overflowing columns. printListCards composes each
 * card and prints it with printCard, one page per card.
 */
#include "print/cardjob.h"

#include "compose/layout.h"
#include "print/overflow.h"

namespace portome {

ComposeResult composeListCard(const CardRun &run, int p, ComposedCard &card)
{
    card = run.sender;
    AddresseeStyle style = run.style;
    // The copy of run.style is reset for every card, so nothing left from one entry carries over
    // into the next.
    style.resetForNewEntry();
    // p is not checked here and must be a valid position.
    const WorkingEntry &entry = run.list.entries[size_t(p)];
    return composeRecipient(entry, resolveJointName(entry, run.list.origin, run.book), style,
                            run.longVowelMark, run.fonts, run.fontIndex, card);
}

OverflowingCards findOverflowingCards(const CardRun &run, int from, int to)
{
    OverflowingCards found;
    ComposedCard card;
    // The range is clamped to the list here; printListCards does not clamp it.
    for (int p = std::max(from, 0); p <= to && p < run.list.count(); ++p) {
        if (composeListCard(run, p, card).ok() && !overflowingColumns(card).empty()) {
            // Only the first overflowing position is recorded; later ones only raise the count.
            if (found.count++ == 0)
                found.first = p;
        }
    }
    return found;
}

CardsPrinted printListCards(const CardRun &run, Printer &printer, TextMeasure &measure, int from, int to,
                            const std::function<bool(int p)> &beforeCard)
{
    CardsPrinted out;
    ComposedCard card;
    for (int p = from; p <= to; ++p) {
        if (beforeCard && !beforeCard(p)) {
            out.result = CardsPrinted::Stopped;
            return out;
        }
        const ComposeResult composed = composeListCard(run, p, card);
        if (!composed.ok()) {
            out.result = CardsPrinted::Failed;
            out.message = composed.message;
            return out;
        }
        // The first card uses the job's opening page; each later card starts a new page.
        if (p > from)
            printer.newPage();
        if (!printCard(fillTemplate(card, run.senderMode), printer, measure, run.print)) {
            out.result = CardsPrinted::Failed;
            out.message = printer.errorText();
            return out;
        }
        ++out.cards;
    }
    return out;
}

} // namespace portome
