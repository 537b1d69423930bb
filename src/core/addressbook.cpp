#include "addressbook.h"

#include "codec.h"
#include "safesave.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include <QFile>

using namespace Qt::StringLiterals;

namespace portome {

bool AddressRecord::passesEntryTest() const
{
    const QString ny = newYearMark();
    const QString gift = giftMark();
    return !name().isEmpty() && !reading().isEmpty() && (ny.isEmpty() || ny == kMark)
        && (gift.isEmpty() || gift == kMark);
}

namespace {

// Why a record fails the entry test, in the user's words.
QString entryTestFailure(const AddressRecord &r)
{
    if (r.name().isEmpty())
        return u"氏名が空です"_s;
    if (r.reading().isEmpty())
        return u"ふりがなが空です"_s;
    auto badMark = [](const QString &mark) { return !mark.isEmpty() && mark != kMark; };
    if (badMark(r.newYearMark()))
        return u"年賀状の印が「Ｘ」でも空でもありません（「%1」）"_s.arg(r.newYearMark().left(10));
    return u"お中元・お歳暮の印が「Ｘ」でも空でもありません（「%1」）"_s.arg(r.giftMark().left(10));
}

// A book's text with its lines and the lines that hold bytes no book holds.
struct BookText {
    explicit BookText(const QByteArray &bytes) : decoded(decodeCp932Lines(bytes)), lines(decoded.text) {}
    DecodedLines decoded;
    LineIndex lines;

    // The first bad line from first to last (0-based), or nullptr.
    const DecodedLines::Bad *badLineIn(int first, int last) const
    {
        const auto it = std::lower_bound(decoded.bad.begin(), decoded.bad.end(), first,
                                         [](const DecodedLines::Bad &b, int line) { return b.line < line; });
        return it != decoded.bad.end() && it->line <= last ? &*it : nullptr;
    }
    // The last line with anything but blanks on it (0-based).
    int lastLine() const
    {
        auto blank = [](QChar c) {
            return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0x1A); // as RecordReader::atEnd
        };
        qsizetype p = decoded.text.size();
        while (p > 0 && blank(decoded.text.at(p - 1)))
            --p;
        return lines.lineOf(qMax<qsizetype>(p - 1, 0));
    }
};

QString snippetAt(const QString &text, qsizetype pos)
{
    qsizetype e = pos;
    while (e < text.size() && e - pos < 10 && text.at(e) != u',' && text.at(e) != u'\r' && text.at(e) != u'\n')
        ++e;
    return text.mid(pos, e - pos);
}

QString flawCause(RecordFlaw flaw, const RecordReader &reader, const BookText &t, int width, bool atFileEnd)
{
    const QString &text = t.decoded.text;
    switch (flaw) {
    case RecordFlaw::UnclosedQuote:
        return u"「\"」で始まる項目が閉じられないまま、ファイルが終わっています（ファイルが途中で切れています）"_s;
    case RecordFlaw::TextAfterQuote: {
        // a quote left open on its line is closed by the first quote of a
        // later one: say where the field began
        const int open = t.lines.lineOf(reader.flawFieldPosition());
        const int at = t.lines.lineOf(reader.flawPosition());
        const QString snippet = snippetAt(text, reader.flawPosition());
        if (open != at)
            return u"「\"」で始まる項目が %1 行目まで続いたあと、余分な文字があります（「%2」）"_s.arg(at + 1).arg(snippet);
        return u"「\"」で囲まれた項目のすぐあとに、余分な文字があります（「%1」）"_s.arg(snippet);
    }
    case RecordFlaw::QuoteInText:
        return u"項目の途中に「\"」があります"_s;
    case RecordFlaw::TooFewFields:
        if (atFileEnd)
            return u"記録が途中で切れています（%1 項目のうち %2 項目しかありません）"_s.arg(width).arg(
                reader.fieldsRead());
        return u"記録の項目が足りません（%1 項目のはずが %2 項目です）"_s.arg(width).arg(reader.fieldsRead());
    case RecordFlaw::TooManyFields:
        return u"記録の項目が多すぎます（%1 項目のはずです）"_s.arg(width);
    case RecordFlaw::None:
        break;
    }
    return {};
}

// Reads one whole record at the reader's place: its fields, no flaw, no bad
// byte on its lines. On failure, cause and failLine (0-based) say why.
bool readWholeRecord(RecordReader &reader, const BookText &t, int width, AddressRecord &r,
                     QString *cause = nullptr, int *failLine = nullptr)
{
    std::vector<Field> rec;
    const qsizetype start = reader.position();
    const int startLine = t.lines.lineOf(start);
    const RecordFlaw flaw = reader.readLineRecord(width, rec);
    const qsizetype stop = qMax(start, (flaw == RecordFlaw::None ? reader.position() : reader.flawPosition()) - 1);
    if (const auto *bad = t.badLineIn(startLine, t.lines.lineOf(stop))) {
        if (cause) {
            *cause = bad->nul ? u"NUL 文字（0x00）があります"_s
                              : u"Shift_JIS として読めないバイトがあります"_s;
            *failLine = bad->line;
        }
        return false;
    }
    if (flaw != RecordFlaw::None) {
        if (cause) {
            const bool atFileEnd = RecordReader(t.decoded.text.mid(reader.flawPosition())).atEnd();
            *cause = flawCause(flaw, reader, t, width, atFileEnd);
            // a record short of fields is named by its first line, a field
            // by the line where it begins
            *failLine = flaw == RecordFlaw::TooFewFields ? startLine : t.lines.lineOf(reader.flawFieldPosition());
        }
        return false;
    }
    r = AddressRecord{};
    for (int i = 0; i < width; ++i)
        r.fields[size_t(i)] = std::move(rec[size_t(i)]);
    return true;
}

enum class Scan { Ok, Failed, TooMany };

struct ScanFailure {
    int records = 0; // records read before the failing one
    int line = 0;    // 0-based
    QString cause;
};

// Reads records of `width` fields into book slots 0, 1, ...; every record
// above slot 0 must pass the entry test.
Scan scanRecords(const BookText &t, int width, AddressBook &book, ScanFailure &fail)
{
    RecordReader reader(t.decoded.text);
    int slot = 0;
    while (!reader.atEnd()) {
        if (slot >= kBookSlots)
            return Scan::TooMany;
        const int line = t.lines.lineOf(reader.position());
        AddressRecord &r = book.at(slot);
        if (!readWholeRecord(reader, t, width, r, &fail.cause, &fail.line)) {
            fail.records = slot;
            return Scan::Failed;
        }
        if (slot > 0 && !r.passesEntryTest()) {
            fail = {slot, line, entryTestFailure(r)};
            return Scan::Failed;
        }
        ++slot;
    }
    if (slot == 0) {
        fail = {0, 0, u"ファイルに記録がひとつもありません"_s};
        return Scan::Failed;
    }
    book.entryCount = slot - 1;
    return Scan::Ok;
}

QString damageCause(const ScanFailure &f) { return u"%1 行目：%2"_s.arg(f.line + 1).arg(f.cause); }

QString tooManyCause() { return u"記録が多すぎます"_s; }

// Reads as many clean records as the damage leaves.
SalvagedBook salvageLayout(const BookText &t, int width)
{
    SalvagedBook s;
    AddressBook &book = s.book;
    RecordReader reader(t.decoded.text);
    if (reader.atEnd())
        return s;
    std::optional<int> skipFrom; // 0-based line where the skipping began
    auto closeSkip = [&](int lastSkipped) {
        if (skipFrom)
            s.skipped.push_back({*skipFrom + 1, lastSkipped + 1});
        skipFrom.reset();
    };
    auto nextLine = [&](qsizetype pos) -> std::optional<qsizetype> {
        const int next = t.lines.lineOf(pos) + 1;
        if (next >= t.lines.count())
            return std::nullopt;
        return t.lines.start(next);
    };

    // slot 0: the blank record, whatever it holds
    int slot = 1;
    std::optional<qsizetype> pos = 0;
    if (!readWholeRecord(reader, t, width, book.at(0))) {
        book.at(0) = AddressRecord{};
        skipFrom = 0;
        pos = nextLine(0);
    } else {
        pos = reader.position();
    }
    while (pos) {
        reader.seek(*pos);
        if (reader.atEnd())
            break;
        const int line = t.lines.lineOf(*pos);
        if (slot >= kBookSlots) { // the table is full: the rest is left out
            if (!skipFrom)
                skipFrom = line;
            break;
        }
        AddressRecord r;
        if (readWholeRecord(reader, t, width, r) && r.passesEntryTest()) {
            if (skipFrom)
                closeSkip(line - 1);
            book.at(slot++) = std::move(r);
            pos = reader.position();
            continue;
        }
        if (!skipFrom)
            skipFrom = line;
        pos = nextLine(*pos);
    }
    if (skipFrom)
        closeSkip(qMax(t.lastLine(), *skipFrom));
    book.entryCount = slot - 1;
    return s;
}

// The text of a book in the current layout.
QByteArray bookBytes(AddressBook &book, QString *unencodable)
{
    return encodeCp932(formatAddressBook(book), unencodable).value_or(QByteArray());
}

} // namespace

BookLoadResult parseAddressBook(const QByteArray &bytes, AddressBook &book, QByteArray *converted)
{
    if (bytes.isEmpty())
        return {BookLoadStatus::Damaged, u"ファイルが空です（0 バイト）"_s};
    const BookText t(bytes);
    AddressBook current;
    ScanFailure currentFail;
    switch (scanRecords(t, kRecordFields, current, currentFail)) {
    case Scan::Ok:
        book = std::move(current);
        return {BookLoadStatus::Loaded, {}};
    case Scan::TooMany:
        return {BookLoadStatus::TooMany, tooManyCause()};
    case Scan::Failed:
        break;
    }
    // Not the current layout. An older-layout file reads as whole 11-field
    // records that all pass the entry test; anything else is a damaged file
    // (for instance a current file whose last record was cut short) and must
    // never be "converted", which would scramble every entry.
    AddressBook older;
    ScanFailure olderFail;
    switch (scanRecords(t, kOlderRecordFields, older, olderFail)) {
    case Scan::TooMany:
        return {BookLoadStatus::TooMany, tooManyCause()};
    case Scan::Failed:
        // the layout that read further tells where the damage really is
        return {BookLoadStatus::Damaged,
                damageCause(olderFail.records > currentFail.records ? olderFail : currentFail)};
    case Scan::Ok:
        break;
    }
    QString text;
    for (int slot = 0; slot <= older.entryCount; ++slot)
        writeRecord(text, std::vector<Field>(older.at(slot).fields.begin(), older.at(slot).fields.end()));
    const auto encoded = encodeCp932(text);
    if (!encoded) // cannot happen: the text came from code page 932
        return {BookLoadStatus::Damaged, u"文字コードを変換できません"_s};
    if (converted)
        *converted = *encoded;
    book = std::move(older);
    return {BookLoadStatus::Converted, {}};
}

SalvagedBook salvageAddressBook(const QByteArray &bytes)
{
    const BookText t(bytes);
    SalvagedBook current = salvageLayout(t, kRecordFields);
    SalvagedBook older = salvageLayout(t, kOlderRecordFields);
    if (older.book.entryCount > current.book.entryCount) {
        older.olderLayout = true;
        return older;
    }
    return current;
}

namespace {
// The entries of a PORTOME0.OLD that loads as a book; 0 for anything else.
int soundBackupEntries(const DataDir &dir)
{
    const auto bytes = readWholeFile(dir.file(QString::fromLatin1(kBookBackupFile)), nullptr, kMaxBookBytes);
    if (!bytes)
        return 0;
    AddressBook probe;
    const BookLoadStatus status = parseAddressBook(*bytes, probe).status;
    return status == BookLoadStatus::Loaded || status == BookLoadStatus::Converted ? probe.entryCount : 0;
}
} // namespace

BookLoadResult loadAddressBook(const DataDir &dir, AddressBook &book)
{
    const QString path = dir.file(QString::fromLatin1(kBookFile));
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno != ENOENT)
            return {BookLoadStatus::Unreadable, describeErrno(errno)};
        // No such name at all: the first start in this directory, unless
        // the backup says there was a book here. Then the user decides.
        book = AddressBook{};
        if (const int inBackup = soundBackupEntries(dir); inBackup > 0)
            return {BookLoadStatus::BackupOnly, {}, inBackup};
        if (auto cause = createEmptyBook(dir))
            return {BookLoadStatus::WriteFailed, *cause};
        return {BookLoadStatus::Created, {}};
    }
    QString cause;
    const auto bytes = readWholeFile(path, &cause, kMaxBookBytes);
    if (!bytes)
        return {BookLoadStatus::Damaged, cause};

    QByteArray converted;
    AddressBook loaded;
    BookLoadResult r = parseAddressBook(*bytes, loaded, &converted);
    if (r.status == BookLoadStatus::Converted) {
        if (auto failed = writeFileSafely(path, converted)) {
            // the older file stays as it was; the book is usable in memory
            book = std::move(loaded);
            return {BookLoadStatus::WriteFailed, *failed};
        }
        // read the rewritten file once more, as the current layout
        AddressBook again;
        parseAddressBook(converted, again);
        book = std::move(again);
        return r;
    }
    if (r.status == BookLoadStatus::Loaded)
        book = std::move(loaded);
    book.mostEntries = book.entryCount;
    return r;
}

std::optional<QString> createEmptyBook(const DataDir &dir)
{
    const QByteArray fresh = QByteArray(kRecordFields - 1, ',') + kCrLf;
    return writeFileSafely(dir.file(QString::fromLatin1(kBookFile)), fresh);
}

std::optional<QString> startFromBackup(const DataDir &dir)
{
    QString cause;
    const auto backup = readWholeFile(dir.file(QString::fromLatin1(kBookBackupFile)), &cause, kMaxBookBytes);
    if (!backup)
        return u"PORTOME0.OLD：%1"_s.arg(cause);
    return writeFileSafely(dir.file(QString::fromLatin1(kBookFile)), *backup);
}

QString formatAddressBook(AddressBook &book)
{
    AddressRecord &blank = book.at(0);
    for (Fld f : {Fld::Memo, Fld::GiftMark, Fld::UserMark1, Fld::UserMark2, Fld::UserMark3,
                  Fld::JointName, Fld::Reserved}) {
        if (!blank.field(f))
            blank.set(f, QString());
    }
    QString text;
    text.reserve((book.entryCount + 1) * 120);
    for (int slot = 0; slot <= book.entryCount; ++slot) {
        const auto &fs = book.at(slot).fields;
        writeRecord(text, std::vector<Field>(fs.begin(), fs.end()));
    }
    return text;
}

namespace {

// True when the file begins as a book with at least one entry: its blank
// record and a first entry that passes the entry test. (Reading the whole
// file would cost as much as the save itself.)
bool holdsEntries(const QString &path)
{
    const auto bytes = readWholeFile(path, nullptr, kMaxBookBytes);
    if (!bytes || bytes->isEmpty())
        return false;
    const BookText t(*bytes);
    for (const int width : {kRecordFields, kOlderRecordFields}) {
        RecordReader reader(t.decoded.text);
        AddressRecord blank, first;
        if (readWholeRecord(reader, t, width, blank) && !reader.atEnd()
            && readWholeRecord(reader, t, width, first) && first.passesEntryTest())
            return true;
    }
    return false;
}

// True when the backup holds more entries than known (as many as can be
// read from it, should it be damaged).
bool holdsMoreEntries(const QString &backup, int known)
{
    const auto bytes = readWholeFile(backup, nullptr, kMaxBookBytes);
    if (!bytes)
        return false;
    // Every record (the blank one first) takes a line at least, a memo may
    // take more: a file of too few lines cannot hold more entries, and the
    // usual save costs no parse.
    const qsizetype lines = bytes->count('\n') + (bytes->endsWith('\n') ? 0 : 1);
    if (lines - 1 <= known)
        return false;
    return salvageAddressBook(*bytes).book.entryCount > known;
}

std::optional<QString> encodeBook(AddressBook &book, QByteArray &bytes)
{
    QString bad;
    bytes = bookBytes(book, &bad);
    if (!bad.isEmpty())
        return unwritableCharsCause(bad);
    // what is written must load again
    if (bytes.size() > kMaxBookBytes)
        return u"住所録が大きすぎます（%1。住所録ファイルは %2 までです）"_s.arg(byteCount(bytes.size()),
                                                                              byteCount(kMaxBookBytes));
    return std::nullopt;
}

} // namespace

std::optional<QString> saveAddressBook(const DataDir &dir, AddressBook &book)
{
    QByteArray bytes;
    if (auto refused = encodeBook(book, bytes))
        return refused;
    const QString dat = dir.file(QString::fromLatin1(kBookFile));
    QString backup = dir.file(QString::fromLatin1(kBookBackupFile));
    book.mostEntries = std::max(book.mostEntries, book.entryCount);
    if ((!holdsEntries(dat) && holdsEntries(backup)) || holdsMoreEntries(backup, book.mostEntries))
        backup.clear();
    return writeFileSafely(dat, bytes, backup);
}

QString nextDamagedBookName(const DataDir &dir)
{
    return nextFreeName(dir.file(QString::fromLatin1(kDamagedBookFile)));
}

namespace {

BookRepair replaceKeepingDamaged(const DataDir &dir, const QByteArray &bytes)
{
    const Replacement r = replaceKeepingOld(dir.file(QString::fromLatin1(kBookFile)), bytes,
                                            dir.file(QString::fromLatin1(kDamagedBookFile)));
    return {r.keptAs, r.failure};
}

} // namespace

BookRepair restoreBookFromBackup(const DataDir &dir)
{
    QString cause;
    const auto backup = readWholeFile(dir.file(QString::fromLatin1(kBookBackupFile)), &cause, kMaxBookBytes);
    if (!backup)
        return {{}, u"PORTOME0.OLD：%1"_s.arg(cause)};
    return replaceKeepingDamaged(dir, *backup);
}

BookRepair replaceDamagedBook(const DataDir &dir, AddressBook &salvaged)
{
    QByteArray bytes;
    if (auto refused = encodeBook(salvaged, bytes))
        return {{}, refused};
    return replaceKeepingDamaged(dir, bytes);
}

void removeEntryAt(AddressBook &book, int slot)
{
    for (int j = slot; j < book.entryCount; ++j)
        book.at(j) = book.at(j + 1);
    book.entryCount -= 1;
}

} // namespace portome
