#include "contacts/review.h"

#include "entry/entrylogic.h"

using namespace Qt::StringLiterals;

namespace portome::contacts {

namespace {

// The fields an update takes from the contact, where the contact has them
constexpr Fld kAddressFields[] = {Fld::PostalCode, Fld::AddressLine1, Fld::AddressLine2, Fld::AddressLine3};
constexpr Fld kPhoneFields[] = {Fld::Tel, Fld::Fax};

} // namespace

QString kindText(ReviewKind kind)
{
    switch (kind) {
    case ReviewKind::Add:
        return u"追加"_s;
    case ReviewKind::Same:
        return u"同じ"_s;
    case ReviewKind::Update:
        return u"更新"_s;
    case ReviewKind::Check:
        break;
    }
    return u"要確認"_s;
}

int roomForEntries(const AddressBook &book)
{
    return std::max(0, kMaxNewEntries - book.entryCount);
}

void judge(ReviewItem &item, int address, const AddressBook &book, const std::vector<ReviewItem> &all, size_t self)
{
    item.made = contactEntry(item.contact, address, item.typedReading);
    item.reasons.clear();
    item.slot = 0;
    const AddressRecord &e = item.made.entry;
    if (!item.made.hasName())
        item.reasons << u"氏名がありません"_s;
    if (!item.made.hasReading())
        item.reasons << u"ふりがながありません"_s;
    if (!item.made.hasAddress())
        item.reasons << u"住所がありません"_s;
    item.reasons << item.made.refusals;

    // a second contact of the same name and reading in the file: the first
    // one is the one that counts
    for (size_t i = 0; i < self && item.made.hasName() && item.made.hasReading(); ++i) {
        const AddressRecord &o = all[i].made.entry;
        if (o.name() == e.name() && o.reading() == e.reading()) {
            item.reasons << u"同じ氏名とふりがなの連絡先が、ファイルの %1 行目にもあります"_s.arg(all[i].contact.line);
            break;
        }
    }

    if (item.made.hasName() && item.made.hasReading())
        item.slot = std::max(0, sameNameSlot(book, e.name(), e.reading(), -1));
    if (item.slot > 0) {
        // what the contact would change: its address and phones, where it has them
        const AddressRecord &before = book.at(item.slot);
        item.merged = before;
        if (item.made.hasAddress()) {
            for (const Fld f : kAddressFields)
                item.merged.set(f, e.text(f));
        }
        for (const Fld f : kPhoneFields) {
            if (!e.text(f).isEmpty())
                item.merged.set(f, e.text(f));
        }
        bool differs = false;
        for (const Fld f : {Fld::PostalCode, Fld::AddressLine1, Fld::AddressLine2, Fld::AddressLine3, Fld::Tel, Fld::Fax})
            differs = differs || item.merged.text(f) != before.text(f);
        // an entry in the book that has an address does not need one from
        // the contact
        item.reasons.removeAll(u"住所がありません"_s);
        if (item.reasons.isEmpty())
            item.kind = differs ? ReviewKind::Update : ReviewKind::Same;
        else
            item.kind = ReviewKind::Check;
    } else {
        item.kind = item.reasons.isEmpty() ? ReviewKind::Add : ReviewKind::Check;
    }
    item.checked = item.kind == ReviewKind::Add || item.kind == ReviewKind::Update;
}

std::vector<ReviewItem> reviewContacts(const std::vector<Contact> &contacts, const AddressBook &book)
{
    std::vector<ReviewItem> items(contacts.size());
    for (size_t i = 0; i < contacts.size(); ++i) {
        items[i].contact = contacts[i];
        judge(items[i], -1, book, items, i);
    }
    return items;
}

bool canMerge(const ReviewItem &item)
{
    // an entry is known by its name and reading; an update without a change
    // is left out of the merge
    return item.made.hasName() && item.made.hasReading();
}

Merge mergeOf(const std::vector<ReviewItem> &items, const AddressBook &book, bool newYear)
{
    Merge out;
    int room = roomForEntries(book);
    for (const ReviewItem &item : items) {
        if (!item.checked || !canMerge(item))
            continue;
        // a second contact of one name and reading is merged once
        const bool again = std::any_of(out.added.begin(), out.added.end(), [&](const AddressRecord &a) {
            return a.name() == item.made.entry.name() && a.reading() == item.made.entry.reading();
        });
        if (again)
            continue;
        if (item.slot > 0) {
            if (item.merged != book.at(item.slot))
                out.replaced.emplace_back(item.slot, item.merged);
            continue;
        }
        if (room == 0) {
            ++out.notAdded;
            continue;
        }
        --room;
        AddressRecord entry = item.made.entry;
        if (newYear)
            entry.set(Fld::NewYearMark, kMark);
        out.added.push_back(entry);
    }
    return out;
}

} // namespace portome::contacts
