/*
 * Turns the bytes of a CSV file into text and then into records of a fixed field count.
 * decodeCsvText picks the encoding in order: the UTF-8 byte-order mark, then valid UTF-8 that
 * holds a multi-byte sequence, then code page 932. readCsvRecords hands that text to a
 * RecordReader using the doubled-quote rule and converts each record's fields to strings. It stops
 * at the first failure and clears the records, so a caller gets either every record or none.
 */
#include "csv/csvreader.h"

#include "core/codec.h"
#include "core/recordio.h"


namespace portome::csv {

namespace {

// True as soon as one byte is 0x80 or above. Text of plain ASCII gets false and so is reported as
// code page 932.
bool hasHighBytes(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

// Valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF);
// stops at the first fault, which in code page 932 text comes early.
bool isValidUtf8(QByteArrayView bytes)
{
    // Reads through unsigned bytes so that the comparisons against 0x80 and above work whatever
    // the sign of char.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more;
        // Only the second byte has a narrowed range. E0 needs A0..BF (no overlong forms), ED needs
        // 80..9F (no surrogates), F0 needs 90..BF (no overlong forms), and F4 needs 80..8F
        // (nothing above U+10FFFF).
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            // Rejects 80..C1, which are continuation bytes or overlong two-byte leads, and F5..FF.
            return false;
        }
        // end - p <= more means fewer than more+1 bytes remain. For example, E3 81 with nothing
        // after it has more = 2 but only 2 bytes left, so it fails.
        if (end - p <= more || p[1] < low || p[1] > high)
            return false;
        // Bytes after the second need only the 10xxxxxx continuation form.
        for (int k = 2; k <= more; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
        }
        p += more + 1;
    }
    return true;
}

} // namespace

std::optional<DecodedText> decodeCsvText(const QByteArray &bytes)
{
    static const QByteArray kBom("\xEF\xBB\xBF");
    if (bytes.startsWith(kBom)) {
        // Only the bytes after the mark are decoded. With a mark present, invalid UTF-8 is a
        // failure and is never retried as code page 932.
        auto text = decodeUtf8Strict(QByteArrayView(bytes).sliced(kBom.size()));
        if (!text)
            return std::nullopt;
        return DecodedText{*text, TextEncoding::Utf8WithBom};
    }
    // Both checks must hold. If decodeUtf8Strict still refuses the bytes, they fall through to the
    // code page 932 attempt.
    if (hasHighBytes(bytes) && isValidUtf8(bytes)) {
        if (auto text = decodeUtf8Strict(bytes))
            return DecodedText{*text, TextEncoding::Utf8};
    }
    DecodeResult cp932 = decodeCp932(bytes);
    // A decode that is not clean fails the whole file instead of importing replaced characters.
    if (!cp932.clean)
        return std::nullopt;
    return DecodedText{std::move(cp932.text), TextEncoding::Cp932};
}

// The field-count and limit checks sit inside the loop, so they apply only while text remains.
// maxRecords is checked before each read: with a limit of 1000, a file of exactly 1000 records
// passes, and any text after them gives TooManyRecords.
CsvRecords readCsvRecords(const QByteArray &bytes, int fieldsPerRecord, int maxRecords)
{
    CsvRecords result;
    auto decoded = decodeCsvText(bytes);
    if (!decoded) {
        result.failure = ReadFailure::NotText;
        return result;
    }
    result.encoding = decoded->encoding;
    RecordReader reader(decoded->text, QuoteRule::Doubled);
    std::vector<Field> fields;
    // Returns a copy of result with its failure set and its records emptied, so no partial list
    // escapes.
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
        // a field the reader would cut short is named, never imported so
        if (reader.flaw() == RecordFlaw::TextAfterQuote || reader.flaw() == RecordFlaw::QuoteInText) {
            // The +1 turns the LineIndex count into the line number counted from 1 that flawLine
            // holds.
            result.flawLine = LineIndex(decoded->text).lineOf(reader.flawPosition()) + 1;
            return fail(ReadFailure::Flaw);
        }
        QStringList record;
        record.reserve(fieldsPerRecord);
        for (const Field &f : fields)
            record << fieldText(f);
        result.records.push_back(std::move(record));
    }
    return result;
}

} // namespace portome::csv
