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
    const AddressRecord before = book.at(slot);
    book.at(slot) = entry;
    const auto cause = saveBook();
    emit entryChanged(slot, before);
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
