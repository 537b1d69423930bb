/*
 * Maps a date to its card season: October onward counts toward the next year.
 */
#include "record/season.h"

namespace portome::record {

int seasonOf(QDate day)
{
    return day.month() >= 10 ? day.year() + 1 : day.year();
}

} // namespace portome::record
