#pragma once
// A contact as phones and contact services write it, before it becomes an
// entry of the book: the parts of the name and of each address as the file
// gives them, decoded to text and nothing else. Qt Core only.
#include <QString>
#include <QStringList>
#include <vector>

namespace portome::contacts {

// A contact file larger than this is refused before it is read: a phone's
// export of 1500 contacts with their photos stays well below it.
inline constexpr qint64 kMaxContactFileBytes = 64 * 1024 * 1024;

enum class Place { Home, Work, Other };

struct PostalAddress {
    Place place = Place::Other;
    QString postalCode;
    QString region;   // 都道府県
    QString locality; // 市区町村
    QString street;   // 町名・番地
    QString extended; // 建物名・部屋番号
    QString poBox;
    QString country;
    // One line holding the whole address, where the file gives only that
    // (Google's "Address 1 - Formatted" without the parts, vCard LABEL).
    QString formatted;
    friend bool operator==(const PostalAddress &, const PostalAddress &) = default;
};

struct Phone {
    enum class Kind { Voice, Fax };
    Kind kind = Kind::Voice;
    Place place = Place::Other;
    bool mobile = false;
    QString number;
    friend bool operator==(const Phone &, const Phone &) = default;
};

struct Contact {
    QString family;         // 姓
    QString given;          // 名
    QString formattedName;  // FN, or the name a file gives whole
    QString familyReading;  // as the file gives it: hiragana, katakana or half-width katakana
    QString givenReading;
    QString sortString;     // SORT-STRING / SORT-AS, the reading in one piece
    QString organization;
    std::vector<PostalAddress> addresses; // in the file's order
    std::vector<Phone> phones;            // in the file's order
    QString note;
    int line = 0; // where the contact starts in its file, counted from 1
    friend bool operator==(const Contact &, const Contact &) = default;
};

// A contact the reader could not read, named for the user; the rest of the
// file is read.
struct DamagedContact {
    int line = 0; // where it starts, counted from 1
    QString why;  // in Japanese
    friend bool operator==(const DamagedContact &, const DamagedContact &) = default;
};

enum class ContactFormat { Unknown, VCard21, VCard30, VCard40, GoogleCsv, GoogleCsvOld, OutlookCsv };

struct ReadContacts {
    ContactFormat format = ContactFormat::Unknown; // Unknown: no file of a kind the reader knows
    std::vector<Contact> contacts;
    std::vector<DamagedContact> damaged;
};

} // namespace portome::contacts
