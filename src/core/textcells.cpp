/*
 * Fits a text to a column width, counting ASCII and half-width katakana as half a cell and
 * anything else as a whole one.
 */
#include "core/textcells.h"

namespace portome {

namespace {

int halves(QChar c)
{
    return c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
}

} // namespace

QString inCells(const QString &text, int cells)
{
    int all = 0;
    for (const QChar c : text)
        all += halves(c);
    // For 4 cells, 「あいうえ」 (8 halves) exceeds 6, so it becomes 「あい」, then 「…」, then one full-width
    // space.
    const bool cut = all > 2 * (cells - 1);
    const int room = 2 * (cells - 1) - (cut ? 2 : 0);
    QString out;
    int used = 0;
    for (const QChar c : text) {
        if (used + halves(c) > room)
            break;
        out += c;
        used += halves(c);
    }
    if (cut) {
        out += u'…';
        used += 2;
    }
    out += QString((2 * cells - used) / 2, u'　');
    if (used % 2)
        out += u' ';
    return out;
}

} // namespace portome
