#pragma once
// The seasons of New Year's cards. A season is named by the New Year it
// leads to: from October 1 the coming year, so that the cards written in
// December and those that arrive in January fall in one season (on
// 2026-12-13 the season is 2027, and so it stays until September 30, 2027).
#include <QDate>

namespace portome::record {

int seasonOf(QDate day);

} // namespace portome::record
