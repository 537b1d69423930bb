/*
 * Tests parseCommandLine and userDataDir from the outside. Each case parses an argument list, with
 * a program path put in front, and checks the StartRequest's action, paths, text and exit code.
 * The fixture gives every test a scratch root holding a current directory with a books folder, a
 * home and an XDG data home. It puts the working directory, HOME and XDG_DATA_HOME back
 * afterwards, because the parser resolves paths against them. Expected paths are written with "~"
 * for the scratch root and expanded by at().
 */
#include "app/commandline.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace portome;
using namespace Qt::StringLiterals;
using Action = StartRequest::Action;

namespace {

// A current directory with a folder "books", a home and an XDG_DATA_HOME,
// all inside a scratch directory; restores the environment afterwards.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The root is made canonical so that expected strings built from it can equal paths
        // derived from the current directory, which is set below from the same root.
        root = QDir(tmp.path()).canonicalPath();
        for (const char *sub : {"cwd/books", "home", "xdg/portome"})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(sub)));
        oldCwd = QDir::currentPath();
        oldHome = qgetenv("HOME");
        oldXdg = qgetenv("XDG_DATA_HOME");
        // qgetenv gives an empty value both for an unset variable and for an empty one. This flag
        // lets TearDown unset the variable again instead of leaving it set to empty.
        hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        QDir::setCurrent(root + u"/cwd"_s);
        qputenv("HOME", (root + u"/home"_s).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (root + u"/xdg"_s).toLocal8Bit());
    }
    void TearDown() override
    {
        QDir::setCurrent(oldCwd);
        qputenv("HOME", oldHome);
        if (hadXdg)
            qputenv("XDG_DATA_HOME", oldXdg);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    static StartRequest parse(QStringList args)
    {
        // The cases list only what follows the program path, which is put first as in a real
        // argument list.
        args.prepend(u"/usr/bin/portome"_s);
        return parseCommandLine(args);
    }
    // "~" stands for the scratch root
    QString at(const QString &path) const { return QString(path).replace(u'~', root); }

    QTemporaryDir tmp;
    QString root, oldCwd;
    QByteArray oldHome, oldXdg;
    bool hadXdg = false;
};

TEST_F(CommandLine, ChoosesTheDataDirectory)
{
    // Every case must give Run with no text. The worked cases show these rules: "./new/../other/"
    // becomes ~/cwd/other with "." and ".." folded and the trailing slash dropped, and that
    // directory need not exist. "--" ends the options, so "-odd" is a directory name. --user-data
    // picks the XDG data home's portome folder.
    const struct {
        QStringList args;
        QString dir;
    } cases[] = {
        {{}, u"~/cwd"_s},                          // from a shell: where it was started
        {{u"books"_s}, u"~/cwd/books"_s},          // DIR, relative to the current directory
        {{u"./new/../other/"_s}, u"~/cwd/other"_s}, // need not exist yet
        {{u"/srv/addresses"_s}, u"/srv/addresses"_s},
        {{u"--"_s, u"-odd"_s}, u"~/cwd/-odd"_s},
        {{u"--user-data"_s}, u"~/xdg/portome"_s}, // the desktop entry's option
    };
    for (const auto &c : cases) {
        const StartRequest r = parse(c.args);
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(r.action, Action::Run) << r.text.toStdString();
        EXPECT_EQ(r.dataDir, at(c.dir));
        EXPECT_TRUE(r.text.isEmpty());
    }
}

TEST_F(CommandLine, UserDataFolderFallsBackToTheHome)
{
    // An empty XDG_DATA_HOME and a relative one are both ignored in favour of
    // HOME/.local/share/portome. The same holds for --user-data and, after the loop, for an unset
    // variable.
    for (const char *xdg : {"", "relative/data"}) {
        qputenv("XDG_DATA_HOME", xdg);
        EXPECT_EQ(userDataDir(), at(u"~/home/.local/share/portome"_s)) << xdg;
        EXPECT_EQ(parse({u"--user-data"_s}).dataDir, at(u"~/home/.local/share/portome"_s)) << xdg;
    }
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(userDataDir(), at(u"~/home/.local/share/portome"_s));
}

TEST_F(CommandLine, HandsThePdfCommandOver)
{
    // Options may come before or after DIR, as "--opt value" or "--opt=value". --list defaults to
    // all and the medium to hagaki. The output is resolved against the current directory, not DIR:
    // "books --pdf out.pdf" gives ~/cwd/out.pdf, and "../x.pdf" from ~/cwd gives ~/x.pdf.
    const struct {
        QStringList args;
        PdfCommand expected;
    } cases[] = {
        {{u"--pdf"_s, u"out.pdf"_s}, {u"~/cwd"_s, u"~/cwd/out.pdf"_s, u"all"_s}},
        {{u"books"_s, u"--pdf"_s, u"out.pdf"_s, u"--list"_s, u"nenga"_s},
         {u"~/cwd/books"_s, u"~/cwd/out.pdf"_s, u"nenga"_s}},
        {{u"--pdf=/tmp/cards.pdf"_s, u"--list=user3"_s, u"books"_s},
         {u"~/cwd/books"_s, u"/tmp/cards.pdf"_s, u"user3"_s}},
        {{u"--user-data"_s, u"--list"_s, u"user1"_s, u"--pdf"_s, u"../x.pdf"_s},
         {u"~/xdg/portome"_s, u"~/x.pdf"_s, u"user1"_s}},
        {{u"--pdf"_s, u"o.pdf"_s, u"--list"_s, u"user2"_s}, {u"~/cwd"_s, u"~/cwd/o.pdf"_s, u"user2"_s}},
        {{u"--pdf"_s, u"o.pdf"_s, u"--list"_s, u"all"_s}, {u"~/cwd"_s, u"~/cwd/o.pdf"_s, u"all"_s}},
    };
    for (const auto &c : cases) {
        const StartRequest r = parse(c.args);
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        ASSERT_EQ(r.action, Action::Pdf) << r.text.toStdString();
        EXPECT_EQ(r.pdf.dataDir, at(c.expected.dataDir));
        EXPECT_EQ(r.pdf.output, at(c.expected.output));
        EXPECT_EQ(r.pdf.list, c.expected.list);
        EXPECT_EQ(r.pdf.medium, u"hagaki"_s);
    }
    // Label 24 is accepted for label24, while label 13 is refused for label12 among the errors
    // below.
    const StartRequest labels = parse({u"--pdf"_s, u"o.pdf"_s, u"--medium=label24"_s, u"--first-label=24"_s});
    ASSERT_EQ(labels.action, Action::Pdf) << labels.text.toStdString();
    EXPECT_EQ(labels.pdf.medium, u"label24"_s);
    EXPECT_EQ(labels.pdf.firstLabel, 24);
}

TEST_F(CommandLine, RefusesMistakesWithAClearMessage)
{
    // Each case checks only a fragment of its message. The loop requires every message to start
    // with "portome: ", end with the --help hint, and come with a nonzero exit code. List names
    // are matched case by case, so NENGA fails, and an empty value fails too. A missing DIR is
    // refused here with --contacts or --pdf, although a plain run accepts a directory that does
    // not exist yet.
    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        {{u"--pdf"_s, u"o.pdf"_s, u"--list"_s, u"bogus"_s},
         u"portome: unknown list 'bogus' for --list: use all, nenga, user1, user2 or user3\n"_s},
        {{u"--pdf"_s, u"o.pdf"_s, u"--list"_s, u"NENGA"_s}, u"unknown list 'NENGA'"_s},
        {{u"--pdf"_s, u"o.pdf"_s, u"--list="_s}, u"unknown list ''"_s},
        {{u"--list"_s, u"nenga"_s}, u"--list works only together with --pdf"_s},
        {{u"--pdf"_s}, u"Missing value after '--pdf'"_s},
        {{u"--pdf"_s, u"o.pdf"_s, u"--contacts"_s, u"a.vcf"_s}, u"give one of --pdf, --contacts and --export-vcard"_s},
        {{u"--contacts="_s}, u"--contacts needs the name of the contact file"_s},
        {{u"--pdf"_s, u"o.pdf"_s, u"--medium"_s, u"naga5"_s}, u"unknown medium 'naga5' for --medium"_s},
        {{u"--pdf"_s, u"o.pdf"_s, u"--medium"_s, u"label12"_s, u"--first-label"_s, u"13"_s},
         u"--first-label must be a label of the sheet, from 1 to 12"_s},
        {{u"--pdf"_s, u"o.pdf"_s, u"--first-label"_s, u"2"_s}, u"--first-label is for label sheets; hagaki has none"_s},
        {{u"--medium"_s, u"naga3"_s}, u"--medium and --first-label work only together with --pdf"_s},
        {{u"--contacts"_s, u"a.vcf"_s, u"--list"_s, u"nenga"_s}, u"--list works only together with --pdf or --export-vcard"_s},
        {{u"--export-vcard"_s, u"o.vcf"_s, u"--list"_s, u"gift"_s}, u"unknown list 'gift' for --list"_s},
        {{u"missing"_s, u"--contacts"_s, u"a.vcf"_s}, u"/cwd/missing: no such directory"_s},
        {{u"--pdf="_s}, u"--pdf needs the name of the PDF file"_s},
        {{u"missing"_s, u"--pdf"_s, u"o.pdf"_s}, u"/cwd/missing: no such directory"_s},
        {{u"books"_s, u"more"_s}, u"give one data directory, not 2"_s},
        {{u"books"_s, u"--user-data"_s}, u"either a data directory or --user-data"_s},
        {{u""_s}, u"the data directory's name is empty"_s},
        {{u"--bogus"_s}, u"Unknown option 'bogus'"_s},
        {{u"-platform"_s, u"xcb"_s}, u"Unknown options"_s},
    };
    for (const auto &c : cases) {
        const StartRequest r = parse(c.args);
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(r.action, Action::Error);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.text.startsWith(u"portome: "_s)) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains(c.says)) << r.text.toStdString();
        EXPECT_TRUE(r.text.endsWith(u"Try 'portome --help' for more information.\n"_s));
    }
}

// --help wins even over a bad --list and a DIR, and --version wins over a DIR. Every option and
// list name must appear in the help text.
TEST_F(CommandLine, HelpAndVersionWinOverTheRest)
{
    for (const QStringList &args : {QStringList{u"--help"_s}, QStringList{u"-h"_s},
                                    QStringList{u"books"_s, u"--help"_s, u"--list"_s, u"bogus"_s}}) {
        const StartRequest r = parse(args);
        EXPECT_EQ(r.action, Action::Help);
        EXPECT_TRUE(r.text.startsWith(u"Usage: portome [options] [DIR]\n"_s)) << r.text.toStdString();
        for (const char *named : {"-h, --help", "-v, --version", "--user-data", "$XDG_DATA_HOME/portome",
                                  "--pdf <OUT.pdf>", "--list <LIST>", "nenga", "user3", "DIR"})
            EXPECT_TRUE(r.text.contains(QString::fromLatin1(named))) << named;
    }
    for (const QStringList &args : {QStringList{u"--version"_s}, QStringList{u"-v"_s, u"books"_s}}) {
        const StartRequest r = parse(args);
        EXPECT_EQ(r.action, Action::Version);
        EXPECT_EQ(r.text, u"portome 3.03\n"_s);
    }
}

} // namespace
