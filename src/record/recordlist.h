#pragma once
// The record window's list: every entry of the book in reading order with
// its marks for the season shown and the one before, filtered, and the
// counts of the season. Qt Core only.
#include "core/addressbook.h"
#include "core/workinglist.h"
#include "record/cardrecord.h"

#include <QList>
#include <QString>
#include <vector>

namespace portome::record {

enum class RecordFilter {
    All,
    ReceivedNotSent, // 届いたが出していない: to answer with a 寒中見舞い
    SentNotReceived, // 出したが届いていない
    Mourning,        // 喪中, this season or the one before
};

struct RecordRow {
    int slot = 0; // the entry's slot in the book
    EntryKey key;
    SeasonMarks marks;    // the season shown
    SeasonMarks previous; // the season before
    QString text;         // the row as the list shows it
};

struct RecordCounts {
    int entries = 0;
    int sent = 0, received = 0, mourning = 0, kanchu = 0;
    int receivedNotSent = 0;
    friend bool operator==(const RecordCounts &, const RecordCounts &) = default;
};

std::vector<RecordRow> recordRows(const AddressBook &book, const CardRecord &record, int season,
                                  RecordFilter filter);
// The row of one entry, in a vector of one, or none when it does not pass
// the filter.
std::vector<RecordRow> recordRowsOf(const AddressBook &book, const CardRecord &record, int season,
                                    RecordFilter filter, int slot);
RecordCounts recordCounts(const AddressBook &book, const CardRecord &record, int season);

// The seasons to offer: every season in the record and the current one, the
// newest first.
QList<int> seasonChoices(const CardRecord &record, int current);

// Leaves the entries in mourning in the season out of a list of New Year's
// cards; how many it left out.
int leaveOutMourning(WorkingList &list, const CardRecord &record, int season);

// The first row whose reading or name begins with typed (spaces ignored), or
// -1: the search box of the ticking-off.
int rowStartingWith(const std::vector<RecordRow> &rows, const AddressBook &book, const QString &typed);

} // namespace portome::record
