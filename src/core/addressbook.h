#pragma once
#include "datadir.h"
#include "recordio.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace portome {

// The 16 fields of an entry, in the order of the file.
enum class Fld : int {
    PostalCode, AddressLine1, AddressLine2, AddressLine3, Name, Reading, Tel, Fax, Memo,
    NewYearMark, GiftMark, UserMark1, UserMark2, UserMark3, JointName, Reserved
};
inline constexpr int kRecordFields = 16;
inline constexpr int kOlderRecordFields = 11;

// The check mark: full-width capital X.
inline const QString kMark = QStringLiteral("Ｘ");

struct AddressRecord {
    std::array<Field, kRecordFields> fields;

    QString text(Fld f) const { return fieldText(fields[size_t(f)]); }
    const Field &field(Fld f) const { return fields[size_t(f)]; }
    void set(Fld f, const QString &v) { fields[size_t(f)] = v; }
    void clearValue(Fld f) { fields[size_t(f)] = std::nullopt; }

    QString postalCode() const { return text(Fld::PostalCode); }
    QString addressLine1() const { return text(Fld::AddressLine1); }
    QString addressLine2() const { return text(Fld::AddressLine2); }
    QString addressLine3() const { return text(Fld::AddressLine3); }
    QString name() const { return text(Fld::Name); }
    QString reading() const { return text(Fld::Reading); }
    QString tel() const { return text(Fld::Tel); }
    QString fax() const { return text(Fld::Fax); }
    QString memo() const { return text(Fld::Memo); }
    QString newYearMark() const { return text(Fld::NewYearMark); }
    QString giftMark() const { return text(Fld::GiftMark); }
    QString userMark(int i) const { return text(Fld(int(Fld::UserMark1) + i)); }
    QString jointName() const { return text(Fld::JointName); }

    // The test that tells an entry of the current layout: a name, a reading,
    // and marks that hold "Ｘ" or nothing.
    bool passesEntryTest() const;

    friend bool operator==(const AddressRecord &, const AddressRecord &) = default;
};

inline constexpr int kBookSlots = 1502;     // slot 0 and up to 1501 entries
inline constexpr int kMaxNewEntries = 1500; // a new entry needs fewer than this

// The slots 0 to 1501. Only the slots used so far are built (a book of a
// few entries costs little to make, copy or parse), but room for every slot
// is reserved from the start, so that a reference to a slot stays valid
// while later slots come into use.
struct AddressBook {
    AddressBook() { reserveAll(); }
    AddressBook(const AddressBook &o) : entryCount(o.entryCount), mostEntries(o.mostEntries)
    {
        reserveAll();
        records = o.records;
    }
    AddressBook &operator=(const AddressBook &o)
    {
        if (this != &o) {
            reserveAll();
            records = o.records;
            entryCount = o.entryCount;
            mostEntries = o.mostEntries;
        }
        return *this;
    }
    AddressBook(AddressBook &&) noexcept = default;
    AddressBook &operator=(AddressBook &&) noexcept = default;

    std::vector<AddressRecord> records; // the slots in use: 0 up to the highest ever asked for
    int entryCount = 0;
    // The most entries the book has had since it was loaded. A backup
    // holding more than that holds entries this run never showed the user,
    // and no save replaces it.
    int mostEntries = 0;

    AddressRecord &at(int slot)
    {
        if (size_t(slot) >= records.size()) {
            reserveAll(); // a book moved from starts again
            records.resize(size_t(slot) + 1);
        }
        return records[size_t(slot)];
    }
    // A new entry after the last one: its slot, blank, counted.
    AddressRecord &append()
    {
        AddressRecord &r = at(entryCount + 1);
        r = AddressRecord{};
        ++entryCount;
        return r;
    }
    // A slot not in use yet reads as a blank record.
    const AddressRecord &at(int slot) const
    {
        static const AddressRecord blank;
        return size_t(slot) < records.size() ? records[size_t(slot)] : blank;
    }

private:
    void reserveAll()
    {
        records.reserve(kBookSlots);
        if (records.empty())
            records.resize(1);
    }
};

enum class BookLoadStatus {
    Loaded,      // read as the current layout
    Created,     // there was no file: a new one was made
    BackupOnly,  // no file, but PORTOME0.OLD holds entries: nothing was made
    Converted,   // an older-layout file was rewritten in the current layout
    TooMany,     // more records than the table has slots
    Damaged,     // not a book the program wrote (cause says why): nothing was changed on disk
    Unreadable,  // not even the name could be looked up (cause says why)
    WriteFailed, // creating or converting the file failed (cause says why); the book is in memory
};

struct BookLoadResult {
    BookLoadStatus status = BookLoadStatus::Loaded;
    QString cause; // in Japanese, naming the line for damage inside the file
    int backupEntries = 0; // BackupOnly: the entries PORTOME0.OLD holds
};

// A book file larger than this is refused before it is read: 1502 records
// of 16 fields, each far longer than any entry the windows let one type.
inline constexpr qint64 kMaxBookBytes = 16 * 1024 * 1024;

// Parses file bytes as the address book; pure, touches no file. On Converted
// the converted bytes are handed back in converted. Only what the program
// writes loads: each record on lines of its own with exactly 16 (or, in the
// older layout, 11) fields, every entry passing the entry test, no quote in
// a field, only code page 932 and no NUL byte. Anything else is Damaged,
// with the first fault and its line as the cause.
BookLoadResult parseAddressBook(const QByteArray &bytes, AddressBook &book,
                                QByteArray *converted = nullptr);

// Lines of a file, counted from 1, both ends included.
struct LineRange {
    int first = 0;
    int last = 0;
    friend bool operator==(const LineRange &, const LineRange &) = default;
};

// What can be read from a damaged book: the records read in order; at a
// record that fails, reading goes on at the next line that begins a whole
// record passing the entry test. The first record is the blank record as
// always (blank when it fails itself).
struct SalvagedBook {
    AddressBook book;
    std::vector<LineRange> skipped;
    bool olderLayout = false; // read as 11-field records (more entries that way)
};
SalvagedBook salvageAddressBook(const QByteArray &bytes);

// Loads PORTOME0.DAT from the data directory, creating it only where there is
// no such name at all, or converting it. Anything else that is not a book
// file the program wrote (empty, a dangling link, a directory, too large,
// unreadable, damaged inside) is Damaged and left untouched. Where no
// PORTOME0.DAT exists but a sound PORTOME0.OLD with entries does, nothing is
// created: BackupOnly, and the user chooses (startFromBackup or
// createEmptyBook).
BookLoadResult loadAddressBook(const DataDir &dir, AddressBook &book);

// Where PORTOME0.DAT is missing: it becomes a copy of PORTOME0.OLD, or a
// new book without entries (PORTOME0.OLD stays as it is). Returns the cause
// of a failure.
std::optional<QString> startFromBackup(const DataDir &dir);
std::optional<QString> createEmptyBook(const DataDir &dir);

// The file text of slots 0 to entryCount. Slot 0's memo and fields 11 to 16
// become empty texts, as every saved book has them.
QString formatAddressBook(AddressBook &book);

// Writes the whole book, keeping the file before as PORTOME0.OLD. Returns the
// cause of a failure; then memory and both files are left as they were.
// A PORTOME0.DAT without entries (empty, or not a sound book) never replaces
// a PORTOME0.OLD that holds entries, and no save replaces a PORTOME0.OLD
// holding more entries than book.mostEntries: the backup then stays as it
// is.
std::optional<QString> saveAddressBook(const DataDir &dir, AddressBook &book);

// Removes the entry at slot k (1 to entryCount): every slot above moves down
// by one, all 16 fields, and entryCount goes down by one.
void removeEntryAt(AddressBook &book, int slot);

// Starting again after damage: the damaged PORTOME0.DAT is kept as a new
// PORTOME0.BAD (PORTOME0.BAD.1, .2, … when that name is taken; none is ever
// overwritten), then PORTOME0.DAT is written anew. PORTOME0.OLD stays as it
// is.
struct BookRepair {
    QString keptAs;                // the name the damaged file is kept under
    std::optional<QString> failure; // the cause, when it could not be done
};
// The next name the damaged file would be kept under.
QString nextDamagedBookName(const DataDir &dir);
// PORTOME0.DAT becomes a copy of PORTOME0.OLD.
BookRepair restoreBookFromBackup(const DataDir &dir);
// PORTOME0.DAT becomes the book read from what was left of it.
BookRepair replaceDamagedBook(const DataDir &dir, AddressBook &salvaged);

} // namespace portome
