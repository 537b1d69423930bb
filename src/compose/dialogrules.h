#pragma once
// The arithmetic of the preview's small dialogs: the print-position scale in
// tenths of a millimetre, and the right alignment of an address line.
#include <QString>
#include <cstdint>

namespace portome {

// Scroll-bar ranges of the print position dialog.
inline constexpr int kVerticalMin = -90, kVerticalMax = 260;
inline constexpr int kHorizontalMin = -100, kHorizontalMax = 200;

// Offsets (twips) from scroll values and back, rounded toward minus infinity.
std::int16_t verticalOffsetFromScroll(int v);   // HGKH = floor(120 - 40 v / 7)
std::int16_t horizontalOffsetFromScroll(int h); // HGKW = floor(350 - 40 h / 7)
int scrollFromVerticalOffset(int hgkh);         // floor(21 - 7 HGKH / 40)
int scrollFromHorizontalOffset(int hgkw);       // floor(61.25 - 7 HGKW / 40)

// The millimetres a scroll value stands for, always with one decimal:
// "2.1", "0.5", "-0.5", "0.0", "-15.0".
QString verticalMillimetres(int v);   // v / 10 - 6
QString horizontalMillimetres(int h); // h / 10

// An address line padded on the left with full-width spaces so that it ends
// in the 15th cell; a line longer than 15 characters after trimming stays as
// it is, unless trimLong asks for it to be returned trimmed (the sender
// editor stores its lines trimmed whatever their length). Spaces of either
// width are trimmed from both ends first.
QString alignToFifteenthCell(const QString &line, bool trimLong = false);

} // namespace portome
