/*
 * Draws the non-postcard media through the Printer interface, taking positions in mm and turning
 * them into twips with Page. Envelope fronts and backs set vertical text with columns and
 * horizontal text with line, and labels go through printLabel. MediumPages decides page breaks and
 * the label place from one card to the next, and printMediumCards feeds positions through it,
 * handing postcards to printListCards. Every drawing function builds its Page from Shift::of, so
 * the print-position adjustment moves all of them alike.
 */
#include "media/mediajob.h"

#include "compose/layout.h"
#include "print/template.h"

using namespace Qt::StringLiterals;

namespace portome::media {

namespace {

// One point is 1/72 inch, and an inch is 25.4 mm, so a point is about 0.3528 mm.
constexpr double kPtToMm = 25.4 / 72;
// A default-constructed CardPrint, whose hgkh and hgkw are the zero point Shift::of measures from.
const CardPrint kDefaults;

// A point of the page in mm to the printer's twips: from the printable
// area's corner, moved by the adjustment
struct Page {
    Shift shift;
    // mm goes to twips first, and the shift is then added in twips.
    double x(double mm) const { return twips(mm) - kPrintableOrigin + shift.right; }
    double y(double mm) const { return twips(mm) - kPrintableOrigin + shift.down; }
};

// The four sides in turn, each ending where the next begins.
void rectangle(Printer &printer, const Page &page, const Rect &r)
{
    printer.drawLine(page.x(r.left), page.y(r.top), page.x(r.right()), page.y(r.top));
    printer.drawLine(page.x(r.right()), page.y(r.top), page.x(r.right()), page.y(r.bottom()));
    printer.drawLine(page.x(r.right()), page.y(r.bottom()), page.x(r.left), page.y(r.bottom()));
    printer.drawLine(page.x(r.left), page.y(r.bottom()), page.x(r.left), page.y(r.top));
}

// Columns of vertical text from the right edge of area leftwards, a column
// every pitch mm, their characters at one pitch down from the top: the
// size's own while the longest fits, else condensed to fit (at least half)
void columns(Printer &printer, const Page &page, const QString &font, double pt, const Rect &area, double columnPitch,
             const QStringList &texts)
{
    // Starting at 1 keeps an empty list, or a list of empty texts, from dividing by zero.
    qsizetype longest = 1;
    for (const QString &t : texts)
        longest = std::max(longest, t.size());
    const double em = pt * kPtToMm;
    // Example: a 100 mm area with 12 pt text (em 4.23 mm) and a 30-character column gives step
    // 3.33 mm and condense 0.79.
    const double step = std::min(em, area.height / double(longest));
    // Only condense is floored at kMinCondense; step is not, so the characters' positions still
    // span just the area's height.
    const double condense = std::max(kMinCondense, step / em);
    PrintFont f{font, pt, true};
    f.condense = condense;
    printer.setFont(f);
    for (qsizetype c = 0; c < texts.size(); ++c) {
        // Column c is centred c + 0.5 pitches left of the right edge, so column 0 sits half a
        // pitch in.
        const double axis = area.right() - columnPitch * (double(c) + 0.5);
        for (qsizetype i = 0; i < texts[c].size(); ++i) {
            const QString ch = texts[c].mid(i, 1);
            // A blank character is skipped but still takes its step, so it leaves a gap in the
            // column.
            if (ch.trimmed().isEmpty())
                continue;
            printer.drawCentred(page.x(axis), page.y(area.top + double(i) * step), ch, Writing::Vertical);
        }
    }
}

// A line of horizontal text at (left, top) mm, narrowed to width mm
void line(Printer &printer, const Page &page, const QString &font, double pt, double left, double top, double width,
          const QString &text)
{
    if (text.isEmpty())
        return;
    PrintFont f{font, pt, false};
    printer.setFont(f);
    const double natural = printer.textWidth(text);
    // The line is narrowed only when it is too wide. Example: text 70 mm wide in a 60 mm width
    // gets narrow 0.857.
    if (natural > twips(width)) {
        f.narrow = twips(width) / natural;
        printer.setFont(f);
    }
    printer.drawText(page.x(left), page.y(top), text);
}

// Inner empty texts are kept so that later columns keep their places; only blank texts at the end
// are dropped.
QStringList nonEmpty(std::initializer_list<QString> texts)
{
    QStringList out;
    for (const QString &t : texts)
        out << t;
    while (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();
    return out;
}

} // namespace

// The result is brace-initialised in declaration order, down first and then right.
Shift Shift::of(const CardPrint &print)
{
    // a larger HGKH moves the print up, a larger HGKW left
    return {double(kDefaults.hgkh - print.hgkh), double(kDefaults.hgkw - print.hgkw)};
}

void printEnvelopeFront(Printer &printer, const Medium &m, const ComposedCard &card, const CardPrint &print)
{
    const Page page{Shift::of(print)};
    const Envelope &e = m.envelope;
    // the digits in the boxes, upright, centred
    const double digitPt = e.boxes[0].height * 0.62 / kPtToMm;
    printer.setFont({print.fontName, digitPt, true});
    // Each box index also indexes card.recipientPostalBoxes, and an empty digit leaves its box
    // blank.
    for (size_t i = 0; i < e.boxes.size(); ++i) {
        const QString digit = card.recipientPostalBoxes[i];
        if (digit.isEmpty())
            continue;
        const Rect &b = e.boxes[i];
        // The em height is centred within the box, since drawCentred takes the top of the text.
        const double top = b.top + (b.height - digitPt * kPtToMm) / 2;
        printer.drawCentred(page.x(b.left + b.width / 2), page.y(top), digit, Writing::Horizontal);
    }
    // Address columns are 1.5 ems apart.
    const double addressPitch = e.addressPt * kPtToMm * 1.5;
    columns(printer, page, print.fontName, e.addressPt, e.address, addressPitch,
            nonEmpty({card.addressColumn1, card.addressColumn2, card.addressColumn3}));
    // the name and the joint name beside it share a column pitch and a fit
    const double namePitch = e.namePt * kPtToMm * 1.4;
    const QStringList names = nonEmpty({card.nameColumn, card.secondNameColumn});
    Rect nameArea = e.name;
    // This works out to centre minus half of names.size() pitches, so the columns are centred on
    // e.name. With two names the area spans one pitch either side of the centre; with one, half a
    // pitch either side.
    nameArea.left = e.name.left + e.name.width / 2 - namePitch * (double(names.size()) / 2 - 0.5) - namePitch / 2;
    nameArea.width = namePitch * double(std::max<qsizetype>(1, names.size()));
    columns(printer, page, print.fontName, e.namePt, nameArea, namePitch, names);
}

void printEnvelopeBack(Printer &printer, const Medium &m, const ComposedCard &card, const CardPrint &print)
{
    const Page page{Shift::of(print)};
    const Envelope &e = m.envelope;
    const double pitch = e.senderPt * kPtToMm * 1.5;
    const QStringList texts = nonEmpty({card.senderAddressColumn1, card.senderAddressColumn2, card.senderAddressColumn3,
                                        card.senderNameColumn, card.senderSecondNameColumn});
    Rect area = e.sender;
    // The 12 mm under the columns is room for the code line, drawn 8 mm above the sender area's
    // bottom.
    area.height -= 12; // the postal code under the columns
    columns(printer, page, print.fontName, e.senderPt, area, pitch, texts);
    QString code = card.senderPostalLine;
    // Without a ready postal line, the box digits are joined. Seven digits get '－' after the
    // third: 1234567 becomes 123－4567.
    if (code.isEmpty()) {
        for (const QString &d : card.senderPostalBoxes)
            code += d;
        if (code.size() == 7)
            code.insert(3, u'－');
    }
    // The code is drawn at 0.9 of the sender size and narrowed to the sender area's width.
    if (!code.isEmpty())
        line(printer, page, print.fontName, e.senderPt * 0.9, e.sender.left, e.sender.bottom() - 8, e.sender.width,
             u"〒"_s + code);
}

LabelText labelText(const CardRun &run, int p)
{
    // The honorific comes from the run's style.
    return labelText(run.list, run.book, p, run.style.honorific);
}

LabelText labelText(const WorkingList &list, const AddressBook &book, int p, const QString &honorific)
{
    // p is used directly as the index into list.entries.
    const WorkingEntry &entry = list.entries[size_t(p)];
    LabelText t;
    t.postalCode = entry.postalCode;
    for (const QString &l : {entry.addressLine1, entry.addressLine2, entry.addressLine3}) {
        // Blank address lines are dropped and the others are trimmed, so the label has no empty
        // lines between address parts.
        if (!l.trimmed().isEmpty())
            t.addressLines << l.trimmed();
    }
    t.name = entry.name;
    t.jointName = resolveJointName(entry, list.origin, book);
    t.honorific = honorific;
    return t;
}

// firstLabel is clamped to 1 through the label count (1 on a sheet with no labels) and made
// 0-based. On a 12-label sheet, 5 gives place 4 and 20 gives 11.
MediumPages::MediumPages(const Medium &m, Printer &printer, const CardPrint &print, bool withBack, int firstLabel)
    : m_(m), printer_(printer), print_(print), withBack_(withBack),
      place_(std::clamp(firstLabel, 1, std::max(1, m.labels.count())) - 1)
{
}

bool MediumPages::print(const ComposedCard &card, const LabelText &label)
{
    if (m_.kind == Kind::LabelSheet) {
        // A new sheet starts only when another label is asked for after the last place, so the job
        // never ends on a blank sheet.
        if (place_ == m_.labels.count()) {
            printer_.newPage();
            place_ = 0;
        }
        printLabel(printer_, m_, place_++, label, print_);
    } else {
        // started_ keeps the first envelope from being preceded by a blank page.
        if (started_)
            printer_.newPage();
        printEnvelopeFront(printer_, m_, card, print_);
        if (withBack_) {
            printer_.newPage();
            printEnvelopeBack(printer_, m_, card, print_);
        }
    }
    started_ = true;
    // The result reflects whether the printer has failed by the end of this card.
    return !printer_.failed();
}

void printLabel(Printer &printer, const Medium &m, int place, const LabelText &text, const CardPrint &print)
{
    const Page page{Shift::of(print)};
    const LabelSheet &s = m.labels;
    const Rect r = s.label(place);
    const double left = r.left + s.padding, width = r.width - 2 * s.padding;
    const double lineMm = s.textPt * kPtToMm * 1.25;
    const double nameMm = s.namePt * kPtToMm * 1.3;
    // the name at the bottom, the address from the top: what does not fit
    // between them is made smaller together
    const int names = text.jointName.isEmpty() ? 1 : 2;
    const int lines = 1 + int(text.addressLines.size());
    const double room = r.height - 2 * s.padding;
    // The need counts the postal line, each address line, one or two name lines, and a gap of 0.4
    // line. At 10 and 13 pt with three address lines and a joint name, that is about 4.41×4 +
    // 5.96×2 + 1.76 = 31.3 mm. Above room, every size and step is multiplied by room/need.
    const double need = lines * lineMm + names * nameMm + lineMm * 0.4;
    const double scale = need > room ? room / need : 1.0;
    double y = r.top + s.padding;
    if (!text.postalCode.isEmpty())
        line(printer, page, print.fontName, s.textPt * scale, left, y, width, u"〒"_s + text.postalCode);
    // The postal line's height is taken even without a code, so the address always starts at the
    // same height.
    y += lineMm * scale;
    for (const QString &l : text.addressLines) {
        // Address lines are indented 2 mm from the postal line.
        line(printer, page, print.fontName, s.textPt * scale, left + 2, y, width - 2, l);
        y += lineMm * scale;
    }
    // The names are placed from the label's bottom upward, independent of how many address lines
    // there are.
    double nameTop = r.bottom() - s.padding - names * nameMm * scale;
    // A full-width space goes between the name and the honorific.
    const QString honorific = text.honorific.isEmpty() ? QString() : u"　"_s + text.honorific;
    line(printer, page, print.fontName, s.namePt * scale, left + width * 0.12, nameTop, width * 0.88,
         text.name + honorific);
    if (!text.jointName.isEmpty()) {
        // the joint name's given name under the name's, with its own honorific
        const qsizetype family = text.name.indexOf(u'　');
        const QString indent = family > 0 ? QString(family + 1, u'　') : QString();
        line(printer, page, print.fontName, s.namePt * scale, left + width * 0.12, nameTop + nameMm * scale,
             width * 0.88, indent + text.jointName + honorific);
    }
}

void printTestPage(Printer &printer, const Medium &m, const CardPrint &print)
{
    const Page page{Shift::of(print)};
    // The first rectangle is the outline of the whole medium.
    rectangle(printer, page, {0, 0, m.width, m.height});
    if (m.kind == Kind::LabelSheet) {
        for (int n = 0; n < m.labels.count(); ++n)
            rectangle(printer, page, m.labels.label(n));
    } else {
        for (const Rect &b : m.envelope.boxes)
            rectangle(printer, page, b);
    }
    // millimetre scales: a tick every mm, longer every 5, numbered every 10
    printer.setFont({print.fontName, 6, false});
    // Both scales run 15 mm in from the paper's edge.
    const double inset = 15;
    for (int mm = 0; mm <= int(m.width); ++mm) {
        // Ticks are 4 mm every 10 mm, 2.5 mm every 5 mm, and 1.5 mm otherwise.
        const double len = mm % 10 == 0 ? 4 : mm % 5 == 0 ? 2.5 : 1.5;
        printer.drawLine(page.x(mm), page.y(inset), page.x(mm), page.y(inset + len));
        // Numbers sit below the 10 mm ticks, and 0 is left unnumbered.
        if (mm % 10 == 0 && mm > 0)
            printer.drawCentred(page.x(mm), page.y(inset + 4.5), QString::number(mm), Writing::Horizontal);
    }
    for (int mm = 0; mm <= int(m.height); ++mm) {
        const double len = mm % 10 == 0 ? 4 : mm % 5 == 0 ? 2.5 : 1.5;
        printer.drawLine(page.x(inset), page.y(mm), page.x(inset + len), page.y(mm));
        if (mm % 10 == 0 && mm > 0)
            printer.drawText(page.x(inset + 5), page.y(mm - 1), QString::number(mm));
    }
    printer.setFont({print.fontName, 10, false});
    printer.drawText(page.x(inset + 12), page.y(inset + 12),
                     u"%1（%2 × %3 mm）の印刷位置の確認"_s.arg(m.caption).arg(m.width).arg(m.height));
}

CardsPrinted printMediumCards(const CardRun &run, const Medium &m, Printer &printer, TextMeasure &measure, int from,
                              int to, int firstLabel, const std::function<bool(int p)> &beforeCard)
{
    // Postcards leave here, so firstLabel does not apply to them.
    if (m.kind == Kind::Postcard)
        return printListCards(run, printer, measure, from, to, beforeCard);
    CardsPrinted out;
    // One card is reused for every position; on label sheets it is never composed and stays
    // default.
    ComposedCard card;
    MediumPages pages(m, printer, run.print, run.senderMode != SenderMode::None, firstLabel);
    for (int p = from; p <= to; ++p) {
        // beforeCard is asked before each position; false stops the job with the cards printed so
        // far counted.
        if (beforeCard && !beforeCard(p)) {
            out.result = CardsPrinted::Stopped;
            return out;
        }
        // Label sheets are not composed; their text comes from labelText instead.
        if (m.kind != Kind::LabelSheet) {
            const ComposeResult composed = composeListCard(run, p, card);
            if (!composed.ok()) {
                out.result = CardsPrinted::Failed;
                out.message = composed.message;
                return out;
            }
        }
        if (!pages.print(card, m.kind == Kind::LabelSheet ? labelText(run, p) : LabelText())) {
            out.result = CardsPrinted::Failed;
            out.message = printer.errorText();
            return out;
        }
        // A card is counted only after it has printed without the printer failing.
        ++out.cards;
    }
    return out;
}

} // namespace portome::media
