#pragma once
// Text that does not fit its column even condensed to the limit (fitColumn):
// a line far past 15 characters or a name far past its column. What fits
// prints; the preview marks such a column, and continuous printing asks
// before it cuts anything.
#include "core/card.h"
#include "print/template.h"

#include <QString>
#include <vector>

namespace portome {

struct Overflow {
    CellSource column;
    int cells = 0;     // the column's cells
    ColumnFit fit;     // how the characters that print are set
    QString cut;       // what does not print, spaces at the end included
};

// The columns of card whose text goes on past what fits with more than
// spaces; in template order.
std::vector<Overflow> overflowingColumns(const ComposedCard &card);

} // namespace portome
