#pragma once
// Characters as the user sees them: a character outside the basic plane
// (𠮷, held as a surrogate pair) is one character, one cell of a card's
// column and one count, never two halves.
#include <QString>
#include <QStringView>

namespace portome {

// The characters of the text, a surrogate pair counting as one.
qsizetype characterCount(QStringView text);

// The text of the i-th character (counted as above); empty past the end.
QString characterAt(QStringView text, qsizetype i);

// The first n characters, and the text from the n-th character on.
QString firstCharacters(QStringView text, qsizetype n);
QString charactersFrom(QStringView text, qsizetype n);

} // namespace portome
