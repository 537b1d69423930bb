#include "csv/csvexport.h"

#include "core/codec.h"
#include "core/recordio.h"
#include "csv/csvreader.h"

namespace portome::csv {

namespace {

const QString &itemOf(const WorkingEntry &e, int item)
{
    switch (item) {
    case Name:
        return e.name;
    case PostalCode:
        return e.postalCode;
    case Address1:
        return e.addressLine1;
    case Address2:
        return e.addressLine2;
    default:
        return e.addressLine3;
    }
}

// The written column (1 to n) of each item, 0 for an item left out: at
// position 0, beyond n, or in the place of a later item.
std::array<int, kMappedItems> writtenColumns(const CsvMapping &mapping, int fieldsPerRecord)
{
    std::array<int, kMappedItems> at{};
    for (int item = 0; item < kMappedItems; ++item) {
        const int p = mapping.position(item);
        at[size_t(item)] = p >= 1 && p <= fieldsPerRecord ? p : 0;
    }
    for (int item = 0; item < kMappedItems; ++item) {
        for (int later = item + 1; later < kMappedItems; ++later) {
            if (at[size_t(later)] == at[size_t(item)])
                at[size_t(item)] = 0;
        }
    }
    return at;
}

} // namespace

QString exportText(const std::vector<WorkingEntry> &entries, const CsvMapping &mapping, int fieldsPerRecord)
{
    const auto at = writtenColumns(mapping, fieldsPerRecord);
    QString text;
    std::vector<Field> row;
    for (const WorkingEntry &e : entries) {
        row.assign(size_t(fieldsPerRecord), std::nullopt);
        for (int item = 0; item < kMappedItems; ++item) {
            if (at[size_t(item)])
                row[size_t(at[size_t(item)] - 1)] = itemOf(e, item);
        }
        writeRecord(text, row);
    }
    return text;
}

ExportResult exportBytes(const std::vector<WorkingEntry> &entries, const CsvMapping &mapping)
{
    ExportResult result;
    const auto n = wholeNumberIn(mapping.fieldsPerRecord, kMinExportFields, kMaxFields);
    if (!n) {
        result.failure = ExportFailure::BadFieldCount;
        return result;
    }
    // The first written item holding characters the file cannot hold, as
    // charsOf finds them, goes into the result.
    const auto at = writtenColumns(mapping, *n);
    auto faultFound = [&](auto charsOf) {
        for (size_t k = 0; k < entries.size(); ++k) {
            for (int item = 0; item < kMappedItems; ++item) {
                if (!at[size_t(item)])
                    continue;
                const QString chars = charsOf(itemOf(entries[k], item));
                if (!chars.isEmpty()) {
                    result.failure = ExportFailure::Unencodable;
                    result.entry = int(k);
                    result.item = item;
                    result.characters = chars;
                    return true;
                }
            }
        }
        return false;
    };
    // A double quote would end its field early on reading back (an imported
    // list can hold one in an unquoted field; nothing inside a field is
    // escaped).
    if (faultFound([](const QString &text) { return text.contains(u'"') ? QStringLiteral("\"") : QString(); }))
        return result;
    if (auto bytes = encodeCp932(exportText(entries, mapping, *n))) {
        result.bytes = std::move(*bytes);
        return result;
    }
    // name the first item code page 932 cannot hold; the separators are
    // plain ASCII, so some item is at fault, and should none be found,
    // nothing is written all the same
    if (!faultFound([](const QString &text) {
            QString chars;
            encodeCp932(text, &chars);
            return chars;
        }))
        result.failure = ExportFailure::Unencodable;
    return result;
}

} // namespace portome::csv
