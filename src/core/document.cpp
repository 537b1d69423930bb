/*
 * Applies each edit of the address book in memory, saves the whole book through saveBook, and only
 * then emits the signal for the entry. Listeners therefore run after bookUnsaved already reflects
 * that save. A failed save still leaves the edit in memory and still announces it, and the cause
 * goes back to the caller.
 */
#include "document.h"

namespace portome {

std::optional<QString> Document::saveBook()
{
    const std::optional<QString> cause = saveAddressBook(dir, book);
    bookUnsaved = cause.has_value();
    return cause;
}

std::optional<QString> Document::addEntry(const AddressRecord &entry)
{
    book.append() = entry;
    const auto cause = saveBook();
    emit entryAdded(book.entryCount);
    return cause;
}

std::optional<QString> Document::replaceEntry(int slot, const AddressRecord &entry)
{
    // Copied before the overwrite, because entryChanged must carry the old entry.
    const AddressRecord before = book.at(slot);
    book.at(slot) = entry;
    const auto cause = saveBook();
    emit entryChanged(slot, before);
    return cause;
}

std::optional<QString> Document::mergeEntries(const std::vector<AddressRecord> &added,
                                              const std::vector<std::pair<int, AddressRecord>> &replaced)
{
    std::vector<AddressRecord> before;
    for (const auto &[slot, entry] : replaced) {
        before.push_back(book.at(slot));
        // All changes are applied before any additions.
        book.at(slot) = entry;
    }
    // With entryCount 5 before and two entries appended, first is 6 and the loop at the end
    // announces slots 6 and 7.
    const int first = book.entryCount + 1;
    for (const AddressRecord &entry : added)
        book.append() = entry;
    const auto cause = saveBook();
    // before[i] lines up with replaced[i]. Changes are announced before additions.
    for (size_t i = 0; i < replaced.size(); ++i)
        emit entryChanged(replaced[i].first, before[i]);
    for (int slot = first; slot <= book.entryCount; ++slot)
        emit entryAdded(slot);
    return cause;
}

std::optional<QString> Document::removeEntry(int slot)
{
    removeEntryAt(book, slot);
    const auto cause = saveBook();
    emit entryRemoved(slot);
    return cause;
}

} // namespace portome
