// The address book loader, with the conversion from the older layout and
// the salvage of a damaged file: a book that loads saves and loads again as
// the same entries; a converted book reads back as it was converted; what is
// salvaged is a sound book; a file that is refused stays as it was on disk.
#include "core/addressbook.h"
#include "core/codec.h"
#include "fuzzcheck.h"

using namespace portome;

namespace {

// The file text a book is saved as, then loaded again.
void savesAndLoadsAgain(AddressBook book)
{
    const auto bytes = encodeCp932(formatAddressBook(book));
    if (!bytes)
        return; // a character the code page cannot hold: the save refuses it
    AddressBook again;
    FUZZ_CHECK(parseAddressBook(*bytes, again).status == BookLoadStatus::Loaded);
    FUZZ_CHECK(again.entryCount == book.entryCount);
    for (int slot = 0; slot <= book.entryCount; ++slot)
        FUZZ_CHECK(again.at(slot) == book.at(slot));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    AddressBook book;
    QByteArray converted;
    const BookLoadResult r = parseAddressBook(bytes, book, &converted);
    const SalvagedBook salvaged = salvageAddressBook(bytes);

    FUZZ_CHECK(salvaged.book.entryCount >= 0 && salvaged.book.entryCount < kBookSlots);
    for (int slot = 1; slot <= salvaged.book.entryCount; ++slot)
        FUZZ_CHECK(salvaged.book.at(slot).passesEntryTest());
    int lastSkipped = 0;
    for (const LineRange &range : salvaged.skipped) {
        FUZZ_CHECK(range.first > lastSkipped && range.last >= range.first);
        lastSkipped = range.last;
    }

    switch (r.status) {
    case BookLoadStatus::Loaded:
        // a sound book is salvaged whole
        FUZZ_CHECK(salvaged.skipped.empty() && !salvaged.olderLayout);
        FUZZ_CHECK(salvaged.book.entryCount == book.entryCount);
        for (int slot = 0; slot <= book.entryCount; ++slot)
            FUZZ_CHECK(salvaged.book.at(slot) == book.at(slot));
        savesAndLoadsAgain(book);
        break;
    case BookLoadStatus::Converted: {
        AddressBook again;
        FUZZ_CHECK(parseAddressBook(converted, again).status == BookLoadStatus::Loaded);
        FUZZ_CHECK(again.entryCount == book.entryCount);
        for (int slot = 0; slot <= book.entryCount; ++slot)
            FUZZ_CHECK(again.at(slot) == book.at(slot));
        savesAndLoadsAgain(book);
        break;
    }
    case BookLoadStatus::Damaged:
        FUZZ_CHECK(!r.cause.isEmpty());
        savesAndLoadsAgain(salvaged.book);
        break;
    default:
        break;
    }
    if (r.status == BookLoadStatus::Loaded)
        return 0;

    // from the disk: a file that is refused is left exactly as it was
    const DataDir dir = fuzz::scratchDir();
    const QString path = dir.file(QString::fromLatin1(kBookFile));
    fuzz::writeFile(path, bytes);
    AddressBook loaded;
    const BookLoadResult fromDisk = loadAddressBook(dir, loaded);
    FUZZ_CHECK(fromDisk.status == r.status);
    if (r.status == BookLoadStatus::Converted)
        FUZZ_CHECK(fuzz::readFile(path) == converted);
    else
        FUZZ_CHECK(fuzz::readFile(path) == bytes);
    FUZZ_CHECK(fuzz::entriesIn(dir) == 1);
    return 0;
}
