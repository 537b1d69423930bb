#pragma once
// Texts set in columns of a fixed-pitch font, for the lists that show an
// entry a line: a full-width character takes a cell, a half-width one half.
#include <QString>

namespace portome {

// The text in a column of cells, filled with spaces to its width; the last
// cell is the gap to the next column, and a text too long for the rest ends
// in 「…」.
QString inCells(const QString &text, int cells);

} // namespace portome
