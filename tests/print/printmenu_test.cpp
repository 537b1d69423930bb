/*
 * Tests the postcard print menu window "Form1", which the main menu's Command6 button opens. The
 * tests cover where it appears, the captions and enabled states its list buttons take from the
 * user check names, and how each list button opens the preview "Form2" and writes a work file.
 * They also cover the way back through the preview and Esc to the main menu, and how mourning
 * records for the current season trim the new-year list. Each test builds its own PreviewFixture
 * and adds entries before opening the menu. Expected positions come from placed, so screen
 * clamping is accounted for.
 */
#include "record/keeper.h"
#include "record/season.h"
#include "support/controls.h"
#include "compose/previewfixture.h"
#include "compose/printmenu.h"
#include "ui/units.h"

#include <QPushButton>
#include <QScreen>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Where placeOnScreen puts a window asked for at (top, left) twips.
QPoint placed(const QWidget *w, double top, double left)
{
    // The screen size is converted to twips so the expectation goes through the same placement
    // rule as the window, whatever adjustment a small screen forces.
    const QRect screen = w->screen()->geometry();
    return ui::placeOnScreenTwips(top, left, ui::windowWidth(w), ui::windowHeight(w),
                                  ui::pxToTwips(screen.width()), ui::pxToTwips(screen.height()));
}

// The print menu opened from the main menu's button.
QWidget *openFromMainMenu(PreviewFixture &f)
{
    // The main menu is shown first so that a test can check it becomes hidden once the print menu
    // takes its place.
    f.menu->show();
    btn(f.menu, u"Command6"_s)->click();
    // visibleWindow looks the window up by object name; only the first test verifies the result is
    // non-null before using it.
    return visibleWindow(u"Form1"_s);
}

// Twenty-five characters, more than the 20 a button caption keeps, so it exercises truncation,
// while the preview title and label show it whole.
const QString kLong = u"とても長いユーザー設定チェック欄の名前です２５文字"_s;

} // namespace

class PrintMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void opensInPlaceOfTheMainMenu();
    void listButtonsOpenThePreview();
    void returnsThroughThePreviewAndToTheMainMenu();
    void theNewYearListLeavesOutHouseholdsInMourning();
};

void PrintMenuTest::opensInPlaceOfTheMainMenu()
{
    PreviewFixture f;
    // Guards the length of the literal, since the expected caption below depends on cutting it at
    // 20 characters.
    QCOMPARE(kLong.size(), 25);
    f.ctx.settings.checkNames = {u"喪中"_s, u"（ユーザー設定2）"_s, kLong};
    // The main menu sits at top 1500, left 2000 twips; the print menu is expected to open at that
    // same spot after screen adjustment.
    ui::moveWindowTwips(f.menu, 1500, 2000);
    QWidget *pm = openFromMainMenu(f);
    QVERIFY(pm);
    QVERIFY(!f.menu->isVisible());
    QCOMPARE(pm->windowTitle(), u"ぽるとめ - はがき印刷メニュー"_s);
    const QPoint expected = placed(pm, 1500, 2000);
    QVERIFY(near(ui::windowTop(pm), expected.y()));
    QVERIFY(near(ui::windowLeft(pm), expected.x()));

    // Command4, Command5 and Command6 take their captions from checkNames in order; the third is
    // cut to its first 20 characters followed by an ellipsis.
    const struct {
        QString button;
        QString caption;
        bool enabled;
    } buttons[] = {
        {u"Command2"_s, u"全リスト"_s, true},
        {u"Command1"_s, u"年賀状を出すリスト"_s, true},
        {u"Command4"_s, u"喪中"_s, true},
        {u"Command5"_s, u"（ユーザー設定2）"_s, false},
        {u"Command6"_s, kLong.left(20) + u"…"_s, true},
        {u"Command3"_s, u"キャンセル"_s, true},
    };
    for (const auto &b : buttons) {
        QCOMPARE(btn(pm, b.button)->text(), b.caption);
        QCOMPARE(btn(pm, b.button)->isEnabled(), b.enabled);
    }
}

void PrintMenuTest::listButtonsOpenThePreview()
{
    const struct {
        QString button;
        QString caption;
        QString label;
        int count;
        const char *workFile;
    } cases[] = {
        {u"Command2"_s, u"はがき印刷（全リスト）"_s, u"登録している全リスト"_s, 3, kWorkFile1},
        {u"Command1"_s, u"はがき印刷（年賀状リスト）"_s, u"年賀状を出すリスト"_s, 2, kWorkFile2},
        {u"Command4"_s, u"はがき印刷（喪中）"_s, u"喪中"_s, 1, kWorkFile2},
        {u"Command6"_s, u"はがき印刷（"_s + kLong + u"）"_s, kLong, 0, kWorkFile2},
    };
    // Each case gets a fresh fixture, so the work file and working list left by one button cannot
    // satisfy the next case.
    for (const auto &c : cases) {
        PreviewFixture f;
        f.ctx.settings.checkNames = {u"喪中"_s, u"（ユーザー設定2）"_s, kLong};
        f.add({u"青木"_s, u"あおき"_s});
        f.add({u"井上"_s, u"いのうえ"_s});
        // The expected counts are 3 for the full list, 2 for the new-year list, 1 for the first
        // check name and 0 for the third check name. Only this entry carries the first check mark.
        const int third = f.add({u"上田"_s, u"うえだ"_s, u"1234567"_s, u"京都"_s, {}, false});
        f.ctx.book.at(third).set(Fld::UserMark1, kMark);
        QWidget *pm = openFromMainMenu(f);
        // The menu's position is read before the click because the preview is placed relative to
        // it.
        const double top = ui::windowTop(pm), left = ui::windowLeft(pm);
        btn(pm, c.button)->click();

        auto *preview = qobject_cast<PreviewWindow *>(visibleWindow(u"Form2"_s));
        QVERIFY(preview);
        QVERIFY(!pm->isVisible());
        QCOMPARE(preview->windowTitle(), c.caption);
        QCOMPARE(textOf(preview, u"Label25"_s), c.label);
        QCOMPARE(textOf(preview, u"Label20"_s), QString::number(c.count));
        QCOMPARE(f.ctx.workingList.origin, ListOrigin::PrintMenu);
        // The full list writes kWorkFile1; every other list button writes kWorkFile2.
        QVERIFY(QFile::exists(f.d.file(c.workFile)));
        // The preview opens 1450 twips above and 2400 twips left of the menu. For example, a menu
        // at top 3000, left 4000 puts the preview at 1550, 1600 before screen adjustment.
        const QPoint expected = placed(preview, top - 1450, left - 2400);
        QVERIFY(near(ui::windowTop(preview), expected.y()));
        QVERIFY(near(ui::windowLeft(preview), expected.x()));
        QVERIFY(f.messages.boxes.isEmpty());
    }
}

void PrintMenuTest::returnsThroughThePreviewAndToTheMainMenu()
{
    PreviewFixture f;
    f.add({u"青木"_s, u"あおき"_s});
    QWidget *pm = openFromMainMenu(f);
    btn(pm, u"Command1"_s)->click();
    QWidget *preview = visibleWindow(u"Form2"_s);
    // The preview's position is kept so the reopened print menu can be checked against the reverse
    // offset.
    const double top = ui::windowTop(preview), left = ui::windowLeft(preview);
    preview->close();
    // Lets queued events run so that the close handling which brings Form1 back has finished
    // before the lookup.
    QTest::qWait(0);
    pm = visibleWindow(u"Form1"_s);
    QVERIFY(pm);
    QVERIFY(!visibleWindow(u"Form2"_s));
    // After a return from the preview, Command3 reads メインメニュー; the final check shows a fresh open
    // reads キャンセル again.
    QCOMPARE(btn(pm, u"Command3"_s)->text(), u"メインメニュー"_s);
    const QPoint expected = placed(pm, top + 1450, left + 2400);
    QVERIFY(near(ui::windowTop(pm), expected.y()));
    QVERIFY(near(ui::windowLeft(pm), expected.x()));

    // Esc closes the print menu; the main menu takes its place
    ui::moveWindowTwips(pm, 900, 1200);
    pm->activateWindow();
    // Key events go to the active window, so the test waits until the print menu is active before
    // sending Esc.
    QVERIFY(QTest::qWaitForWindowActive(pm));
    QTest::keyClick(pm, Qt::Key_Escape);
    QTest::qWait(0);
    QVERIFY(!visibleWindow(u"Form1"_s));
    QVERIFY(f.menu->isVisible());
    // The main menu reappears where the print menu was moved to, 900 by 1200 twips.
    const QPoint menuAt = placed(f.menu, 900, 1200);
    QVERIFY(near(ui::windowTop(f.menu), menuAt.y()));
    QVERIFY(near(ui::windowLeft(f.menu), menuAt.x()));

    // opened again, it says キャンセル
    btn(f.menu, u"Command6"_s)->click();
    QCOMPARE(btn(visibleWindow(u"Form1"_s), u"Command3"_s)->text(), u"キャンセル"_s);
}

void PrintMenuTest::theNewYearListLeavesOutHouseholdsInMourning()
{
    PreviewFixture f;
    f.add({u"青木"_s, u"あおき"_s});
    f.add({u"井上"_s, u"いのうえ"_s});
    f.add({u"上田"_s, u"うえだ"_s});
    record::RecordKeeper keeper(f.ctx);
    keeper.load();
    // Records are keyed by season, so only the season derived from today's date should affect the
    // list.
    const int season = record::seasonOf(QDate::currentDate());
    QVERIFY(!keeper.set({u"井上"_s, u"いのうえ"_s}, season, {false, false, true, false, {}}));
    // mourning recorded last season does not leave an entry out this one
    QVERIFY(!keeper.set({u"上田"_s, u"うえだ"_s}, season - 1, {false, false, true, false, {}}));
    // The print menu consults the keeper through this pointer. The keeper is declared after the
    // fixture and is destroyed first, so the pointer is cleared before the test ends.
    f.ctx.records = &keeper;
    QWidget *pm = openFromMainMenu(f);
    // Queues the Ok answer for the information box that the new-year list button raises.
    f.messages.expect(ui::Answer::Ok);
    btn(pm, u"Command1"_s)->click();
    QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Information, ui::Buttons::Ok,
                                            u"%1年の記録で喪中の 1 名は、年賀状リストから除きました。"_s.arg(season)}}));
    auto *preview = qobject_cast<PreviewWindow *>(visibleWindow(u"Form2"_s));
    QVERIFY(preview);
    QCOMPARE(textOf(preview, u"Label20"_s), u"2"_s);
    // The remaining entries keep their original order, with 井上 removed from between them.
    QCOMPARE(f.ctx.workingList.entries.at(0).name, u"青木"_s);
    QCOMPARE(f.ctx.workingList.entries.at(1).name, u"上田"_s);
    preview->close();
    f.ctx.records = nullptr;
}

QTEST_MAIN(PrintMenuTest)
#include "printmenu_test.moc"
