/*
 * Runs the windowless --pdf request. It reads the book without a lock and loads the directory's
 * settings and sender. It builds the working list named on the command line and composes its
 * cards. It prints them through the chosen medium into a PDF file. Failure writes a prefixed
 * message to err and returns 1. Only an unknown list name returns 2. Settings problems and cards
 * with text that does not fit only produce warnings.
 */
#include "app/pdfcommand.h"

#include "browse/listlogic.h"
#include "compose/layout.h"
#include "core/senders.h"
#include "core/addressbook.h"
#include "core/safesave.h"
#include "core/settings.h"
#include "print/cairoprinter.h"
#include "media/mediajob.h"
#include "print/cardjob.h"
#include "print/fontlibrary.h"
#include "print/overflow.h"
#include "core/workinglist.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

struct ListChoice {
    const char16_t *option;
    ListKind kind;
};

// These are the names commandList accepts. "nenga" selects the New Year list, and no gift list is
// offered here.
const ListChoice kLists[] = {
    {u"all", ListKind::All},     {u"nenga", ListKind::NewYear}, {u"user1", ListKind::User1},
    {u"user2", ListKind::User2}, {u"user3", ListKind::User3},
};

class Failure {
public:
    explicit Failure(QTextStream &err) : err_(err) {}
    // Returns 1 so callers can write return fail(...). readBookOnly negates the result to get
    // false.
    int operator()(const QString &message)
    {
        err_ << "portome: " << message << Qt::endl;
        return 1;
    }

private:
    QTextStream &err_;
};

} // namespace

bool readBookOnly(const DataDir &dir, AddressBook &book, QTextStream &err)
{
    // everything is read, nothing written, no lock taken: a running copy of
    // the program may hold the same directory
    Failure fail(err);
    const QString bookPath = QDir::toNativeSeparators(dir.file(QString::fromLatin1(kBookFile)));
    QString cause;
    // Reading is capped at kMaxBookBytes. On failure, cause receives the reason.
    const auto bytes = readWholeFile(dir.file(QString::fromLatin1(kBookFile)), &cause, kMaxBookBytes);
    if (!bytes)
        return !fail(u"住所録ファイル %1 を読み込めません（%2）"_s.arg(bookPath, cause));
    const BookLoadResult loaded = parseAddressBook(*bytes, book);
    switch (loaded.status) {
    case BookLoadStatus::Loaded:
    case BookLoadStatus::Converted: // read in the older layout; the file stays as it is
        return true;
    case BookLoadStatus::TooMany:
        return !fail(u"住所録ファイル %1 は1500件を超えています"_s.arg(bookPath));
    // Every other status, including a damaged file, is reported with the parser's cause.
    default:
        return !fail(u"住所録ファイル %1 は壊れているため読み込めません（%2）"_s.arg(bookPath, loaded.cause));
    }
}

std::optional<ListKind> commandList(const QString &name)
{
    // An empty name means "all". The match is exact and case-sensitive, so "All" is rejected.
    const QString listName = name.isEmpty() ? u"all"_s : name;
    const auto choice = std::find_if(std::begin(kLists), std::end(kLists),
                                     [&](const ListChoice &c) { return listName == QStringView(c.option); });
    if (choice == std::end(kLists))
        return std::nullopt;
    return choice->kind;
}

int runPdfCommand(const PdfCommand &command, QTextStream &err)
{
    Failure fail(err);
    const std::optional<ListKind> kind = commandList(command.list);
    if (!kind) {
        err << "portome: " << u"リスト %1 はありません（all, nenga, user1, user2, user3 のどれかです）"_s.arg(command.list)
            << Qt::endl;
        // An unknown list returns 2, unlike the other failures, which return 1.
        return 2;
    }
    if (command.output.isEmpty())
        return fail(u"書き出す PDF ファイルの名前がありません"_s);

    // Without a data directory, the current directory is read.
    const DataDir dir(command.dataDir.isEmpty() ? QDir::currentPath() : command.dataDir);
    AddressBook book;
    if (!readBookOnly(dir, book, err))
        return 1;
    const SettingsLoadResult readSettings = readSettingsFile(dir);
    const Settings &settings = readSettings.settings;
    const QString settingsPath = QDir::toNativeSeparators(dir.file(QString::fromLatin1(kSettingsFile)));
    // Settings problems are only warnings; the command goes on with whatever readSettingsFile
    // returned.
    if (readSettings.readError)
        err << "portome: " << u"設定ファイル %1 を読み込めません（%2）。設定を初期値にして続けます"_s.arg(
                                  settingsPath, *readSettings.readError)
            << Qt::endl;
    if (readSettings.damagedLines)
        err << "portome: " << u"設定ファイル %1 の %2 は Shift_JIS で書かれていないため、初期値にして続けます"_s.arg(
                                  settingsPath, *readSettings.damagedLines)
            << Qt::endl;

    WorkingList list;
    list.entries = listEntries(book, *kind);
    list.title = postcardListTitle(*kind, settings);
    // An empty list fails before any output file is opened.
    if (list.count() == 0)
        return fail(u"%1 にはがきがありません"_s.arg(list.title));

    const QStringList fonts = FontLibrary::instance().verticalFonts();
    if (fonts.isEmpty())
        return fail(u"縦書きに使える日本語フォントがありません"_s);
    const int fontIndex = startingFontIndex(fonts, settings.font);

    // the sender as the preview shows it: a missing sender file shows none
    SenderMode senderMode = senderModeOf(settings.senderMode);
    Senders senders;
    SenderRecord sender;
    if (senderMode != SenderMode::None) {
        if (loadSenders(dir, senders).status == SendersLoad::Loaded) {
            const int no = settings.senderNo;
            // A senderNo outside 0 to kSenderCount-1 falls back to the first sender. For example,
            // -1 selects senders[0].
            sender = senders[size_t(no >= 0 && no < kSenderCount ? no : 0)];
        } else {
            // An unreadable sender file prints cards without a sender, as the preview would show
            // them.
            senderMode = SenderMode::None;
        }
    }
    ComposedCard senderCard;
    // If the sender card cannot be composed, it is cleared and printing goes on without a sender
    // rather than stopping.
    if (!composeSender(sender, senderMode, settings.longVowelMark, fonts, fontIndex, senderCard).ok()) {
        senderCard.clearSender();
        senderMode = SenderMode::None;
    }

    const CardRun run{list,     book,       AddresseeStyle(), settings.longVowelMark,
                      fonts,    fontIndex,  senderMode,       senderCard,
                      CardPrint{fonts[fontIndex], settings.hgkh, settings.hgkw, settings.longVowelMark}};
    PdfFilePrinterProvider file(command.output);
    FontTextMeasure measure;
    // The medium defaults to "hagaki". An unknown id fails before the PDF file is opened.
    const media::Medium *medium = media::mediumById(command.medium.isEmpty() ? u"hagaki"_s : command.medium);
    if (!medium)
        return fail(u"用紙 %1 はありません"_s.arg(command.medium));
    std::unique_ptr<Printer> job = file.open(medium->paper, u"%1印刷（%2）"_s.arg(medium->caption, list.title));
    const QString output = QDir::toNativeSeparators(command.output);
    if (job->failed())
        return fail(u"%1 に書き出せません（%2）"_s.arg(output, job->errorText()));

    ComposedCard card;
    // Cards 0 to count-1 are printed, starting at firstLabel on a label sheet. For each card p,
    // the callback composes the card again only to report its overflowing columns, and it returns
    // true whatever it finds.
    const CardsPrinted printed = media::printMediumCards(run, *medium, *job, measure, 0, list.count() - 1,
                                                         command.firstLabel, [&](int p) {
        // what the preview would frame in red is said here
        if (composeListCard(run, p, card).ok()) {
            for (const Overflow &o : overflowingColumns(card))
                err << "portome: " << u"%1 番目（%2）: 「%3」は欄に収まらず印刷されません"_s.arg(p + 1).arg(
                    list.entries[size_t(p)].name, o.cut.trimmed())
                    << Qt::endl;
        }
        return true;
    });
    if (printed.result == CardsPrinted::Failed)
        return fail(u"%1 番目のはがきを書き出せません（%2）"_s.arg(printed.cards + 1).arg(printed.message));
    job->endDocument();
    // The job is checked again after endDocument, because finishing the file can fail too.
    if (job->failed())
        return fail(u"%1 に書き出せません（%2）"_s.arg(output, job->errorText()));
    return 0;
}

} // namespace portome
