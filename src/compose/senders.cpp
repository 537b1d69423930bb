/*
 * Reads, writes and creates the sender file as CP932 text of records, one record of kSenderFields
 * fields per sender. Reading stops at the end of the text or after kSenderCount records, so
 * senders past the last record keep the values they had in memory. Saving writes every sender in
 * order and returns a cause when a character cannot be encoded or the write fails.
 */
#include "senders.h"

#include "core/codec.h"
#include "core/safesave.h"

#include <QFileInfo>

namespace portome {

bool SenderRecord::vacant() const
{
    // A sender is vacant only when every field has empty text.
    for (const Field &f : fields) {
        if (!fieldText(f).isEmpty())
            return false;
    }
    return true;
}

namespace {
QString senderPath(const DataDir &dir) { return dir.file(QString::fromLatin1(kSenderFile)); }
} // namespace

SendersLoad loadSenders(const DataDir &dir, Senders &senders)
{
    const QString path = senderPath(dir);
    if (!QFileInfo::exists(path))
        return SendersLoad::Missing;
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return SendersLoad::Unreadable;
    const DecodeResult decoded = decodeCp932(*bytes);
    // Text that does not decode cleanly is treated the same as a file that cannot be read.
    if (!decoded.clean)
        return SendersLoad::Unreadable;

    // Read into a copy so that a file that breaks off halfway leaves the
    // senders in memory as they were.
    Senders loaded = senders;
    RecordReader reader(decoded.text);
    std::vector<Field> rec;
    for (int i = 0; i < kSenderCount && !reader.atEnd(); ++i) {
        if (!reader.readRecord(kSenderFields, rec))
            return SendersLoad::Unreadable;
        for (int f = 0; f < kSenderFields; ++f)
            loaded[size_t(i)].fields[size_t(f)] = std::move(rec[size_t(f)]);
    }
    senders = std::move(loaded);
    return SendersLoad::Loaded;
}

std::optional<QString> saveSenders(const DataDir &dir, const Senders &senders)
{
    QString text;
    for (const SenderRecord &s : senders)
        writeRecord(text, std::vector<Field>(s.fields.begin(), s.fields.end()));
    QString bad;
    const auto bytes = encodeCp932(text, &bad);
    // bad holds the character that cannot be encoded, and the cause names it.
    if (!bytes)
        return QStringLiteral("「%1」はファイルに書けない文字です").arg(bad);
    return writeFileSafely(senderPath(dir), *bytes);
}

std::optional<QString> createSenderFileIfMissing(const DataDir &dir)
{
    const QString path = senderPath(dir);
    // An existing file is left as it is and nothing is reported.
    if (QFileInfo::exists(path))
        return std::nullopt;
    QString text;
    // The new file holds a single record of empty fields; on loading, the other senders keep their
    // values in memory.
    writeRecord(text, std::vector<Field>(kSenderFields, std::nullopt));
    return writeFileSafely(path, *encodeCp932(text));
}

} // namespace portome
