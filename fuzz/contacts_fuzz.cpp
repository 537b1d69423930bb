// The readers of contact files: whatever the bytes, reading ends; a file of
// no known kind gives nothing; what is read is what the reader of its kind
// reads; every contact and every damaged one is named by a line of the file,
// each card or row by its own; and the kind of line end (CR LF, CR or LF) and,
// for a vCard, a byte-order mark in front change nothing that is read.
#include "contacts/contactcsvreader.h"
#include "contacts/readcontacts.h"
#include "contacts/vcardreader.h"
#include "fuzzcheck.h"

#include <set>

using namespace portome;
using namespace portome::contacts;

namespace {

bool sameRead(const ReadContacts &a, const ReadContacts &b)
{
    return a.format == b.format && a.contacts == b.contacts && a.damaged == b.damaged;
}

bool isVCard(ContactFormat f)
{
    return f == ContactFormat::VCard21 || f == ContactFormat::VCard30 || f == ContactFormat::VCard40;
}

// The lines as every reader counts them: ended by CR LF, a lone CR or a lone
// LF (never fewer than UTF-16 text holds)
int linesOf(const QByteArray &bytes)
{
    int lines = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

// Every line end as a lone LF; done in one pass, so that a CR before a CR LF
// stays a line end of its own
QByteArray withLineFeeds(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r')
            out += bytes[i];
        else if (i + 1 >= bytes.size() || bytes[i + 1] != '\n')
            out += '\n';
    }
    return out;
}

void checkLines(const ReadContacts &read, int lines)
{
    int last = 0;
    std::set<int> seen;
    for (const Contact &c : read.contacts) {
        FUZZ_CHECK(c.line > last && c.line <= lines);
        last = c.line;
        seen.insert(c.line);
    }
    for (const DamagedContact &d : read.damaged) {
        FUZZ_CHECK(d.line >= 1 && d.line <= lines);
        FUZZ_CHECK(!d.why.isEmpty());
        // a card or a row is either read or damaged, never both
        FUZZ_CHECK(seen.insert(d.line).second);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const ReadContacts read = readContacts(bytes);
    if (read.format == ContactFormat::Unknown) {
        FUZZ_CHECK(read.contacts.empty() && read.damaged.empty());
        return 0;
    }
    const bool vcard = isVCard(read.format);
    FUZZ_CHECK(sameRead(read, vcard ? readVCards(bytes) : readContactCsv(bytes)));
    checkLines(read, linesOf(bytes));

    // (bytes of UTF-16 text are no lines of their own)
    if (!bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF"))
        FUZZ_CHECK(sameRead(read, readContacts(withLineFeeds(bytes))));
    if (vcard && !bytes.startsWith("\xEF\xBB\xBF"))
        FUZZ_CHECK(sameRead(read, readVCards("\xEF\xBB\xBF" + bytes)));
    return 0;
}
