#pragma once
// The one ordering of readings (ふりがな) that every sorted list shares: the
// search window's list, the working lists and the list printout.
#include <QString>

namespace portome {

// Negative, zero or positive as a sorts before, with or after b in the
// Japanese order (かき, がき, かとう, がもう: kana-row order, voiced after
// unvoiced only where the rest is equal).
int compareReadings(const QString &a, const QString &b);
inline bool readingLess(const QString &a, const QString &b) { return compareReadings(a, b) < 0; }

} // namespace portome
