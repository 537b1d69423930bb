#pragma once
// The conversions a contact's texts go through on their way into the book:
// phones write readings in katakana, often half-width, and addresses in
// half-width digits; the book holds readings in hiragana and addresses as
// the postal lookup writes them. Qt Core only.
#include <QString>

namespace portome::contacts {

// Half-width katakana (with their sound marks) as full-width katakana;
// nothing else changes.
QString fullWidthKatakana(const QString &text);

// A reading as the book holds it: katakana (full- or half-width) as
// hiragana, ヴ as ぶ and ヵ ヶ as か け (code page 932 has no ゔ ゕ ゖ), a
// half-width space or 「・」 between the parts as a full-width space, spaces
// at the ends dropped. Anything else stays for the reading's rule to judge.
QString readingAsHiragana(const QString &text);

// Half-width letters, digits, hyphens and spaces as their full-width forms
// (ABC → ＡＢＣ), and half-width katakana as full-width: a name as it is
// typed into the entry window, whose rule refuses half-width characters.
QString fullWidthText(const QString &text);

// An address as the address lines take it: half-width katakana (refused by
// the lines' rule) as full-width, the dashes code page 932 lacks (‐ − …) as
// 「－」; half-width digits stay, as the card sets them either way.
QString addressForm(const QString &text);

} // namespace portome::contacts
