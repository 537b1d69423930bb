/*
 * Builds the record window's list from the address book and the card record. Each book slot gets
 * one row with the marks of the shown season and of the one before, filtered and sorted by
 * reading. Also provides the season's counts, the seasons to offer and a prefix search over the
 * rows. Rows carry their slot, so callers reach the book entry through it.
 */
#include "record/recordlist.h"

#include "core/textcells.h"

#include "core/readingorder.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace portome::record {

namespace {

// All four marks set give 出届喪寒; only received gives ・届・・.
QString marksText(const SeasonMarks &m)
{
    // one cell a mark, so that the columns stand under each other
    return (m.sent ? u"出"_s : u"・"_s) + (m.received ? u"届"_s : u"・"_s) + (m.mourning ? u"喪"_s : u"・"_s)
        + (m.kanchu ? u"寒"_s : u"・"_s);
}

// These are the cell widths given to inCells for the reading and the name, which come before the
// mark columns.
constexpr int kReadingCells = 13, kNameCells = 10;

bool passes(const SeasonMarks &m, const SeasonMarks &previous, RecordFilter filter)
{
    switch (filter) {
    case RecordFilter::All:
        return true;
    case RecordFilter::ReceivedNotSent:
        return m.received && !m.sent;
    case RecordFilter::SentNotReceived:
        return m.sent && !m.received;
    case RecordFilter::Mourning:
        return m.mourning || previous.mourning;
    }
    // This line is reached only for a value outside the four enum cases; such a filter shows the
    // row.
    return true;
}

QString withoutSpaces(QString s)
{
    s.remove(u' ');
    s.remove(u'　');
    return s;
}

} // namespace

std::vector<RecordRow> recordRowsOf(const AddressBook &book, const CardRecord &record, int season,
                                    RecordFilter filter, int slot)
{
    const AddressRecord &r = book.at(slot);
    // slot is 1-based, since recordRows and recordCounts walk it from 1 to entryCount.
    RecordRow row{slot, keyOf(r), {}, {}, {}};
    row.marks = record.marks(row.key, season);
    // season - 1 is the New Year before, e.g. 2026 beside 2027, which the Mourning filter and the
    // second mark column use.
    row.previous = record.marks(row.key, season - 1);
    if (!passes(row.marks, row.previous, filter))
        return {};
    // The text is the reading, the name, this season's marks, a full-width space and last season's
    // marks. The note follows after another full-width space, only when there is a note.
    row.text = inCells(r.reading(), kReadingCells) + inCells(r.name(), kNameCells) + marksText(row.marks) + u"　"_s
        + marksText(row.previous) + (row.marks.note.isEmpty() ? QString() : u"　"_s + row.marks.note);
    return {std::move(row)};
}

std::vector<RecordRow> recordRows(const AddressBook &book, const CardRecord &record, int season,
                                  RecordFilter filter)
{
    std::vector<RecordRow> rows;
    rows.reserve(size_t(book.entryCount));
    for (int slot = 1; slot <= book.entryCount; ++slot) {
        std::vector<RecordRow> one = recordRowsOf(book, record, season, filter, slot);
        if (!one.empty())
            rows.push_back(std::move(one.front()));
    }
    // stable_sort keeps slot order among entries with equal readings, so their order is the same
    // on every refresh.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RecordRow &a, const RecordRow &b) { return readingLess(a.key.reading, b.key.reading); });
    return rows;
}

RecordCounts recordCounts(const AddressBook &book, const CardRecord &record, int season)
{
    RecordCounts c;
    // Every slot of the book is counted, whatever filter the list uses; each bool adds 0 or 1.
    for (int slot = 1; slot <= book.entryCount; ++slot) {
        const SeasonMarks m = record.marks(keyOf(book.at(slot)), season);
        ++c.entries;
        c.sent += m.sent;
        c.received += m.received;
        c.mourning += m.mourning;
        c.kanchu += m.kanchu;
        c.receivedNotSent += m.received && !m.sent;
    }
    return c;
}

QList<int> seasonChoices(const CardRecord &record, int current)
{
    QList<int> seasons = record.seasons();
    if (!seasons.contains(current))
        seasons.append(current);
    // Newest first: record seasons 2025 and 2026 with current 2027 give 2027, 2026, 2025. A
    // current season that is already present is not added twice.
    std::sort(seasons.begin(), seasons.end(), std::greater<int>());
    return seasons;
}

int leaveOutMourning(WorkingList &list, const CardRecord &record, int season)
{
    const auto before = list.entries.size();
    std::erase_if(list.entries, [&](const WorkingEntry &e) { return record.marks({e.name, e.reading}, season).mourning; });
    // Erasing shifts positions, so the list's cursor and start position are reset to the first
    // entry rather than left on another entry or past the end.
    list.current = 0;
    list.startPosition = 0;
    // Size before minus size after gives the number removed.
    return int(before - list.entries.size());
}

int rowStartingWith(const std::vector<RecordRow> &rows, const AddressBook &book, const QString &typed)
{
    const QString key = withoutSpaces(typed);
    // Input that is empty or only spaces finds nothing, instead of matching the first row.
    if (key.isEmpty())
        return -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const AddressRecord &r = book.at(rows[i].slot);
        // Compares against the book's own reading and name, stripped the same way; the first row
        // in list order wins.
        if (withoutSpaces(r.reading()).startsWith(key) || withoutSpaces(r.name()).startsWith(key))
            return int(i);
    }
    return -1;
}

} // namespace portome::record
