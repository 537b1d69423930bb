/*
 * Turns the program's arguments into a single StartRequest: help or version text, an error with
 * exit code 2, a run on a data directory, or one of the windowless commands (--pdf, --contacts,
 * --export-vcard) with what it needs. parseCommandLine checks in a fixed order and returns at the
 * first failing check. The order is help, version, the data directory, at most one command, then
 * that command's own options. Relative paths become absolute against the current directory at
 * parse time, so later changes of the working directory do not move them.
 */
#include "app/commandline.h"

#include "media/medium.h"

#include "version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

// The list names that --list accepts for both --pdf and --export-vcard; "all" is also the option's
// default value, so an unset --list passes this check.
const QStringList kPdfLists = {u"all"_s, u"nenga"_s, u"user1"_s, u"user2"_s, u"user3"_s};

// cleanPath folds "." and ".." segments, e.g. "../x/./y" taken from /home/a gives /home/x/y.
QString absolute(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// Every command-line mistake takes this shape: exit code 2 and a hint that points at --help.
StartRequest failure(const QString &why)
{
    StartRequest r;
    r.action = StartRequest::Action::Error;
    r.text = u"portome: %1\nTry 'portome --help' for more information.\n"_s.arg(why);
    r.exitCode = 2;
    return r;
}

// The parser's help starts with a usage line naming the executable as it was
// started (or a placeholder before the application object exists); the
// command people type is portome.
QString helpText(const QCommandLineParser &parser)
{
    // Only the first line of the parser's help is replaced. When the help has no newline (eol <
    // 0), just the usage line and a line end remain.
    QString text = parser.helpText();
    const qsizetype eol = text.indexOf(u'\n');
    return u"Usage: portome [options] [DIR]"_s + (eol < 0 ? u"\n"_s : text.mid(eol));
}

} // namespace

QString userDataDir()
{
    // A relative XDG_DATA_HOME is ignored like an unset one; e.g. "data" falls back to the home
    // folder's .local/share.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + u"/.local/share"_s;
    return QDir::cleanPath(base + u"/portome"_s);
}

QStringList argumentsOf(int argc, char **argv)
{
    // Each argument is decoded with the local 8-bit encoding, so non-ASCII directory names survive
    // as the system wrote them.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// Any exit through failure() leaves the request's other fields unset, so callers look only at
// action, text and exitCode for errors.
StartRequest parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"ぽるとめ %1: an address book that prints addresses on Japanese postcards.\n\n"
        "The address book, the settings and the senders are kept in a data directory:\n"
        "DIR when given, the user's data folder with --user-data, otherwise the current\n"
        "directory. The program creates a missing directory when it opens its window."_s
            .arg(QLatin1StringView(kVersion)));
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Displays this help."_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"Displays version information."_s);
    const QCommandLineOption userData(
        QString::fromLatin1(kUserDataOption),
        u"Keeps the data in the user's data folder, $XDG_DATA_HOME/portome (normally "
        "~/.local/share/portome). The applications menu starts the program this way."_s);
    const QCommandLineOption pdf(
        u"pdf"_s,
        u"Writes the postcards of one list of the data directory's address book to the file "
        "OUT.pdf, with that directory's settings and senders, and ends without opening a window. "
        "Nothing in the data directory is changed."_s,
        u"OUT.pdf"_s);
    const QCommandLineOption list(
        u"list"_s,
        u"The list that --pdf or --export-vcard writes: all (every entry, the default), nenga "
        "(New Year's cards), user1, user2 or user3 (the user's own check columns)."_s,
        u"LIST"_s, u"all"_s);
    const QCommandLineOption contacts(
        u"contacts"_s,
        u"Reads the contact file FILE (vCard 2.1, 3.0 or 4.0, a Google Contacts or Outlook CSV) "
        "against the data directory's address book and prints, in UTF-8, a line per contact: "
        "what importing it would do (追加, 同じ, 更新 or 要確認), a tab, and the entry it would "
        "make as a record of the book's file. Nothing is changed."_s,
        u"FILE"_s);
    const QCommandLineOption exportVCard(
        u"export-vcard"_s,
        u"Writes the entries of one list of the data directory's address book to the vCard 3.0 "
        "file OUT.vcf, which phones import, and ends without opening a window."_s,
        u"OUT.vcf"_s);
    const QCommandLineOption medium(
        u"medium"_s,
        u"What --pdf prints on: hagaki (postcards, the default), naga3, naga4 or kaku2 (envelopes "
        "長形3号, 長形4号, 角形2号), label12, label10, label21 or label24 (A4 label sheets of 12, 10, "
        "21 or 24 labels)."_s,
        u"MEDIUM"_s, u"hagaki"_s);
    const QCommandLineOption firstLabel(
        u"first-label"_s, u"The label of the first sheet that --pdf starts on (1, the default, is the top left)."_s,
        u"N"_s, u"1"_s);
    parser.addOptions({help, version, userData, pdf, list, contacts, exportVCard, medium, firstLabel});
    parser.addPositionalArgument(u"DIR"_s,
                                 u"The data directory, created if missing. Default: the current directory."_s,
                                 u"[DIR]"_s);

    // Unknown options and options missing their value fail here, before help or version are looked
    // at.
    if (!parser.parse(arguments))
        return failure(parser.errorText());

    StartRequest r;
    // Help and version win over every later check, e.g. "portome --help a b" prints help despite
    // two directories.
    if (parser.isSet(help)) {
        r.action = StartRequest::Action::Help;
        r.text = helpText(parser);
        return r;
    }
    if (parser.isSet(version)) {
        r.action = StartRequest::Action::Version;
        r.text = u"portome %1\n"_s.arg(QLatin1StringView(kVersion));
        return r;
    }

    const QStringList dirs = parser.positionalArguments();
    if (dirs.size() > 1)
        return failure(u"give one data directory, not %1"_s.arg(dirs.size()));
    if (!dirs.isEmpty() && parser.isSet(userData))
        return failure(u"give either a data directory or --user-data, not both"_s);
    // An empty DIR argument is refused rather than turned into a path.
    if (!dirs.isEmpty() && dirs.front().isEmpty())
        return failure(u"the data directory's name is empty"_s);
    // DIR wins, then --user-data, then the current directory; the first two were already made
    // exclusive above.
    if (!dirs.isEmpty())
        r.dataDir = absolute(dirs.front());
    else if (parser.isSet(userData))
        r.dataDir = userDataDir();
    else
        r.dataDir = QDir::currentPath();

    // Each isSet counts 0 or 1, so commands is the number of windowless commands given.
    const int commands = int(parser.isSet(pdf)) + int(parser.isSet(contacts)) + int(parser.isSet(exportVCard));
    if (commands > 1)
        return failure(u"give one of --pdf, --contacts and --export-vcard"_s);
    // --contacts and --export-vcard share one branch. isSet(list) is true only when --list was
    // typed, so --contacts refuses an explicit --list while --export-vcard falls back to the
    // default "all".
    if (parser.isSet(contacts) || parser.isSet(exportVCard)) {
        const bool reading = parser.isSet(contacts);
        if (reading && parser.isSet(list))
            return failure(u"--list works only together with --pdf or --export-vcard"_s);
        const QString file = parser.value(reading ? contacts : exportVCard);
        if (file.isEmpty())
            return failure(reading ? u"--contacts needs the name of the contact file"_s
                                   : u"--export-vcard needs the name of the vCard file to write"_s);
        if (!reading && !kPdfLists.contains(parser.value(list)))
            return failure(u"unknown list '%1' for --list: use all, nenga, user1, user2 or user3"_s.arg(
                parser.value(list)));
        // These commands only read the book, so a missing directory is an error here rather than
        // something to create.
        if (!QFileInfo(r.dataDir).isDir())
            return failure(u"%1: no such directory"_s.arg(r.dataDir));
        r.action = reading ? StartRequest::Action::Contacts : StartRequest::Action::ExportVCard;
        r.file = absolute(file);
        r.list = parser.value(list);
        return r;
    }
    // Reached only without --contacts and --export-vcard; a typed --medium or --first-label with
    // no --pdf is refused.
    if (!parser.isSet(pdf) && (parser.isSet(medium) || parser.isSet(firstLabel)))
        return failure(u"--medium and --first-label work only together with --pdf"_s);
    if (!parser.isSet(pdf)) {
        if (parser.isSet(list))
            return failure(u"--list works only together with --pdf or --export-vcard"_s);
        // A plain run keeps Action::Run and the chosen dataDir; the start-up creates that
        // directory when it is missing.
        return r;
    }
    const QString listName = parser.value(list);
    if (!kPdfLists.contains(listName))
        return failure(u"unknown list '%1' for --list: use all, nenga, user1, user2 or user3"_s.arg(listName));
    if (parser.value(pdf).isEmpty())
        return failure(u"--pdf needs the name of the PDF file to write"_s);
    // --pdf only reads: a directory that is not there is a mistake, not a
    // directory to create
    if (!QFileInfo(r.dataDir).isDir())
        return failure(u"%1: no such directory"_s.arg(r.dataDir));
    r.action = StartRequest::Action::Pdf;
    const QString mediumName = parser.value(medium);
    // A null result means the name matches no known medium.
    const media::Medium *chosen = media::mediumById(mediumName);
    if (!chosen)
        return failure(u"unknown medium '%1' for --medium: use hagaki, naga3, naga4, kaku2, label12, label10, "
                       "label21 or label24"_s.arg(mediumName));
    bool number = false;
    const int first = parser.value(firstLabel).toInt(&number);
    // A medium that is not a label sheet counts as one label, so only --first-label 1 passes. For
    // example, hagaki with 2 fails with the "has none" message, and a sheet accepts 1 up to its
    // label count.
    const int labels = chosen->kind == media::Kind::LabelSheet ? chosen->labels.count() : 1;
    if (!number || first < 1 || first > labels)
        return failure(chosen->kind == media::Kind::LabelSheet
                           ? u"--first-label must be a label of the sheet, from 1 to %1"_s.arg(labels)
                           : u"--first-label is for label sheets; %1 has none"_s.arg(mediumName));
    // Aggregate order: data directory, absolute output file, list name, medium name, first label.
    r.pdf = {r.dataDir, absolute(parser.value(pdf)), listName, mediumName, first};
    return r;
}

} // namespace portome
