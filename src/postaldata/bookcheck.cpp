/*
 * Finds the book's entries whose postal code the postal index does not bear out, and words each
 * finding for the report. checkBook walks slots 1 to entryCount. It leaves out entries with no
 * parseable code or a blank address, and those whose address key begins with the key of any place
 * filed under their code. Each other entry becomes a CheckRow holding a copy of the entry with the
 * suggested code, which findingText then turns into a sentence.
 */
#include "postaldata/bookcheck.h"

using namespace Qt::StringLiterals;

namespace portome::postaldata {

QString findingText(const CheckRow &row)
{
    // OtherTown breaks out of the switch to the last return, which names the place the code
    // belongs to now.
    switch (row.finding) {
    case Finding::CodeGone:
        return row.suggestion.isEmpty() ? u"この郵便番号はもうありません"_s
                                        : u"この郵便番号はもうありません。住所の郵便番号は %1 です"_s.arg(row.suggestion);
    case Finding::NewCode:
        return u"住所の郵便番号が %1 に変わっています"_s.arg(row.suggestion);
    case Finding::OtherTown:
        break;
    }
    return u"この郵便番号は今は「%1」のものです"_s.arg(row.codePlace);
}

std::vector<CheckRow> checkBook(const AddressBook &book, const entry::PostalIndex &index)
{
    std::vector<CheckRow> out;
    for (int slot = 1; slot <= book.entryCount; ++slot) {
        const AddressRecord &e = book.at(slot);
        const std::optional<int> code = entry::parsePostalCode(e.postalCode());
        const QString address = entry::joinAddressLines(e.addressLine1(), e.addressLine2(), e.addressLine3());
        if (!code || address.trimmed().isEmpty())
            continue;
        const QString key = entry::addressKey(address);
        const QList<entry::PostalPlace> places = index.placesOf(*code);
        // A prefix test, so an address that goes on past the listed town (block and building
        // numbers) still matches.
        const bool matches = std::any_of(places.begin(), places.end(), [&](const entry::PostalPlace &p) {
            return key.startsWith(entry::addressKey(p.address));
        });
        if (matches)
            continue;
        const entry::CodeMatch town = index.codesOf(address);
        CheckRow row;
        row.slot = slot;
        row.code = e.postalCode();
        // Only a town with exactly one code gives a suggestion here; with two or more, NewCode
        // below takes the first, while CodeGone stays without one.
        if (town.codes.size() == 1)
            row.suggestion = entry::formatPostalCode(town.codes.front());
        if (places.isEmpty()) {
            row.finding = Finding::CodeGone;
        } else if (!town.codes.isEmpty()) {
            row.finding = Finding::NewCode;
            if (row.suggestion.isEmpty())
                row.suggestion = entry::formatPostalCode(town.codes.front());
        } else {
            row.finding = Finding::OtherTown;
            row.codePlace = places.front().office.isEmpty() ? places.front().address
                                                             : places.front().office + u"（"_s + places.front().address + u"）"_s;
        }
        row.changed = e;
        if (!row.suggestion.isEmpty())
            row.changed.set(Fld::PostalCode, row.suggestion);
        out.push_back(row);
    }
    return out;
}

} // namespace portome::postaldata
