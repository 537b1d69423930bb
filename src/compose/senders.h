#pragma once
// The six senders and the sender file PORTOME0.YOU.
#include "core/datadir.h"
#include "core/recordio.h"

#include <array>
#include <optional>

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

// Reads up to six lines into senders 0, 1, ...; senders without a line keep
// their values.
SendersLoad loadSenders(const DataDir &dir, Senders &senders);
// Writes all six senders. Returns the cause of a failure (file unchanged).
std::optional<QString> saveSenders(const DataDir &dir, const Senders &senders);
// Creates the file with one line of six unset values when it is missing.
std::optional<QString> createSenderFileIfMissing(const DataDir &dir);

} // namespace portome
