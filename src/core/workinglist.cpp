/*
 * Selects the address book entries of one list kind, writes them through a working file, and
 * rebuilds the sorted list from what the file gives back. listEntries makes the same selection and
 * sort in memory. Both mend a postal code typed with 「ー」 in the book itself before taking its
 * fields, and both sort with sortWorkingList. buildWorkingList also finds the start position
 * handed over from the search window.
 */
#include "workinglist.h"

#include "core/readingorder.h"
#include "core/workfile.h"

#include <QStringList>
#include <algorithm>

namespace portome {

bool inList(const AddressRecord &r, ListKind kind)
{
    switch (kind) {
    case ListKind::All:
        return true;
    case ListKind::NewYear:
        return r.newYearMark() == kMark;
    case ListKind::Gift:
        return r.giftMark() == kMark;
    case ListKind::User1:
        return r.userMark(0) == kMark;
    case ListKind::User2:
        return r.userMark(1) == kMark;
    case ListKind::User3:
        return r.userMark(2) == kMark;
    }
    // Reached only for a value outside the enumerators, such as ListKind(6) made from an int.
    return false;
}

void sortWorkingList(std::vector<WorkingEntry> &entries)
{
    // Being stable, the sort keeps slot order among equal readings.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WorkingEntry &a, const WorkingEntry &b) {
                         return readingLess(a.reading, b.reading);
                     });
}

namespace {

constexpr int kWorkFields = 6;

// A "ー" typed as the hyphen of a postal code ("123ー4567") becomes "-".
void fixPostalHyphen(AddressRecord &r)
{
    const Field &code = r.field(Fld::PostalCode);
    // Only the fourth character is looked at, so 「123ー4567」 becomes 「123-4567」; a null or shorter
    // code is left alone, and the change is written into the book.
    if (code && code->size() >= 4 && code->at(3) == u'ー') {
        QString fixed = *code;
        fixed[3] = u'-';
        r.set(Fld::PostalCode, fixed);
    }
}

} // namespace

std::vector<WorkingEntry> listEntries(AddressBook &book, ListKind kind)
{
    std::vector<WorkingEntry> entries;
    for (int slot = 1; slot <= book.entryCount; ++slot) {
        AddressRecord &r = book.at(slot);
        if (!inList(r, kind))
            continue;
        fixPostalHyphen(r);
        entries.push_back({r.postalCode(), r.addressLine1(), r.addressLine2(), r.addressLine3(), r.name(),
                           std::int16_t(slot), r.reading(), {}});
    }
    sortWorkingList(entries);
    return entries;
}

std::optional<QString> buildWorkingList(const DataDir &dir, AddressBook &book, ListKind kind,
                                        WorkFile file, WorkingList &list,
                                        const std::optional<SearchHandover> &handover)
{
    // Cleared first, so that a failed build returns with an empty list.
    list.entries.clear();
    list.current = 0;
    list.startPosition = 0;

    const QString path =
        dir.file(QString::fromLatin1(file == WorkFile::Whole ? kWorkFile1 : kWorkFile2));

    // slotTable[i] is the book slot of the i-th written line; the file does not hold slots, and
    // the read-back lines match the written ones one for one.
    std::vector<std::int16_t> slotTable;
    slotTable.reserve(size_t(book.entryCount));
    int startPosition = 0;
    std::vector<QStringList> lines;
    for (int slot = 1; slot <= book.entryCount; ++slot) {
        AddressRecord &r = book.at(slot);
        if (!inList(r, kind))
            continue;
        fixPostalHyphen(r);
        lines.push_back({r.name(), r.postalCode(), r.addressLine1(), r.addressLine2(), r.addressLine3(),
                         r.reading()});
        slotTable.push_back(std::int16_t(slot));
        // A negative selected row makes 0 the fallback position.
        if (handover && handover->slot == slot)
            startPosition = std::max(handover->selectedRow, 0);
    }
    std::vector<QStringList> back;
    if (auto failed = passThroughWorkFile(path, lines, kWorkFields, back))
        return failed->cause;

    // every line came back as the entry it was written from
    std::vector<WorkingEntry> entries;
    entries.reserve(back.size());
    for (size_t i = 0; i < back.size(); ++i) {
        const QStringList &f = back[i];
        // The file's field order is mapped back to WorkingEntry's order; jointName stays empty.
        entries.push_back({f[1], f[2], f[3], f[4], f[0], slotTable[i], f[5], {}});
    }

    sortWorkingList(entries);
    list.entries = std::move(entries);
    if (handover) {
        // The search window's row index is the position only while its list
        // and this one agree; two entries with the same reading (or readings
        // that differ only past the list's cut) can stand in another order
        // there. The handed-over entry's own place is always right.
        list.startPosition = startPosition;
        // With no selected row, only the fallback is kept; otherwise the first entry with the
        // handed-over slot gives the position.
        for (int i = 0; handover->selectedRow >= 0 && i < list.count(); ++i) {
            if (list.entries[size_t(i)].bookSlot == handover->slot) {
                list.startPosition = i;
                break;
            }
        }
    }
    return std::nullopt;
}

} // namespace portome
