/*
 * Runs the two windowless contact commands. runContactsCommand reads the book and a contact file,
 * reviews each contact against the book, and prints one line per contact. runExportVCardCommand
 * writes one list of the book to a vCard file. Both load the book through readBookOnly and change
 * nothing in the data directory. Failures go to err prefixed by "portome: ", and the status is
 * returned.
 */
#include "app/contactscommand.h"

#include "app/pdfcommand.h"
#include "contacts/readcontacts.h"
#include "contacts/review.h"
#include "contacts/vcardwriter.h"
#include "core/recordio.h"
#include "core/safesave.h"

#include <QDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

// Returns status (1 unless given) so that callers can return the call directly.
int failed(QTextStream &err, const QString &message, int status = 1)
{
    err << "portome: " << message << Qt::endl;
    return status;
}

} // namespace

int runContactsCommand(const QString &dataDir, const QString &file, QTextStream &out, QTextStream &err)
{
    // An empty dataDir means the current directory.
    const DataDir dir(dataDir.isEmpty() ? QDir::currentPath() : dataDir);
    AddressBook book;
    if (!readBookOnly(dir, book, err))
        return 1;
    const QString shown = QDir::toNativeSeparators(file);
    QString cause;
    // The read is capped at kMaxContactFileBytes; on failure cause holds the reason shown in the
    // message.
    const auto bytes = readWholeFile(file, &cause, contacts::kMaxContactFileBytes);
    if (!bytes)
        return failed(err, u"%1 を読み込めません（%2）"_s.arg(shown, cause));
    const contacts::ReadContacts read = contacts::readContacts(*bytes);
    if (read.format == contacts::ContactFormat::Unknown)
        return failed(err, u"%1 は連絡先のファイル（vCard、Google 連絡先・Outlook の CSV）ではありません"_s.arg(shown));
    // Damaged contacts are each reported with file and line, and the remaining contacts are still
    // reviewed.
    for (const contacts::DamagedContact &d : read.damaged)
        err << "portome: " << u"%1:%2: %3。この連絡先は読みません"_s.arg(shown).arg(d.line).arg(d.why) << Qt::endl;

    out.setEncoding(QStringConverter::Utf8);
    for (const contacts::ReviewItem &item : contacts::reviewContacts(read.contacts, book)) {
        // A positive slot means the contact matched an existing entry, so the merged record is
        // printed; otherwise the entry the contact would newly make.
        const AddressRecord &entry = item.slot > 0 ? item.merged : item.made.entry;
        QString line;
        writeRecord(line, std::vector<Field>(entry.fields.begin(), entry.fields.end()));
        // chopped(2) drops the last two characters writeRecord put after the record, so each
        // output line ends in a single '\n'.
        out << contacts::kindText(item.kind) << '\t' << line.chopped(2) << '\n';
    }
    out.flush();
    return 0;
}

int runExportVCardCommand(const QString &dataDir, const QString &output, const QString &list, QTextStream &err)
{
    // An unknown list name exits with 2, as command-line mistakes do.
    const std::optional<ListKind> kind = commandList(list);
    if (!kind)
        return failed(err, u"リスト %1 はありません（all, nenga, user1, user2, user3 のどれかです）"_s.arg(list), 2);
    if (output.isEmpty())
        return failed(err, u"書き出す vCard ファイルの名前がありません"_s);
    const DataDir dir(dataDir.isEmpty() ? QDir::currentPath() : dataDir);
    AddressBook book;
    if (!readBookOnly(dir, book, err))
        return 1;
    const std::vector<AddressRecord> entries = contacts::listRecords(book, *kind);
    // writeFileSafely gives a cause only on failure; an empty result means the file was written.
    if (const auto cause = writeFileSafely(output, contacts::vCardsOf(entries)))
        return failed(err, u"%1 に書き込めません（%2）"_s.arg(QDir::toNativeSeparators(output), *cause));
    return 0;
}

} // namespace portome
