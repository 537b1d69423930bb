/*
 * Tests the program's start-up and its main menu. Most tests build a Run, which is a scratch data
 * directory with scripted message boxes and a fake one-copy channel, then start the program and
 * work the menu through widgets found by object name. They then check the files written, the
 * settings text, the boxes and beeps shown, and the exit code recorded through exitProgram. A few
 * tests call ui or channel functions directly, with no running program: placement arithmetic, the
 * built-in icon, the local socket channel and the Qt translations.
 */
#include "app/mainmenu.h"
#include "app/program.h"
#include "app/singleinstance.h"
#include "support/controls.h"
#include "support/programrun.h"
#include "support/files.h"
#include "support/scriptedmessages.h"
#include "support/windows.h"
#include "ui/icons.h"
#include "ui/translations.h"
#include "ui/units.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QLocalServer>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Sends an enter event straight to the widget, so the real pointer is never moved. The local,
// scene and global positions are all (2, 2). Entering a button is what sets its hint in the status
// label.
void hover(QWidget *w)
{
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w, &e);
}

// A plain mouse move with no buttons held, at (1, 1) inside the widget. Its global position is
// mapped from that point, so the event matches where the widget really is on screen.
void moveOver(QWidget *w)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

// QtTest runs private slots in the order they are declared here, so qtOwnTextsAreJapanese runs
// first even though it is defined last in the file.
class MainMenuTest : public QObject {
    Q_OBJECT
private slots:
    void qtOwnTextsAreJapanese();
    void firstStartCreatesFilesAndShowsTheMenu();
    void statusBarHints();
    void escAndCloseBoxWriteTheSettings();
    void untouchedRunWritesTheSameSettings();
    void newEntryLimitAndPlacement();
    void tooManyRecordsStopsTheProgram();
    void aboutWindowReturnsToTheMenu();
    void windowIconIsTheDesktopMenuPicture();
    void enterPressesTheFocusedButton();
    void secondCopyHandsOverWithoutTouchingFiles();
    void missingDataDirectoryIsCreated();
    void dataDirectoryThatCannotBeMadeEndsTheProgram();
    void localChannelRaisesTheRunningCopy();
    void placeOnScreenRule();
};

void MainMenuTest::firstStartCreatesFilesAndShowsTheMenu()
{
    Run run;
    QVERIFY(run.start());
    // A fresh data directory gets a book file holding one row of empty fields, ended with CRLF.
    QCOMPARE(readBytes(run.d.file(kBookFile)), QByteArray(",,,,,,,,,,,,,,,\r\n"));
    const QByteArray ini = readBytes(run.d.file(kSettingsFile));
    QVERIFY(ini.startsWith("[PORTOME]\r\nTOP=1450\r\nLEFT=2450\r\n"));
    // The default settings file has exactly 19 CRLF-ended lines, so adding or dropping a key
    // breaks this count.
    QCOMPARE(ini.count("\r\n"), 19);
    MainMenu *mn = run.menu();
    QVERIFY(mn->isVisible());
    QCOMPARE(mn->objectName(), u"MN"_s);
    QCOMPARE(mn->windowTitle(), u"ぽるとめ - メインメニュー"_s);
    // The stored place is converted to pixels and read back, so a small rounding gap is allowed
    // instead of exact equality.
    QVERIFY(qAbs(ui::windowTop(mn) - 1450) < 16);
    QVERIFY(qAbs(ui::windowLeft(mn) - 2450) < 16);
    const QStringList captions = {u"全リスト"_s, u"年賀状を出すリスト"_s, u"お中元・お歳暮リスト"_s,
                                  u"ユーザー設定リスト"_s, u"新規住所登録"_s, u"はがき印刷メニュー"_s,
                                  u"ぽるとめ終了"_s};
    // The buttons Command1 to Command7 carry the seven captions, in that order.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(child<QPushButton>(mn, u"Command%1"_s.arg(i + 1))->text(), captions[i]);
    QCOMPARE(mn->findChild<QAction *>(u"INPRT"_s)->text(), u"インポート(&I)"_s);
    QCOMPARE(mn->findChild<QAction *>(u"VINF"_s)->text(), u"バージョン情報(&A)"_s);
    QVERIFY(run.messages.boxes.isEmpty());
}

void MainMenuTest::statusBarHints()
{
    Run run;
    QVERIFY(run.start());
    MainMenu *mn = run.menu();
    auto *status = child<QLabel>(mn, u"Label2"_s);
    hover(child<QPushButton>(mn, u"Command3"_s));
    QCOMPARE(status->text(), u"お中元･お歳暮を出す人のリストを見る"_s);
    hover(child<QPushButton>(mn, u"Command1"_s));
    QCOMPARE(status->text(), u"登録している全住所録リストを見る"_s);
    // Moving inside the button keeps its hint, while moving over the bare surface clears the label
    // to an empty string.
    moveOver(child<QWidget>(mn, u"Command1"_s)); // moving on the button keeps it
    QCOMPARE(status->text(), u"登録している全住所録リストを見る"_s);
    moveOver(mn->surface());
    QCOMPARE(status->text(), QString());
}

void MainMenuTest::escAndCloseBoxWriteTheSettings()
{
    // The whole scenario runs twice, each time with a fresh Run, so the Escape key and the close
    // box are checked to end the program the same way.
    for (bool byEsc : {true, false}) {
        Run run;
        QVERIFY(run.start());
        // The work files are created here so the test can check that the exit removes them.
        for (const char *w : {kWorkFile1, kWorkFile2, kWorkFile3})
            writeBytes(run.d.file(w), "x");
        // The name is padded with spaces so the test can check that it is written trimmed, as
        // CHECK1=友人.
        run.ctx.settings.checkNames[0] = u"  友人  "_s;
        // The second argument becomes TOP and the third LEFT, as the expected TOP=1500 and
        // LEFT=3000 show.
        ui::moveWindowTwips(run.menu(), 1500, 3000);
        if (byEsc) {
            // A key click is lost unless the window is active, so the test waits for activation
            // first.
            run.menu()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(run.menu()));
            QTest::keyClick(run.menu(), Qt::Key_Escape);
        }
        else
            run.menu()->close();
        QCOMPARE(run.exitCode, 0);
        // The settings file is decoded from CP932 before the Japanese key values are compared.
        const QString ini = decodeCp932(readBytes(run.d.file(kSettingsFile))).text;
        QVERIFY2(ini.contains(u"\r\nTOP=1500\r\nLEFT=3000\r\n"_s), qPrintable(ini));
        QVERIFY(ini.contains(u"\r\nCHECK1=友人\r\n"_s));
        for (const char *w : {kWorkFile1, kWorkFile2, kWorkFile3})
            QVERIFY(!QFileInfo::exists(run.d.file(w)));
    }
}

void MainMenuTest::untouchedRunWritesTheSameSettings()
{
    // positions that fall between two pixels must not creep from run to run
    // and a menu stored off the screen comes back onto it, where the next
    // run finds it too
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        const char *stored;
        // When written is empty, the stored text must come back byte for byte.
        QByteArray written; // empty: as stored
    };
    // The cases are the default place, a place one unit off each way that falls between pixels, a
    // top above the screen with a left past it (written back as TOP=0), and a top below the screen
    // with a negative left (written back as LEFT=0).
    const Case cases[] = {
        {"TOP=1450\r\nLEFT=2450", {}},
        {"TOP=1451\r\nLEFT=2449", {}},
        {"TOP=-7\r\nLEFT=30000", "TOP=0\r\nLEFT="},
        {"TOP=99999\r\nLEFT=-500", "\r\nLEFT=0\r\n"},
    };
    for (const Case &c : cases) {
        Run run;
        // The first run only produces a default settings file. Its TOP/LEFT pair is swapped for
        // the case's values and placed in a second run's directory, so position is the only
        // difference.
        QVERIFY(run.start()); // creates the default file
        QByteArray ini = readBytes(run.d.file(kSettingsFile));
        ini.replace("TOP=1450\r\nLEFT=2450", c.stored);
        Run again;
        writeBytes(again.d.file(kSettingsFile), ini);
        QVERIFY(again.start());
        const QRect frame = again.menu()->frameGeometry();
        QVERIFY2(screen.contains(frame), c.stored);
        again.menu()->close();
        QCOMPARE(again.exitCode, 0);
        const QByteArray written = readBytes(again.d.file(kSettingsFile));
        QVERIFY2(written.contains(c.written.isEmpty() ? QByteArray(c.stored) : c.written), written.constData());
    }
}

void MainMenuTest::newEntryLimitAndPlacement()
{
    Run run;
    QVERIFY(run.start());
    MainMenu *mn = run.menu();
    // At 1500 entries, Command5 shows one error box with a beep and keeps the menu showing.
    run.ctx.book.entryCount = 1500;
    run.messages.expect(ui::Answer::Ok);
    child<QPushButton>(mn, u"Command5"_s)->click();
    QCOMPARE(run.messages.boxes, (ShownBoxes{{ui::Icon::Error, ui::Buttons::Ok, u"1500件以上は登録できません！"_s}}));
    QCOMPARE(run.messages.beeps, 1);
    QVERIFY(mn->isVisible());
    QVERIFY(!visibleWindow(u"DAT"_s));

    run.ctx.book.entryCount = 1499;
    // The entry window opens at the menu's place minus 1400 and 2400 and is then kept on screen.
    // From (1000, 1000) that gives (−400, −1400), which is pushed to the pixel corner (0, 0).
    ui::moveWindowTwips(mn, 1000, 1000);
    child<QPushButton>(mn, u"Command5"_s)->click();
    QWidget *entry = visibleWindow(u"DAT"_s);
    QVERIFY(entry);
    QVERIFY(!mn->isVisible());
    QCOMPARE(entry->windowTitle(), u"新規登録"_s);
    QCOMPARE(entry->frameGeometry().topLeft(), QPoint(0, 0));
    entry->close();
    // Polls until the menu reappears after the entry window closes.
    QTRY_VERIFY(mn->isVisible());
}

void MainMenuTest::tooManyRecordsStopsTheProgram()
{
    Run run;
    QString text = u",,,,,,,,,,,,,,,\r\n"_s;
    // The header row plus 1502 records is over the 1500 limit. Start-up fails with exit code 1,
    // leaves the book unchanged and makes no backup.
    for (int i = 1; i < 1503; ++i)
        text += u"\"\",\"\",\"\",\"\",\"名\",\"な\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"_s;
    writeBytes(run.d.file(kBookFile), sjis(text));
    run.messages.expect(ui::Answer::Ok);
    QVERIFY(!run.start());
    // The code is read from the program object, because start returned false before any
    // exitProgram path the test relies on.
    QCOMPARE(run.program->exitCode(), 1);
    QCOMPARE(run.messages.boxes, (ShownBoxes{{ui::Icon::Error, ui::Buttons::Ok, u"ぽるとめは、1500件分までの住所録しか対応できません！"_s}}));
    QCOMPARE(readBytes(run.d.file(kBookFile)), sjis(text));
    QVERIFY(!QFileInfo::exists(run.d.file(kBookBackupFile)));
}

void MainMenuTest::aboutWindowReturnsToTheMenu()
{
    Run run;
    QVERIFY(run.start());
    MainMenu *mn = run.menu();
    mn->findChild<QAction *>(u"VINF"_s)->trigger();
    QWidget *about = visibleWindow(u"ABOUT"_s);
    QVERIFY(about);
    QVERIFY(!mn->isVisible());
    QCOMPARE(about->findChild<QLabel *>(u"Label1"_s)->text(), u"ぽるとめ　Version 3.03"_s);
    about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about));
    QTest::keyClick(about, Qt::Key_Escape);
    // Escape on the about window hides it and brings the menu back.
    QTRY_VERIFY(mn->isVisible());
    QVERIFY(!visibleWindow(u"ABOUT"_s));
}

void MainMenuTest::enterPressesTheFocusedButton()
{
    Run run;
    QVERIFY(run.start());
    MainMenu *mn = run.menu();
    mn->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mn));
    auto *exit = child<QPushButton>(mn, u"Command7"_s);
    exit->setFocus();
    QTest::keyClick(exit, Qt::Key_Return);
    // Run's exitCode stays −1 until exitProgram is called, so 0 shows the program ended normally.
    QCOMPARE(run.exitCode, 0); // "ぽるとめ終了" took the Enter key
}

void MainMenuTest::windowIconIsTheDesktopMenuPicture()
{
    // the icon built into the program is the one installed for the menu, at every size
    const QIcon icon = ui::programIcon();
    // Both images are converted to the same premultiplied format, so a difference in storage
    // format alone cannot fail the comparison.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage installed(QStringLiteral(PORTOME_DATA_DIR "/icons/hicolor/%1x%1/apps/io.github.portome.Portome.png")
                                   .arg(size));
        QVERIFY(!installed.isNull());
        const QImage shown = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(shown.size(), QSize(size, size));
        QVERIFY2(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                     == installed.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 qPrintable(QString::number(size)));
    }
}

void MainMenuTest::secondCopyHandsOverWithoutTouchingFiles()
{
    Run run;
    // With anotherRuns set, the fake channel's acquire returns false, which is taken to mean
    // another copy is running.
    run.channel.anotherRuns = true;
    QVERIFY(!run.start());
    QCOMPARE(run.program->exitCode(), 0);
    // No book or settings file appears in the data directory.
    QVERIFY(run.files().isEmpty());
    QVERIFY(run.messages.boxes.isEmpty());

    // nor does it create the data directory it was given
    Run other;
    other.channel.anotherRuns = true;
    other.ctx.dir = DataDir(other.d.dir.path() + u"/new"_s);
    QVERIFY(!other.start());
    QVERIFY(!QFileInfo::exists(other.ctx.dir.path()));
}

void MainMenuTest::missingDataDirectoryIsCreated()
{
    // a directory named on the command line, or the user's data folder on the
    // first start from the menu, with every missing folder on the way
    Run run;
    // Several folders on this path are missing, and all of them must be created.
    const QString dir = run.d.dir.path() + u"/home/.local/share/portome"_s;
    run.ctx.dir = DataDir(dir);
    QVERIFY(run.start());
    QVERIFY(run.menu()->isVisible());
    QVERIFY(QFileInfo::exists(run.ctx.dir.file(QString::fromLatin1(kBookFile))));
    QVERIFY(QFileInfo::exists(run.ctx.dir.file(QString::fromLatin1(kSettingsFile))));
    QVERIFY(run.messages.boxes.isEmpty());
}

void MainMenuTest::dataDirectoryThatCannotBeMadeEndsTheProgram()
{
    // A file named "taken" blocks the first path outright, and the second path needs a folder
    // beneath that file. Only the first case checks the cause text, because the second uses the
    // system's message.
    const struct {
        const char *path; // below the scratch directory, which holds the file "taken"
        QString cause;
    } cases[] = {
        {"/taken", u"同じ名前のファイルがあります"_s},
        {"/taken/sub", QString()}, // the system's own words
    };
    for (const auto &c : cases) {
        Run run;
        writeBytes(run.d.dir.path() + u"/taken"_s, "x");
        const QString dir = run.d.dir.path() + QString::fromLatin1(c.path);
        run.ctx.dir = DataDir(dir);
        run.messages.expect(ui::Answer::Ok);
        QVERIFY(!run.start());
        QCOMPARE(run.program->exitCode(), 1);
        QVERIFY(!run.menu());
        QCOMPARE(run.messages.boxes.size(), 1);
        QCOMPARE(run.messages.boxes[0].icon, ui::Icon::Error);
        QCOMPARE(run.messages.beeps, 1);
        const QString text = run.messages.boxes[0].text;
        QVERIFY2(text.startsWith(u"データフォルダ %1 を作成できませんでした。\n原因："_s.arg(dir)), qPrintable(text));
        QVERIFY2(text.endsWith(u"\n\nぽるとめを終了します。"_s), qPrintable(text));
        // The cause line after 原因： must not be empty.
        QVERIFY2(!text.contains(u"原因：\n"_s), qPrintable(text));
        if (!c.cause.isEmpty())
            QVERIFY2(text.contains(c.cause), qPrintable(text));
        // Nothing but the blocking file is left behind.
        QCOMPARE(run.files(), QStringList{u"taken"_s});
    }
}

void MainMenuTest::localChannelRaisesTheRunningCopy()
{
    QTemporaryDir tmp;
    const QString name = tmp.path() + u"/portome-test.sock"_s;
    LocalInstanceChannel first(name);
    int raised = 0;
    // The first acquire succeeds and stores the callback that counts each raise.
    QVERIFY(first.acquire([&] { ++raised; }));

    std::atomic<int> second{-1};
    // The second acquire runs on its own thread so that the main thread's QTRY_VERIFY loop keeps
    // processing events, letting the first channel receive the request and run its callback.
    std::thread t([&] {
        LocalInstanceChannel other(name);
        second = other.acquire({}) ? 1 : 0;
    });
    QTRY_VERIFY(second != -1);
    t.join();
    QCOMPARE(int(second), 0);
    QCOMPARE(raised, 1);

    // without XDG_RUNTIME_DIR the channel lives in a private folder of the
    // user's, never in a folder that others may write to
    // (in a temporary folder of the test's own, not the machine's /tmp)
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), tmpdir = qgetenv("TMPDIR");
    // The environment is changed only around defaultName and restored at once, so later code sees
    // the original values.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QString fallback = LocalInstanceChannel::defaultName();
    qputenv("XDG_RUNTIME_DIR", runtime);
    if (tmpdir.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
    QVERIFY2(fallback.startsWith(tmp.path() + u"/runtime-"_s), qPrintable(fallback));
    {
        struct stat st;
        // The socket's folder must be owned by the effective user and have mode 0700.
        QVERIFY(::stat(QFile::encodeName(QFileInfo(fallback).path()).constData(), &st) == 0);
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
    }

    // a socket of someone else's under the name is never trusted: nobody is
    // asked, and this copy runs on unguarded
    if (::geteuid() == 0) {
        const QString planted = tmp.path() + u"/planted.sock"_s;
        QLocalServer theirs;
        QVERIFY(theirs.listen(planted));
        QVERIFY(::lchown(QFile::encodeName(planted).constData(), 65534, 65534) == 0);
        LocalInstanceChannel mine(planted);
        // acquire returns true, so this copy goes on running, and no pending connection shows that
        // it never connected to the other socket.
        QVERIFY(mine.acquire({}));
        QTest::qWait(50);
        QVERIFY(!theirs.hasPendingConnections());
    }
}

void MainMenuTest::placeOnScreenRule()
{
    struct Case {
        double top, left;
        QPoint expected; // (left, top)
    };
    // The window is w by h and the screen sw by sh, all in twips. Arguments go in as top then
    // left, while expected holds (left, top). For example, top 20000 and left 30000 clamp to left
    // 19200−4000=15200 and top 14400−3000=11400, and negative values clamp to 0.
    const double w = 4000, h = 3000, sw = 19200, sh = 14400;
    const Case cases[] = {
        {-600, -1400, {0, 0}},
        {1000, 1000, {1000, 1000}},
        {20000, 30000, {15200, 11400}},
        {0, 15200, {15200, 0}},
    };
    for (const Case &c : cases)
        QCOMPARE(ui::placeOnScreenTwips(c.top, c.left, w, h, sw, sh), c.expected);
}

// The file dialog, a text box's right-click menu and Qt's standard buttons
// speak Japanese, as the program's own windows do.
void MainMenuTest::qtOwnTextsAreJapanese()
{
    // Installs the translations on the running application, where they stay for the tests that run
    // after this one.
    QVERIFY(ui::installQtTranslations(*qApp));
    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (QAction *a : menu->actions()) {
        if (!a->isSeparator())
            texts << a->text().section(u'\t', 0, 0); // without the shortcut
    }
    QVERIFY2(texts.contains(u"元に戻す(&U)"_s), qPrintable(texts.join(u' ')));
    QVERIFY2(texts.contains(u"すべてを選択"_s), qPrintable(texts.join(u' ')));
    QFileDialog dialog;
    // The non-native dialog is built from Qt widgets, so its labels can be found as QLabel
    // children.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (QLabel *l : dialog.findChildren<QLabel *>())
        labels << l->text();
    // Either form of the file-name label is accepted, with or without the &N mnemonic.
    QVERIFY2(labels.contains(u"ファイル名(&N):"_s) || labels.contains(u"ファイル名:"_s), qPrintable(labels.join(u' ')));
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") == u"キャンセル"_s);
}

QTEST_MAIN(MainMenuTest)
#include "mainmenu_test.moc"
