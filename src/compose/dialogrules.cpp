/*
 * Converts the print-position dialog's scroll values to printer offsets and back, rounding down
 * each time, and formats a scroll value as millimetres with one decimal. It also right-aligns an
 * address line into 15 cells with full-width spaces.
 */
#include "dialogrules.h"

#include <algorithm>
#include <cmath>

namespace portome {

namespace {

// Flooring before clamping sends -0.5 to -1. The clamp keeps a far-off value at the int16 limits
// instead of letting it wrap.
std::int16_t toOffset(double value)
{
    const double f = std::floor(value);
    return std::int16_t(std::clamp(f, -32768.0, 32767.0));
}

// Tenths of a millimetre as text with one decimal.
QString tenthsText(int tenths)
{
    // The digits come from the absolute value because integer division truncates toward zero: for
    // -5, -5 / 10 is 0 and the sign would be lost, so it is added separately to give "-0.5".
    const int a = std::abs(tenths);
    return (tenths < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 10) + u'.'
        + QString::number(a % 10);
}

bool isSpace(QChar c) { return c == u' ' || c == QChar(0x3000); }

} // namespace

// With v = 7, 120 - 40 = 80. With v = 0 the offset is 120.
std::int16_t verticalOffsetFromScroll(int v) { return toOffset(120.0 - 40.0 * v / 7.0); }
std::int16_t horizontalOffsetFromScroll(int h) { return toOffset(350.0 - 40.0 * h / 7.0); }
// This inverts the vertical conversion: 80 gives floor(21 - 14) = 7, the scroll value it came
// from.
int scrollFromVerticalOffset(int hgkh) { return int(std::floor(21.0 - 7.0 * hgkh / 40.0)); }
int scrollFromHorizontalOffset(int hgkw) { return int(std::floor(61.25 - 7.0 * hgkw / 40.0)); }

QString verticalMillimetres(int v) { return tenthsText(v - 60); }
QString horizontalMillimetres(int h) { return tenthsText(h); }

QString alignToFifteenthCell(const QString &line, bool trimLong)
{
    qsizetype b = 0, e = line.size();
    while (b < e && isSpace(line.at(b)))
        ++b;
    while (e > b && isSpace(line.at(e - 1)))
        --e;
    const QString a = line.mid(b, e - b);
    if (a.size() > 15)
        return trimLong ? a : line;
    // A trimmed line of 3 characters gets 12 full-width spaces.
    return QString(15 - a.size(), QChar(0x3000)) + a;
}

} // namespace portome
