/*
 * Maps the records of a CSV file to working-list entries and prepares them for the address book.
 * importEntries reads the records, checks each item's position against the fields per record, and
 * takes each item from its field. It lays out the address lines with importedAddressLines and
 * replaces half-width quotes. unsavableItems names the items code page 932 cannot hold; their
 * entries can then be mended with useSavableForms or dropped with leaveOut.
 */
#include "csv/csvimport.h"

#include "core/addressbreak.h"
#include "core/characters.h"
#include "core/codec.h"
#include "core/settings.h"

#include <algorithm>

namespace portome::csv {

QString alignAddressLine(const QString &text)
{
    const QString trimmed = trimHalfWidth(text);
    const qsizetype chars = characterCount(trimmed);
    // The count is taken on the trimmed text, but the untouched original is returned. With 15
    // cells, 「 港区 」 trims to 「港区」 (2 characters) and gets 13 full-width spaces in front.
    if (chars > kAlignedLineWidth)
        return text;
    return QString(kAlignedLineWidth - chars, QChar(0x3000)) + trimmed;
}

std::array<QString, kAddressLineCount> importedAddressLines(const QString &first, const QString &second,
                                                           const QString &third)
{
    // Only half-width and full-width spaces count as blank; an empty text is blank too.
    const auto blank = [](const QString &t) {
        return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c == u' ' || c == QChar(0x3000); });
    };
    std::array<QString, kAddressLineCount> lines{first, second, third};
    // The three broken lines replace all three given ones, then go through the same alignment.
    if (characterCount(first) > kAddressLineCells && blank(second) && blank(third))
        lines = breakAddress(first, LineThree::RunsOn).lines;
    lines[1] = alignAddressLine(lines[1]);
    lines[2] = alignAddressLine(lines[2]);
    return lines;
}

namespace {

// The items of an entry that the import fills, by MappedItem.
std::array<QString *, kMappedItems> itemsOf(WorkingEntry &e)
{
    return {&e.name, &e.postalCode, &e.addressLine1, &e.addressLine2, &e.addressLine3};
}

} // namespace

std::vector<UnsavableItem> unsavableItems(const std::vector<WorkingEntry> &entries)
{
    std::vector<UnsavableItem> out;
    for (size_t i = 0; i < entries.size(); ++i) {
        // This is a copy, because itemsOf takes a non-const entry.
        WorkingEntry e = entries[i];
        const auto items = itemsOf(e);
        for (int item = 0; item < kMappedItems; ++item) {
            QString chars;
            // chars receives the characters that could not be encoded; one entry can appear once
            // for each failing item.
            if (!encodeCp932(*items[size_t(item)], &chars))
                out.push_back({int(i), item, chars});
        }
    }
    return out;
}

void useSavableForms(std::vector<WorkingEntry> &entries)
{
    for (WorkingEntry &e : entries) {
        for (QString *text : itemsOf(e))
            *text = withSavableForms(*text);
    }
}

void leaveOut(std::vector<WorkingEntry> &entries, const std::vector<UnsavableItem> &items)
{
    std::vector<WorkingEntry> kept;
    kept.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // An entry named by any item is dropped, and the rest keep their order.
        const bool named = std::any_of(items.begin(), items.end(),
                                       [i](const UnsavableItem &u) { return u.entry == int(i); });
        if (!named)
            kept.push_back(std::move(entries[i]));
    }
    entries = std::move(kept);
}

ImportResult importEntries(const QByteArray &bytes, const CsvMapping &mapping)
{
    ImportResult result;
    // A count outside the range becomes 0 and is handed to the reader as it is.
    const int n = wholeNumberIn(mapping.fieldsPerRecord, kMinImportFields, kMaxFields).value_or(0);
    CsvRecords read = readCsvRecords(bytes, n);
    result.encoding = read.encoding;
    result.fieldsPerRecord = n;
    switch (read.failure) {
    case ReadFailure::None:
        break;
    case ReadFailure::NotText:
        result.failure = ImportFailure::NotText;
        return result;
    case ReadFailure::BadFieldCount:
        result.failure = ImportFailure::BadFieldCount;
        return result;
    case ReadFailure::ShortRecord:
        result.failure = ImportFailure::ShortRecord;
        return result;
    case ReadFailure::TooManyRecords:
        result.failure = ImportFailure::TooManyRecords;
        return result;
    case ReadFailure::Flaw:
        result.failure = ImportFailure::Flaw;
        result.flawLine = read.flawLine;
        return result;
    }
    // With no records, the result is a success with no entries, before any position is checked.
    if (read.records.empty())
        return result;

    std::array<int, kMappedItems> at{};
    for (int item = 0; item < kMappedItems; ++item) {
        const int p = mapping.position(item);
        // Positions are checked only once records exist; n itself is allowed and names the last
        // field.
        if (p < 0 || p > n) {
            result.failure = ImportFailure::PositionBeyondRecord;
            result.item = item;
            return result;
        }
        at[size_t(item)] = p;
    }
    result.entries.reserve(read.records.size());
    for (const QStringList &record : read.records) {
        // position 0 is the empty column before the first field
        auto field = [&](int item) {
            const int p = at[size_t(item)];
            return p == 0 ? QString() : record.at(p - 1);
        };
        WorkingEntry e;
        e.name = field(Name);
        e.postalCode = field(PostalCode);
        const auto lines = importedAddressLines(field(Address1), field(Address2), field(Address3));
        e.addressLine1 = lines[0];
        e.addressLine2 = lines[1];
        e.addressLine3 = lines[2];
        e.bookSlot = 0;
        // Every half-width quote in any item becomes 「＂」; an entry counts once in quotedEntries,
        // however many it held.
        bool quoted = false;
        for (QString *text : itemsOf(e)) {
            if (text->contains(u'"')) {
                text->replace(u'"', u'＂');
                quoted = true;
            }
        }
        result.quotedEntries += quoted ? 1 : 0;
        result.entries.push_back(std::move(e));
    }
    return result;
}

} // namespace portome::csv
