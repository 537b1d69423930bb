#pragma once
// The six senders and the sender file PORTOME0.YOU.
#include "core/datadir.h"
#include "core/recordio.h"

#include <array>
#include <optional>
#include <vector>

namespace portome {

enum class SenderFld : int { PostalCode, AddressLine1, AddressLine2, AddressLine3, Name, JointName };
inline constexpr int kSenderFields = 6;
inline constexpr int kSenderCount = 6;

struct SenderRecord {
    std::array<Field, kSenderFields> fields; // unset (nullopt) or text

    QString text(SenderFld f) const { return fieldText(fields[size_t(f)]); }
    void set(SenderFld f, const QString &v) { fields[size_t(f)] = v; }
    QString postalCode() const { return text(SenderFld::PostalCode); }
    QString addressLine1() const { return text(SenderFld::AddressLine1); }
    QString addressLine2() const { return text(SenderFld::AddressLine2); }
    QString addressLine3() const { return text(SenderFld::AddressLine3); }
    QString name() const { return text(SenderFld::Name); }
    QString jointName() const { return text(SenderFld::JointName); }
    // All six values empty (unset or empty text).
    bool vacant() const;
    friend bool operator==(const SenderRecord &, const SenderRecord &) = default;
};

using Senders = std::array<SenderRecord, kSenderCount>;

enum class SendersLoad { Loaded, Missing, Unreadable };

// A line of the sender file that could not be read.
struct SenderLineDamage {
    int line = 0;  // from 1
    QString cause; // in Japanese
    friend bool operator==(const SenderLineDamage &, const SenderLineDamage &) = default;
};

struct SendersLoadResult {
    SendersLoad status = SendersLoad::Loaded;
    QString cause; // Unreadable: why, in Japanese
    // Loaded: the lines that could not be read; their senders were emptied
    // and the others read as usual
    std::vector<SenderLineDamage> damaged;
};

// A sender file larger than this is not read: six lines of six short values.
inline constexpr qint64 kMaxSenderFileBytes = 64 * 1024;

// Reads the senders from file bytes, record by record: each record begins a
// line, holds six fields and ends a line (a line break counts only inside
// quotes). A record that is damaged spoils only its own sender, which is
// emptied; reading goes on at the next line. At most six senders are read;
// senders without a record keep their values.
SendersLoadResult parseSenders(const QByteArray &bytes, Senders &senders);

// Reads PORTOME0.YOU into the senders as parseSenders does. A file that
// cannot be read at all (a directory, too large, no permission) is
// Unreadable and changes nothing.
SendersLoadResult loadSenders(const DataDir &dir, Senders &senders);
// Writes all six senders. Returns the cause of a failure (file unchanged).
// A file with damaged lines is first kept as PORTOME0.YOU.BAD (or .1, .2,
// …, none ever overwritten).
std::optional<QString> saveSenders(const DataDir &dir, const Senders &senders);
// Creates the file with one line of six unset values when it is missing.
std::optional<QString> createSenderFileIfMissing(const DataDir &dir);

} // namespace portome
