/*
 * Drives the entry window, named DAT, through whole user sessions built on the Session fixture. It
 * opens the window from the main menu or from a row of a search window, adds, changes and deletes
 * entries, refuses bad input, and names, renames or resets the user check columns through the
 * USECHECK dialog. Message boxes are recorded in s.messages and answered from a queue that
 * expect() fills before the click that raises them. After each action the tests compare the book
 * in memory, the data file against s.expectedFile(), the previous contents through s.oldFile(),
 * window visibility and placement in twips, and the search window's caption, rows and selection.
 * whenShown is registered before the click that opens a named dialog and lets the test act inside
 * that dialog.
 */
#include "record/keeper.h"
#include "support/controls.h"
#include "browse/sessionfixture.h"

#include "browse/listlogic.h"
#include "entry/entrylogic.h"
#include "ui/fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Children are looked up by object name; findChild gives nullptr when no child has that name.
QLabel *label(QWidget *w, const QString &name) { return w->findChild<QLabel *>(name); }
// The memo is the one plain-text box, named Text7.
QPlainTextEdit *memo(QWidget *w) { return w->findChild<QPlainTextEdit *>(u"Text7"_s); }

// The nine line edits and five mark labels of the entry window, by object name; the memo is
// handled apart.
const QStringList kTextBoxes = {u"Text1"_s, u"Text2"_s, u"Text8"_s, u"Text9"_s, u"Text10"_s,
                                u"Text3"_s, u"Text4"_s, u"Text5"_s, u"Text6"_s};
const QStringList kMarkBoxes = {u"Label11"_s, u"Label12"_s, u"Label22(0)"_s, u"Label22(1)"_s, u"Label22(2)"_s};

// Leaves every box and mark empty. On OK the window takes this as a request to delete the entry,
// as emptyBoxesDeleteAndPartlyEmptyBoxesWarn shows.
void emptyEverything(QWidget *dat)
{
    for (const QString &n : kTextBoxes)
        box(dat, n)->clear();
    memo(dat)->clear();
    for (const QString &n : kMarkBoxes)
        label(dat, n)->clear();
}

// A row starts with the reading padded with U+3000 to 14 characters, so taking 14 characters and
// dropping those spaces gives the reading back. For example, "あべ" followed by twelve spaces gives
// "あべ".
QString readingOf(const QString &row) { return row.left(14).remove(u'　'); }
// Joins the readings of all rows with commas, so a list's order can be compared as one string.
QString readings(SearchWindow *s)
{
    QStringList r;
    for (const QString &row : s->rows())
        r << readingOf(row);
    return r.join(u',');
}

EntryWindow *openNew(Session &s)
{
    btn(s.menu, u"Command5"_s)->click();
    return visible<EntryWindow>(u"DAT"_s);
}

// Opens the entry window for a row of the list shown.
EntryWindow *openRow(SearchWindow *w, int row)
{
    // The row must be current first, because Command1 opens the entry of the current row.
    w->list()->setCurrentRow(row);
    btn(w, u"Command1"_s)->click();
    return visible<EntryWindow>(u"DAT"_s);
}

// The row selected in the search window belongs to the entry its panel shows.
void checkPanelFollowsSelection(Session &s, SearchWindow *w)
{
    QVERIFY(w->selectedRow() >= 0);
    // Maps the selected row's text back to its book slot and requires both the shared selectedSlot
    // and the panel's postal code to belong to that slot.
    const int slot = slotOfRow(s.ctx.book, w->list()->item(w->selectedRow())->text());
    QVERIFY(slot > 0);
    QCOMPARE(s.ctx.selectedSlot, slot);
    QCOMPARE(child<QLabel>(w, u"Label4"_s)->text(), s.ctx.book.at(slot).postalCode());
}

// The warning shown when the name or the reading is missing or blank.
const QString kNeedBoth = u"氏名とふりがなは入力してください！"_s;

} // namespace

class EntryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void addingEntriesAppendsAndSaves();
    void refusedEntriesLeaveBookAndFile();
    void bookFullClosesTheWindow();
    void changeLeavingTheNewYearList();
    void changeMovesTheRowInTheFullList();
    void unchangedOkSavesAgainWithoutAsking();
    void changeInAListOfOneReturnsToTheMainMenu();
    void noToTheChangeQuestionPutsTheEntryBack();
    void filledBoxesShowTheirStart();
    void emptyBoxesDeleteAndPartlyEmptyBoxesWarn();
    void deleteButtonRemovesTheLastRow();
    void deletingAnEntryWithACardRecordAsksAboutIt_data();
    void deletingAnEntryWithACardRecordAsksAboutIt();
    void deletingTheOnlyItemReturnsToTheMainMenu();
    void startupColumnLabels();
    void firstUseOfAUserColumn();
    void renamingAColumnWhileItsListIsShown();
    void resettingAColumnWhileItsListIsShown();
    void clickAfterADoubleClickStillToggles();
    void resetThenChangeReturnsToTheMainMenu();
    void exampleAndHelpWindows();
};

void EntryWindowTest::addingEntriesAppendsAndSaves()
{
    Session s;
    s.save();
    const QByteArray first = s.datFile();
    // Even an empty book saves one record line, with some fields quoted and some bare. Later saves
    // in this test append to these bytes.
    QCOMPARE(first, QByteArray(",,,,,,,,\"\",,\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));

    EntryWindow *dat = openNew(s);
    QVERIFY(dat);
    QVERIFY(!s.menuShown());
    QCOMPARE(dat->windowTitle(), u"新規登録"_s);
    QCOMPARE(btn(dat, u"Command1"_s)->text(), u"登　録"_s);
    QVERIFY(!btn(dat, u"Command3"_s)->isVisible());
    // Placement is checked in twips: Command7's x, and the window's top and left at 1600.
    QCOMPARE(btn(dat, u"Command7"_s)->x(), ui::twipsToPx(5640));
    QVERIFY(near(ui::windowTop(dat), 1600));
    QVERIFY(near(ui::windowLeft(dat), 1600));
    QCOMPARE(dat->mode(), EditMode::NewEntry);

    box(dat, u"Text1"_s)->setText(u"123-4567"_s);
    box(dat, u"Text2"_s)->setText(u"東京都新宿区"_s);
    // Leading U+3000 in an address line is kept, because only a box made entirely of such spaces
    // is emptied.
    box(dat, u"Text8"_s)->setText(u"　　　　ビル"_s);
    box(dat, u"Text4"_s)->setText(u"やまだたろう"_s);
    box(dat, u"Text3"_s)->setText(u"山田　太郎"_s);
    box(dat, u"Text10"_s)->setText(u"　　　花子"_s);
    box(dat, u"Text5"_s)->setText(u"03-1111-2222"_s);
    // The memo's newline is expected in the file as CR LF.
    memo(dat)->setPlainText(u"一行目\n二行目"_s);
    click(label(dat, u"Label6"_s));  // the caption toggles its mark box
    click(label(dat, u"Label12"_s));
    click(label(dat, u"Label12"_s)); // twice: empty again
    click(label(dat, u"Label8"_s));
    QCOMPARE(label(dat, u"Label11"_s)->text(), kMark);
    QCOMPARE(label(dat, u"Label12"_s)->text(), kMark);
    QVERIFY(s.messages.boxes.isEmpty()); // the boxes' text passed every input rule

    // The answer is queued before the click so the confirmation question is answered at once.
    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command1"_s)->click();
    QCOMPARE(s.messages.boxes, (ShownBoxes{{ui::Icon::Question, ui::Buttons::YesNo, u"『山田　太郎』さんの住所録ﾃﾞｰﾀを登録します。よろしいですか？"_s}}));
    QCOMPARE(s.messages.beeps, 1);
    QCOMPARE(s.ctx.book.entryCount, 1);
    // The new record is appended after the empty line and encoded through sjis(). Each mark is
    // stored as the full-width Ｘ, the joint name comes after the mark fields, and the line ends
    // with a trailing comma.
    QCOMPARE(s.datFile(),
             first + sjis(u"\"123-4567\",\"東京都新宿区\",\"　　　　ビル\",\"\",\"山田　太郎\",\"やまだたろう\","
                          "\"03-1111-2222\",\"\",\"一行目\r\n二行目\",\"Ｘ\",\"Ｘ\",\"\",\"\",\"\",\"　　　花子\",\r\n"_s));
    // oldFile holds the contents from before this save.
    QCOMPARE(s.oldFile(), first);
    // the window stays, emptied, for the next entry
    QVERIFY(dat->isVisible());
    for (const QString &n : kTextBoxes)
        QVERIFY2(box(dat, n)->text().isEmpty(), qPrintable(n));
    QVERIFY(memo(dat)->toPlainText().isEmpty());
    for (const QString &n : kMarkBoxes)
        QVERIFY2(label(dat, n)->text().isEmpty(), qPrintable(n));
    // Focus goes back to the postal code box for the next entry.
    QCOMPARE(dat->focusWidget(), box(dat, u"Text1"_s));

    box(dat, u"Text4"_s)->setText(u"あおき"_s);
    box(dat, u"Text3"_s)->setText(u"青木"_s);
    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command1"_s)->click();
    QCOMPARE(s.ctx.book.entryCount, 2);
    QCOMPARE(s.ctx.book.at(2).name(), u"青木"_s); // appended, never sorted
    QCOMPARE(s.datFile(), s.expectedFile());

    // The window is moved before closing so the menu's new place can be checked. The menu
    // reappears at a fixed offset from the entry window, and
    // changeInAListOfOneReturnsToTheMainMenu shows the same offsets.
    ui::moveWindowTwips(dat, 1000, 1200);
    btn(dat, u"Command2"_s)->click();
    QVERIFY(!dat->isVisible());
    QVERIFY(s.menuShown());
    QVERIFY(near(ui::windowTop(s.menu), 2400));
    QVERIFY(near(ui::windowLeft(s.menu), 3600));
}

void EntryWindowTest::refusedEntriesLeaveBookAndFile()
{
    Session s;
    s.add(u"山田　太郎"_s, u"やまだたろう"_s);
    s.save();
    const QByteArray before = s.datFile();
    EntryWindow *dat = openNew(s);

    struct Step {
        QString name, reading;
        std::optional<ui::Answer> answer; // the question's answer; none: refused before it
        QString message;                 // the refusal, when refused
        QString nameAfter;
    } steps[] = {
        {u"　　　"_s, u"やまだ"_s, std::nullopt, kNeedBoth, QString()},
        {u"山田　太郎"_s, QString(8, u'　'), std::nullopt, kNeedBoth, u"山田　太郎"_s},
        {u"山田　太郎"_s, u"やまだたろう"_s, std::nullopt,
         u"同姓同名の人が他にも登録されています。登録したいときは、\"ふりがな\"の後に\"全角数字\"で番号をつけて区別してください。"_s,
         u"山田　太郎"_s},
        {u"山田　太郎"_s, u"やまだたろう２"_s, ui::Answer::No, QString(), u"山田　太郎"_s},
        {QString(9, u'　'), u"やまだ"_s, ui::Answer::No, QString(), QString(9, u'　')},
    };
    // Each step starts with an empty message record. A refused step is answered Ok and must show a
    // Warning; a step that reaches the question gets its queued answer. The first step shows three
    // blank spaces emptied from the name box. The last shows that nine spaces are not blank and
    // reach the question, where No saves nothing.
    for (const Step &step : steps) {
        s.messages.reset();
        box(dat, u"Text3"_s)->setText(step.name);
        box(dat, u"Text4"_s)->setText(step.reading);
        if (step.answer)
            s.messages.expect(*step.answer);
        else
            s.messages.expect(ui::Answer::Ok);
        btn(dat, u"Command1"_s)->click();
        QCOMPARE(s.messages.boxes.size(), 1);
        if (!step.answer) {
            QCOMPARE(s.messages.boxes[0].icon, ui::Icon::Warning);
            QCOMPARE(s.messages.boxes[0].text, step.message);
        } else {
            QCOMPARE(s.messages.boxes[0].icon, ui::Icon::Question);
        }
        // Only a blank run of one to eight spaces is cleared from the box; otherwise the name
        // stays as typed.
        QCOMPARE(box(dat, u"Text3"_s)->text(), step.nameAfter);
        QCOMPARE(s.ctx.book.entryCount, 1);
        QCOMPARE(s.datFile(), before);
        QVERIFY(dat->isVisible());
    }

    box(dat, u"Text3"_s)->setText(u"山田　太郎"_s);
    box(dat, u"Text4"_s)->setText(u"やまだたろう２"_s);
    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command1"_s)->click();
    QCOMPARE(s.ctx.book.entryCount, 2);
    QCOMPARE(s.ctx.book.at(2).reading(), u"やまだたろう２"_s);
    QCOMPARE(s.datFile(), s.expectedFile());
}

void EntryWindowTest::bookFullClosesTheWindow()
{
    Session s;
    // 1499 entries plus the one added below make 1500.
    for (int i = 0; i < 1499; ++i)
        s.add(u"名%1"_s.arg(i), u"よみ"_s + QString::number(i));
    s.save();
    EntryWindow *dat = openNew(s);
    QVERIFY(dat);
    box(dat, u"Text3"_s)->setText(u"新井"_s);
    box(dat, u"Text4"_s)->setText(u"あらい"_s);
    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command1"_s)->click();
    QCOMPARE(s.ctx.book.entryCount, 1500);
    const QByteArray full = s.datFile();
    QCOMPARE(full, s.expectedFile());

    // With 1500 entries, the next Command1 gives the error instead of the blank-box warning even
    // though the boxes are empty. The window then closes back to the menu without writing.
    s.messages.reset();
    s.messages.expect(ui::Answer::Ok);
    btn(dat, u"Command1"_s)->click(); // even with empty boxes
    QCOMPARE(s.messages.boxes, (ShownBoxes{{ui::Icon::Error, ui::Buttons::Ok, u"1500件以上は登録できません！"_s}}));
    QVERIFY(!dat->isVisible());
    QVERIFY(s.menuShown());
    QCOMPARE(s.ctx.book.entryCount, 1500);
    QCOMPARE(s.datFile(), full);
}

void EntryWindowTest::changeLeavingTheNewYearList()
{
    Session s;
    for (const QString &r : {u"いとう"_s, u"かとう"_s, u"さとう"_s, u"たなか"_s, u"なかむら"_s})
        s.add(u"名"_s + r, r, {.newYear = true, .gift = true});
    s.add(u"無印"_s, u"むじるし"_s);
    s.save();
    btn(s.menu, u"Command2"_s)->click();
    SearchWindow *w = s.search();
    QCOMPARE(w->windowTitle(), u"年賀状を出すリスト（現在5名）"_s);

    // Rows are sorted by reading, so row 2 is さとう.
    EntryWindow *dat = openRow(w, 2);
    QVERIFY(dat);
    const int slot = s.ctx.selectedSlot;
    QCOMPARE(s.ctx.book.at(slot).reading(), u"さとう"_s);
    QCOMPARE(label(dat, u"Label11"_s)->text(), kMark);
    // Clears the new-year mark, which takes the entry off the list shown.
    click(label(dat, u"Label11"_s));
    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command1"_s)->click();
    QCOMPARE(s.messages.boxes.size(), 1);
    QCOMPARE(s.messages.boxes[0].text, u"『名さとう』さんの住所録ﾃﾞｰﾀを変更します。よろしいですか？"_s);

    QVERIFY(!dat->isVisible());
    QVERIFY(w->isVisible());
    QVERIFY(!s.menuShown());
    // The entry window closes and the list is rebuilt without the entry, so the count in the
    // caption drops to 4.
    QCOMPARE(w->windowTitle(), u"年賀状を出すリスト（現在4名）"_s);
    QCOMPARE(readings(w), u"いとう,かとう,たなか,なかむら"_s);
    QCOMPARE(s.ctx.book.at(slot).newYearMark(), QString());
    QCOMPARE(s.ctx.book.at(slot).giftMark(), kMark);
    QCOMPARE(s.datFile(), s.expectedFile());
    QCOMPARE(w->selectedRow(), 2); // the row that took its place
    checkPanelFollowsSelection(s, w);
}

void EntryWindowTest::changeMovesTheRowInTheFullList()
{
    Session s;
    s.add(u"和田"_s, u"わだ"_s);
    const int kato = s.add(u"加藤"_s, u"かとう"_s);
    s.add(u"阿部"_s, u"あべ"_s);
    s.add(u"佐藤"_s, u"さとう"_s);
    s.save();
    btn(s.menu, u"Command1"_s)->click();
    SearchWindow *w = s.search();
    // The full list is sorted by reading, while the book keeps the order of adding; 加藤 is in slot
    // 2.
    QCOMPARE(readings(w), u"あべ,かとう,さとう,わだ"_s);

    EntryWindow *dat = openRow(w, 1);
    box(dat, u"Text4"_s)->setText(u"よしだ"_s);
    box(dat, u"Text3"_s)->setText(u"吉田"_s);
    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command1"_s)->click();
    QCOMPARE(s.messages.boxes[0].text, u"『加藤』さんの住所録ﾃﾞｰﾀを変更します。よろしいですか？"_s);
    // The new reading よしだ moves the row from second to third place.
    QCOMPARE(readings(w), u"あべ,さとう,よしだ,わだ"_s);
    QCOMPARE(w->windowTitle(), u"登録している全リスト（現在4名）"_s);
    QCOMPARE(s.ctx.book.at(kato).name(), u"吉田"_s); // same slot: the book is never sorted
    QCOMPARE(s.datFile(), s.expectedFile());
    checkPanelFollowsSelection(s, w);
}

void EntryWindowTest::unchangedOkSavesAgainWithoutAsking()
{
    Session s;
    s.add(u"阿部"_s, u"あべ"_s);
    s.add(u"加藤"_s, u"かとう"_s);
    s.add(u"佐藤"_s, u"さとう"_s);
    s.save();
    // The backup is overwritten so that a new save shows up in oldFile.
    writeBytes(s.d.file(kBookBackupFile), "stale");
    const QByteArray before = s.datFile();
    btn(s.menu, u"Command1"_s)->click();
    SearchWindow *w = s.search();
    EntryWindow *dat = openRow(w, 1);
    btn(dat, u"Command1"_s)->click(); // no box expected
    QVERIFY(s.messages.boxes.isEmpty());
    QCOMPARE(s.datFile(), before);
    QCOMPARE(s.oldFile(), before); // saved again
    QVERIFY(w->isVisible());
    QCOMPARE(readings(w), u"あべ,かとう,さとう"_s);
    QCOMPARE(w->selectedRow(), 1); // Down, Up: back on the same row
    checkPanelFollowsSelection(s, w);
}

void EntryWindowTest::changeInAListOfOneReturnsToTheMainMenu()
{
    Session s;
    s.add(u"阿部"_s, u"あべ"_s, {.gift = true});
    const int kato = s.add(u"加藤"_s, u"かとう"_s);
    s.save();
    // Command3 opens the gift list, which holds only 阿部.
    btn(s.menu, u"Command3"_s)->click();
    // A QPointer is used so the test can tell when the search window has been deleted, not just
    // hidden.
    QPointer<SearchWindow> w = s.search();
    QCOMPARE(w->rowCount(), 1);
    EntryWindow *dat = openRow(w, 0);
    ui::moveWindowTwips(dat, 500, 700);
    box(dat, u"Text5"_s)->setText(u"03-9999-0000"_s);
    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command1"_s)->click();
    QVERIFY(!dat->isVisible());
    QVERIFY(!w || !w->isVisible());
    QVERIFY(s.menuShown());
    QVERIFY(near(ui::windowTop(s.menu), 1900));
    QVERIFY(near(ui::windowLeft(s.menu), 3100));
    QCOMPARE(s.ctx.book.at(1).tel(), u"03-9999-0000"_s);
    QCOMPARE(s.ctx.book.at(kato).name(), u"加藤"_s);
    QCOMPARE(s.datFile(), s.expectedFile());
    // Runs pending deleteLater calls, after which a deleted window leaves its QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w); // closed, not hidden
}

void EntryWindowTest::noToTheChangeQuestionPutsTheEntryBack()
{
    Session s;
    s.add(u"阿部"_s, u"あべ"_s, {.newYear = true});
    s.add(u"加藤"_s, u"かとう"_s, {.newYear = true});
    s.save();
    const QByteArray before = s.datFile();
    const AddressRecord stored = s.ctx.book.at(1);
    btn(s.menu, u"Command1"_s)->click();
    EntryWindow *dat = openRow(s.search(), 0);
    // Marks and telephone are changed so that No can be seen to restore all three from the stored
    // record.
    click(label(dat, u"Label11"_s));
    click(label(dat, u"Label12"_s));
    box(dat, u"Text5"_s)->setText(u"000"_s);
    s.messages.expect(ui::Answer::No);
    btn(dat, u"Command1"_s)->click();
    QVERIFY(dat->isVisible());
    QCOMPARE(label(dat, u"Label11"_s)->text(), kMark);
    QCOMPARE(label(dat, u"Label12"_s)->text(), QString());
    QCOMPARE(box(dat, u"Text5"_s)->text(), stored.tel());
    // Nothing in the book or the file changed.
    QCOMPARE(s.ctx.book.at(1), stored);
    QCOMPARE(s.datFile(), before);
}

// Boxes the program fills show the start of their text, caret at 0, on
// opening and when No puts the entry back (also in a box whose text did not
// change); typing leaves the caret where it types.
void EntryWindowTest::filledBoxesShowTheirStart()
{
    Session s;
    // The reading has 14 characters, longer than its box shows, and the address lines are long as
    // well.
    const int slot = s.add(u"勅使河原　三千代"_s, u"てしがわらみちよのさとがえり"_s, {}, u"　　　　　ひかりが丘団地"_s);
    s.ctx.book.at(slot).set(Fld::AddressLine3, u"ひかりが丘団地一号棟三百五号室"_s);
    s.ctx.book.at(slot).set(Fld::JointName, u"勅使河原　一郎"_s);
    s.save();
    btn(s.menu, u"Command1"_s)->click();
    EntryWindow *dat = openRow(s.search(), 0);
    QVERIFY(dat);
    auto checkStarts = [&](const char *when) {
        for (const QString &n : kTextBoxes)
            QVERIFY2(box(dat, n)->cursorPosition() == 0, qPrintable(n + u' ' + QLatin1StringView(when)));
    };
    checkStarts("on opening");

    // End puts the caret at 14, so keys still move the caret freely after opening.
    QLineEdit *reading = box(dat, u"Text4"_s);
    reading->setFocus();
    QTest::keyClick(reading, Qt::Key_End);
    QCOMPARE(reading->cursorPosition(), 14);
    QLineEdit *tel = box(dat, u"Text5"_s);
    tel->setFocus();
    tel->setCursorPosition(tel->text().size());
    QTest::keyClicks(tel, u"9"_s);
    QCOMPARE(tel->cursorPosition(), tel->text().size()); // typing keeps its caret
    s.messages.expect(ui::Answer::No);
    btn(dat, u"Command1"_s)->click();
    // No restores the telephone number, and every box's caret goes back to 0, even in boxes that
    // were not edited.
    QCOMPARE(tel->text(), s.ctx.book.at(slot).tel());
    checkStarts("after No");
}

void EntryWindowTest::emptyBoxesDeleteAndPartlyEmptyBoxesWarn()
{
    Session s;
    s.add(u"阿部"_s, u"あべ"_s);
    // 加藤 carries the user 3 mark and a memo, so emptying every box has something to clear.
    const int kato = s.add(u"加藤"_s, u"かとう"_s, {.user3 = true}, {}, u"メモ"_s);
    s.add(u"佐藤"_s, u"さとう"_s);
    s.save();
    const QByteArray before = s.datFile();
    btn(s.menu, u"Command1"_s)->click();
    SearchWindow *w = s.search();
    EntryWindow *dat = openRow(w, 1);
    QCOMPARE(s.ctx.selectedSlot, kato);

    // all but the memo
    emptyEverything(dat);
    memo(dat)->setPlainText(u"メモ"_s);
    s.messages.expect(ui::Answer::Ok);
    btn(dat, u"Command1"_s)->click();
    // A memo or a mark alone does not make the entry empty, so the name-and-reading warning is
    // shown.
    QCOMPARE(s.messages.boxes.last().text, kNeedBoth);
    QCOMPARE(s.messages.boxes.last().icon, ui::Icon::Warning);
    // all but a user mark
    emptyEverything(dat);
    label(dat, u"Label22(2)"_s)->setText(kMark);
    s.messages.expect(ui::Answer::Ok);
    btn(dat, u"Command1"_s)->click();
    QCOMPARE(s.messages.boxes.last().text, kNeedBoth);

    // everything empty: a delete, answered No first
    emptyEverything(dat);
    s.messages.expect(ui::Answer::No);
    btn(dat, u"Command1"_s)->click();
    QCOMPARE(s.messages.boxes.last().text, u"『加藤』さんの住所録ﾃﾞｰﾀを消去します。よろしいですか？"_s);
    QCOMPARE(box(dat, u"Text3"_s)->text(), u"加藤"_s); // refilled
    QCOMPARE(label(dat, u"Label22(2)"_s)->text(), kMark);
    QCOMPARE(s.datFile(), before);

    emptyEverything(dat);
    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command1"_s)->click();
    // Yes removes slot 2 and 佐藤 moves down from slot 3; the search window rebuilds its rows and
    // caption.
    QCOMPARE(s.ctx.book.entryCount, 2);
    QCOMPARE(s.ctx.book.at(2).name(), u"佐藤"_s);
    QCOMPARE(w->windowTitle(), u"登録している全リスト（現在2名）"_s);
    QCOMPARE(readings(w), u"あべ,さとう"_s);
    QCOMPARE(s.datFile(), s.expectedFile());
    // The save before the delete is kept as the old file.
    QCOMPARE(s.oldFile(), before);
    checkPanelFollowsSelection(s, w);
}

void EntryWindowTest::deleteButtonRemovesTheLastRow()
{
    Session s;
    s.add(u"和田"_s, u"わだ"_s, {.newYear = true});
    s.add(u"阿部"_s, u"あべ"_s, {.newYear = true});
    s.add(u"無印"_s, u"むじるし"_s);
    s.add(u"加藤"_s, u"かとう"_s, {.newYear = true});
    s.save();
    btn(s.menu, u"Command2"_s)->click();
    SearchWindow *w = s.search();
    QCOMPARE(readings(w), u"あべ,かとう,わだ"_s);
    EntryWindow *dat = openRow(w, 2);
    box(dat, u"Text5"_s)->setText(u"書きかけ"_s); // the boxes play no part in the delete button
    s.messages.expect(ui::Answer::Yes);
    // Command3 asks about the entry opened, 和田, whatever the boxes hold.
    btn(dat, u"Command3"_s)->click();
    QCOMPARE(s.messages.boxes[0].text, u"『和田』さんの住所録ﾃﾞｰﾀを消去します。よろしいですか？"_s);
    QVERIFY(!dat->isVisible());
    QCOMPARE(w->windowTitle(), u"年賀状を出すリスト（現在2名）"_s);
    QCOMPARE(readings(w), u"あべ,かとう"_s);
    // The book drops 和田 from slot 1, so 阿部 moves to 1 and 加藤 to 3.
    QCOMPARE(s.ctx.book.entryCount, 3);
    QCOMPARE(s.ctx.book.at(1).name(), u"阿部"_s);
    QCOMPARE(s.ctx.book.at(3).name(), u"加藤"_s);
    QCOMPARE(s.datFile(), s.expectedFile());
    QCOMPARE(w->selectedRow(), 1); // the new last row
    checkPanelFollowsSelection(s, w);
}

void EntryWindowTest::deletingAnEntryWithACardRecordAsksAboutIt_data()
{
    QTest::addColumn<bool>("drop");
    QTest::newRow("はい drops the record") << true;
    QTest::newRow("いいえ keeps it for an entry of that name") << false;
}

void EntryWindowTest::deletingAnEntryWithACardRecordAsksAboutIt()
{
    QFETCH(bool, drop);
    Session s;
    s.add(u"和田"_s, u"わだ"_s);
    s.add(u"阿部"_s, u"あべ"_s);
    s.save();
    // A record keeper over the same context is loaded, and a record for 和田 is set in it before the
    // delete.
    record::RecordKeeper keeper(s.ctx);
    keeper.load();
    const record::EntryKey wada{u"和田"_s, u"わだ"_s};
    QVERIFY(!keeper.set(wada, 2027, {true, true, false, false, {}}));
    // Cleared again at the end because keeper is destroyed before s, and s.ctx must not keep its
    // address.
    s.ctx.records = &keeper;
    btn(s.menu, u"Command1"_s)->click();
    EntryWindow *dat = openRow(s.search(), 1);
    // Two answers are queued: the delete question first, then the question about the card record.
    s.messages.expect(ui::Answer::Yes);
    s.messages.expect(drop ? ui::Answer::Yes : ui::Answer::No);
    btn(dat, u"Command3"_s)->click();
    QCOMPARE(s.messages.boxes.size(), 2);
    QCOMPARE(s.messages.boxes[1].buttons, ui::Buttons::YesNoSafe);
    QVERIFY(s.messages.boxes[1].text.startsWith(u"『和田』さんの年賀状の記録も消去しますか？"_s));
    QCOMPARE(s.ctx.book.entryCount, 1);
    QCOMPARE(keeper.record().holds(wada), !drop);
    QCOMPARE(record::loadCardRecord(s.ctx.dir).record, keeper.record()); // saved at once
    s.ctx.records = nullptr;
}

// Command4 followed by USEBOTAN's Command1 opens the list of user column 1, which holds one entry.
void EntryWindowTest::deletingTheOnlyItemReturnsToTheMainMenu()
{
    Session s;
    s.ctx.settings.checkNames[0] = u"喪中"_s;
    s.add(u"阿部"_s, u"あべ"_s);
    s.add(u"加藤"_s, u"かとう"_s, {.user1 = true});
    s.save();
    btn(s.menu, u"Command4"_s)->click();
    btn(visibleWindow(u"USEBOTAN"_s), u"Command1"_s)->click();
    QPointer<SearchWindow> w = s.search();
    QCOMPARE(w->windowTitle(), u"喪中（現在1名）"_s);
    EntryWindow *dat = openRow(w, 0);
    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command3"_s)->click();
    QVERIFY(!dat->isVisible());
    QVERIFY(s.menuShown());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QCOMPARE(s.ctx.book.entryCount, 1);
    QCOMPARE(s.datFile(), s.expectedFile());
}

void EntryWindowTest::startupColumnLabels()
{
    const QString fourteen = u"とても大事なお得意様リスト"_s + u"２"_s;
    const QString thirteen = u"とても大事なお得意様リスト"_s;
    QCOMPARE(fourteen.size(), 14);
    QCOMPARE(thirteen.size(), 13);
    // Without conversion, the first entry window shows the 14-character name at 9 points and the
    // 13-character one at Label6's size. With bookConverted set, both use the usual size.
    for (bool converted : {false, true}) {
        Session s;
        s.ctx.bookConverted = converted;
        s.ctx.settings.checkNames = {fourteen, thirteen, u"（ユーザー設定3）"_s};
        EntryWindow *dat = openNew(s);
        const double normal = label(dat, u"Label6"_s)->font().pointSizeF();
        QCOMPARE(dat->columnLabel(1)->text(), fourteen);
        QCOMPARE(dat->columnLabel(2)->text(), thirteen);
        QCOMPARE(dat->columnLabel(3)->text(), u"（ユーザー設定3）"_s);
        QCOMPARE(dat->columnLabel(1)->font().pointSizeF(), converted ? normal : 9.0);
        QCOMPARE(dat->columnLabel(2)->font().pointSizeF(), normal);
        btn(dat, u"Command2"_s)->click();
        // a later entry window shows the names as loaded, in the usual size
        dat = openNew(s);
        QCOMPARE(dat->columnLabel(1)->text(), fourteen);
        QCOMPARE(dat->columnLabel(1)->font().pointSizeF(), normal);
    }
}

void EntryWindowTest::firstUseOfAUserColumn()
{
    Session s;
    EntryWindow *dat = openNew(s);
    QLabel *name2 = dat->columnLabel(2);
    QLabel *mark2 = dat->markBox(2);
    QCOMPARE(name2->text(), u"（ユーザー設定2）"_s);

    // A click on a column that still has its default name asks whether to use it; No leaves the
    // mark empty and opens no dialog.
    s.messages.expect(ui::Answer::No);
    click(name2);
    QCOMPARE(s.messages.boxes.size(), 1);
    QCOMPARE(s.messages.boxes[0].icon, ui::Icon::Question);
    QCOMPARE(s.messages.boxes[0].text,
             u"チェック欄（ユーザー設定2）は，自由に名前を変えて，使うことができます。このチェック欄を使用しますか？"_s);
    QCOMPARE(mark2->text(), QString());
    QVERIFY(!visibleWindow(u"USECHECK"_s));

    // Yes opens USECHECK, and the Ok answers the error raised by confirming an empty name.
    s.messages.expect(ui::Answer::Yes);
    s.messages.expect(ui::Answer::Ok); // the empty name
    bool checked = false;
    whenShown(u"USECHECK"_s, [&](QWidget *w) {
        checked = true;
        QCOMPARE(label(w, u"Label1"_s)->text(), u"チェック欄『（ユーザー設定2）』を，"_s);
        // For a column not yet in use, the reset button and its label are hidden. The dialog is
        // placed 1900 twips below and 3000 twips right of DAT.
        QVERIFY(!btn(w, u"Command3"_s)->isVisible());
        QVERIFY(!label(w, u"Label3"_s)->isVisible());
        QVERIFY(near(ui::windowTop(w), ui::windowTop(dat) + 1900));
        QVERIFY(near(ui::windowLeft(w), ui::windowLeft(dat) + 3000));
        btn(w, u"Command1"_s)->click();
        QCOMPARE(s.messages.boxes.last().text, u"変更するチェック欄の名前を入力して下さい！"_s);
        QCOMPARE(s.messages.boxes.last().icon, ui::Icon::Error);
        QVERIFY(w->isVisible());
        box(w, u"Text1"_s)->setText(u"喪中"_s);
        btn(w, u"Command1"_s)->click();
    });
    // A click on the mark box of an unused column asks the same question as its label.
    click(mark2);
    QVERIFY(checked);
    QVERIFY(!visibleWindow(u"USECHECK"_s));
    QCOMPARE(name2->text(), u"喪中"_s);
    QCOMPARE(s.ctx.settings.checkNames[1], u"喪中"_s);
    // Naming the column records its default name as the former name but sets no mark.
    QCOMPARE(s.ctx.previousColumnNames[1], u"（ユーザー設定2）"_s);
    QCOMPARE(mark2->text(), QString());

    // in use: a click toggles the mark
    click(name2);
    QCOMPARE(mark2->text(), kMark);
    click(mark2);
    QCOMPARE(mark2->text(), QString());

    // a double-click opens USECHECK with its reset button; the mark ends as it was
    click(mark2);
    bool reset = false;
    whenShown(u"USECHECK"_s, [&](QWidget *w) {
        reset = btn(w, u"Command3"_s)->isVisible() && label(w, u"Label3"_s)->isVisible();
        btn(w, u"Command2"_s)->click();
    });
    doubleClick(mark2);
    QVERIFY(reset);
    QCOMPARE(mark2->text(), kMark);
    QCOMPARE(s.ctx.settings.checkNames[1], u"喪中"_s); // cancelled: nothing changed
    // Every queued answer was used.
    QVERIFY(s.messages.allAnswered());
}

void EntryWindowTest::renamingAColumnWhileItsListIsShown()
{
    Session s;
    s.ctx.settings.checkNames[0] = u"喪中"_s;
    for (const QString &r : {u"あべ"_s, u"かとう"_s, u"さとう"_s})
        s.add(u"名"_s + r, r, {.user1 = true});
    s.add(u"無印"_s, u"むじるし"_s);
    s.save();
    const QByteArray before = s.datFile();
    btn(s.menu, u"Command4"_s)->click();
    btn(visibleWindow(u"USEBOTAN"_s), u"Command1"_s)->click();
    SearchWindow *w = s.search();
    QCOMPARE(w->windowTitle(), u"喪中（現在3名）"_s);
    EntryWindow *dat = openRow(w, 0);

    // The rename happens inside the dialog that the double-click on the column label opens.
    whenShown(u"USECHECK"_s, [&](QWidget *u) {
        QCOMPARE(label(u, u"Label1"_s)->text(), u"チェック欄『喪中』を，"_s);
        box(u, u"Text1"_s)->setText(u"服喪"_s);
        btn(u, u"Command1"_s)->click();
    });
    doubleClick(dat->columnLabel(1));
    QCOMPARE(dat->columnLabel(1)->text(), u"服喪"_s);
    QCOMPARE(dat->markBox(1)->text(), kMark);
    QCOMPARE(s.ctx.previousColumnNames[0], u"喪中"_s);
    QCOMPARE(s.datFile(), before); // a rename writes no book

    btn(dat, u"Command2"_s)->click();
    QVERIFY(w->isVisible());
    // The list's caption takes the new name once the entry window closes. The list is placed at
    // DAT's top.
    QCOMPARE(w->windowTitle(), u"服喪（現在3名）"_s);
    QVERIFY(near(ui::windowTop(w), ui::windowTop(dat)));
}

void EntryWindowTest::clickAfterADoubleClickStillToggles()
{
    Session s;
    s.ctx.settings.checkNames[0] = u"喪中"_s;
    s.add(u"名あべ"_s, u"あべ"_s);
    s.save();
    btn(s.menu, u"Command1"_s)->click();
    EntryWindow *dat = openRow(s.search(), 0);
    QWidget *mark = dat->markBox(1);
    QCOMPARE(dat->markBox(1)->text(), QString());
    // the double-click's closing release goes to the modal dialog it opens
    whenShown(u"USECHECK"_s, [&](QWidget *u) { btn(u, u"Command2"_s)->click(); });
    click(mark);
    // Sends only a double-click event, without the press and release pairs around it.
    mouse(mark, QEvent::MouseButtonDblClick);
    const QString afterDouble = dat->markBox(1)->text();
    click(mark);
    // The click after a double-click still toggles the mark.
    QVERIFY(dat->markBox(1)->text() != afterDouble);
}

void EntryWindowTest::resettingAColumnWhileItsListIsShown()
{
    Session s;
    s.ctx.settings.checkNames[0] = u"喪中"_s;
    s.add(u"阿部"_s, u"あべ"_s, {.user1 = true, .user2 = true});
    s.add(u"加藤"_s, u"かとう"_s, {.user1 = true});
    s.add(u"佐藤"_s, u"さとう"_s, {.newYear = true});
    s.save();
    btn(s.menu, u"Command4"_s)->click();
    btn(visibleWindow(u"USEBOTAN"_s), u"Command1"_s)->click();
    QPointer<SearchWindow> w = s.search();
    EntryWindow *dat = openRow(w, 0);

    // Cancel answers the first reset question and leaves the dialog open; Ok answers the second,
    // which resets the column.
    s.messages.expect(ui::Answer::Cancel);
    s.messages.expect(ui::Answer::Ok);
    bool stayedOpen = false;
    whenShown(u"USECHECK"_s, [&](QWidget *u) {
        btn(u, u"Command3"_s)->click();
        stayedOpen = u->isVisible();
        btn(u, u"Command3"_s)->click();
    });
    doubleClick(dat->columnLabel(1));
    QVERIFY(stayedOpen);
    QCOMPARE(s.messages.boxes.size(), 2);
    QCOMPARE(s.messages.boxes[0].buttons, ui::Buttons::OkCancel);
    QCOMPARE(s.messages.boxes[0].text, u"チェック欄『喪中』を削除して、初期状態に戻してもいいですか？"_s);
    QCOMPARE(s.ctx.settings.checkNames[0], u"（ユーザー設定1）"_s);
    QCOMPARE(s.ctx.previousColumnNames[0], u"喪中"_s);
    // User mark 1 is cleared in each slot up to entryCount, while 阿部's user 2 mark stays set.
    for (int slot = 0; slot <= s.ctx.book.entryCount; ++slot)
        QCOMPARE(s.ctx.book.at(slot).userMark(0), QString());
    QCOMPARE(s.ctx.book.at(1).userMark(1), kMark);
    QCOMPARE(s.datFile(), s.expectedFile());
    QCOMPARE(dat->columnLabel(1)->text(), u"（ユーザー設定1）"_s);
    QCOMPARE(dat->markBox(1)->text(), QString());

    btn(dat, u"Command2"_s)->click(); // the list shown is stale: back to the main menu
    QVERIFY(!dat->isVisible());
    QVERIFY(s.menuShown());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
}

void EntryWindowTest::resetThenChangeReturnsToTheMainMenu()
{
    Session s;
    s.ctx.settings.checkNames[2] = u"旅行"_s;
    s.add(u"阿部"_s, u"あべ"_s, {.user3 = true});
    s.add(u"加藤"_s, u"かとう"_s, {.user3 = true});
    s.save();
    btn(s.menu, u"Command4"_s)->click();
    // USEBOTAN's Command3 opens the list of user column 3.
    btn(visibleWindow(u"USEBOTAN"_s), u"Command3"_s)->click();
    QPointer<SearchWindow> w = s.search();
    EntryWindow *dat = openRow(w, 1);
    // Ok answers the reset question raised from inside USECHECK.
    s.messages.expect(ui::Answer::Ok);
    whenShown(u"USECHECK"_s, [&](QWidget *u) { btn(u, u"Command3"_s)->click(); });
    // A double-click on the mark box opens USECHECK too.
    doubleClick(dat->markBox(3));
    box(dat, u"Text5"_s)->setText(u"03-1234-5678"_s);
    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command1"_s)->click();
    // A change after a reset returns to the main menu instead of the stale list, and the saved
    // entry has lost its user 3 mark.
    QVERIFY(s.menuShown());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QCOMPARE(s.ctx.book.at(2).tel(), u"03-1234-5678"_s);
    QCOMPARE(s.ctx.book.at(2).userMark(2), QString());
    QCOMPARE(s.datFile(), s.expectedFile());
}

void EntryWindowTest::exampleAndHelpWindows()
{
    Session s;
    EntryWindow *dat = openNew(s);
    QString caption, line2, column2;
    bool placed = false, closedByEscape = false;
    whenShown(u"DATHELP"_s, [&](QWidget *w) {
        caption = w->windowTitle();
        placed = near(ui::windowTop(w), ui::windowTop(dat)) && near(ui::windowLeft(w), ui::windowLeft(dat));
        line2 = label(w, u"Box8"_s)->text();
        column2 = label(w, u"Label25(1)"_s)->text();
        w->activateWindow();
        // Escape is sent only if the window becomes active, and closedByEscape records whether it
        // closed the dialog.
        if (QTest::qWaitForWindowActive(w))
            QTest::keyClick(w, Qt::Key_Escape);
        closedByEscape = !w->isVisible();
        // Closes the dialog even if Escape did not, so the click that opened it can return and the
        // failure is reported.
        w->close();
    });
    btn(dat, u"Command7"_s)->click();
    QCOMPARE(caption, u"住所録の記入例"_s);
    QVERIFY(placed);
    QCOMPARE(line2, QString(7, u'　') + u"めぞん異国８号室"_s);
    QCOMPARE(column2, u"金を借りている"_s);
    QVERIFY(closedByEscape);
    QVERIFY(!visibleWindow(u"DATHELP"_s));

    QString text3;
    whenShown(u"USEHELP"_s, [&](QWidget *w) {
        caption = w->windowTitle();
        placed = near(ui::windowTop(w), ui::windowTop(dat));
        text3 = label(w, u"Label7"_s)->text();
        btn(w, u"Command1"_s)->click();
    });
    // Command6 opens USEHELP, placed at DAT's top; its Command1 closes it while DAT stays shown.
    btn(dat, u"Command6"_s)->click();
    QCOMPARE(caption, u"ユーザー設定チェック欄の使い方"_s);
    QVERIFY(placed);
    QVERIFY(text3.contains(QString(15, u'　') + u"ただし"_s));
    QVERIFY(!visibleWindow(u"USEHELP"_s));
    QVERIFY(dat->isVisible());
}

QTEST_MAIN(EntryWindowTest)
#include "entrywindow_test.moc"
