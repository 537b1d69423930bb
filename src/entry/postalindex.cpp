/*
 * Builds a compact postal-code index from dictionary bytes and answers lookups on it, with free
 * helpers that parse, format, split and join postal codes and address lines. addDictionary cuts
 * the bytes into lines, decodes each with iconv, maps the JIS forms to their code page 932 forms
 * and appends each kept place's text to the one shared string text_, recording a Place that points
 * into it. A place that code page 932 cannot hold, or that an input rule would touch, is rolled
 * back and counted as dropped. finish then sorts places by code, builds space-free keys for places
 * with no office name, and sorts those keys by text and then by code. placesOf, codesOf and townOf
 * binary-search the sorted arrays, so they rely on build having called finish.
 */
#include "postalindex.h"

#include "core/addressbreak.h"
#include "core/codec.h"
#include "entry/inputrules.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>

using namespace Qt::StringLiterals;

namespace portome::entry {

namespace {

// A postal code is exactly seven digits, both in typed text and at the start of a dictionary line.
constexpr int kCodeDigits = 7;
constexpr int kNoCode = -1;

// glibc's name for EUC-JIS-2004.
constexpr const char *kDictionaryEncoding = "EUC-JISX0213";

// The characters of JIS X 0208 that glibc and code page 932 map to
// different code points: the same character, two Unicode names.
struct FormPair {
    char16_t jis;
    char16_t cp932;
};
// codePage932Form scans these pairs in order, so a character decoded as U+2212 is stored as
// U+FF0D, and every other character passes through unchanged.
constexpr std::array<FormPair, 7> kForms{{
    {0x2014, 0x2015}, // EM DASH ― HORIZONTAL BAR (1-1-29)
    {0x301C, 0xFF5E}, // WAVE DASH ― FULLWIDTH TILDE (1-1-33)
    {0x2016, 0x2225}, // DOUBLE VERTICAL LINE ― PARALLEL TO (1-1-34)
    {0x2212, 0xFF0D}, // MINUS SIGN ― FULLWIDTH HYPHEN-MINUS (1-1-61)
    {0x00A2, 0xFFE0}, // CENT SIGN (1-1-81)
    {0x00A3, 0xFFE1}, // POUND SIGN (1-1-82)
    {0x00AC, 0xFFE2}, // NOT SIGN (1-2-44)
}};

bool isSpace(QChar c) { return c == u' ' || c == u'\u3000'; }

// Accepts half- and full-width digits: '７' (U+FF17) gives 7; any other character gives -1.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= 0xFF10 && u <= 0xFF19)
        return u - 0xFF10;
    return -1;
}

// The hyphen-like characters parsePostalCode accepts after the third digit.
bool isHyphen(QChar c)
{
    switch (c.unicode()) {
    case u'-':
    case 0xFF0D: // －
    case 0x2010: // ‐
    case 0x2015: // ―
    case 0x30FC: // ー
    case 0xFF70: // ｰ
        return true;
    default:
        return false;
    }
}

// Whether code page 932 holds a character and gives it back unchanged: asked
// of the codec once per distinct character.
class Cp932Characters {
public:
    // One byte per UTF-16 code unit, 65536 entries, so each distinct character costs the codec
    // only one round trip.
    Cp932Characters() : known_(0x10000, 0) {}
    bool holds(QChar c)
    {
        const char16_t u = c.unicode();
        // A lone surrogate has no code page 932 form, so a place with any character outside the
        // BMP is dropped.
        if (c.isSurrogate())
            return false;
        uint8_t &k = known_[u];
        if (k == 0) {
            const QString one(c);
            const auto bytes = encodeCp932(one);
            // Held only when encoding succeeds and decoding returns the very same character; a
            // character that comes back as a different one is marked 2 and drops its place.
            k = bytes && decodeCp932(*bytes).text == one ? 1 : 2;
        }
        return k == 1;
    }

private:
    std::vector<uint8_t> known_; // 0 not asked yet, 1 held, 2 not held
};

// An address the address-line rule leaves alone: no control character, no
// half-width space (the rule would turn it into "　"), no double quote and
// no refused half-width katakana.
bool fitsAddressLine(QStringView t)
{
    // Besides the characters the rule refuses, control characters and DEL are rejected too.
    for (QChar c : t)
        if (c.unicode() < 0x20 || c == u' ' || c == u'"' || c.unicode() == 0x7F || isRefusedHalfKatakana(c))
            return false;
    return true;
}

// A name the full-width rule leaves alone.
bool fitsNameBox(QStringView t)
{
    // An empty office name passes, so town places always pass this test.
    return std::none_of(t.begin(), t.end(), isSingleByte);
}

// Decodes one line of a dictionary; false when it is not EUC-JIS-2004.
class LineDecoder {
public:
    explicit LineDecoder(const char *encoding = kDictionaryEncoding) : cd_(iconv_open("UTF-16LE", encoding)) {}
    ~LineDecoder()
    {
        if (ok())
            iconv_close(cd_);
    }
    LineDecoder(const LineDecoder &) = delete;
    LineDecoder &operator=(const LineDecoder &) = delete;

    bool ok() const { return cd_ != iconv_t(-1); }

    bool decode(const char *bytes, size_t size, QString &out)
    {
        // every character of EUC-JIS-2004 takes at least as many bytes as
        // UTF-16 code units
        out.resize(qsizetype(size) + 2);
        char *in = const_cast<char *>(bytes);
        size_t inLeft = size;
        char *to = reinterpret_cast<char *>(out.data());
        // The room is given in bytes, two per code unit: 10 input bytes give 12 code units, which
        // is 24 bytes.
        size_t toLeft = size_t(out.size()) * 2;
        // Resets the shift state so a line that failed earlier cannot affect this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        const size_t r = iconv(cd_, &in, &inLeft, &to, &toLeft);
        // a character held back for a combining mark that may follow
        const size_t flushed = r == size_t(-1) ? r : iconv(cd_, nullptr, nullptr, &to, &toLeft);
        // Any conversion error or unconsumed input rejects the whole line, and the caller counts
        // it as dropped.
        if (r == size_t(-1) || flushed == size_t(-1) || inLeft != 0)
            return false;
        // Shrinks the string to the code units actually written, which is the bytes written
        // divided by two.
        out.resize(qsizetype((to - reinterpret_cast<char *>(out.data())) / 2));
        return true;
    }

private:
    iconv_t cd_;
};

} // namespace

PostalFiles PostalFiles::installed()
{
    return {u"/usr/share/skk/SKK-JISYO.zipcode"_s, u"/usr/share/skk/SKK-JISYO.office.zipcode"_s};
}

bool PostalFiles::anyPresent() const
{
    // An empty path counts as absent without touching the file system.
    return (!towns.isEmpty() && QFile::exists(towns)) || (!offices.isEmpty() && QFile::exists(offices));
}

// Example: "〒１２３－４５６７ " has its surrounding spaces trimmed, then the 〒 and any spaces after it
// skipped, then the hyphen skipped after three digits, giving 1234567.
std::optional<int> parsePostalCode(QStringView typed)
{
    qsizetype from = 0;
    qsizetype to = typed.size();
    while (from < to && isSpace(typed.at(from)))
        ++from;
    while (to > from && isSpace(typed.at(to - 1)))
        --to;
    if (from < to && typed.at(from) == u'〒') {
        ++from;
        while (from < to && isSpace(typed.at(from)))
            ++from;
    }
    int code = 0;
    int digits = 0;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = typed.at(i);
        // A hyphen is skipped only straight after the third digit and only once. In "123--4567"
        // the second hyphen follows a hyphen, has no digit value, and so makes the text no code.
        if (isHyphen(c) && digits == 3 && i > from && !isHyphen(typed.at(i - 1)))
            continue;
        const int d = digitValue(c);
        // An eighth digit is refused here rather than overflowing the seven-digit count.
        if (d < 0 || digits == kCodeDigits)
            return std::nullopt;
        code = code * 10 + d;
        ++digits;
    }
    if (digits != kCodeDigits)
        return std::nullopt;
    return code;
}

QString formatPostalCode(int code)
{
    // Zero-pads to seven digits: 12345 gives "0012345" and then "001-2345".
    const QString digits = u"%1"_s.arg(code, kCodeDigits, 10, QChar(u'0'));
    return digits.left(3) + u'-' + digits.mid(3);
}

QChar codePage932Form(QChar c)
{
    for (const FormPair &f : kForms)
        if (c.unicode() == f.jis)
            return QChar(f.cp932);
    return c;
}

AddressLines splitAddress(QStringView address, QStringView town)
{
    // Left-pads a piece with full-width spaces to kAddressLineCells characters; an empty piece
    // stays empty rather than becoming a line of spaces.
    const auto aligned = [](const QString &piece) {
        if (piece.isEmpty())
            return QString();
        return QString(kAddressLineCells - piece.size(), QChar(u'\u3000')).append(piece);
    };
    AddressLines l;
    // Only the first kAddressCells characters reach breakAddress when the address is longer, and
    // cut records that the rest was lost.
    l.cut = address.size() > kAddressCells;
    // a cut address is three full lines: every character that fits stays
    const AddressBreak b = breakAddress(l.cut ? address.left(kAddressCells) : address, LineThree::Cells, town);
    l.line1 = b.lines[0];
    l.line2 = aligned(b.lines[1]);
    l.line3 = aligned(b.lines[2]);
    return l;
}

QString joinAddressLines(const QString &line1, const QString &line2, const QString &line3)
{
    // Strips half- and full-width spaces at both ends only; spaces inside a line are kept.
    const auto trimmed = [](const QString &t) {
        qsizetype from = 0;
        qsizetype to = t.size();
        while (from < to && isSpace(t.at(from)))
            ++from;
        while (to > from && isSpace(t.at(to - 1)))
            --to;
        return QStringView(t).mid(from, to - from);
    };
    return trimmed(line1).toString().append(trimmed(line2)).append(trimmed(line3));
}

QString addressKey(QStringView address)
{
    QString k;
    k.reserve(address.size());
    // Drops every half- and full-width space: "東京都 千代田区" gives "東京都千代田区".
    for (QChar c : address)
        if (!isSpace(c))
            k.append(c);
    return k;
}

PostalIndex PostalIndex::load(const PostalFiles &files)
{
    // An empty path or a failed open gives empty bytes, which addDictionary ignores.
    const auto read = [](const QString &path) {
        QFile f(path);
        if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
            return QByteArray();
        return f.readAll();
    };
    return build(read(files.towns), read(files.offices), files.utf8, files.officesUtf8);
}

PostalIndex PostalIndex::build(const QByteArray &towns, const QByteArray &offices, bool utf8,
                               std::optional<bool> officesUtf8)
{
    PostalIndex index;
    // about two bytes a character, and most of each line is text
    index.text_.reserve((towns.size() + offices.size()) / 2);
    index.places_.reserve(size_t(towns.size() + offices.size()) / 32);
    index.addDictionary(towns, false, utf8);
    // With no separate flag, the offices file is read in the same encoding as the towns file.
    index.addDictionary(offices, true, officesUtf8.value_or(utf8));
    index.finish();
    return index;
}

void PostalIndex::addDictionary(const QByteArray &bytes, bool offices, bool utf8)
{
    if (bytes.isEmpty())
        return;
    LineDecoder decoder(utf8 ? "UTF-8" : kDictionaryEncoding);
    // When iconv cannot open the encoding, the dictionary adds nothing and nothing is counted as
    // dropped.
    if (!decoder.ok())
        return;
    Cp932Characters cp932;
    QString line;
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    while (p < end) {
        // A last line without a newline ends at end; p then passes end, so the loop stops.
        const char *eol = static_cast<const char *>(memchr(p, '\n', size_t(end - p)));
        if (!eol)
            eol = end;
        const char *lineStart = p;
        p = eol + 1;
        const qsizetype size = eol - lineStart;
        // Empty lines and lines starting with ';' are skipped without being counted as dropped.
        if (size == 0 || lineStart[0] == ';')
            continue;
        // "1000001 /東京都千代田区千代田/": seven ASCII digits, a space, then
        // the places between slashes
        int code = 0;
        // Requires at least one byte after the space; the digit loop stops at the first non-digit.
        bool codeOk = size > kCodeDigits + 1 && lineStart[kCodeDigits] == ' ';
        for (int i = 0; codeOk && i < kCodeDigits; ++i) {
            codeOk = lineStart[i] >= '0' && lineStart[i] <= '9';
            code = code * 10 + (lineStart[i] - '0');
        }
        const char *candidates = lineStart + kCodeDigits + 1;
        qsizetype candidatesSize = eol - candidates;
        // Strips the carriage return of a CRLF line ending before decoding.
        if (candidatesSize > 0 && candidates[candidatesSize - 1] == '\r')
            --candidatesSize;
        if (!codeOk || !decoder.decode(candidates, size_t(candidatesSize), line)) {
            ++dropped_;
            continue;
        }
        for (QStringView place : QStringView(line).split(u'/', Qt::SkipEmptyParts)) {
            // an SKK annotation after ';' is no part of the place
            if (const qsizetype semi = place.indexOf(u';'); semi >= 0)
                place = place.left(semi);
            QStringView office;
            QStringView address = place;
            if (offices) {
                // An office line without " @ " is stored with an empty office name, and finish
                // then treats it as a town.
                if (const qsizetype at = place.indexOf(u" @ "); at >= 0) {
                    office = place.left(at);
                    address = place.mid(at + 3);
                }
            }
            // The converted text is appended first, so the checks below test exactly what will be
            // stored; a rejected place is truncated away again.
            const qsizetype offset = text_.size();
            for (QChar c : office)
                text_.append(codePage932Form(c));
            for (QChar c : address)
                text_.append(codePage932Form(c));
            const QStringView stored = QStringView(text_).mid(offset);
            const QStringView storedOffice = stored.left(office.size());
            const QStringView storedAddress = stored.mid(office.size());
            // The length limits match the quint16 fields of Place.
            const bool keep = !storedAddress.isEmpty() && storedAddress.size() <= 0xFFFF
                && storedOffice.size() <= 0xFFFF && fitsAddressLine(storedAddress) && fitsNameBox(storedOffice)
                && std::all_of(stored.begin(), stored.end(), [&cp932](QChar c) { return cp932.holds(c); });
            if (!keep) {
                text_.truncate(offset);
                ++dropped_;
                continue;
            }
            // codePage932Form maps one QChar to one QChar, so the source sizes equal the stored
            // sizes.
            places_.push_back({quint32(code), quint32(offset), quint16(office.size()), quint16(address.size())});
        }
    }
}

void PostalIndex::finish()
{
    // stable_sort keeps dictionary order within a code, and towns come before offices because
    // towns were added first.
    std::stable_sort(places_.begin(), places_.end(),
                     [](const Place &a, const Place &b) { return a.code < b.code; });
    keys_.clear();
    for (size_t i = 0; i < places_.size(); ++i) {
        const Place &p = places_[i];
        if (p.officeLength != 0)
            continue;
        const QStringView address = QStringView(text_).mid(p.offset, p.addressLength);
        Key k{p.offset, p.addressLength, quint32(i)};
        // With no spaces, the key is the address text itself. Otherwise a space-free copy is
        // appended to text_; places keep their offsets because only appending happens.
        if (std::any_of(address.begin(), address.end(), isSpace)) {
            const QString key = addressKey(address);
            k.offset = quint32(text_.size());
            k.length = quint32(key.size());
            text_.append(key);
        }
        // longestKey_ caps the prefix lengths that codesOf and townOf try.
        longestKey_ = std::max(longestKey_, int(k.length));
        keys_.push_back(k);
    }
    std::sort(keys_.begin(), keys_.end(), [this](const Key &a, const Key &b) {
        const int c = keyText(a).compare(keyText(b));
        // Ties are ordered by code, so codesOf reads equal keys with ascending codes and removes
        // duplicates by checking only the last one.
        return c < 0 || (c == 0 && places_[a.place].code < places_[b.place].code);
    });
    // Releases the slack left by the rough reservations in build.
    text_.squeeze();
    places_.shrink_to_fit();
    keys_.shrink_to_fit();
}

PostalPlace PostalIndex::placeAt(const Place &p) const
{
    // The office name comes first in text_, and the address follows it.
    return {text_.mid(p.offset + p.officeLength, p.addressLength), text_.mid(p.offset, p.officeLength)};
}

QList<PostalPlace> PostalIndex::placesOf(int code) const
{
    QList<PostalPlace> out;
    if (code < 0)
        return out;
    // places_ is sorted by code, so all places of one code are adjacent from the lower bound
    // onward.
    auto it = std::lower_bound(places_.begin(), places_.end(), quint32(code),
                               [](const Place &p, quint32 c) { return p.code < c; });
    for (; it != places_.end() && it->code == quint32(code); ++it)
        out.append(placeAt(*it));
    return out;
}

std::vector<PostalIndex::Key>::const_iterator PostalIndex::findKey(QStringView key) const
{
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key,
                               [this](const Key &k, QStringView t) { return keyText(k).compare(t) < 0; });
    // lower_bound finds the first key not less than the text, so that key is the first with that
    // exact text or there is none.
    return it != keys_.end() && keyText(*it) == key ? it : keys_.end();
}

CodeMatch PostalIndex::codesOf(QStringView typed) const
{
    const QString key = addressKey(typed);
    // Tries the longest prefix first and shortens it one character at a time. The first prefix
    // that equals a key is therefore the longest known address, and the match returns its codes.
    for (qsizetype length = std::min<qsizetype>(key.size(), longestKey_); length > 0; --length) {
        auto it = findKey(QStringView(key).left(length));
        if (it == keys_.end())
            continue;
        const QStringView prefix = keyText(*it);
        CodeMatch m;
        m.address = placeAt(places_[it->place]).address;
        for (; it != keys_.end() && keyText(*it) == prefix; ++it) {
            const int code = int(places_[it->place].code);
            if (m.codes.isEmpty() || m.codes.last() != code)
                m.codes.append(code);
        }
        return m;
    }
    return {};
}

QStringView PostalIndex::townOf(QStringView address) const
{
    // the dictionary has a building, then the building on each floor
    const auto isFloor = [](QStringView rest) {
        if (rest == u"地階")
            return true;
        return rest.size() > 1 && rest.endsWith(u'階')
            && std::all_of(rest.begin(), rest.end() - 1, [](QChar c) { return digitValue(c) >= 0; });
    };
    const QString key = addressKey(address);
    // Starts at one character short of the key so that the address must go on past the town. A
    // prefix whose remainder is a floor such as "３５階" is skipped, so the building itself is not
    // returned as the town.
    for (qsizetype length = std::min<qsizetype>(key.size() - 1, longestKey_); length > 0; --length) {
        if (findKey(QStringView(key).left(length)) == keys_.end() || isFloor(QStringView(key).mid(length)))
            continue;
        // the same start of the address, its spaces counted
        qsizetype end = 0;
        // Maps the key length back to the address with its spaces. For "東京都 千代田区X" with length 7,
        // the loop counts 7 non-spaces and ends at 8, which includes the space.
        for (qsizetype seen = 0; seen < length; ++end)
            seen += isSpace(address.at(end)) ? 0 : 1;
        return address.left(end);
    }
    return {};
}

size_t PostalIndex::memoryBytes() const
{
    // Counts capacity rather than size, so reserved but unused room is included.
    return size_t(text_.capacity()) * sizeof(QChar) + places_.capacity() * sizeof(Place)
        + keys_.capacity() * sizeof(Key);
}

} // namespace portome::entry
