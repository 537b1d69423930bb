#pragma once
// The book checked against the postal data in use: the entries whose postal
// code no longer exists, whose code now belongs to another town, or whose
// town has another code, each with what to write instead. Qt Core only.
#include "core/addressbook.h"
#include "entry/postalindex.h"

#include <vector>

namespace portome::postaldata {

enum class Finding {
    CodeGone,  // the code is in no list any more
    NewCode,   // the entry's town has another code now
    OtherTown, // the code belongs to another town, and the entry's town is not known
};

struct CheckRow {
    int slot = 0;
    Finding finding = Finding::CodeGone;
    QString code;        // the entry's, as written
    QString suggestion;  // the code to write ("123-4567"), or empty
    QString codePlace;   // OtherTown: where the code is now
    // The entry with the suggested code, for the change the user applies.
    AddressRecord changed;
};

// What a finding says, for the report.
QString findingText(const CheckRow &row);

// Every entry with a complete code and an address, in slot order.
std::vector<CheckRow> checkBook(const AddressBook &book, const entry::PostalIndex &index);

} // namespace portome::postaldata
