#pragma once
// Postal codes and their addresses, read from the Japan Post dictionaries
// that Debian's skkdic-extra installs: one of towns and districts, one of
// companies and offices ("office name @ address").
//
// The dictionaries are EUC-JIS-2004; the program keeps code page 932 text.
// The few characters that the two map to different code points are the same
// characters and take their code page 932 form (MINUS SIGN becomes the
// full-width minus, WAVE DASH the full-width tilde, and so on). A place that
// holds a character code page 932 lacks, or one that an input rule would
// refuse or change in its box, is left out whole: the index never alters what
// the dictionary says.
//
// Building reads a few megabytes and takes a moment; the index is a plain
// value, so a worker thread can build it and hand it over when done
// (entry/postalloader.h). Lookups are const and quick.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace portome::entry {

// Where the dictionaries lie.
struct PostalFiles {
    QString towns;   // SKK-JISYO.zipcode
    QString offices; // SKK-JISYO.office.zipcode
    // The files in the dictionaries' syntax, in UTF-8: the index the program
    // built from Japan Post's own files (postaldata/); else EUC-JIS-2004.
    bool utf8 = false;
    bool officesUtf8 = false; // the same for the offices' file

    // Where the package puts them.
    static PostalFiles installed();
    // At least one of them is there to read.
    bool anyPresent() const;
};

// A complete postal code from a box, as the user may type it: seven digits,
// half- or full-width, with or without a hyphen after the third, with spaces
// and a leading 〒 allowed around. Anything else is no code.
std::optional<int> parsePostalCode(QStringView typed);
// "123-4567".
QString formatPostalCode(int code);

// The code page 932 form of a character that JIS and code page 932 map to
// different code points (U+2212 MINUS SIGN gives U+FF0D, U+301C WAVE DASH
// U+FF5E, ...); any other character is returned as it is.
QChar codePage932Form(QChar c);

// An address as the three address lines hold it, broken where a person
// would break it (core/addressbreak.h), lines 2 and 3 right-aligned to 15
// characters with full-width spaces as the program stores them. town: the
// dictionary's town the address starts with (PostalIndex::townOf), where a
// line breaks well. An address of more than 45 characters keeps its first
// 45, three full lines, and loses the rest (`cut`).
struct AddressLines {
    QString line1, line2, line3;
    bool cut = false;
};
AddressLines splitAddress(QStringView address, QStringView town = {});
// The address three lines hold, read back: line 1 and the other two without
// the spaces that align them.
QString joinAddressLines(const QString &line1, const QString &line2, const QString &line3);
// The text by which addresses are compared: without any spaces.
QString addressKey(QStringView address);

struct PostalPlace {
    QString address;
    QString office; // the office's name; empty for a town
    friend bool operator==(const PostalPlace &, const PostalPlace &) = default;
};

// The codes of a town address.
struct CodeMatch {
    QString address; // the known address the typed text starts with
    QList<int> codes; // ascending; empty when no known address fits
};

class PostalIndex {
public:
    // Reads both files; a missing or unreadable file adds nothing.
    static PostalIndex load(const PostalFiles &files);
    // Builds from the dictionaries' bytes.
    static PostalIndex build(const QByteArray &towns, const QByteArray &offices, bool utf8 = false,
                             std::optional<bool> officesUtf8 = {});

    // The places of a code: towns first, then offices, each in dictionary
    // order.
    QList<PostalPlace> placesOf(int code) const;
    // The codes of the longest known town address that the typed text starts
    // with (spaces in either are ignored).
    CodeMatch codesOf(QStringView typed) const;
    // The longest known town address that an address starts with and goes
    // on past, as that start of the address (its spaces kept): the town of
    // a street address, of an office, of a building. A building's floor
    // counts as the building (新都心明治安田生命さいたま新都心ビル３５階 is
    // in 新都心). Empty when none.
    QStringView townOf(QStringView address) const;

    bool isEmpty() const { return places_.empty(); }
    qsizetype placeCount() const { return qsizetype(places_.size()); }
    // Places left out: characters code page 932 lacks, or a line that is not
    // EUC-JIS-2004.
    int droppedCount() const { return dropped_; }
    // The heap the index holds, for the benchmarks.
    size_t memoryBytes() const;

private:
    struct Place {
        quint32 code;
        quint32 offset;        // the office's name, then the address, in text_
        quint16 officeLength;
        quint16 addressLength;
    };
    struct Key {
        quint32 offset; // the address without spaces, in text_
        quint32 length;
        quint32 place;  // index into places_
    };
    void addDictionary(const QByteArray &bytes, bool offices, bool utf8);
    void finish();
    QStringView keyText(const Key &k) const { return QStringView(text_).mid(k.offset, k.length); }
    PostalPlace placeAt(const Place &p) const;
    // The first key of that text, or keys_.end().
    std::vector<Key>::const_iterator findKey(QStringView key) const;

    QString text_;
    std::vector<Place> places_; // by code
    std::vector<Key> keys_;     // town addresses by key text, then code
    int longestKey_ = 0;
    int dropped_ = 0;
};

} // namespace portome::entry
