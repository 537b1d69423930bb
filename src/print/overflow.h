#pragma once
// Text that does not fit its cells: a line past 15 characters or a name
// past its column, which imported lists and long honorifics can produce.
// The cells print what they hold and nothing more; the preview marks such a
// column, and continuous printing asks before it cuts anything.
#include "core/card.h"
#include "print/template.h"

#include <QString>
#include <vector>

namespace portome {

struct Overflow {
    CellSource column;
    int cells = 0; // the column's cells
    QString cut;   // what does not print, spaces at the end included
};

// The columns of card whose text goes on past their cells with more than
// spaces; in template order.
std::vector<Overflow> overflowingColumns(const ComposedCard &card);

} // namespace portome
