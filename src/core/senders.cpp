/*
 * Reads and writes the six senders of the sender file. loadSenders checks that something has the
 * name, reads it under the size limit and hands the bytes to parseSenders. parseSenders decodes
 * code page 932, takes one record per starting line, and empties any sender whose record is
 * damaged. saveSenders encodes all six records, refuses text that cannot be encoded or is over the
 * limit, and keeps a damaged old file aside before replacing it.
 */
#include "senders.h"

#include "core/codec.h"
#include "core/safesave.h"

using namespace Qt::StringLiterals;

namespace portome {

bool SenderRecord::vacant() const
{
    for (const Field &f : fields) {
        if (!fieldText(f).isEmpty())
            return false;
    }
    return true;
}

namespace {
QString senderPath(const DataDir &dir) { return dir.file(QString::fromLatin1(kSenderFile)); }
} // namespace

namespace {

// RecordFlaw::None gives an empty string, which parseSenders takes to mean the record is sound.
QString flawText(RecordFlaw flaw)
{
    switch (flaw) {
    case RecordFlaw::UnclosedQuote:
        return u"「\"」で始まる項目が閉じられていません"_s;
    case RecordFlaw::TextAfterQuote:
        return u"「\"」で囲まれた項目のすぐあとに、余分な文字があります"_s;
    case RecordFlaw::QuoteInText:
        return u"項目の途中に「\"」があります"_s;
    case RecordFlaw::TooFewFields:
        return u"項目が足りません（6 項目のはずです）"_s;
    case RecordFlaw::TooManyFields:
        return u"項目が多すぎます（6 項目のはずです）"_s;
    case RecordFlaw::None:
        break;
    }
    return {};
}

} // namespace

SendersLoadResult parseSenders(const QByteArray &bytes, Senders &senders)
{
    SendersLoadResult r;
    const DecodedLines decoded = decodeCp932Lines(bytes);
    const LineIndex lines(decoded.text);
    RecordReader reader(decoded.text);
    std::vector<Field> rec;
    int line = 0; // 0-based line where the next record begins
    // Stops after six records or when the text has no more lines; senders past that keep their
    // values.
    for (int i = 0; i < kSenderCount && line < lines.count(); ++i) {
        reader.seek(lines.start(line));
        if (reader.atEnd())
            break;
        const RecordFlaw flaw = reader.readLineRecord(kSenderFields, rec);
        // On success, position() is past the record, so one less is its last character and gives
        // the line the record ended on.
        const qsizetype stop = flaw == RecordFlaw::None ? reader.position() - 1 : reader.flawPosition();
        // An unclosed quote is charged to its first line only. qMax keeps lastLine from falling
        // before the line the record began on.
        const int lastLine = flaw == RecordFlaw::UnclosedQuote ? line : lines.lineOf(qMax(stop, lines.start(line)));
        QString cause;
        // A bad byte on any line the record covered spoils it, ahead of any parse flaw.
        for (const auto &bad : decoded.bad) {
            if (bad.line >= line && bad.line <= lastLine) {
                cause = bad.nul ? u"NUL 文字（0x00）があります"_s : u"Shift_JIS として読めないバイトがあります"_s;
                break;
            }
        }
        if (cause.isEmpty() && flaw == RecordFlaw::TextAfterQuote
            && lines.lineOf(reader.flawFieldPosition()) != lines.lineOf(reader.flawPosition())) {
            // a quote left open on the line, closed only by a later line's
            cause = u"「\"」で始まる項目が、この行で閉じられていません"_s;
        }
        if (cause.isEmpty())
            cause = flawText(flaw);
        if (cause.isEmpty()) {
            for (int f = 0; f < kSenderFields; ++f)
                senders[size_t(i)].fields[size_t(f)] = std::move(rec[size_t(f)]);
            line = lastLine + 1;
        } else {
            senders[size_t(i)] = SenderRecord{};
            r.damaged.push_back({line + 1, cause});
            line = line + 1;
        }
    }
    return r;
}

SendersLoadResult loadSenders(const DataDir &dir, Senders &senders)
{
    const QString path = senderPath(dir);
    // A missing file returns before anything is read, so the senders are untouched.
    if (!pathExists(path))
        return {SendersLoad::Missing, {}, {}};
    QString cause;
    const auto bytes = readWholeFile(path, &cause, kMaxSenderFileBytes);
    if (!bytes)
        return {SendersLoad::Unreadable, cause, {}};
    return parseSenders(*bytes, senders);
}

std::optional<QString> saveSenders(const DataDir &dir, const Senders &senders)
{
    QString text;
    for (const SenderRecord &s : senders)
        writeRecord(text, std::vector<Field>(s.fields.begin(), s.fields.end()));
    QString bad;
    const auto bytes = encodeCp932(text, &bad);
    if (!bytes)
        return unwritableCharsCause(bad);
    // what is written must load again
    if (bytes->size() > kMaxSenderFileBytes)
        return u"差出人が長すぎます（%1。差出人ファイルは %2 までです）"_s.arg(byteCount(bytes->size()),
                                                                              byteCount(kMaxSenderFileBytes));
    // A damaged file is kept as it was found before the sound one replaces
    // it, as a damaged address book is: the lines the reader could not use
    // may still hold what the user typed.
    const QString path = senderPath(dir);
    // The old file is read only to test it for damage. One that cannot be read or is too large is
    // replaced without being kept.
    if (const auto old = readWholeFile(path, nullptr, kMaxSenderFileBytes)) {
        // The probe is a throwaway copy, so the check changes none of the senders being saved.
        Senders probe;
        if (!parseSenders(*old, probe).damaged.empty())
            return replaceKeepingOld(path, *bytes, dir.file(QString::fromLatin1(kDamagedSenderFile))).failure;
    }
    return writeFileSafely(path, *bytes);
}

std::optional<QString> createSenderFileIfMissing(const DataDir &dir)
{
    const QString path = senderPath(dir);
    // Anything with the name, even a dangling link, counts as present, and nothing is written.
    if (pathExists(path))
        return std::nullopt;
    QString text;
    writeRecord(text, std::vector<Field>(kSenderFields, std::nullopt));
    return writeFileSafely(path, *encodeCp932(text));
}

} // namespace portome
