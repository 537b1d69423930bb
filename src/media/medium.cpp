/*
 * Holds the fixed geometry of every medium in mm. media() builds the list once, on its first call,
 * and keeps it for the program's life, so the pointers mediumById returns stay valid. The postcard
 * and the envelopes take their seven recipient boxes from postalBoxes, and label sheets place each
 * label through LabelSheet::label from columns, margins and gaps.
 */
#include "media/medium.h"

using namespace Qt::StringLiterals;

namespace portome::media {

std::array<Rect, 7> postalBoxes(double top, double rightEnd)
{
    constexpr double w = 5.7, h = 8.0;
    // The first box starts 47.7 mm left of rightEnd, so the last one (first + 42.0 + 5.7) ends
    // exactly at rightEnd.
    const double first = rightEnd - 47.7;
    // Steps are 7.0 mm among the first three boxes, 7.6 mm to the fourth, and 6.8 mm among the
    // last four.
    const double lefts[7] = {first, first + 7.0, first + 14.0, first + 21.6, first + 28.4, first + 35.2, first + 42.0};
    std::array<Rect, 7> boxes;
    for (size_t i = 0; i < 7; ++i)
        boxes[i] = {lefts[i], top, w, h};
    return boxes;
}

Rect LabelSheet::label(int n) const
{
    // n is 0-based and fills row by row: on a two-column sheet, n = 3 is column 1 of row 1.
    const int column = n % columns, row = n / columns;
    return {marginLeft + column * (labelWidth + gapX), marginTop + row * (labelHeight + gapY), labelWidth, labelHeight};
}

namespace {

// A long envelope: standard-size mail, the boxes 12 mm from the top and
// 8 mm from the right as on the postcard; the address down the right under
// them, the name in the middle, the sender on the back's left half.
Medium longEnvelope(const QString &id, const QString &caption, Paper paper, double width, double height,
                    double addressPt, double namePt)
{
    Medium m{id, caption, Kind::Envelope, paper, width, height, {}, {}};
    Envelope &e = m.envelope;
    e.boxes = postalBoxes(12, width - 8);
    // Below the boxes: 12 mm to their top, 8 mm of box and a 10 mm gap, so the text starts 30 mm
    // down.
    const double below = 12 + 8 + 10;
    // Two columns of 1.6 ems each (0.3528 mm per point), ending 8 mm from the right edge. For
    // naga3 at 15 pt that is about 16.9 mm wide.
    e.address = {width - 8 - 2 * addressPt * 0.3528 * 1.6, below, 2 * addressPt * 0.3528 * 1.6, height - below - 25};
    const double nameWidth = namePt * 0.3528 * 2.4;
    e.name = {(width - nameWidth) / 2, below + 8, nameWidth, height - below - 30};
    e.addressPt = addressPt;
    e.namePt = namePt;
    // The sender area starts 12 mm from the left and 45% down, and stays within the left half.
    e.sender = {12, height * 0.45, width / 2 - 16, height * 0.55 - 15};
    e.senderPt = addressPt * 0.8;
    return m;
}

LabelSheet sheet(int columns, int rows, double w, double h, double left, double top, double textPt, double namePt)
{
    LabelSheet s;
    s.columns = columns;
    s.rows = rows;
    s.labelWidth = w;
    s.labelHeight = h;
    s.marginLeft = left;
    s.marginTop = top;
    s.textPt = textPt;
    s.namePt = namePt;
    return s;
}

Medium labelSheet(const QString &id, const QString &caption, const LabelSheet &s)
{
    // Every label sheet is A4 portrait, 210 by 297 mm.
    Medium m{id, caption, Kind::LabelSheet, Paper::A4Portrait, 210, 297, {}, s};
    return m;
}

} // namespace

const std::vector<Medium> &media()
{
    static const std::vector<Medium> all = [] {
        std::vector<Medium> m;
        Medium card{u"hagaki"_s, u"はがき"_s, Kind::Postcard, Paper::Postcard, 100, 148, {}, {}};
        // The postcard gets only its boxes; its other areas stay empty, since printMediumCards
        // hands postcards to printListCards.
        card.envelope.boxes = postalBoxes(12, 100 - 8);
        m.push_back(card);
        m.push_back(longEnvelope(u"naga3"_s, u"長形3号"_s, Paper::Chou3, 120, 235, 15, 28));
        m.push_back(longEnvelope(u"naga4"_s, u"長形4号"_s, Paper::Chou4, 90, 205, 12, 22));
        // non-standard mail: the boxes 18 mm from the top and from the right
        Medium kaku2{u"kaku2"_s, u"角形2号"_s, Kind::Envelope, Paper::Kaku2, 240, 332, {}, {}};
        Envelope &e = kaku2.envelope;
        e.boxes = postalBoxes(18, 240 - 18);
        e.addressPt = 20;
        e.namePt = 36;
        e.address = {240 - 18 - 24, 18 + 8 + 14, 24, 332 - 40 - 40};
        e.name = {(240 - 30) / 2.0, 18 + 8 + 26, 30, 332 - 52 - 50};
        e.sender = {20, 332 * 0.45, 240 / 2.0 - 30, 332 * 0.55 - 20};
        e.senderPt = 14;
        m.push_back(kaku2);
        // sheet() leaves gapX, gapY and padding at LabelSheet's defaults.
        m.push_back(labelSheet(u"label12"_s, u"A4ラベル 12面"_s, sheet(2, 6, 86.4, 42.3, 18.6, 21.2, 10, 13)));
        m.push_back(labelSheet(u"label10"_s, u"A4ラベル 10面"_s, sheet(2, 5, 86.4, 50.8, 18.6, 21.2, 10.5, 14)));
        m.push_back(labelSheet(u"label21"_s, u"A4ラベル 21面"_s, sheet(3, 7, 70, 42.4, 0, 0, 9, 12)));
        m.push_back(labelSheet(u"label24"_s, u"A4ラベル 24面"_s, sheet(3, 8, 66, 33.9, 6, 12.9, 8, 11)));
        return m;
    }();
    return all;
}

const Medium *mediumById(const QString &id)
{
    for (const Medium &m : media()) {
        if (m.id == id)
            return &m;
    }
    return nullptr;
}

} // namespace portome::media
