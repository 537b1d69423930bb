#include "codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace portome {

namespace {
constexpr const char *kCodePage = "windows-31j";

// Stateless: a high surrogate at the very end is an error, not something
// held back for more input and then silently dropped.
QStringEncoder encoder() { return QStringEncoder(kCodePage, QStringConverter::Flag::Stateless); }

bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return true;
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

bool encodesAlone(const QString &piece)
{
    if (hasLoneSurrogate(piece))
        return false;
    QStringEncoder enc = encoder();
    const QByteArray out = enc.encode(piece);
    return !enc.hasError() && !out.isEmpty();
}
// The converter behind "windows-31j" swaps three control characters (the
// byte 0x1A reads as U+001C, 0x1C as U+007F, 0x7F as U+001A). Code page 932
// maps each to itself: undo the swap both ways, so that an end-of-file mark
// reads as one.
void unswapControls(QString &text, bool decoding)
{
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u == 0x1C)
            c = QChar(decoding ? 0x1A : 0x7F);
        else if (u == 0x7F)
            c = QChar(decoding ? 0x1C : 0x1A);
        else if (u == 0x1A)
            c = QChar(decoding ? 0x7F : 0x1C);
    }
}

bool hasSwappedControl(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x1A || u == 0x1C || u == 0x7F)
            return true;
    }
    return false;
}
} // namespace

namespace {
bool isLeadByte(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(uchar b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Stateless: a lead byte cut off at the very end counts as an error instead
// of being held back silently for more input.
QString rawDecode(QByteArrayView bytes, bool &clean)
{
    // One converter per thread, kept while it decodes without error:
    // opening one costs far more than decoding a line. An error sticks to a
    // converter for good (resetting it does not clear it), so after one the
    // next text gets a new converter.
    thread_local std::optional<QStringDecoder> dec;
    if (!dec)
        dec.emplace(kCodePage, QStringConverter::Flag::Stateless);
    QString text = dec->decode(bytes);
    if (dec->hasError()) {
        clean = false;
        dec.reset();
    }
    return text;
}

// Decodes bytes that are not all valid code page 932 one character at a
// time: every byte or pair that is no character becomes one U+FFFD. The
// converter alone may swallow a lead byte together with the byte after it
// (a CR or LF among them), which would join lines and shift every later
// line number.
QString decodeByCharacter(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    const qsizetype n = bytes.size();
    // runs of well-formed characters go to the converter whole; a run the
    // converter refuses (a pair the code page leaves unassigned) goes again
    // one character at a time
    auto takeRun = [&](qsizetype from, qsizetype to) {
        if (from >= to)
            return;
        bool ok = true;
        const QString run = rawDecode(bytes.sliced(from, to - from), ok);
        if (ok) {
            out += run;
            return;
        }
        for (qsizetype i = from; i < to;) {
            const qsizetype len = isLeadByte(uchar(bytes[i])) ? 2 : 1;
            bool one = true;
            const QString c = rawDecode(bytes.sliced(i, len), one);
            out += one && !c.isEmpty() ? c : QString(QChar::ReplacementCharacter);
            i += len;
        }
    };
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < n;) {
        if (!isLeadByte(uchar(bytes[i]))) {
            ++i;
            continue;
        }
        if (i + 1 < n && isTrailByte(uchar(bytes[i + 1]))) {
            i += 2;
            continue;
        }
        // a lead byte without its second byte stands alone
        takeRun(runStart, i);
        out += QChar::ReplacementCharacter;
        runStart = ++i;
    }
    takeRun(runStart, n);
    return out;
}
} // namespace

std::optional<QString> decodeCp932Strict(QByteArrayView bytes)
{
    DecodeResult r = decodeCp932(bytes.toByteArray());
    if (!r.clean)
        return std::nullopt;
    return std::move(r.text);
}

std::optional<QString> decodeUtf8Strict(QByteArrayView bytes)
{
    // Stateless: a sequence cut off at the very end is an error too
    QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = dec.decode(bytes);
    if (dec.hasError())
        return std::nullopt;
    return text;
}

DecodeResult decodeCp932(const QByteArray &bytes)
{
    DecodeResult r;
    r.text = rawDecode(bytes, r.clean);
    if (!r.clean)
        r.text = decodeByCharacter(bytes);
    if (hasSwappedControl(r.text))
        unswapControls(r.text, true);
    return r;
}

DecodedLines decodeCp932Lines(const QByteArray &bytes)
{
    DecodedLines r;
    DecodeResult whole = decodeCp932(bytes);
    if (whole.clean && !whole.text.contains(QChar(0))) {
        r.text = std::move(whole.text);
        return r;
    }
    // Only a damaged file gets here: each line decoded on its own, so that
    // the lines with bad bytes can be named.
    r.text.reserve(bytes.size());
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    int line = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArray piece = bytes.mid(start, end - start);
        const DecodeResult d = decodeCp932(piece);
        r.text += d.text;
        if (!d.clean)
            r.bad.push_back({line, false});
        else if (piece.contains('\0'))
            r.bad.push_back({line, true});
        if (end < n) {
            r.text += QChar(bytes[end]);
            if (bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n') {
                r.text += QChar(u'\n');
                ++end;
            }
        }
        start = end + 1;
        ++line;
    }
    return r;
}

QString firstUnencodable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString piece = text.mid(i, len);
        if (!encodesAlone(piece))
            return piece;
        i += len - 1;
    }
    return {};
}

namespace {

// Characters of Unicode text that code page 932 lacks, and what stands for
// them: the signs that Unicode's JIS mapping and code page 932 map apart,
// and variants of names common in family registers.
struct Substitute {
    char32_t from;
    char16_t to;
};
constexpr Substitute kSubstitutes[] = {
    {0x2212, u'－'}, // minus sign
    {0x2010, u'－'}, // hyphen
    {0x2011, u'－'}, // non-breaking hyphen
    {0x2013, u'－'}, // en dash
    {0x2014, u'―'}, // em dash
    {0x301C, u'～'}, // wave dash
    {0x2016, u'∥'}, // double vertical line
    {0x00A2, u'￠'}, {0x00A3, u'￡'}, {0x00AC, u'￢'}, {0x00A5, u'￥'},
    {0x00A0, u' '},   // no-break space
    {0x20BB7, u'吉'}, // 𠮷 (つちよし)
    {0x2123D, u'土'}, // 𡈽
    {0x2550E, u'碕'}, // 𥔎
    {0x2363A, u'橋'}, // 𣘺
    {0x6801, u'柳'},  // 栁
    {0x9DD7, u'鴎'},  // 鷗
};

QString savableForm(const QString &character)
{
    const char32_t c = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                             : char32_t(character[0].unicode());
    for (const Substitute &s : kSubstitutes) {
        if (s.from == c && encodesAlone(QString(QChar(s.to))))
            return QString(QChar(s.to));
    }
    for (const auto form : {QString::NormalizationForm_C, QString::NormalizationForm_KC}) {
        const QString n = character.normalized(form);
        if (n != character && !n.isEmpty() && encodesAlone(n))
            return n;
    }
    return QStringLiteral("〓");
}

} // namespace

QString withSavableForms(const QString &text)
{
    if (encodeCp932(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString piece = text.mid(i, len);
        out += encodesAlone(piece) ? piece : savableForm(piece);
        i += len - 1;
    }
    return out;
}

bool isCp932Encodable(const QString &text)
{
    return encodeCp932(text).has_value();
}

std::optional<QByteArray> encodeCp932(const QString &text, QString *unencodable)
{
    QStringEncoder enc = encoder();
    QString swapped;
    const bool swap = hasSwappedControl(text);
    if (swap) {
        swapped = text;
        unswapControls(swapped, false);
    }
    const QByteArray out = enc.encode(swap ? swapped : text);
    if (!enc.hasError() && !hasLoneSurrogate(text))
        return out;
    if (unencodable) {
        unencodable->clear();
        for (qsizetype i = 0; i < text.size(); ++i) {
            qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
            const QString piece = text.mid(i, len);
            if (!encodesAlone(piece) && !unencodable->contains(piece))
                unencodable->append(piece);
            i += len - 1;
        }
    }
    return std::nullopt;
}

QString unwritableCharsCause(const QString &chars)
{
    return QStringLiteral("「%1」はファイルに書けない文字です").arg(chars);
}

} // namespace portome
