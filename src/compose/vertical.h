#pragma once
// Conversions of text for vertical writing on a postcard. All pure.
#include <QString>

namespace portome {

// Letters to full width, digits to kanji numerals, zeros to "○", every dash
// to the long-vowel mark.
QString toVerticalAddress(const QString &text, const QString &longVowelMark);
// Every dash to the long-vowel mark; nothing else changes.
QString toVerticalName(const QString &text, const QString &longVowelMark);
// A digit of either width or a kanji numeral to the full-width digit.
QString toBoxDigit(QChar c);
// A full-width digit or kanji numeral to the half-width digit.
QString toLineDigit(QChar c);

} // namespace portome
