/*
 * Rewrites text one UTF-16 unit at a time for vertical writing on a postcard. toVerticalAddress
 * widens Latin letters, turns Arabic digits into kanji numerals, makes every zero the circle ○,
 * and puts the caller's long-vowel mark for every dash. toVerticalName changes only the dashes.
 * toBoxDigit and toLineDigit map a single digit between widths, reading kanji numerals through the
 * same kKanjiDigits table.
 */
#include "vertical.h"

namespace portome {

namespace {

// Indexed by digit value, so kKanjiDigits[d] is the numeral for d; only indexes 0 to 9 are read.
constexpr char16_t kKanjiDigits[] = u"〇一二三四五六七八九";

bool isDash(char16_t c)
{
    // hyphen-minus, half-width prolonged sound mark, prolonged sound mark,
    // full-width hyphen-minus
    return c == u'-' || c == u'ｰ' || c == u'ー' || c == u'－';
}

// The digit value 0..9 of a half-width or full-width Arabic digit, else -1.
int arabicDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'０' && c <= u'９')
        return c - u'０';
    return -1;
}

// The digit value of a kanji numeral 〇 to 九, else -1.
int kanjiDigit(char16_t c)
{
    for (int d = 0; d < 10; ++d) {
        if (kKanjiDigits[d] == c)
            return d;
    }
    return -1;
}

} // namespace

QString toVerticalAddress(const QString &text, const QString &longVowelMark)
{
    QString out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c >= u'A' && c <= u'Z') {
            // The offset from 'A' keeps the alphabet's order: 'C' is two past 'A', so it becomes
            // the full-width letter two past 'Ａ'.
            out += QChar(char16_t(u'Ａ' + (c - u'A')));
        } else if (c >= u'a' && c <= u'z') {
            out += QChar(char16_t(u'ａ' + (c - u'a')));
        } else if (const int d = arabicDigit(c); d >= 0) {
            // Zero becomes the circle rather than the table's 〇, so "305" gives "三○五".
            out += d == 0 ? QChar(u'○') : QChar(kKanjiDigits[d]);
        } else if (c == u'〇') {
            // A kanji zero already in the text becomes the circle too, so every zero of the output
            // looks the same.
            out += QChar(u'○');
        } else if (isDash(c)) {
            // The mark is a whole string and may be longer than one character, so reserve only
            // sizes the first allocation.
            out += longVowelMark;
        } else {
            out += qc;
        }
    }
    return out;
}

QString toVerticalName(const QString &text, const QString &longVowelMark)
{
    QString out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        if (isDash(qc.unicode()))
            out += longVowelMark;
        else
            out += qc;
    }
    return out;
}

QString toBoxDigit(QChar c)
{
    const char16_t u = c.unicode();
    // Full-width digits are not in the table and come back unchanged, which is already the box
    // form; ○ also stays as it is.
    int d = (u >= u'0' && u <= u'9') ? u - u'0' : kanjiDigit(u);
    if (d < 0)
        return QString(c);
    return QString(QChar(char16_t(u'０' + d)));
}

QString toLineDigit(QChar c)
{
    const char16_t u = c.unicode();
    int d = (u >= u'０' && u <= u'９') ? u - u'０' : kanjiDigit(u);
    if (d < 0)
        return QString(c);
    return QString(QChar(char16_t(u'0' + d)));
}

} // namespace portome
