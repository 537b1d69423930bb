#pragma once
// A text of the address list in the width of its column: set as it is when
// it fits, narrowed when it is a little too long, cut when even narrowed it
// would run into the next column or off the paper.
#include "print/printer.h"

#include <QString>

namespace portome {

// How narrow a list text may be set: its glyphs keep at least 60% of their
// width. At 10.5 pt a full-width character keeps 6.3 pt, still a little
// wider than a half-width digit, and 「藤」 or 「篠」 stay readable; the
// address column then takes 46 full-width characters instead of 28, and the
// TEL column 21 half-width ones (a number and its extension).
inline constexpr double kMinListNarrow = 0.6;

struct FittedText {
    QString text;      // the text, or its beginning and "…"
    double narrow = 1; // the PrintFont::narrow it is set with
    friend bool operator==(const FittedText &, const FittedText &) = default;
};

// Fits text into width (in the printer's units), measured in the printer's
// current font (not narrowed). A text that fits is set as it is; a longer one
// is narrowed evenly so that it exactly fills the width, down to
// kMinListNarrow; past that it is cut after as many characters as fit with a
// closing "…" at that limit, and the cut text is narrowed as far as it needs
// to fill the width.
FittedText fitToWidth(Printer &out, const QString &text, double width);

} // namespace portome
