#include "csv/csvimport.h"

#include "core/settings.h"

namespace portome::csv {

qsizetype characterCount(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

QString alignAddressLine(const QString &text)
{
    const QString trimmed = trimHalfWidth(text);
    const qsizetype chars = characterCount(trimmed);
    if (chars > kAlignedLineWidth)
        return text;
    return QString(kAlignedLineWidth - chars, QChar(0x3000)) + trimmed;
}

ImportResult importEntries(const QByteArray &bytes, const CsvMapping &mapping)
{
    ImportResult result;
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
    if (read.records.empty())
        return result;

    std::array<int, kMappedItems> at{};
    for (int item = 0; item < kMappedItems; ++item) {
        const int p = mapping.position(item);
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
        e.addressLine1 = field(Address1);
        e.addressLine2 = alignAddressLine(field(Address2));
        e.addressLine3 = alignAddressLine(field(Address3));
        e.bookSlot = 0;
        result.entries.push_back(std::move(e));
    }
    return result;
}

} // namespace portome::csv
