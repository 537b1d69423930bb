// The list preview, the import dialog with its help, the import's postcard
// preview and the postal code pick list (over the entry window and over the
// addressee editor) on a real X server with a window
// manager: each lands where its rule puts it, frame on frame with outer sizes
// (frame included), reads that place back, and the window it returns to comes
// back where it was. The main menu in the bottom-right corner of the screen
// pushes every window against the screen's edges, where placeOnScreen keeps
// it by its outer size. Runs under tests/support/under_x.sh.
#include "support/controls.h"
#include "xprogram.h"

#include "compose/previewfixture.h"
#include "entry/postalloader.h"
#include "support/windows.h"
#include "ui/builder.h"
#include "ui/forms.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <cmath>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

const Place kMiddle{3000, 5000};

// A book of n entries 名前1 … 名前n, their readings in that order.
QByteArray bookOf(int n)
{
    QString text = u",,,,,,,,,,,,,,,\r\n"_s;
    for (int i = 1; i <= n; ++i) {
        text += u"\"100-%1\",\"東京都千代田区\",\"\",\"\",\"名前%2\",\"あ%3\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\r\n"_s
                    .arg(i, 4, 10, QChar(u'0'))
                    .arg(i)
                    .arg(i, 4, 10, QChar(u'0'));
    }
    return sjis(text);
}

// The main menu's place in the bottom-right corner of the screen, measured
// on a main menu shown once.
Place bottomRightMenu()
{
    ui::FormWindow probe(ui::forms::mainMenu());
    probe.show();
    const QSize outer = outerSize(&probe);
    const QSizeF screen = screenTwips();
    return Place{std::round(screen.height() - ui::pxToTwips(outer.height())),
                 std::round(screen.width() - ui::pxToTwips(outer.width()))};
}

// The main menu where it starts: in the middle of the screen, or in its
// bottom-right corner.
void mainMenuPlaces()
{
    QTest::addColumn<bool>("corner");
    QTest::newRow("main menu in the middle") << false;
    QTest::newRow("main menu in the bottom-right corner") << true;
}

QRect screenPx() { return QGuiApplication::primaryScreen()->geometry(); }

// A click as the user makes it: the pointer onto the control and the button
// pressed, through the X server and the window manager.
void userClick(QWidget *control)
{
    const QPoint at = control->mapToGlobal(control->rect().center());
    runX(u"xdotool"_s, {u"mousemove"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s, u"1"_s});
}

// Keys typed on the keyboard into whatever has the focus.
void userType(const QString &keys)
{
    runX(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"40"_s, keys});
}

} // namespace

class WindowsPlacedXTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void listPreviewOnTheSearchWindow_data();
    void listPreviewOnTheSearchWindow();
    void importOverTheMainMenu_data();
    void importOverTheMainMenu();
    void postalChoiceOnItsWindow_data();
    void postalChoiceOnItsWindow();
    void postalChoiceOnTheAddresseeEditor();
    void boxesTypedIntoAsAUser();
};

void WindowsPlacedXTest::listPreviewOnTheSearchWindow_data() { mainMenuPlaces(); }

// 全リスト, 一覧印刷: the list preview is centred on the search window,
// which it hides; printed (with the progress window centred on it) or
// cancelled, it shows the search window again at its place, and the main
// menu comes back at the search window's +1400, +2400.
void WindowsPlacedXTest::listPreviewOnTheSearchWindow()
{
    QFETCH(bool, corner);
    Run run;
    HookedPrinterProvider printers;
    run.ctx.printers = &printers;
    writeBytes(run.d.file(kBookFile), bookOf(3));
    const Place start = corner ? bottomRightMenu() : kMiddle;
    writeSettings(run, start.top, start.left);
    QVERIFY(run.start());
    MainMenu *menu = run.menu();
    QByteArray why;
    QVERIFY2(placedAt(menu, start, &why), why);
    const QSize menuOuter = outerSize(menu);

    child<QPushButton>(menu, u"Command1"_s)->click();
    QWidget *search = visibleWindow(u"KENSAKU"_s);
    QVERIFY(search);
    const QSize searchOuter = outerSize(search);
    const Place searchAt = keptOnScreen({start.top - 1400, start.left - 2400}, searchOuter);
    QVERIFY2(placedAt(search, searchAt, &why), why);

    child<QPushButton>(search, u"Command14"_s)->click();
    QWidget *preview = visibleWindow(u"PRNTPV"_s);
    QVERIFY(preview);
    QVERIFY(!search->isVisible());
    const QSize previewOuter = outerSize(preview);
    const Place previewAt = keptOnScreen(centredOn(searchAt, searchOuter, previewOuter), previewOuter);
    QVERIFY2(placedAt(preview, previewAt, &why), why);

    if (corner) {
        // taller than the search window at the screen's bottom: its frame ends there
        QCOMPARE(xFrame(preview)->outer.bottom(), screenPx().bottom());
        press(preview, Qt::Key_Escape); // ｷｬﾝｾﾙ
    } else {
        QByteArray progressWhy = "no progress window while printing";
        bool seen = false;
        printers.onText = [&](const QString &) {
            if (std::exchange(seen, true))
                return;
            if (QWidget *progress = visibleWindow(u"HGKINST"_s)) {
                const QSize outer = outerSize(progress);
                if (placedAt(progress, centredOn(previewAt, previewOuter, outer), &progressWhy))
                    progressWhy.clear();
            }
        };
        child<QPushButton>(preview, u"Command1"_s)->click(); // 印刷実行, every page
        QVERIFY2(progressWhy.isEmpty(), progressWhy);
        QCOMPARE(printers.jobs.size(), size_t(1));
    }
    QTRY_VERIFY(search->isVisible());
    QVERIFY(!visibleWindow(u"PRNTPV"_s));
    QVERIFY2(placedAt(search, searchAt, &why), why);

    press(search, Qt::Key_Escape);
    QTRY_VERIFY(menu->isVisible());
    const Place menuAt = keptOnScreen({searchAt.top + 1400, searchAt.left + 2400}, menuOuter);
    QVERIFY2(placedAt(menu, menuAt, &why), why);
    press(menu, Qt::Key_Escape);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(topAndLeft(run), topAndLeft(menuAt));
    if (!corner) // nothing pushed it: where it started
        QCOMPARE(topAndLeft(run), topAndLeft(start));
}

void WindowsPlacedXTest::importOverTheMainMenu_data() { mainMenuPlaces(); }

// インポート: the dialog and its help centred over the main menu, then kept
// on the screen; the imported list's preview at the main menu's −1450,
// −2400; saving the changed list, the dialog and its help again over the
// main menu, hidden by then; closing the preview shows the main menu where
// it was, and the settings file keeps that place.
void WindowsPlacedXTest::importOverTheMainMenu()
{
    QFETCH(bool, corner);
    Run run;
    HookedPrinterProvider printers;
    run.ctx.printers = &printers;
    writeBytes(run.d.file("list.csv"),
               sjis(u"\"山田太郎\",\"123-4567\",\"東京都千代田区\",\"丸の内1-1\",\"\",\"memo\"\r\n"_s));
    const Place start = corner ? bottomRightMenu() : kMiddle;
    writeSettings(run, start.top, start.left);
    QVERIFY(run.start());
    MainMenu *menu = run.menu();
    QByteArray why;
    QVERIFY2(placedAt(menu, start, &why), why);
    const QSize menuOuter = outerSize(menu);

    menu->findChild<QAction *>(u"INPRTCSV"_s)->trigger();
    QWidget *dialog = visibleWindow(u"LS"_s);
    QVERIFY(dialog);
    QVERIFY(menu->isVisible());
    const QSize dialogOuter = outerSize(dialog);
    QVERIFY2(placedAt(dialog, keptOnScreen(centredOn(start, menuOuter, dialogOuter), dialogOuter), &why), why);
    if (corner) // larger than the main menu: against both edges
        QCOMPARE(xFrame(dialog)->outer.bottomRight(), screenPx().bottomRight());

    QByteArray helpWhy = "the help did not open";
    whenShown(u"INPRTHLP"_s, [&](QWidget *help) {
        const QSize outer = outerSize(help);
        if (placedAt(help, keptOnScreen(centredOn(start, menuOuter, outer), outer), &helpWhy))
            helpWhy.clear();
        if (corner && xFrame(help)->outer.bottomRight() != screenPx().bottomRight())
            helpWhy = "the help is not against the screen's bottom-right corner";
        child<QPushButton>(help, u"Command1"_s)->click(); // 終了
    });
    child<QPushButton>(dialog, u"Command3"_s)->click(); // ?
    QVERIFY2(helpWhy.isEmpty(), helpWhy);
    QVERIFY(dialog->isVisible());

    child<QLineEdit>(dialog, u"Text1"_s)->setText(u"list.csv"_s);
    child<QPushButton>(dialog, u"Command1"_s)->click(); // OK
    QWidget *preview = visibleWindow(u"Form2"_s);
    QVERIFY(preview);
    QVERIFY(!visibleWindow(u"LS"_s));
    QVERIFY(!menu->isVisible());
    const QSize previewOuter = outerSize(preview);
    QVERIFY2(placedAt(preview, keptOnScreen({start.top - 1450, start.left - 2400}, previewOuter), &why), why);
    if (corner)
        QCOMPARE(xFrame(preview)->outer.bottomRight(), screenPx().bottomRight());

    // the list changed: closing asks to save it, and the save dialog and
    // its help are centred over the main menu while it is hidden
    run.ctx.workingList.change = ListChange::ImportedList;
    run.messages.expect(ui::Answer::Yes);
    QByteArray saveWhy = "the save dialog did not open";
    QByteArray saveHelpWhy = "the help did not open";
    whenShown(u"LS"_s, [&](QWidget *save) {
        const QSize outer = outerSize(save);
        if (placedAt(save, keptOnScreen(centredOn(start, menuOuter, outer), outer), &saveWhy))
            saveWhy.clear();
        whenShown(u"INPRTHLP"_s, [&](QWidget *help) {
            const QSize helpOuter = outerSize(help);
            if (placedAt(help, keptOnScreen(centredOn(start, menuOuter, helpOuter), helpOuter), &saveHelpWhy))
                saveHelpWhy.clear();
            child<QPushButton>(help, u"Command1"_s)->click();
        });
        child<QPushButton>(save, u"Command3"_s)->click();
        child<QPushButton>(save, u"Command2"_s)->click(); // ｷｬﾝｾﾙ: the preview stays
    });
    press(preview, Qt::Key_Escape);
    QVERIFY2(saveWhy.isEmpty(), saveWhy);
    QVERIFY2(saveHelpWhy.isEmpty(), saveHelpWhy);
    QVERIFY(preview->isVisible());
    QVERIFY(!menu->isVisible());

    run.messages.expect(ui::Answer::No);
    press(preview, Qt::Key_Escape); // ｷｬﾝｾﾙ, the list not saved
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!visibleWindow(u"Form2"_s));
    QVERIFY(run.messages.allAnswered());
    QVERIFY2(placedAt(menu, start, &why), why);
    press(menu, Qt::Key_Escape);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(topAndLeft(run), topAndLeft(start));
}

void WindowsPlacedXTest::postalChoiceOnItsWindow_data()
{
    QTest::addColumn<bool>("dragged");
    QTest::newRow("entry window where it opened") << false;
    QTest::newRow("entry window dragged half off the screen") << true;
}

// A postal code of two places in the entry window: the pick list comes up
// centred on the entry window, and whole on the screen when the user left
// that window half off it.
void WindowsPlacedXTest::postalChoiceOnItsWindow()
{
    QFETCH(bool, dragged);
    Run run;
    entry::PostalLoader loader(
        {QStringLiteral(POSTAL_FIXTURE_DIR "/towns.zipcode"), QStringLiteral(POSTAL_FIXTURE_DIR "/offices.zipcode")});
    run.ctx.postal = &loader;
    writeSettings(run, kMiddle.top, kMiddle.left);
    QVERIFY(run.start());
    MainMenu *menu = run.menu();

    child<QPushButton>(menu, u"Command5"_s)->click();
    QWidget *entry = visibleWindow(u"DAT"_s);
    QVERIFY(entry);
    const QSize entryOuter = outerSize(entry);
    Place entryAt = keptOnScreen({kMiddle.top - 1400, kMiddle.left - 2400}, entryOuter);
    QByteArray why;
    QVERIFY2(placedAt(entry, entryAt, &why), why);
    if (dragged) {
        // the window manager moves it, as a drag does
        const QPoint to(screenPx().width() - entryOuter.width() / 2, screenPx().height() - entryOuter.height() / 2);
        runX(u"xdotool"_s, {u"windowmove"_s, windowId(entry), QString::number(to.x()), QString::number(to.y())});
        QTRY_VERIFY(xFrame(entry) && xFrame(entry)->outer.topLeft() == to);
        QTest::qWait(100);
        entryAt = Place{ui::windowTop(entry), ui::windowLeft(entry)};
        QCOMPARE(px(entryAt), to);
    }

    loader.load();
    QVERIFY(QTest::qWaitFor([&] { return loader.index() != nullptr; }, 10000));
    child<QLineEdit>(entry, u"Text1"_s)->setText(u"039-2683"_s);
    QByteArray choiceWhy = "no pick list";
    whenShown(u"ZIPSEL"_s, [&](QWidget *choice) {
        const QSize outer = outerSize(choice);
        if (placedAt(choice, keptOnScreen(centredOn(entryAt, entryOuter, outer), outer), &choiceWhy))
            choiceWhy.clear();
        if (dragged && xFrame(choice)->outer.bottomRight() != screenPx().bottomRight())
            choiceWhy = "the pick list is not against the screen's bottom-right corner";
        child<QPushButton>(choice, u"Command2"_s)->click(); // ｷｬﾝｾﾙ
    });
    child<QPushButton>(entry, u"Command8"_s)->click(); // 住所検索
    QVERIFY2(choiceWhy.isEmpty(), choiceWhy);

    press(entry, Qt::Key_Escape);
    QTRY_VERIFY(menu->isVisible());
    const QSize menuOuter = outerSize(menu);
    const Place menuAt = keptOnScreen({entryAt.top + 1400, entryAt.left + 2400}, menuOuter);
    QVERIFY2(placedAt(menu, menuAt, &why), why);
    press(menu, Qt::Key_Escape);
    QCOMPARE(topAndLeft(run), topAndLeft(menuAt));
}

// 宛名データの編集 in the preview of an imported list: the addressee editor
// centred on the preview, and the pick list of a postal code of two places
// centred on the editor.
void WindowsPlacedXTest::postalChoiceOnTheAddresseeEditor()
{
    Run run;
    HookedPrinterProvider printers;
    run.ctx.printers = &printers;
    entry::PostalLoader loader(
        {QStringLiteral(POSTAL_FIXTURE_DIR "/towns.zipcode"), QStringLiteral(POSTAL_FIXTURE_DIR "/offices.zipcode")});
    run.ctx.postal = &loader;
    writeBytes(run.d.file("list.csv"), sjis(u"\"山田太郎\",\"039-2683\",\"\",\"\",\"\",\"\"\r\n"_s));
    writeSettings(run, kMiddle.top, kMiddle.left);
    QVERIFY(run.start());
    loader.load();
    QVERIFY(QTest::qWaitFor([&] { return loader.index() != nullptr; }, 10000));

    run.menu()->findChild<QAction *>(u"INPRTCSV"_s)->trigger();
    QWidget *dialog = visibleWindow(u"LS"_s);
    QVERIFY(dialog);
    child<QLineEdit>(dialog, u"Text1"_s)->setText(u"list.csv"_s);
    child<QPushButton>(dialog, u"Command1"_s)->click();
    QWidget *preview = visibleWindow(u"Form2"_s);
    QVERIFY(preview);
    const QSize previewOuter = outerSize(preview);
    const Place previewAt{ui::windowTop(preview), ui::windowLeft(preview)};

    QByteArray editorWhy = "the editor did not open";
    QByteArray choiceWhy = "no pick list";
    whenShown(u"DATHNSH"_s, [&](QWidget *editor) {
        const QSize editorOuter = outerSize(editor);
        const Place editorAt = keptOnScreen(centredOn(previewAt, previewOuter, editorOuter), editorOuter);
        if (placedAt(editor, editorAt, &editorWhy))
            editorWhy.clear();
        whenShown(u"ZIPSEL"_s, [&](QWidget *choice) {
            const QSize outer = outerSize(choice);
            if (placedAt(choice, keptOnScreen(centredOn(editorAt, editorOuter, outer), outer), &choiceWhy))
                choiceWhy.clear();
            child<QPushButton>(choice, u"Command2"_s)->click(); // ｷｬﾝｾﾙ
        });
        child<QPushButton>(editor, u"Command3"_s)->click(); // 住所検索
        child<QPushButton>(editor, u"Command2"_s)->click(); // ｷｬﾝｾﾙ
    });
    child<QPushButton>(preview, u"Command11"_s)->click(); // 宛名データの編集
    QVERIFY2(editorWhy.isEmpty(), editorWhy);
    QVERIFY2(choiceWhy.isEmpty(), choiceWhy);

    press(preview, Qt::Key_Escape);
    QTRY_VERIFY(run.menu()->isVisible());
    press(run.menu(), Qt::Key_Escape);
    QCOMPARE(topAndLeft(run), topAndLeft(kMiddle));
}

// Boxes the program fills, typed into through the keyboard: a page number
// past the last page becomes the last page with all of it selected, so the
// next key replaces it; the import dialog's boxes select their whole text
// when clicked into, and a mapping past 20 becomes 20, selected.
void WindowsPlacedXTest::boxesTypedIntoAsAUser()
{
    Run run;
    HookedPrinterProvider printers;
    run.ctx.printers = &printers;
    writeBytes(run.d.file(kBookFile), bookOf(120));
    writeSettings(run, kMiddle.top, kMiddle.left);
    QVERIFY(run.start());
    MainMenu *menu = run.menu();

    child<QPushButton>(menu, u"Command1"_s)->click();
    QWidget *search = visibleWindow(u"KENSAKU"_s);
    QVERIFY(search);
    child<QPushButton>(search, u"Command14"_s)->click();
    QWidget *preview = visibleWindow(u"PRNTPV"_s);
    QVERIFY(preview);
    QVERIFY(waitFramed(preview));
    auto *pages = child<QRadioButton>(preview, u"Option2"_s);
    userClick(pages);
    QTRY_VERIFY(pages->isChecked());
    auto *end = child<QLineEdit>(preview, u"Text2"_s);
    userClick(end);
    QTRY_VERIFY(end->hasFocus());
    QSignalSpy typed(end, &QLineEdit::textEdited);
    userType(u"9"_s);
    QTRY_COMPARE(typed.count(), 1);
    QCOMPARE(end->text(), u"3"_s);
    QCOMPARE(end->selectedText(), u"3"_s);
    userType(u"2"_s);
    QTRY_COMPARE(end->text(), u"2"_s);
    press(preview, Qt::Key_Escape);
    QTRY_VERIFY(search->isVisible());
    press(search, Qt::Key_Escape);
    QTRY_VERIFY(menu->isVisible());

    menu->findChild<QAction *>(u"INPRTCSV"_s)->trigger();
    QWidget *dialog = visibleWindow(u"LS"_s);
    QVERIFY(dialog);
    QVERIFY(waitFramed(dialog));
    auto *fields = child<QLineEdit>(dialog, u"Text2(0)"_s);
    userClick(fields);
    QTRY_VERIFY(fields->hasFocus());
    QTRY_COMPARE(fields->selectedText(), u"1"_s);
    userType(u"25"_s);
    QTRY_COMPARE(fields->text(), u"20"_s);
    QCOMPARE(fields->selectedText(), u"20"_s);
    userType(u"7"_s);
    QTRY_COMPARE(fields->text(), u"7"_s);

    auto *name = child<QLineEdit>(dialog, u"Text1"_s);
    userClick(name);
    QTRY_VERIFY(name->hasFocus());
    QTRY_COMPARE(name->selectedText(), u"*.CSV"_s);
    userType(u"list.csv"_s);
    QTRY_COMPARE(name->text(), u"list.csv"_s);

    press(dialog, Qt::Key_Escape); // ｷｬﾝｾﾙ
    QTRY_VERIFY(!visibleWindow(u"LS"_s));
    press(menu, Qt::Key_Escape);
    QCOMPARE(topAndLeft(run), topAndLeft(kMiddle));
}

QTEST_MAIN(WindowsPlacedXTest)
#include "windows_placed_x_test.moc"
