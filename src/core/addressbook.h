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

struct AddressBook {
    AddressBook() : records(kBookSlots) {}
    std::vector<AddressRecord> records;
    int entryCount = 0;

    AddressRecord &at(int slot) { return records[size_t(slot)]; }
    const AddressRecord &at(int slot) const { return records[size_t(slot)]; }
};

enum class BookLoadStatus {
    Loaded,      // read as the current layout
    Created,     // there was no file: a new one was made
    Converted,   // an older-layout file was rewritten in the current layout
    TooMany,     // more records than the table has slots
    Damaged,     // neither layout reads cleanly: nothing was changed on disk
    Unreadable,  // the file could not be read (cause says why)
    WriteFailed, // creating or converting the file failed (cause says why); the book is in memory
};

struct BookLoadResult {
    BookLoadStatus status = BookLoadStatus::Loaded;
    QString cause;
};

// Parses file bytes as the address book; pure, touches no file. On Converted
// the converted bytes are handed back in converted.
BookLoadResult parseAddressBook(const QByteArray &bytes, AddressBook &book,
                                QByteArray *converted = nullptr);

// Loads PORTOME0.DAT from the data directory, creating or converting it.
BookLoadResult loadAddressBook(const DataDir &dir, AddressBook &book);

// The file text of slots 0 to entryCount. Slot 0's memo and fields 11 to 16
// become empty texts, as every saved book has them.
QString formatAddressBook(AddressBook &book);

// Writes the whole book, keeping the file before as PORTOME0.OLD. Returns the
// cause of a failure; then memory and both files are left as they were.
std::optional<QString> saveAddressBook(const DataDir &dir, AddressBook &book);

// Replaces a damaged PORTOME0.DAT by PORTOME0.OLD, keeping the damaged file
// as PORTOME0.BAD. Returns the cause of a failure.
std::optional<QString> restoreBookFromBackup(const DataDir &dir);

inline constexpr const char *kDamagedBookFile = "PORTOME0.BAD";

} // namespace portome
