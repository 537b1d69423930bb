#include "addressbook.h"

#include "codec.h"
#include "safesave.h"

#include <QFileInfo>

namespace portome {

bool AddressRecord::passesEntryTest() const
{
    const QString ny = newYearMark();
    const QString gift = giftMark();
    return !name().isEmpty() && !reading().isEmpty() && (ny.isEmpty() || ny == kMark)
        && (gift.isEmpty() || gift == kMark);
}

namespace {

enum class Scan { Ok, Failed, TooMany };

// Reads records of `width` fields into book slots 0, 1, ...; with `test`,
// every record above slot 0 must pass the entry test.
Scan scanRecords(const QString &text, int width, bool test, AddressBook &book)
{
    RecordReader reader(text);
    std::vector<Field> rec;
    int slot = 0;
    while (!reader.atEnd()) {
        if (slot >= kBookSlots)
            return Scan::TooMany;
        if (!reader.readRecord(width, rec))
            return Scan::Failed;
        AddressRecord &r = book.at(slot);
        r = AddressRecord{};
        for (int i = 0; i < width; ++i)
            r.fields[size_t(i)] = rec[size_t(i)];
        if (test && slot > 0 && !r.passesEntryTest())
            return Scan::Failed;
        ++slot;
    }
    book.entryCount = slot > 0 ? slot - 1 : 0;
    if (slot == 0)
        book.at(0) = AddressRecord{};
    return Scan::Ok;
}

QString tooManyCause() { return QStringLiteral("too many records"); }

} // namespace

BookLoadResult parseAddressBook(const QByteArray &bytes, AddressBook &book, QByteArray *converted)
{
    const DecodeResult decoded = decodeCp932(bytes);
    if (!decoded.clean) {
        return {BookLoadStatus::Damaged,
                QStringLiteral("Shift_JIS として読めない文字が含まれています")};
    }
    AddressBook current;
    switch (scanRecords(decoded.text, kRecordFields, true, current)) {
    case Scan::Ok:
        book = std::move(current);
        return {BookLoadStatus::Loaded, {}};
    case Scan::TooMany:
        return {BookLoadStatus::TooMany, tooManyCause()};
    case Scan::Failed:
        break;
    }
    // Not the current layout. An older-layout file reads as whole 11-field
    // records that all pass the entry test; anything else is a damaged file
    // (for instance a current file whose last record was cut short) and must
    // never be "converted", which would scramble every entry.
    AddressBook older;
    switch (scanRecords(decoded.text, kOlderRecordFields, true, older)) {
    case Scan::TooMany:
        return {BookLoadStatus::TooMany, tooManyCause()};
    case Scan::Failed:
        return {BookLoadStatus::Damaged,
                QStringLiteral("記録の区切りが正しくないか、途中で切れています")};
    case Scan::Ok:
        break;
    }
    QString text;
    for (int slot = 0; slot <= older.entryCount; ++slot)
        writeRecord(text, std::vector<Field>(older.at(slot).fields.begin(), older.at(slot).fields.end()));
    const auto encoded = encodeCp932(text);
    if (!encoded) // cannot happen: the text came from code page 932
        return {BookLoadStatus::Damaged, QStringLiteral("文字コードを変換できません")};
    if (converted)
        *converted = *encoded;
    book = std::move(older);
    return {BookLoadStatus::Converted, {}};
}

BookLoadResult loadAddressBook(const DataDir &dir, AddressBook &book)
{
    const QString path = dir.file(QString::fromLatin1(kBookFile));
    if (!QFileInfo::exists(path)) {
        book = AddressBook{};
        const QByteArray fresh = QByteArray(kRecordFields - 1, ',') + kCrLf;
        if (auto cause = writeFileSafely(path, fresh))
            return {BookLoadStatus::WriteFailed, *cause};
        return {BookLoadStatus::Created, {}};
    }
    QString cause;
    const auto bytes = readWholeFile(path, &cause);
    if (!bytes)
        return {BookLoadStatus::Unreadable, cause};

    QByteArray converted;
    AddressBook loaded;
    BookLoadResult r = parseAddressBook(*bytes, loaded, &converted);
    if (r.status == BookLoadStatus::Converted) {
        if (auto failed = writeFileSafely(path, converted)) {
            // the older file stays as it was; the book is usable in memory
            book = std::move(loaded);
            return {BookLoadStatus::WriteFailed, *failed};
        }
        // read the rewritten file once more, as the current layout
        AddressBook again;
        const DecodeResult text = decodeCp932(converted);
        scanRecords(text.text, kRecordFields, false, again);
        book = std::move(again);
        return r;
    }
    if (r.status == BookLoadStatus::Loaded)
        book = std::move(loaded);
    return r;
}

QString formatAddressBook(AddressBook &book)
{
    AddressRecord &blank = book.at(0);
    for (Fld f : {Fld::Memo, Fld::GiftMark, Fld::UserMark1, Fld::UserMark2, Fld::UserMark3,
                  Fld::JointName, Fld::Reserved}) {
        if (!blank.field(f))
            blank.set(f, QString());
    }
    QString text;
    text.reserve((book.entryCount + 1) * 120);
    for (int slot = 0; slot <= book.entryCount; ++slot) {
        const auto &fs = book.at(slot).fields;
        writeRecord(text, std::vector<Field>(fs.begin(), fs.end()));
    }
    return text;
}

std::optional<QString> saveAddressBook(const DataDir &dir, AddressBook &book)
{
    QString bad;
    const auto bytes = encodeCp932(formatAddressBook(book), &bad);
    if (!bytes) {
        return QStringLiteral("「%1」はファイルに書けない文字です").arg(bad);
    }
    return writeFileSafely(dir.file(QString::fromLatin1(kBookFile)), *bytes,
                           dir.file(QString::fromLatin1(kBookBackupFile)));
}

std::optional<QString> restoreBookFromBackup(const DataDir &dir)
{
    const QString dat = dir.file(QString::fromLatin1(kBookFile));
    const QString old = dir.file(QString::fromLatin1(kBookBackupFile));
    QString cause;
    const auto backup = readWholeFile(old, &cause);
    if (!backup)
        return cause;
    const auto damaged = readWholeFile(dat, &cause);
    if (damaged) {
        if (auto failed = writeFileSafely(dir.file(QString::fromLatin1(kDamagedBookFile)), *damaged))
            return failed;
    }
    return writeFileSafely(dat, *backup);
}

} // namespace portome
