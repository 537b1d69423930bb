#include "csv/csvreader.h"

#include "core/codec.h"
#include "core/recordio.h"

#include <QStringDecoder>

namespace portome::csv {

namespace {

bool hasHighBytes(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    // Stateless: a sequence cut off at the very end is an error too
    QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = dec.decode(bytes);
    if (dec.hasError())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<DecodedText> decodeCsvText(const QByteArray &bytes)
{
    static const QByteArray kBom("\xEF\xBB\xBF");
    if (bytes.startsWith(kBom)) {
        auto text = strictUtf8(QByteArrayView(bytes).sliced(kBom.size()));
        if (!text)
            return std::nullopt;
        return DecodedText{*text, TextEncoding::Utf8WithBom};
    }
    if (hasHighBytes(bytes)) {
        if (auto text = strictUtf8(bytes))
            return DecodedText{*text, TextEncoding::Utf8};
    }
    DecodeResult cp932 = decodeCp932(bytes);
    if (!cp932.clean)
        return std::nullopt;
    return DecodedText{std::move(cp932.text), TextEncoding::Cp932};
}

CsvRecords readCsvRecords(const QByteArray &bytes, int fieldsPerRecord, int maxRecords)
{
    CsvRecords result;
    auto decoded = decodeCsvText(bytes);
    if (!decoded) {
        result.failure = ReadFailure::NotText;
        return result;
    }
    result.encoding = decoded->encoding;
    RecordReader reader(std::move(decoded->text));
    std::vector<Field> fields;
    auto fail = [&result](ReadFailure why) {
        result.failure = why;
        result.records.clear();
        return result;
    };
    while (!reader.atEnd()) {
        if (fieldsPerRecord < kMinImportFields || fieldsPerRecord > kMaxFields)
            return fail(ReadFailure::BadFieldCount);
        if (int(result.records.size()) >= maxRecords)
            return fail(ReadFailure::TooManyRecords);
        if (!reader.readRecord(fieldsPerRecord, fields))
            return fail(ReadFailure::ShortRecord);
        QStringList record;
        record.reserve(fieldsPerRecord);
        for (const Field &f : fields)
            record << fieldText(f);
        result.records.push_back(std::move(record));
    }
    return result;
}

} // namespace portome::csv
