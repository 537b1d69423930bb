#pragma once
// The rows of the address list printout: one row per entry of the list the
// search window shows, built through the working file PORTM03.$$$ and sorted
// by reading in the order every list of the program shares.
#include "core/addressbook.h"
#include "core/datadir.h"
#include "core/settings.h"
#include "core/workinglist.h"

#include <QString>
#include <optional>
#include <vector>

namespace portome {

// The texts of a row as they print; the book and the working file keep
// them as stored.
struct ListRow {
    QString name;       // cut to 7 characters and "…"
    QString postalCode; // converted as a number
    QString address;    // the three lines trimmed, joined and converted
    QString tel;        // converted as a number
    QString fax;        // converted as a number
    QString reading;    // the sort key
    friend bool operator==(const ListRow &, const ListRow &) = default;
};

struct ListRows {
    QString title;
    std::vector<ListRow> rows;
    int count() const { return int(rows.size()); }
};

// A name is printed whole up to this many characters; a longer one is cut to
// them and followed by "…".
inline constexpr int kListNameWidth = 7;
QString cutListName(const QString &name);

// An address line without the half- and full-width spaces at either end, so
// that the full-width fill that right-aligns lines 2 and 3 does not show.
QString trimAddressLine(const QString &line);

// The address as the list prints it, character by character: full-width
// digits become ASCII digits; "－" becomes "-", and so do "ー" and "ｰ"
// between two digits (１２ー３), where they stand for a dash; elsewhere they
// are the long vowel mark of a word (コーポ) and stay. Everything else stays.
QString toListAddress(const QString &address);

// A postal code, TEL or FAX as the list prints it: half-width, so that it
// keeps to its narrow column. Full-width digits become ASCII digits, the
// dashes "－" and "‐" become "-", and so do "ー" and "ｰ" between two digits;
// a full-width space becomes a half-width one. Everything else stays.
QString toListNumber(const QString &number);

// The row of one entry as it comes back from the working file.
ListRow makeListRow(const QString &name, const QString &postalCode, const QString &line1,
                    const QString &line2, const QString &line3, const QString &tel,
                    const QString &fax, const QString &reading);

// Sorts by reading with the comparison of every sorted list; equal readings
// keep their order.
void sortListRows(std::vector<ListRow> &rows);

// Why the working file failed: the file and the cause, in words for the user.
struct ListBuildFailure {
    QString path;
    QString cause;
    bool reading = false; // false: writing the file failed
};

// Writes the entries of the list kind to PORTM03.$$$ in slot order (eight
// fields: name, postal code, address lines 1 to 3, TEL, FAX, reading), reads
// the file back and turns it into sorted rows under the list's title (the
// title the postcard lists of the search window carry). On failure out is
// left as it was.
std::optional<ListBuildFailure> buildListRows(const DataDir &dir, const AddressBook &book,
                                              ListKind kind, const Settings &settings, ListRows &out);

} // namespace portome
