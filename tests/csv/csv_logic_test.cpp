/*
 * Tests the CSV path from bytes to entries and back. decodeCsvText picks the text encoding from
 * the bytes, and readCsvRecords splits the text into records of exactly n fields. importEntries
 * then maps fields by their 1-based positions in a CsvMapping into WorkingEntry values, breaking
 * and right-aligning the address lines. exportBytes writes entries in the same mapped layout as
 * code page 932. Other tests cover refusals that leave no output, characters code page 932 cannot
 * hold, and the export–import round trip.
 */
#include "core/codec.h"
#include "csv/csvexport.h"
#include "csv/csvimport.h"
#include "csv/csvreader.h"
#include "support/files.h"

#include "support/printqt.h"

#include <gtest/gtest.h>

using namespace portome;
using namespace portome::csv;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// U+3000, the full-width space that pads address lines to 15 characters.
QString spaces(int n) { return QString(n, QChar(0x3000)); }

CsvMapping mapping(int name, int postal, int a1, int a2, int a3, double n)
{
    CsvMapping m;
    m.positions = {double(name), double(postal), double(a1), double(a2), double(a3)};
    m.fieldsPerRecord = n;
    return m;
}

// count lines of "a<k>,b<k>,…" with fields fields each
QByteArray lines(int count, int fields)
{
    QByteArray out;
    for (int k = 0; k < count; ++k) {
        for (int f = 0; f < fields; ++f) {
            if (f)
                out += ',';
            // Fields are numbered across the whole output (k * fields + f), so a test can see
            // where each field lands when read with another n. For example, lines(2, 3) is
            // "f0,f1,f2\r\nf3,f4,f5\r\n".
            out += "f" + QByteArray::number(k * fields + f);
        }
        out += "\r\n";
    }
    return out;
}

WorkingEntry entry(const QString &name, const QString &postal, const QString &a1, const QString &a2 = {},
                   const QString &a3 = {})
{
    WorkingEntry e;
    e.name = name;
    e.postalCode = postal;
    e.addressLine1 = a1;
    e.addressLine2 = a2;
    e.addressLine3 = a3;
    return e;
}

} // namespace


namespace portome {
// Declared in namespace portome so that gtest finds it by argument-dependent lookup and prints
// entries readably when a comparison fails.
void PrintTo(const WorkingEntry &e, std::ostream *os)
{
    *os << '{' << e.name.toStdString() << " | " << e.postalCode.toStdString() << " | "
        << e.addressLine1.toStdString() << " | " << e.addressLine2.toStdString() << " | "
        << e.addressLine3.toStdString() << " | slot " << e.bookSlot << '}';
}
} // namespace portome

TEST(CsvText, EncodingIsChosenFromTheBytes)
{
    const QByteArray utf8Short = u"日本,東京"_s.toUtf8();
    // the case the order of the tests exists for: short UTF-8 Japanese is
    // also valid code page 932, byte by byte
    ASSERT_TRUE(decodeCp932(utf8Short).clean);

    struct Case {
        const char *what;
        QByteArray bytes;
        std::optional<TextEncoding> encoding;
        QString text;
    };
    // A byte-order mark gives Utf8WithBom and is dropped from the text. Valid UTF-8 wins over code
    // page 932, but ASCII-only and empty input count as code page 932. Broken UTF-8 after a
    // byte-order mark is refused rather than tried as code page 932.
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + u"山田,１"_s.toUtf8(), TextEncoding::Utf8WithBom, u"山田,１"_s},
        {"byte-order mark, nothing else", "\xEF\xBB\xBF", TextEncoding::Utf8WithBom, {}},
        {"UTF-8 that is also code page 932", utf8Short, TextEncoding::Utf8, u"日本,東京"_s},
        {"UTF-8", u"あい,う"_s.toUtf8(), TextEncoding::Utf8, u"あい,う"_s},
        {"code page 932", sjis(u"山田太郎,東京都"_s), TextEncoding::Cp932, u"山田太郎,東京都"_s},
        {"half-width katakana in code page 932", sjis(u"ﾔﾏﾀﾞ"_s), TextEncoding::Cp932, u"ﾔﾏﾀﾞ"_s},
        {"four-byte UTF-8", u"𠮷野,😀"_s.toUtf8(), TextEncoding::Utf8, u"𠮷野,😀"_s},
        {"an overlong form is no UTF-8", "\xC0\xAF", TextEncoding::Cp932, u"ﾀｯ"_s},
        {"plain ASCII", "a,b\r\n", TextEncoding::Cp932, u"a,b\r\n"_s},
        {"empty", "", TextEncoding::Cp932, {}},
        {"neither: a lead byte cut off", "abc\x82", std::nullopt, {}},
        {"neither: broken UTF-8 after a byte-order mark", "\xEF\xBB\xBF\xE3\x81", std::nullopt, {}},
    };
    for (const Case &c : cases) {
        const auto d = decodeCsvText(c.bytes);
        // The presence of a result must match exactly; the encoding and text are compared only
        // when something was decoded.
        ASSERT_EQ(d.has_value(), c.encoding.has_value()) << c.what;
        if (!d)
            continue;
        EXPECT_EQ(d->encoding, *c.encoding) << c.what;
        EXPECT_EQ(d->text, c.text) << c.what;
    }
}

TEST(CsvText, EveryRangeOfUtf8IsTakenForUtf8)
{
    // One code point at each edge of the two-, three- and four-byte UTF-8 lengths, on both sides
    // of the surrogate range, and the largest code point.
    for (const char32_t cp : {0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFDu, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        const QString text = u"a"_s + QString::fromUcs4(&cp, 1) + u"b"_s;
        const auto d = decodeCsvText(text.toUtf8());
        ASSERT_TRUE(d) << std::hex << uint32_t(cp);
        EXPECT_EQ(d->encoding, TextEncoding::Utf8) << std::hex << uint32_t(cp);
        EXPECT_EQ(d->text, text) << std::hex << uint32_t(cp);
    }
}

// Records are counted in fields, not lines: the reader takes fields across line breaks until each
// record has n of them. Trailing blank lines are ignored. Fields left over at the end, or an
// unclosed quote, give ShortRecord. An n of 2 or 21 is refused only when there is something to
// read.
TEST(CsvReader, RecordsOfExactlyNFields)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        int n;
        ReadFailure failure;
        std::vector<QStringList> records;
    };
    const std::vector<Case> cases = {
        {"quoted", "\"a\",\"b\",\"c\"\r\n\"d\",\"e\",\"f\"\r\n", 3, ReadFailure::None,
         {{"a", "b", "c"}, {"d", "e", "f"}}},
        {"unquoted, spaces around dropped", " a , b,c\r\nd,e ,f", 3, ReadFailure::None,
         {{"a", "b", "c"}, {"d", "e", "f"}}},
        {"commas and a line break inside quotes", "\"a,1\",\"b\r\nc\",d\r\n", 3, ReadFailure::None,
         {{"a,1", "b\r\nc", "d"}}},
        {"an empty quoted field and an empty one", "\"\",,x\r\n", 3, ReadFailure::None, {{"", "", "x"}}},
        {"trailing blank lines", "a,b,c\r\n\r\n\r\n", 3, ReadFailure::None, {{"a", "b", "c"}}},
        {"lines of 5 read as 6: the fields shift across lines", lines(6, 5), 6, ReadFailure::None,
         {{"f0", "f1", "f2", "f3", "f4", "f5"},
          {"f6", "f7", "f8", "f9", "f10", "f11"},
          {"f12", "f13", "f14", "f15", "f16", "f17"},
          {"f18", "f19", "f20", "f21", "f22", "f23"},
          {"f24", "f25", "f26", "f27", "f28", "f29"}}},
        {"lines of 5 read as 6, the total no multiple of 6", lines(2, 5), 6, ReadFailure::ShortRecord, {}},
        {"a quote never closed", "\"a,b,c\r\n", 3, ReadFailure::ShortRecord, {}},
        {"empty file, n of 6", "", 6, ReadFailure::None, {}},
        {"empty file, n of 0", "", 0, ReadFailure::None, {}},
        {"only blank lines, n of 2", "\r\n\r\n", 2, ReadFailure::None, {}},
        {"n of 2 with records to read", "a,b\r\n", 2, ReadFailure::BadFieldCount, {}},
        {"n of 21 with records to read", lines(1, 21), 21, ReadFailure::BadFieldCount, {}},
        {"neither UTF-8 nor code page 932", "a,b,\x82", 3, ReadFailure::NotText, {}},
    };
    for (const Case &c : cases) {
        const CsvRecords r = readCsvRecords(c.bytes, c.n);
        EXPECT_EQ(r.failure, c.failure) << c.what;
        EXPECT_EQ(r.records, c.records) << c.what;
    }
}

TEST(CsvReader, AThousandRecordsAtMost)
{
    const CsvRecords full = readCsvRecords(lines(1000, 4), 4);
    EXPECT_EQ(full.failure, ReadFailure::None);
    EXPECT_EQ(full.records.size(), 1000u);
    // f3999 is field 1000 × 4 − 1, so the last record holds the last field with nothing dropped or
    // shifted.
    EXPECT_EQ(full.records.back().last(), u"f3999"_s);

    const CsvRecords over = readCsvRecords(lines(1001, 4), 4);
    EXPECT_EQ(over.failure, ReadFailure::TooManyRecords);
    // Over the limit, no records are kept at all, not even the first thousand.
    EXPECT_TRUE(over.records.empty());
}

TEST(CsvReader, ByteOrderMarkIsNotPartOfTheFirstField)
{
    const CsvRecords r = readCsvRecords("\xEF\xBB\xBF" + u"\"山田\",１,２\r\n"_s.toUtf8(), 3);
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.records[0], (QStringList{u"山田"_s, u"１"_s, u"２"_s}));
    EXPECT_EQ(r.encoding, TextEncoding::Utf8WithBom);
}

TEST(CsvImport, AddressLinesTwoAndThreeAreRightAligned)
{
    struct Case {
        QString field;
        QString expected;
    };
    // alignAddressLine drops half-width spaces at both ends and counts code points. It pads on the
    // left with full-width spaces to 15 characters. For example, 8 characters get 7 spaces, and "
    // 0123456789" trims to 10 and gets 5. Text still over 15 after trimming is returned as given,
    // spaces included.
    const Case cases[] = {
        {u"めぞん異国８号室"_s, spaces(7) + u"めぞん異国８号室"_s},
        {u" 0123456789"_s, spaces(5) + u"0123456789"_s},          // 10 characters after a half-width space
        {u"  abc  "_s, spaces(12) + u"abc"_s},                    // half-width spaces at both ends go
        {u"　abc"_s, spaces(11) + u"　abc"_s},                    // a full-width one stays
        {u"123456789012345"_s, u"123456789012345"_s},             // exactly 15
        {u"1234567890123456"_s, u"1234567890123456"_s},           // 16: unchanged
        {u" 1234567890123456 "_s, u" 1234567890123456 "_s},       // 16 once trimmed: unchanged, spaces and all
        {u""_s, spaces(15)},
        {u"𠮷野家ビル"_s, spaces(10) + u"𠮷野家ビル"_s},           // a surrogate pair is one character
    };
    for (const Case &c : cases)
        EXPECT_EQ(alignAddressLine(c.field), c.expected) << c.field.toStdString();
}

// A file with the whole address in one field, longer than a line: broken
// over the three lines by the address rule (tests/core), lines 2 and 3
// aligned as any imported line. Whatever the file spreads over the lines
// itself stays as it is.
TEST(CsvImport, AnAddressInOneFieldIsBrokenOverTheLines)
{
    struct Case {
        const char *what;
        QString first, second, third;
        std::array<QString, 3> lines;
    };
    const Case cases[] = {
        {"100-8994 with its building", u"東京都千代田区丸の内２丁目７－２ＪＰタワー"_s, {}, {},
         {u"東京都千代田区丸の内"_s, spaces(9) + u"２丁目７－２"_s, spaces(10) + u"ＪＰタワー"_s}},
        {"lines of full-width spaces count as empty", u"東京都新宿区西新宿２丁目８－１ぽるとめビル３０１号室"_s,
         spaces(15), spaces(15),
         {u"東京都新宿区西新宿２丁目８－１"_s, spaces(4) + u"ぽるとめビル３０１号室"_s, spaces(15)}},
        {"half-width spaces where it breaks go as at a field's ends",
         u"東京都千代田区丸の内 1-2-3 ぽるとめビル301号室"_s, {}, {},
         {u"東京都千代田区丸の内"_s, spaces(10) + u"1-2-3"_s, spaces(4) + u"ぽるとめビル301号室"_s}},
        {"a character outside the basic plane counts once", u"東京都𠮷野区𠮷野町１－２－３４"_s, {}, {},
         {u"東京都𠮷野区𠮷野町１－２－３４"_s, spaces(15), spaces(15)}},
        {"short: stays on line 1", u"東京都千代田区千代田"_s, {}, {},
         {u"東京都千代田区千代田"_s, spaces(15), spaces(15)}},
        {"line 3 runs on rather than break inside ７－２",
         u"東京都千代田区丸の内２丁目７－２ＪＰタワー３階（ぽるとめ株式会社総務部経理課山田様宛て）"_s, {}, {},
         {u"東京都千代田区丸の内２丁目"_s, u"７－２ＪＰタワー３階（ぽるとめ"_s, u"株式会社総務部経理課山田様宛て）"_s}},
        {"too long for three lines: nothing is lost",
         u"愛知県名古屋市中村区名駅１丁目１番４号ＪＲセントラルタワーズ（名古屋西郵便局ＪＰタワー私書箱第１２号）"_s,
         {}, {},
         {u"愛知県名古屋市中村区名駅１丁目"_s, u"１番４号ＪＲセントラルタワーズ"_s,
          u"（名古屋西郵便局ＪＰタワー私書箱第１２号）"_s}},
        {"the file's own line 2 keeps a long line 1", u"東京都千代田区丸の内２丁目７－２"_s, u"ＪＰタワー"_s, {},
         {u"東京都千代田区丸の内２丁目７－２"_s, spaces(10) + u"ＪＰタワー"_s, spaces(15)}},
        {"and so does its own line 3", u"東京都千代田区丸の内２丁目７－２"_s, {}, u"ＪＰタワー"_s,
         {u"東京都千代田区丸の内２丁目７－２"_s, spaces(15), spaces(10) + u"ＪＰタワー"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(importedAddressLines(c.first, c.second, c.third), c.lines) << c.what;

    // the import puts them into the entries: a file of one address column
    const ImportResult r =
        importEntries(sjis(u"郵便太郎,100-8994,東京都千代田区丸の内２丁目７－２ＪＰタワー\r\n"_s), mapping(1, 2, 3, 0, 0, 3));
    ASSERT_EQ(r.failure, ImportFailure::None);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0], entry(u"郵便太郎"_s, u"100-8994"_s, u"東京都千代田区丸の内"_s, spaces(9) + u"２丁目７－２"_s,
                                  spaces(10) + u"ＪＰタワー"_s));
}

TEST(CsvImport, ItemsComeFromTheirPositions)
{
    // the default mapping on a file of six fields a line: the fifth an empty
    // field in quotes, the sixth an unquoted note
    const QByteArray file = sjis(u"\"山田太郎\",\"123-4567\",\"東京都千代田区\",\"丸の内 1-1\",\"\",メモ\r\n"
                                 "\"鈴木花子\",\"765-4321\",\"大阪府\",\"北区\",\"\",\r\n"_s);
    // The sixth field is mapped to no item and dropped. 丸の内 1-1 is 7 characters, so it gets 8
    // spaces. The empty quoted fifth field becomes 15 spaces.
    const ImportResult r = importEntries(file, mapping(1, 2, 3, 4, 5, 6));
    ASSERT_EQ(r.failure, ImportFailure::None);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0], entry(u"山田太郎"_s, u"123-4567"_s, u"東京都千代田区"_s, spaces(8) + u"丸の内 1-1"_s,
                                  spaces(15)));
    EXPECT_EQ(r.entries[1].name, u"鈴木花子"_s); // the order of the file, not sorted
    EXPECT_EQ(r.entries[1].bookSlot, 0);

    // address 3 at position 0: not in the file, 15 full-width spaces
    const ImportResult none = importEntries(file, mapping(1, 2, 3, 4, 0, 6));
    ASSERT_EQ(none.failure, ImportFailure::None);
    for (const WorkingEntry &e : none.entries)
        EXPECT_EQ(e.addressLine3, spaces(15));

    // the help page's example: 〒番号, 住所1, 住所2, 年齢, 氏名 → 5, 1, 2, 3, 0, 5
    const ImportResult help =
        importEntries(sjis(u"123-4567,東京都,港区,42,山田太郎\r\n"_s), mapping(5, 1, 2, 3, 0, 5));
    ASSERT_EQ(help.failure, ImportFailure::None);
    EXPECT_EQ(help.entries[0], entry(u"山田太郎"_s, u"123-4567"_s, u"東京都"_s, spaces(13) + u"港区"_s, spaces(15)));

    // several items may share a position
    const ImportResult shared = importEntries("a,b,c\r\n", mapping(1, 1, 3, 0, 0, 3));
    ASSERT_EQ(shared.failure, ImportFailure::None);
    EXPECT_EQ(shared.entries[0].name, u"a"_s);
    EXPECT_EQ(shared.entries[0].postalCode, u"a"_s);
}

TEST(CsvImport, FailuresLeaveNoEntries)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        CsvMapping mapping;
        ImportFailure failure;
        int item;
    };
    // item is the index of the first item at fault in item order, or -1 when the failure is not
    // about one item. In the second case, positions 4 and 5 both exceed 3 fields, and the postal
    // code comes first. In ShortRecord, 5 fields read as records of 3 leave 2 over. Every failure
    // returns no entries.
    const Case cases[] = {
        {"a position beyond the fields per record", "a,b,c,d,e\r\n", mapping(1, 2, 3, 4, 6, 5),
         ImportFailure::PositionBeyondRecord, Address3},
        {"the first position at fault is named", "a,b,c\r\n", mapping(1, 4, 5, 0, 0, 3),
         ImportFailure::PositionBeyondRecord, PostalCode},
        {"fields per record not a whole number", "a,b,c\r\n", mapping(1, 2, 3, 0, 0, 3.5),
         ImportFailure::BadFieldCount, -1},
        {"fields per record below 3", "a,b\r\n", mapping(1, 2, 0, 0, 0, 2), ImportFailure::BadFieldCount, -1},
        {"the end of the file inside a record", "a,b,c\r\nd,e\r\n", mapping(1, 2, 3, 0, 0, 3),
         ImportFailure::ShortRecord, -1},
        {"more than 1000 records", lines(1001, 3), mapping(1, 2, 3, 0, 0, 3), ImportFailure::TooManyRecords, -1},
        {"not text", "\xEF\xBB\xBF\xFF", mapping(1, 2, 3, 4, 5, 6), ImportFailure::NotText, -1},
    };
    for (const Case &c : cases) {
        const ImportResult r = importEntries(c.bytes, c.mapping);
        EXPECT_EQ(r.failure, c.failure) << c.what;
        EXPECT_EQ(r.item, c.item) << c.what;
        EXPECT_TRUE(r.entries.empty()) << c.what;
    }
    // an empty file opens an empty list whatever the boxes say
    const ImportResult empty = importEntries("", mapping(7, 8, 9, 10, 11, 0));
    EXPECT_EQ(empty.failure, ImportFailure::None);
    EXPECT_TRUE(empty.entries.empty());
}

TEST(CsvMappingBoxes, NumbersAtTheStartOfTheTextsRounded)
{
    // Each box text gives the number at its start, or 0 when none. Positions are rounded half to
    // even, so 2.5 becomes 2, 3.5 becomes 4, and "5番目" becomes 5. settingsValues rounds the field
    // count too, so 6.5 gives 6.
    const CsvMapping m =
        CsvMapping::fromBoxTexts({u"2.5"_s, u"3.5"_s, u"5番目"_s, u"abc"_s, u""_s, u"6.5"_s});
    EXPECT_EQ(m.position(Name), 2); // a half to the even neighbour
    EXPECT_EQ(m.position(PostalCode), 4);
    EXPECT_EQ(m.position(Address1), 5);
    EXPECT_EQ(m.position(Address2), 0);
    EXPECT_EQ(m.position(Address3), 0);
    EXPECT_EQ(m.fieldsPerRecord, 6.5); // not rounded: it must be a whole number
    EXPECT_EQ(m.settingsValues(), (std::array<std::int16_t, 6>{2, 4, 5, 0, 0, 6}));
}

TEST(CsvExport, LinesInTheMappedLayout)
{
    const std::vector<WorkingEntry> list = {
        entry(u"山田太郎"_s, u"123-4567"_s, u"東京都"_s, spaces(13) + u"港区"_s, spaces(15)),
        entry(u"鈴木"_s, u""_s, u"大阪府"_s, spaces(15), spaces(15)),
    };
    const QString a2 = u"\""_s + spaces(13) + u"港区\""_s;
    const QString a3 = u"\""_s + spaces(15) + u"\""_s;
    struct Case {
        const char *what;
        CsvMapping mapping;
        QString firstLine;
    };
    // In the first case, position 2 and position 7 belong to no item and are empty without quotes,
    // hence the ",," and the trailing comma. A mapped item whose text is empty is still written as
    // "". When two items share a position, the one later in item order is written.
    const Case cases[] = {
        {"the help page's layout 6, 1, 3, 4, 5, 7", mapping(6, 1, 3, 4, 5, 7),
         u"\"123-4567\",,\"東京都\","_s + a2 + u","_s + a3 + u",\"山田太郎\",\r\n"_s},
        {"1, 2, 3, 4, 5 with five fields", mapping(1, 2, 3, 4, 5, 5),
         u"\"山田太郎\",\"123-4567\",\"東京都\","_s + a2 + u","_s + a3 + u"\r\n"_s},
        {"positions 0 and beyond n left out", mapping(0, 2, 3, 9, 5, 5),
         u",\"123-4567\",\"東京都\",,"_s + a3 + u"\r\n"_s},
        {"a shared position: the later item stays", mapping(1, 1, 2, 0, 0, 5),
         u"\"123-4567\",\"東京都\",,,\r\n"_s},
        {"twenty fields", mapping(20, 0, 0, 0, 0, 20), QString(19, u',') + u"\"山田太郎\"\r\n"_s},
    };
    for (const Case &c : cases) {
        const ExportResult r = exportBytes(list, c.mapping);
        ASSERT_EQ(r.failure, ExportFailure::None) << c.what;
        const QString text = decodeCp932(r.bytes).text;
        // Only the first record is compared, up to and including its LF.
        EXPECT_EQ(text.left(text.indexOf(u'\n') + 1), c.firstLine) << c.what;
        // exportBytes must equal exportText encoded as code page 932, with the same mapping and n.
        EXPECT_EQ(r.bytes, sjis(exportText(list, c.mapping, int(c.mapping.fieldsPerRecord)))) << c.what;
    }
    // an empty text in a written field is two double quotes
    const ExportResult r = exportBytes(list, mapping(1, 2, 3, 4, 5, 5));
    EXPECT_TRUE(decodeCp932(r.bytes).text.endsWith(u"\"鈴木\",\"\",\"大阪府\","_s + a3 + u","_s + a3 + u"\r\n"_s));
}

TEST(CsvExport, WrittenFileReadsBackAsTheList)
{
    std::vector<WorkingEntry> list;
    for (int k = 0; k < 30; ++k)
        list.push_back(entry(u"名前%1"_s.arg(k), u"100-%1"_s.arg(k, 4, 10, QChar(u'0')), u"住所 %1, 番地"_s.arg(k),
                             alignAddressLine(u"二行目%1"_s.arg(k)), spaces(15)));
    const CsvMapping m = mapping(2, 7, 1, 4, 5, 8);
    const ExportResult out = exportBytes(list, m);
    ASSERT_EQ(out.failure, ExportFailure::None);
    const ImportResult back = importEntries(out.bytes, m);
    ASSERT_EQ(back.failure, ImportFailure::None);
    EXPECT_EQ(back.entries, list);
}

TEST(CsvExport, RefusalsWriteNothing)
{
    const std::vector<WorkingEntry> list = {
        entry(u"山田"_s, u"1"_s, u"東京都"_s),
        entry(u"吉田"_s, u"2"_s, u"𠮷野町"_s, u"😀"_s),
    };
    // Together with the counts of 5, 7, 8 and 20 accepted above, this shows export refusing 4, 21,
    // 6.5 and 0.
    for (double n : {4.0, 21.0, 6.5, 0.0}) {
        const ExportResult r = exportBytes(list, mapping(1, 2, 3, 4, 5, n));
        EXPECT_EQ(r.failure, ExportFailure::BadFieldCount) << n;
        EXPECT_TRUE(r.bytes.isEmpty()) << n;
    }
    const ExportResult bad = exportBytes(list, mapping(1, 2, 3, 4, 5, 5));
    EXPECT_EQ(bad.failure, ExportFailure::Unencodable);
    EXPECT_TRUE(bad.bytes.isEmpty());
    EXPECT_EQ(bad.entry, 1);
    EXPECT_EQ(bad.item, Address1);
    EXPECT_EQ(bad.characters, u"𠮷"_s);

    // an item left out of the file is not written, so it cannot be at fault
    const ExportResult leftOut = exportBytes(list, mapping(1, 2, 0, 0, 0, 5));
    EXPECT_EQ(leftOut.failure, ExportFailure::None);
    // nor is one whose position a later item takes
    const ExportResult shadowed = exportBytes(list, mapping(1, 2, 5, 0, 5, 5));
    EXPECT_EQ(shadowed.failure, ExportFailure::None);
}

TEST(CsvImport, AFieldTheReaderWouldCutIsRefusedWithItsLine)
{
    struct Case {
        const char *what;
        const char *file;
        int line;
    };
    const Case cases[] = {
        {"a quote inside an unquoted field", "山田,123-4567,東京都,,\r\n佐藤,1,東京都\"本町\"1,,\r\n", 2},
        {"text after a closing quote", "山田,123-4567,\"東京都\"本町,,\r\n", 1},
        {"after a line break inside quotes", "山田,1,\"東京都\r\n本町\",,\r\n鈴木,2,\"a\"b,,\r\n", 3},
    };
    for (const Case &c : cases) {
        const ImportResult in =
            importEntries(encodeCp932(QString::fromUtf8(c.file)).value(), mapping(1, 2, 3, 4, 5, 5));
        EXPECT_EQ(in.failure, ImportFailure::Flaw) << c.what;
        EXPECT_EQ(in.flawLine, c.line) << c.what;
        EXPECT_TRUE(in.entries.empty()) << c.what;
    }
}

// Quotes as spreadsheets write them: doubled inside a quoted field, one
// quote character each, which the book holds as "＂".
TEST(CsvImport, DoubledQuotesInsideQuotesAreOneQuote)
{
    struct Case {
        const char *what;
        const char *file;
        QStringList names;
        int quoted;
    };
    // A doubled quote inside a quoted field becomes one full-width ＂ in the entry. quotedEntries
    // counts the entries where that happened: one in each case with a quote, and none when there
    // are only empty and plain fields. """" is a quoted field holding just one doubled quote.
    const Case cases[] = {
        {"a nickname", "\"伊藤 \"\"けんちゃん\"\" 健一\",1,a,,\r\n", {u"伊藤 ＂けんちゃん＂ 健一"_s}, 1},
        {"a comma inside", "\"佐々木 \"\"ささ, き\"\" 三郎\",2,b,,\r\n鈴木,3,c,,\r\n",
         {u"佐々木 ＂ささ, き＂ 三郎"_s, u"鈴木"_s}, 1},
        {"only a quote", "\"\"\"\",1,a,,\r\n", {u"＂"_s}, 1},
        {"empty and plain fields", "\"\",1,a,,\r\n\"上田\",2,b,,\r\n", {QString(), u"上田"_s}, 0},
        {"a line break and a quote", "\"a\r\n\"\"b\"\"\",1,a,,\r\n", {u"a\r\n＂b＂"_s}, 1},
    };
    for (const Case &c : cases) {
        const ImportResult in =
            importEntries(encodeCp932(QString::fromUtf8(c.file)).value(), mapping(1, 2, 3, 4, 5, 5));
        ASSERT_EQ(in.failure, ImportFailure::None) << c.what;
        QStringList names;
        for (const WorkingEntry &e : in.entries)
            names << e.name;
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(in.quotedEntries, c.quoted) << c.what;
    }
}

// Characters code page 932 lacks are named by entry and item; replaced by
// the form written in their place, or the entries are left out.
TEST(CsvImport, CharactersTheBookCannotHoldAreNamed)
{
    // UTF-8 input, so characters that code page 932 lacks reach the entries intact.
    const QByteArray file = QStringLiteral("𠮷田 花子,100-0001,東京都千代田区１−１,,\r\n"
                                           "上田,100-0005,東京都,,\r\n"
                                           "鷗外 森,1,德島県〜,,\r\n")
                                .toUtf8();
    ImportResult in = importEntries(file, mapping(1, 2, 3, 4, 5, 5));
    ASSERT_EQ(in.failure, ImportFailure::None);
    // unsavableItems goes entry by entry and item by item in order, giving the characters each
    // item cannot keep. The second entry and the 德 are not reported.
    const std::vector<UnsavableItem> found = unsavableItems(in.entries);
    ASSERT_EQ(found.size(), 4u);
    const std::pair<int, int> places[] = {{0, Name}, {0, Address1}, {2, Name}, {2, Address1}};
    const QString chars[] = {u"𠮷"_s, u"−"_s, u"鷗"_s, u"〜"_s};
    for (size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(found[k].entry, places[k].first) << k;
        EXPECT_EQ(found[k].item, places[k].second) << k;
        EXPECT_EQ(found[k].characters, chars[k]) << k;
    }
    std::vector<WorkingEntry> replaced = in.entries;
    // Each reported character is replaced by a form code page 932 holds: the variant ideographs by
    // their common forms, and the minus sign and wave dash by full-width ones.
    useSavableForms(replaced);
    EXPECT_EQ(replaced[0].name, u"吉田 花子"_s);
    EXPECT_EQ(replaced[0].addressLine1, u"東京都千代田区１－１"_s);
    EXPECT_EQ(replaced[2].name, u"鴎外 森"_s);
    EXPECT_EQ(replaced[2].addressLine1, u"德島県～"_s);
    EXPECT_TRUE(unsavableItems(replaced).empty());
    std::vector<WorkingEntry> kept = in.entries;
    // leaveOut drops every entry named in found, keeping the one entry with nothing to report.
    leaveOut(kept, found);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, u"上田"_s);
}

TEST(CsvExport, AQuoteInAnEntryIsRefusedNotCut)
{
    // written in quotes, a double quote would end the field and the rest of
    // the text would be lost on reading back
    WorkingEntry entry;
    entry.name = u"山田"_s;
    entry.postalCode = u"123-4567"_s;
    entry.addressLine1 = u"東京都\"本町\"1"_s;
    const ExportResult out = exportBytes({entry}, mapping(1, 2, 3, 4, 5, 5));
    EXPECT_EQ(out.failure, ExportFailure::Unencodable);
    EXPECT_TRUE(out.bytes.isEmpty());
    EXPECT_EQ(out.entry, 0);
    EXPECT_EQ(out.item, Address1);
    // A double quote is reported like a character the code page lacks, with the quote itself as
    // the characters.
    EXPECT_EQ(out.characters, u"\""_s);
}
