#include "settings.h"

#include "codec.h"
#include "safesave.h"
#include "workfile.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace portome {

namespace {

// The key of every line; a value starts right after its key's length.
constexpr int kLines = 19;
const char16_t *const kKeys[kLines] = {
    u"[PORTOME]", u"TOP=",    u"LEFT=",   u"FONT=",   u"差出人=", u"長音=",  u"HGKH=",
    u"HGKW=",     u"CHECK1=", u"CHECK2=", u"CHECK3=", u"INPF1=",  u"INPF2=", u"INPF3=",
    u"INPF4=",    u"INPF5=",  u"INPF6=",  u"INPDIR=", u"SASHINO="};

QString key(int line) { return QString::fromUtf16(kKeys[line - 1]); }

QString valueOf(const QStringList &lines, int line)
{
    const QString &l = lines.at(line - 1);
    const int start = int(key(line).size()); // value starts right after the key's length
    return l.size() > start ? l.mid(start) : QString();
}

QString formatNumber(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    QString text = QString::number(v, 'g', 15);
    if (!text.contains(u'e'))
        return text;
    // The reader takes no exponent ("1e+20" would read back as 1): write
    // the digits out.
    text = QString::number(v, 'f', 15);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

} // namespace

QString Settings::defaultCheckName(int column)
{
    return QStringLiteral("（ユーザー設定%1）").arg(QChar(u'1' + column));
}

Settings Settings::defaults(const DataDir &dir)
{
    Settings s;
    s.inputDir = dir.path();
    return s;
}

QString trimHalfWidth(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == u' ')
        ++b;
    while (e > b && text.at(e - 1) == u' ')
        --e;
    return text.mid(b, e - b);
}

double leadingNumber(const QString &text)
{
    qsizetype p = 0;
    const qsizetype n = text.size();
    while (p < n && (text.at(p) == u' ' || text.at(p) == u'\t'))
        ++p;
    QString num;
    if (p < n && (text.at(p) == u'+' || text.at(p) == u'-'))
        num += text.at(p++);
    bool digits = false, point = false;
    while (p < n) {
        const QChar c = text.at(p);
        if (c >= u'0' && c <= u'9') {
            digits = true;
            num += c;
        } else if (c == u'.' && !point) {
            point = true;
            num += c;
        } else {
            break;
        }
        ++p;
    }
    if (!digits)
        return 0;
    // cap absurdly long digit runs: the value is only ever used as a number
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

std::optional<std::int16_t> toInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value); // default rounding: half to even
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return std::int16_t(r);
}

QStringList settingsLines(const Settings &s)
{
    QStringList l;
    l << key(1);
    l << key(2) + formatNumber(s.top);
    l << key(3) + formatNumber(s.left);
    l << key(4) + trimHalfWidth(s.font);
    l << key(5) + formatNumber(s.senderMode);
    l << key(6) + trimHalfWidth(s.longVowelMark);
    l << key(7) + QString::number(s.hgkh);
    l << key(8) + QString::number(s.hgkw);
    for (int i = 0; i < 3; ++i)
        l << key(9 + i) + trimHalfWidth(s.checkNames[size_t(i)]);
    for (int i = 0; i < 6; ++i)
        l << key(12 + i) + QString::number(s.inpf[size_t(i)]);
    l << key(18) + trimHalfWidth(s.inputDir);
    l << key(19) + QString::number(s.senderNo);
    return l;
}

Settings parseSettings(const QStringList &given, const DataDir &dir)
{
    const Settings def = Settings::defaults(dir);
    const QStringList defLines = settingsLines(def);
    QStringList lines = given.mid(0, kLines);
    // Files of earlier versions are shorter: from the first missing line that
    // is line 7, 9, 12 or 19, that line and all after it get their defaults.
    bool defaulting = false;
    for (int line = int(lines.size()) + 1; line <= kLines; ++line) {
        if (line == 7 || line == 9 || line == 12 || line == 19)
            defaulting = true;
        lines << (defaulting ? defLines.at(line - 1) : QString());
    }
    auto int16Or = [&](int line, std::int16_t fallback) {
        return toInt16(leadingNumber(valueOf(lines, line))).value_or(fallback);
    };
    auto inRange = [](auto value, auto low, auto high, auto fallback) {
        return value >= low && value <= high ? value : fallback;
    };
    auto nameOr = [&](int line, const QString &fallback) {
        const QString v = valueOf(lines, line);
        return v.size() > kMaxSettingsName ? fallback : v;
    };
    Settings s;
    s.top = leadingNumber(valueOf(lines, 2));
    s.left = leadingNumber(valueOf(lines, 3));
    s.font = nameOr(4, def.font);
    s.senderMode = inRange(leadingNumber(valueOf(lines, 5)), 0.0, 2.0, def.senderMode);
    s.longVowelMark = valueOf(lines, 6);
    s.hgkh = int16Or(7, def.hgkh);
    s.hgkw = int16Or(8, def.hgkw);
    for (int i = 0; i < 3; ++i)
        s.checkNames[size_t(i)] = nameOr(9 + i, def.checkNames[size_t(i)]);
    for (int i = 0; i < 6; ++i) {
        const std::int16_t fallback = def.inpf[size_t(i)];
        s.inpf[size_t(i)] = inRange(int16Or(12 + i, fallback), std::int16_t(0), std::int16_t(kMaxInputField), fallback);
    }
    s.inputDir = valueOf(lines, 18);
    s.senderNo = inRange(int16Or(19, def.senderNo), std::int16_t(0), std::int16_t(5), def.senderNo);
    return s;
}

namespace {
QByteArray encodeLines(QStringList lines, QString *bad)
{
    // INPDIR is a directory of the file system, which may hold characters
    // code page 932 cannot write (a folder named "josé"): it is left empty
    // rather than losing every other setting with it. The CSV dialog then
    // starts in the data directory.
    const int inputDirLine = 17;
    if (lines.size() > inputDirLine && !isCp932Encodable(lines[inputDirLine]))
        lines[inputDirLine] = key(inputDirLine + 1);
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    return encodeCp932(text, bad).value_or(QByteArray());
}

// Splits file text into lines; a line ends at CR LF (a lone CR or LF counts too).
QStringList splitLines(const QString &text, int most)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n && lines.size() < most) {
        qsizetype e = start;
        while (e < n && text.at(e) != u'\r' && text.at(e) != u'\n')
            ++e;
        lines << text.mid(start, e - start);
        if (e < n && text.at(e) == u'\r' && e + 1 < n && text.at(e + 1) == u'\n')
            ++e;
        start = e + 1;
    }
    return lines;
}
} // namespace

namespace {
// "3 行目、5 行目" for the lines of a file, counted from 0.
QString lineList(const std::vector<int> &lines)
{
    QStringList parts;
    for (const int l : lines)
        parts << QStringLiteral("%1 行目").arg(l + 1);
    return parts.join(QStringLiteral("、"));
}
} // namespace

SettingsLoadResult readSettingsFile(const DataDir &dir)
{
    SettingsLoadResult r;
    const QString path = dir.file(QString::fromLatin1(kSettingsFile));
    QStringList lines;
    if (!pathExists(path)) {
        r.missing = true;
        r.settings = Settings::defaults(dir);
        return r;
    } else if (QString cause; const auto bytes = readWholeFile(path, &cause, kMaxSettingsBytes)) {
        // A line that is not code page 932 (a file saved as UTF-8, or not
        // text at all) holds no value the program can use: its setting
        // takes the default, and the file counts as damaged.
        const DecodedLines decoded = decodeCp932Lines(*bytes);
        lines = splitLines(decoded.text, kLines);
        const QStringList defaults = settingsLines(Settings::defaults(dir));
        std::vector<int> bad;
        for (const DecodedLines::Bad &b : decoded.bad) {
            if (b.line >= kLines)
                break;
            bad.push_back(b.line);
            if (b.line < lines.size())
                lines[b.line] = defaults[b.line];
        }
        if (!bad.empty())
            r.damagedLines = lineList(bad);
    } else {
        // a file that cannot be read counts as a file of no lines
        r.readError = cause;
    }
    r.settings = parseSettings(lines, dir);
    return r;
}

std::optional<QString> createMissingSettings(const DataDir &dir)
{
    const QString path = dir.file(QString::fromLatin1(kSettingsFile));
    if (pathExists(path))
        return std::nullopt;
    QString bad;
    const QByteArray bytes = encodeLines(settingsLines(Settings::defaults(dir)), &bad);
    if (!bad.isEmpty())
        return unwritableCharsCause(bad);
    return writeFileSafely(path, bytes);
}

SettingsLoadResult loadSettings(const DataDir &dir)
{
    SettingsLoadResult r = readSettingsFile(dir);
    if (r.missing)
        r.createError = createMissingSettings(dir);
    return r;
}

Settings readSettings(const DataDir &dir)
{
    return readSettingsFile(dir).settings;
}

std::optional<QString> saveSettings(const DataDir &dir, const Settings &s, OldSettings old)
{
    for (const char *w : {kWorkFile1, kWorkFile2, kWorkFile3})
        removeWorkFile(dir.file(QString::fromLatin1(w)));
    QString bad;
    const QByteArray bytes = encodeLines(settingsLines(s), &bad);
    if (!bad.isEmpty())
        return unwritableCharsCause(bad);
    // what is written must load again
    if (bytes.size() > kMaxSettingsBytes)
        return QStringLiteral("設定が長すぎます（%1。設定ファイルは %2 までです）")
            .arg(byteCount(bytes.size()), byteCount(kMaxSettingsBytes));
    const QString path = dir.file(QString::fromLatin1(kSettingsFile));
    if (old == OldSettings::KeepDamaged && pathExists(path))
        return replaceKeepingOld(path, bytes, dir.file(QString::fromLatin1(kDamagedSettingsFile))).failure;
    return writeFileSafely(path, bytes);
}

} // namespace portome
