#include "core/characters.h"
#include "core/codec.h"
#include "core/recordio.h"

#include <gtest/gtest.h>

using namespace portome;
using namespace Qt::StringLiterals;

namespace {
std::vector<Field> readAll(const QString &text, int width, bool *complete = nullptr)
{
    RecordReader r(text);
    std::vector<Field> all, rec;
    bool ok = true;
    while (!r.atEnd()) {
        if (!r.readRecord(width, rec)) {
            ok = false;
            break;
        }
        all.insert(all.end(), rec.begin(), rec.end());
    }
    if (complete)
        *complete = ok;
    return all;
}
} // namespace

TEST(RecordReader, ReadsQuotedUnquotedAndValuelessFields)
{
    struct Case {
        QString text;
        int width;
        std::vector<Field> expected;
    };
    const QString none;
    const std::vector<Case> cases = {
        // empty text vs no value
        {u"\"\",,\"a\"\r\n"_s, 3, {QString(), std::nullopt, u"a"_s}},
        // leading spaces skipped; unquoted loses trailing spaces
        {u"  abc  ,  \"x y\"  \r\n"_s, 2, {u"abc"_s, u"x y"_s}},
        // commas and line breaks inside quotes belong to the field
        {u"\"a,b\",\"line1\r\nline2\"\r\n"_s, 2, {u"a,b"_s, u"line1\r\nline2"_s}},
        // junk after the closing quote up to the comma is skipped
        {u"\"ab\"junk,\"c\"\r\n"_s, 2, {u"ab"_s, u"c"_s}},
        // a comma before the line end is followed by one more, empty field
        {u"\"a\",\r\n\"b\",\r\n"_s, 2, {u"a"_s, std::nullopt, u"b"_s, std::nullopt}},
        // records are a stream of fields regardless of line breaks
        {u"\"a\"\r\n\"b\"\r\n\"c\",\"d\"\r\n"_s, 2, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        // a lone LF or CR also ends a line
        {u"\"a\",\"b\"\n\"c\",\"d\"\r"_s, 2, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        // 15 commas: 16 fields without value
        {u",,,,,,,,,,,,,,,\r\n"_s, 16, std::vector<Field>(16, std::nullopt)},
        // no line end at the very end
        {u"\"a\",\"b\""_s, 2, {u"a"_s, u"b"_s}},
    };
    for (const auto &c : cases) {
        bool complete = false;
        EXPECT_EQ(readAll(c.text, c.width, &complete), c.expected) << c.text.toStdString();
        EXPECT_TRUE(complete) << c.text.toStdString();
    }
}

TEST(RecordReader, EndInsideARecordOrAQuoteIsReported)
{
    bool complete = true;
    readAll(u"\"a\",\"b\",\"c\"\r\n"_s, 2, &complete);
    EXPECT_FALSE(complete);
    complete = true;
    readAll(u"\"a\",\"b\r\n"_s, 2, &complete); // a lone quote runs to the end
    EXPECT_FALSE(complete);
}

TEST(RecordReader, ARecordTheProgramCannotHaveWrittenIsAFlaw)
{
    struct Case {
        QString text;
        RecordFlaw flaw;
        int line; // of the flaw, 0-based
    };
    const std::vector<Case> cases = {
        {u"\"a\",,\"b\"\r\n"_s, RecordFlaw::None, 0},
        {u"\"a\",\"x\r\ny\",\"b\"\r\n"_s, RecordFlaw::None, 0},  // a line break inside quotes
        {u"\"a\",\"b\",\"c\""_s, RecordFlaw::None, 0},               // no line end at the very end
        {u"\"863-\"2895\",\"b\",\"c\"\r\n"_s, RecordFlaw::TextAfterQuote, 0},
        {u"\"a\"  ,\"b\"\t,\"c\"\r\n"_s, RecordFlaw::None, 0},       // spaces after the quote are no loss
        {u"ab\"c,,\r\n"_s, RecordFlaw::QuoteInText, 0},
        {u"\"a\",\"b\r\n"_s, RecordFlaw::UnclosedQuote, 0},
        {u"\"a\",\"b\"\r\n\"c\"\r\n"_s, RecordFlaw::TooFewFields, 1}, // the stream would read on
        {u"\"a\",\"b\",\"c\",\"d\"\r\n"_s, RecordFlaw::TooManyFields, 0},
        {u"\r\n\"a\",\"b\",\"c\"\r\n"_s, RecordFlaw::TooFewFields, 1}, // a blank line is no record
    };
    for (const Case &c : cases) {
        RecordReader r(c.text);
        std::vector<Field> rec;
        EXPECT_EQ(r.readLineRecord(3, rec), c.flaw) << c.text.toStdString();
        if (c.flaw == RecordFlaw::None)
            EXPECT_TRUE(r.atEnd()) << c.text.toStdString();
        else if (c.flaw != RecordFlaw::TooFewFields)
            EXPECT_EQ(LineIndex(c.text).lineOf(r.flawPosition()), c.line) << c.text.toStdString();
    }
    // the lenient stream reading still reads past a flaw, and says so
    RecordReader lenient(u"\"ab\"junk,\"c\"\r\n"_s);
    std::vector<Field> rec;
    ASSERT_TRUE(lenient.readRecord(2, rec));
    EXPECT_EQ(lenient.flaw(), RecordFlaw::TextAfterQuote);
    EXPECT_EQ(lenient.flawPosition(), 4);
}

TEST(RecordReader, ToleratesJunkWithoutHanging)
{
    QString junk;
    for (int i = 0; i < 200000; ++i)
        junk += QChar(u"a,\"\r\n x"[i % 7]);
    bool complete = false;
    readAll(junk, 16, &complete); // whatever it reads, it ends
    QString oneLine(5'000'000, u'x');
    const auto f = readAll(oneLine, 1, &complete);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0]->size(), 5'000'000);
}

TEST(RecordWriter, WritesQuotesNothingAndCrLf)
{
    QString out;
    writeRecord(out, std::vector<Field>{u"a"_s, std::nullopt, QString(), u"x\r\ny"_s});
    EXPECT_EQ(out, u"\"a\",,\"\",\"x\r\ny\"\r\n"_s);
    // round trip
    RecordReader r(out);
    std::vector<Field> back;
    ASSERT_TRUE(r.readRecord(4, back));
    EXPECT_EQ(back, (std::vector<Field>{u"a"_s, std::nullopt, QString(), u"x\r\ny"_s}));
    EXPECT_TRUE(r.atEnd());
}

TEST(Codec, RefusesWhatCodePage932CannotHold)
{
    struct Case {
        QString text;
        bool encodable;
    };
    const Case cases[] = {
        {u"山田－１ｰ～"_s, true},
        {u"𠮷野家"_s, false},
        {u"😀"_s, false},
        {u"a"_s + QChar(0xD842), false},          // a lone high surrogate at the end
        {QString(QChar(0xDFB7)) + u"b"_s, false}, // a lone low surrogate
        {u"¥〜"_s, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isCp932Encodable(c.text), c.encodable) << c.text.toStdString();
        EXPECT_EQ(encodeCp932(c.text).has_value(), c.encodable) << c.text.toStdString();
        EXPECT_EQ(firstUnencodable(c.text).isEmpty(), c.encodable) << c.text.toStdString();
    }
    QString bad;
    EXPECT_FALSE(encodeCp932(u"a😀b𠮷c😀"_s, &bad));
    EXPECT_EQ(bad, u"😀𠮷"_s);
    // a cut-off lead byte at the very end is not clean
    EXPECT_FALSE(decodeCp932(QByteArray("abc\x82", 4)).clean);
}

TEST(Codec, AnInvalidByteNeverTakesItsNeighboursWithIt)
{
    // each bad byte (or unassigned pair) becomes one U+FFFD; line ends and
    // the characters around stay as they were, so line numbers hold
    const QString r = QString(QChar::ReplacementCharacter);
    struct Case {
        const char *what;
        QByteArray bytes;
        QString text;
        std::vector<int> badLines;
    };
    const Case cases[] = {
        {"lead bytes before a lone CR and a lone LF", QByteArray("a\x8e\r\x9d\nb"), u"a"_s + r + u"\r"_s + r + u"\nb"_s,
         {0, 1}},
        {"a lead byte before CR LF", QByteArray("a\x88\r\nb"), u"a"_s + r + u"\r\nb"_s, {0}},
        {"a lead byte before a comma", QByteArray("\"\x82\",\"b\""), u"\""_s + r + u"\",\"b\""_s, {0}},
        {"an unassigned pair between kanji", QByteArray("\x8e\x52\x85\x40\x93\x63"), u"山"_s + r + u"田"_s, {0}},
        {"a lead byte at the very end", QByteArray("ab\x82"), u"ab"_s + r, {0}},
        {"a lead byte before DEL", QByteArray("\x82\x7f"), r + QChar(0x7f), {0}},
    };
    for (const Case &c : cases) {
        // and a sound text right after a bad one is still sound
        const DecodeResult whole = decodeCp932(c.bytes);
        EXPECT_TRUE(decodeCp932("abc").clean) << c.what;
        EXPECT_FALSE(whole.clean) << c.what;
        EXPECT_EQ(whole.text, c.text) << c.what;
        const DecodedLines lines = decodeCp932Lines(c.bytes);
        EXPECT_EQ(lines.text, c.text) << c.what;
        std::vector<int> bad;
        for (const auto &b : lines.bad)
            bad.push_back(b.line);
        EXPECT_EQ(bad, c.badLines) << c.what;
    }
}

TEST(Codec, SavableFormsStandForWhatCodePage932Lacks)
{
    struct Case {
        QString text, savable;
    };
    const Case cases[] = {
        {u"𠮷田"_s, u"吉田"_s},                  // outside the basic plane, a common form
        {u"１−２〜３"_s, u"１－２～３"_s},        // minus sign and wave dash as Unicode's JIS maps them
        {u"隆"_s, u"隆"_s},                    // a compatibility ideograph: its unified form
        {u"𝐀"_s, u"A"_s},                       // a compatibility letter: its plain form
        {u"𩸽の店"_s, u"〓の店"_s},              // no common form
        {u"髙橋　﨑　德"_s, u"髙橋　﨑　德"_s},       // code page 932 holds these: untouched
        {u"\U0001F600"_s, u"〓"_s},
    };
    for (const Case &c : cases) {
        const QString out = withSavableForms(c.text);
        EXPECT_EQ(out, c.savable) << c.text.toStdString();
        EXPECT_TRUE(isCp932Encodable(out)) << c.text.toStdString();
    }
}

TEST(Characters, ASurrogatePairIsOneCharacter)
{
    const QString t = u"𠮷田𠮷"_s;
    EXPECT_EQ(characterCount(t), 3);
    EXPECT_EQ(characterAt(t, 0), u"𠮷"_s);
    EXPECT_EQ(characterAt(t, 1), u"田"_s);
    EXPECT_EQ(characterAt(t, 2), u"𠮷"_s);
    EXPECT_EQ(characterAt(t, 3), QString());
    EXPECT_EQ(firstCharacters(t, 1), u"𠮷"_s);
    EXPECT_EQ(charactersFrom(t, 1), u"田𠮷"_s);
    EXPECT_EQ(charactersFrom(t, 9), QString());
}

TEST(RecordReader, DoubledQuotesOnlyWhenAsked)
{
    const QString line = u"\"a\"\"b\",c\r\n"_s;
    std::vector<Field> fields;
    RecordReader doubled(line, QuoteRule::Doubled);
    ASSERT_TRUE(doubled.readRecord(2, fields));
    EXPECT_EQ(fieldText(fields[0]), u"a\"b"_s);
    EXPECT_EQ(fieldText(fields[1]), u"c"_s);
    EXPECT_EQ(doubled.flaw(), RecordFlaw::None);
    // the program's own files: the second quote closes the field, a flaw
    RecordReader plain(line);
    ASSERT_TRUE(plain.readRecord(2, fields));
    EXPECT_EQ(fieldText(fields[0]), u"a"_s);
    EXPECT_EQ(plain.flaw(), RecordFlaw::TextAfterQuote);
    // a doubled quote at the very end is no closing quote
    RecordReader open(u"\"a\"\""_s, QuoteRule::Doubled);
    EXPECT_FALSE(open.readRecord(1, fields));
    EXPECT_EQ(open.flaw(), RecordFlaw::UnclosedQuote);
}

TEST(Codec, ControlCharactersMapToThemselves)
{
    const QByteArray bytes("\x1a\x1c\x7f\\~", 5);
    const DecodeResult d = decodeCp932(bytes);
    ASSERT_TRUE(d.clean);
    EXPECT_EQ(d.text, QString::fromUtf16(u"\u001a\u001c\u007f\\~"));
    EXPECT_EQ(encodeCp932(d.text), bytes);
    // a book saved by an old editor with an end-of-file mark still loads
    RecordReader r(decodeCp932(QByteArray("\"a\"\r\n\x1a", 6)).text);
    std::vector<Field> rec;
    ASSERT_TRUE(r.readRecord(1, rec));
    EXPECT_TRUE(r.atEnd());
}
