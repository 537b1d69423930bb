/*
 * Drives the search window inside a running Session, opening it from the main menu buttons. The
 * tests check its title, rows, selection, detail panel, keyboard and mouse handling, and placement
 * in twips. They also cover the user-column chooser and the handoffs to the postcard preview and
 * list printing through the navigator's hooks. Each slot builds its own Session, adds entries with
 * Session::add and sometimes saves them to the scratch data file. State is read back through ctx
 * (listKind, selectedSlot, workingList) and through widgets found by object name. Message boxes
 * are scripted: an answer is registered before the action that raises the box, and the recorded
 * boxes and beeps are checked afterwards.
 */
#include "support/controls.h"
#include "browse/sessionfixture.h"

#include "browse/listlogic.h"
#include "ui/fonts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// The group box's title is where the window shows the detail caption, or "☆ 該当者なし ☆" when there is
// no row.
QString frameCaption(SearchWindow *s) { return child<QGroupBox>(s, u"Frame1"_s)->title(); }
// Gives an empty string when selectedRow is -1, so startsWith checks fail instead of dereferencing
// a missing item.
QString selectedText(SearchWindow *s)
{
    const int row = s->selectedRow();
    return row < 0 ? QString() : s->list()->item(row)->text();
}
// The first 14 characters of a row are the padded reading; dropping the full-width spaces leaves
// the reading, so rows read back as "あべ,さとう,わだ".
QString readingsOfRows(SearchWindow *s)
{
    QStringList r;
    for (const QString &row : s->rows())
        r << row.left(14).remove(u'　');
    return r.join(u',');
}
// Typing as the keyboard does, one character at a time.
void type(QLineEdit *box, const QString &text)
{
    // A key code of 0 with the character as text makes QLineEdit insert it, so the window sees
    // each intermediate text as the user would produce it; no release events are sent.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}
// Focus and key clicks need an active window; the wait returns false if the window system does not
// activate it in time, and callers wrap it in QVERIFY.
bool activate(QWidget *w)
{
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

class SearchWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any slot, so every window is laid out with the same fonts.
    void initTestCase() { installFontSubstitutions(); }
    void emptyListsOpenWithTheirCaption();
    void firstRowFillsTheDetailPanel();
    void windowIsPlacedFromTheMainMenu();
    void kanaRowButtonsFindTheFirstRowOfTheirRow();
    void directSearchFollowsTheTyping();
    void memoNeverKeepsTheFocus();
    void enterOpensTheEntryAndRealignsAddressLines();
    void escapeReturnsToTheMainMenu();
    void rowsThatDoNotFitScroll();
    void chooserWithNoColumnInUse();
    void chooserOpensAUserList();
    void postcardsStartAtTheSelectedRow();
    void postcardWorkFileFailureKeepsTheWindow();
    void listPrintingIsHandedOn();
};

// save() writes an empty book, so the window opens with zero rows: Enter, the open button
// (Command1) and the detail panel all have nothing to act on.
void SearchWindowTest::emptyListsOpenWithTheirCaption()
{
    Session s;
    s.save();
    btn(s.menu, u"Command1"_s)->click();
    SearchWindow *w = s.search();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), u"登録している全リスト（現在0名）"_s);
    QCOMPARE(w->rowCount(), 0);
    QCOMPARE(w->selectedRow(), -1);
    // With no row selected, the button that opens an entry stays disabled.
    QVERIFY(!btn(w, u"Command1"_s)->isEnabled());
    QCOMPARE(frameCaption(w), u"☆ 該当者なし ☆"_s);
    QVERIFY(!s.menuShown());
    QCOMPARE(s.ctx.listKind, ListKind::All);
    // Enter with nothing selected opens nothing
    QTest::keyClick(w->list(), Qt::Key_Return);
    QVERIFY(!visibleWindow(u"DAT"_s));
    w->close();
    // Closing the search window is what brings the main menu back.
    QVERIFY(s.menuShown());

    // entries, but none marked for New Year's cards
    s.add(u"青木　一"_s, u"あおき"_s, {.gift = true});
    // The book is no longer empty, but its only entry is marked for gifts, so the New Year list
    // still counts 0.
    btn(s.menu, u"Command2"_s)->click();
    w = s.search();
    QCOMPARE(w->windowTitle(), u"年賀状を出すリスト（現在0名）"_s);
    QCOMPARE(w->rowCount(), 0);
    QVERIFY(!btn(w, u"Command1"_s)->isEnabled());
    QCOMPARE(s.ctx.listKind, ListKind::NewYear);
}

// The entries are added in slot order わだ, あべ, さとう, うえだ. Only the three gift-marked ones are
// listed, sorted by reading. The first row is selected on opening and ctx.selectedSlot follows it.
void SearchWindowTest::firstRowFillsTheDetailPanel()
{
    Session s;
    s.add(u"和田　三郎"_s, u"わだ"_s, {.gift = true});
    const int abe = s.add(u"阿部　一郎"_s, u"あべ"_s, {.gift = true}, u"阿部ビル"_s, u"二行の\r\nメモ"_s);
    const int sato = s.add(u"佐藤"_s, u"さとう"_s, {.newYear = true, .gift = true});
    s.ctx.book.at(sato).set(Fld::JointName, u" 花子 "_s);
    s.add(u"上田"_s, u"うえだ"_s);
    s.save();

    btn(s.menu, u"Command3"_s)->click();
    SearchWindow *w = s.search();
    QCOMPARE(w->windowTitle(), u"お中元・お歳暮を出すリスト（現在3名）"_s);
    QCOMPARE(readingsOfRows(w), u"あべ,さとう,わだ"_s);
    QCOMPARE(w->selectedRow(), 0);
    QVERIFY(btn(w, u"Command1"_s)->isEnabled());
    QCOMPARE(s.ctx.selectedSlot, abe);
    const AddressRecord &r = s.ctx.book.at(abe);
    QCOMPARE(child<QLabel>(w, u"Label4"_s)->text(), r.postalCode());
    QCOMPARE(child<QLabel>(w, u"Label5"_s)->text(), r.addressLine1());
    QCOMPARE(child<QLabel>(w, u"Label6"_s)->text(), u"阿部ビル"_s);
    QCOMPARE(child<QLabel>(w, u"Label11"_s)->text(), r.tel());
    // The memo's CRLF pairs come out as single line breaks in the plain text view.
    QCOMPARE(child<QPlainTextEdit>(w, u"Text2"_s)->toPlainText(), u"二行の\nメモ"_s);
    QCOMPARE(frameCaption(w), u"★ 阿部　一郎 ★"_s);

    // Changing the current row alone updates the selected slot and the whole panel; fields the new
    // entry lacks show empty.
    w->list()->setCurrentRow(1);
    QCOMPARE(s.ctx.selectedSlot, sato);
    QCOMPARE(frameCaption(w), u"★ 佐藤･花子 ★"_s);
    QCOMPARE(child<QLabel>(w, u"Label6"_s)->text(), QString());
    QCOMPARE(child<QPlainTextEdit>(w, u"Text2"_s)->toPlainText(), QString());
}

// Session puts the menu at 3000,4000 twips, and the window opens at 1600,1600: offsets of 1400 and
// 2400. From a menu at 1000,1000 both offsets would go below zero, and 0,0 is expected instead.
void SearchWindowTest::windowIsPlacedFromTheMainMenu()
{
    Session s;
    btn(s.menu, u"Command1"_s)->click();
    QVERIFY(near(ui::windowTop(s.search()), 1600));
    QVERIFY(near(ui::windowLeft(s.search()), 1600));
    s.search()->close();

    ui::moveWindowTwips(s.menu, 1000, 1000);
    btn(s.menu, u"Command1"_s)->click();
    QVERIFY(near(ui::windowTop(s.search()), 0));
    QVERIFY(near(ui::windowLeft(s.search()), 0));
}

// The buttons used fit Command(3+k) for kana row k: Command3 is あ, Command4 is か, Command6 is た,
// Command7 is な, Command10 is や and Command12 is わ.
void SearchWindowTest::kanaRowButtonsFindTheFirstRowOfTheirRow()
{
    Session s;
    s.add(u"木村"_s, u"きむら"_s);
    s.add(u"蒲生"_s, u"がもう"_s);
    s.add(u"加藤"_s, u"かとう"_s);
    s.add(u"村"_s, u"う゛ぃれっじ"_s);
    s.add(u"田中"_s, u"たなか"_s);
    s.add(u"和田"_s, u"わだ"_s);
    s.add(u"小川"_s, u"っお"_s); // a small kana: no button finds it
    btn(s.menu, u"Command1"_s)->click();
    SearchWindow *w = s.search();
    QVERIFY(activate(w));
    // Only the run of rows this test needs is checked; where the っお row falls does not matter.
    QVERIFY(readingsOfRows(w).contains(u"う゛ぃれっじ,かとう,がもう,きむら,たなか"_s));

    struct Step {
        const char16_t *button;
        const char16_t *selects; // the reading of the row selected afterwards
    } steps[] = {
        {u"Command4", u"かとう"},        // か: the first of かとう, がもう, きむら
        {u"Command3", u"う゛ぃれっじ"},  // あ finds う followed by ゛
        {u"Command12", u"わだ"},
        {u"Command10", u"わだ"},         // や: no such row, the selection stays
        {u"Command6", u"たなか"},
        {u"Command7", u"たなか"},        // な: none
    };
    for (const Step &step : steps) {
        // The text box takes the focus before each click to show that a button hands the focus to
        // the list.
        QLineEdit *box = child<QLineEdit>(w, u"Text1"_s);
        box->setFocus();
        btn(w, QString::fromUtf16(step.button))->click();
        const QString reading = QString::fromUtf16(step.selects);
        QVERIFY2(selectedText(w).startsWith(reading), qPrintable(selectedText(w)));
        QCOMPARE(QApplication::focusWidget(), w->list());
        // The context's selected slot follows a selection made by a button just as it follows one
        // made by a click.
        QCOMPARE(s.ctx.selectedSlot, slotOfRow(s.ctx.book, selectedText(w)));
    }
    QCOMPARE(frameCaption(w), u"★ 田中 ★"_s);
}

void SearchWindowTest::directSearchFollowsTheTyping()
{
    Session s;
    s.add(u"田辺"_s, u"たなべ"_s);
    s.add(u"佐藤"_s, u"さとう"_s);
    s.add(u"田中"_s, u"たなか"_s);
    s.add(u"高田"_s, u"たかだ"_s);
    btn(s.menu, u"Command1"_s)->click();
    SearchWindow *w = s.search();
    QVERIFY(activate(w));
    QLineEdit *box = child<QLineEdit>(w, u"Text1"_s);
    box->setFocus();

    // Starting at the last row shows the typed search moving the selection back up, not only
    // forward.
    w->list()->setCurrentRow(3);
    type(box, u"た"_s);
    QVERIFY(selectedText(w).startsWith(u"たかだ"_s));
    type(box, u"な"_s);
    QVERIFY(selectedText(w).startsWith(u"たなか"_s));
    QCOMPARE(frameCaption(w), u"★ 田中 ★"_s);
    // A character that matches no row still stays in the box; only the selection holds still.
    type(box, u"タ"_s); // katakana matches nothing: the selection stays
    QCOMPARE(box->text(), u"たなタ"_s);
    QVERIFY(selectedText(w).startsWith(u"たなか"_s));
    QCOMPARE(QApplication::focusWidget(), box);
    // Clearing and setText send no key events, yet both move the selection, so the search follows
    // changes to the text itself.
    box->clear(); // an empty box matches the first row
    QVERIFY(selectedText(w).startsWith(u"さとう"_s));
    box->setText(u"たなべ"_s); // pasted
    QVERIFY(selectedText(w).startsWith(u"たなべ"_s));
    QCOMPARE(QApplication::focusWidget(), box);
}

// The memo shows text but never ends up with the focus, whether it is reached by a mouse click or
// by Tab focus; the focus lands on the list both times.
void SearchWindowTest::memoNeverKeepsTheFocus()
{
    Session s;
    s.add(u"阿部"_s, u"あべ"_s, {}, {}, u"一\r\n二\r\n三"_s);
    btn(s.menu, u"Command1"_s)->click();
    SearchWindow *w = s.search();
    QVERIFY(activate(w));
    auto *memo = child<QPlainTextEdit>(w, u"Text2"_s);
    child<QLineEdit>(w, u"Text1"_s)->setFocus();
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(QApplication::focusWidget(), w->list());
    child<QLineEdit>(w, u"Text1"_s)->setFocus();
    memo->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w->list());
    // typing after the click reaches no memo
    QTest::keyClick(w->list(), Qt::Key_A);
    // Typing on the list after both attempts leaves the memo text as loaded.
    QCOMPARE(memo->toPlainText(), u"一\n二\n三"_s);
}

void SearchWindowTest::enterOpensTheEntryAndRealignsAddressLines()
{
    Session s;
    s.add(u"青木"_s, u"あおき"_s);
    const int yamada = s.add(u"山田　太郎"_s, u"やまだたろう"_s, {}, u"  山田ビル"_s);
    s.ctx.book.at(yamada).set(Fld::AddressLine3, u"別館 ２階"_s);
    s.save();
    // A snapshot of the saved file, used to prove that neither opening nor leaving the entry
    // window writes to it.
    const QByteArray before = s.datFile();

    btn(s.menu, u"Command1"_s)->click();
    SearchWindow *w = s.search();
    w->list()->setCurrentRow(1);
    QVERIFY(activate(w));
    QCOMPARE(QApplication::focusWidget(), w->list()); // the list has the focus from the start
    QTest::keyClick(w->list(), Qt::Key_Return);

    auto *dat = visible<EntryWindow>(u"DAT"_s);
    QVERIFY(dat);
    QVERIFY(!w->isVisible());
    QCOMPARE(dat->windowTitle(), u"データの変更・消去"_s);
    QCOMPARE(dat->mode(), EditMode::Change);
    QCOMPARE(btn(dat, u"Command1"_s)->text(), u"上 書 き"_s);
    QVERIFY(btn(dat, u"Command3"_s)->isVisible());
    // The expected x is 4440 twips converted to pixels by the same helper the program uses.
    QCOMPARE(btn(dat, u"Command7"_s)->x(), ui::twipsToPx(4440));
    const QString line2 = QString(11, u'　') + u"山田ビル"_s;
    const QString line3 = QString(10, u'　') + u"別館 ２階"_s;
    QCOMPARE(child<QLineEdit>(dat, u"Text8"_s)->text(), line2);
    QCOMPARE(s.ctx.book.at(yamada).addressLine2(), line2); // in memory
    QCOMPARE(s.ctx.book.at(yamada).addressLine3(), line3);
    QCOMPARE(s.datFile(), before);                            // the file gets it at the next save
    QCOMPARE(child<QLineEdit>(dat, u"Text3"_s)->text(), u"山田　太郎"_s);
    QCOMPARE(s.ctx.selectedSlot, yamada);
    QVERIFY(near(ui::windowTop(dat), ui::windowTop(w)));

    // Leaving the entry window unchanged brings back the search window, not the main menu.
    btn(dat, u"Command2"_s)->click(); // back unchanged
    QVERIFY(w->isVisible());
    QVERIFY(!s.menuShown());
    QCOMPARE(s.datFile(), before);

    // a double-click on a row opens it too
    const QRect r = w->list()->visualItemRect(w->list()->item(0));
    // The first click selects row 0, so the double-click that follows opens that entry and not the
    // one opened before.
    QTest::mouseClick(w->list()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(w->list()->viewport(), Qt::LeftButton, {}, r.center());
    dat = visible<EntryWindow>(u"DAT"_s);
    QVERIFY(dat);
    QCOMPARE(child<QLineEdit>(dat, u"Text3"_s)->text(), u"青木"_s);
}

void SearchWindowTest::escapeReturnsToTheMainMenu()
{
    Session s;
    s.add(u"青木"_s, u"あおき"_s);
    btn(s.menu, u"Command1"_s)->click();
    QPointer<SearchWindow> w = s.search();
    // The window is moved to 2000,2200 twips. The menu's expected position of 3400,4600 is
    // 2000+1400 and 2200+2400, the same offsets used when opening.
    ui::moveWindowTwips(w, 2000, 2200);
    QVERIFY(activate(w));
    QTest::keyClick(w->list(), Qt::Key_Escape);
    QVERIFY(s.menuShown());
    QVERIFY(near(ui::windowTop(s.menu), 3400));
    QVERIFY(near(ui::windowLeft(s.menu), 4600));
    // Runs the pending deleteLater; the QPointer only becomes null if closing deletes the window
    // rather than hiding it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w); // a closed search window is gone
}

// Rows wider than the list keep their whole text, never an added "…": the
// list scrolls sideways to their end, whether the widest row comes first or
// later in the list.
void SearchWindowTest::rowsThatDoNotFitScroll()
{
    // Both passes add the same long rows. In one the first sorted row is short; in the other it
    // fills all 14 reading characters. This shows the horizontal range does not depend on which
    // row is measured first.
    const QString longReading = u"てしがわらみちよのさとがえり"_s; // 14 characters
    for (const QString &first : {u"あおき"_s, u"ああああああああああああああ"_s}) {
        Session s;
        s.add(u"青木"_s, first);
        s.add(u"勅使河原　三千代"_s, longReading);
        s.add(u"勅使河原　三千代右衛門"_s, u"てしがわらみちよのさとがえる"_s);
        // The readings come out as やまだ00 to やまだ29, zero-padded so they stay distinct.
        for (int i = 0; i < 30; ++i) // enough rows for the vertical scroll bar
            s.add(u"山田"_s, u"やまだ%1"_s.arg(i, 2, 10, QChar(u'0')));
        btn(s.menu, u"Command1"_s)->click();
        SearchWindow *w = s.search();
        QVERIFY(w);
        QListWidget *list = w->list();
        // Lets the list finish its layout so item rects and the scroll bar range reflect every
        // row.
        QApplication::processEvents();
        QCOMPARE(list->textElideMode(), Qt::ElideNone);
        const QFontMetrics fm(list->font());
        int widest = 0;
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            const int text = fm.horizontalAdvance(item->text());
            widest = std::max(widest, text);
            // An item rect narrower than its text would mean the text was clipped.
            QVERIFY2(list->visualItemRect(item).width() >= text, qPrintable(item->text()));
        }
        QVERIFY(widest > list->viewport()->width());
        // The scroll range must reach at least the overflow of the widest row beyond the viewport.
        QVERIFY2(list->horizontalScrollBar()->maximum() >= widest - list->viewport()->width(),
                 qPrintable(first));
    }
}

// The book is empty and settings have no column names. Opening the chooser (Command4 on the menu,
// window USEBOTAN) raises one information box with a beep. It appears over the chooser after the
// menu is hidden, and all three column buttons stay disabled with placeholder captions.
void SearchWindowTest::chooserWithNoColumnInUse()
{
    Session s;
    // The answer is registered before the click because the box is raised as the chooser opens.
    s.messages.expect(ui::Answer::Ok);
    // the box comes over the active chooser, the main menu already hidden
    bool menuShownAtBox = true;
    QWidget *activeAtBox = nullptr;
    // The callback records the menu and the active window at the moment the box appears, since
    // both change once it closes.
    s.messages.onNextBox([&] {
        menuShownAtBox = s.menuShown();
        activeAtBox = QApplication::activeWindow();
    });
    btn(s.menu, u"Command4"_s)->click();
    QWidget *chooser = visibleWindow(u"USEBOTAN"_s);
    QVERIFY(chooser);
    // QTRY_COMPARE waits for the box, which can come after the chooser is already shown.
    QTRY_COMPARE(s.messages.boxes.size(), 1);
    QVERIFY(!menuShownAtBox);
    QCOMPARE(activeAtBox, chooser);
    QCOMPARE(s.messages.boxes[0].icon, ui::Icon::Information);
    QCOMPARE(s.messages.boxes[0].text,
             u"ここを使用する場合は、まずメインメニューに戻って新規登録ボタンを押してください。新規登録画面内で、"
             "チェック項目のところの点線内の？ボタンを押すと、使い方が分かります。"_s);
    QCOMPARE(s.messages.beeps, 1);
    for (int k = 1; k <= 3; ++k) {
        QVERIFY(!btn(chooser, u"Command%1"_s.arg(k))->isEnabled());
        QCOMPARE(btn(chooser, u"Command%1"_s.arg(k))->text(), u"（ユーザー設定%1）"_s.arg(k));
    }
    QVERIFY(!s.menuShown());
    // The chooser's Command4 closes it and brings the main menu back.
    btn(chooser, u"Command4"_s)->click();
    QVERIFY(!chooser->isVisible());
    QVERIFY(s.menuShown());
}

void SearchWindowTest::chooserOpensAUserList()
{
    Session s;
    const QString name = u"とても長いユーザー設定チェック欄の名前をつけた例え"_s;
    s.ctx.settings.checkNames[1] = name;
    s.add(u"青木"_s, u"あおき"_s, {.user2 = true});
    s.add(u"井上"_s, u"いのうえ"_s, {.user1 = true});
    s.add(u"上田"_s, u"うえだ"_s, {.user2 = true});

    // Only column 2 has a name in settings. Its button alone is enabled, even though column 1 also
    // has a marked entry.
    btn(s.menu, u"Command4"_s)->click(); // one column in use: no box
    QWidget *chooser = visibleWindow(u"USEBOTAN"_s);
    QVERIFY(chooser);
    QVERIFY(s.messages.boxes.isEmpty());
    QVERIFY(near(ui::windowTop(chooser), ui::windowTop(s.menu)));
    QVERIFY(!btn(chooser, u"Command1"_s)->isEnabled());
    QVERIFY(btn(chooser, u"Command2"_s)->isEnabled());
    QVERIFY(!btn(chooser, u"Command3"_s)->isEnabled());
    QCOMPARE(btn(chooser, u"Command2"_s)->text(), name.left(20) + u"…"_s);

    btn(chooser, u"Command2"_s)->click();
    QVERIFY(!chooser->isVisible());
    SearchWindow *w = s.search();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), name + u"（現在2名）"_s);
    QCOMPARE(s.ctx.listKind, ListKind::User2);
    QVERIFY(!s.menuShown()); // the chooser did not bring the main menu back
    w->close();
    QVERIFY(s.menuShown());
}

// Six New-Year entries plus one unmarked entry. Sorted, the readings are いとう, かとう, さとう, はやし, やまだ,
// わだ, so row 4 is やまだ.
void SearchWindowTest::postcardsStartAtTheSelectedRow()
{
    Session s;
    const QStringList readings = {u"わだ"_s, u"いとう"_s, u"やまだ"_s, u"かとう"_s, u"さとう"_s, u"はやし"_s};
    for (const QString &r : readings)
        s.add(u"名"_s + r, r, {.newYear = true});
    s.add(u"無印"_s, u"むじるし"_s);
    s.save();

    struct Opened {
        QString caption, label;
        double top = 0, left = 0;
    };
    QList<Opened> opened;
    // The hook replaces opening the preview and records the caption, label and position it would
    // open with.
    s.nav.onOpenPreview = [&](const QString &caption, const QString &label, double top, double left) {
        opened.append({caption, label, top, left});
    };

    btn(s.menu, u"Command2"_s)->click();
    SearchWindow *w = s.search();
    w->list()->setCurrentRow(4); // やまだ: いとう かとう さとう はやし やまだ わだ
    const int slot = s.ctx.selectedSlot;
    QCOMPARE(s.ctx.book.at(slot).reading(), u"やまだ"_s);
    // Command13 builds the working list and writes work file 2, then hands over to the preview and
    // hides the search window.
    btn(w, u"Command13"_s)->click();

    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].caption, u"はがき印刷（年賀状リスト）"_s);
    QCOMPARE(opened[0].label, u"年賀状リスト"_s);
    // The preview opens 50 twips above the search window, at the same left.
    QVERIFY(near(opened[0].top, ui::windowTop(w) - 50));
    QVERIFY(near(opened[0].left, ui::windowLeft(w)));
    const WorkingList &list = s.ctx.workingList;
    QCOMPARE(list.origin, ListOrigin::SearchWindow);
    QCOMPARE(list.title, u"年賀状リスト"_s);
    QCOMPARE(list.count(), 6);
    // The working list holds only the list's six rows, in row order, with its start position at
    // the selected row.
    QCOMPARE(list.startPosition, 4);
    QCOMPARE(int(list.entries[4].bookSlot), slot); // the same order as the rows
    QVERIFY(QFileInfo(s.d.file(kWorkFile2)).size() > 0);
    QVERIFY(!w->isVisible());
    QVERIFY(!s.menuShown());

    // Passing false returns to the same window with its selection kept.
    s.nav.returnToSearch(false);
    QVERIFY(w->isVisible());
    QCOMPARE(w->selectedRow(), 4);

    // The working list is emptied so the menu action rebuilds it from scratch.
    s.ctx.workingList.clear();
    w->findChild<QAction *>(u"HGKPRT0"_s)->trigger();
    QCOMPARE(opened.size(), 2);
    QVERIFY(!w->isVisible());
    // Passing true does not show the search window again: the main menu comes back instead.
    s.nav.returnToSearch(true); // the book changed in the preview: its list is stale
    QVERIFY(!w->isVisible());
    QVERIFY(s.menuShown());
}

// A directory named like work file 2 makes writing it fail. An error box follows, the preview
// never opens, and the search window stays. The working list ends empty with origin PrintMenu, not
// SearchWindow.
void SearchWindowTest::postcardWorkFileFailureKeepsTheWindow()
{
    Session s;
    s.add(u"青木"_s, u"あおき"_s, {.gift = true});
    bool opened = false;
    s.nav.onOpenPreview = [&](const QString &, const QString &, double, double) { opened = true; };
    QVERIFY(QDir(s.d.dir.path()).mkdir(QString::fromLatin1(kWorkFile2))); // the file cannot be written
    btn(s.menu, u"Command3"_s)->click();
    SearchWindow *w = s.search();
    s.messages.expect(ui::Answer::Ok);
    btn(w, u"Command13"_s)->click();
    QVERIFY(!opened);
    QCOMPARE(s.messages.boxes.size(), 1);
    QCOMPARE(s.messages.boxes[0].icon, ui::Icon::Error);
    QVERIFY(w->isVisible());
    // Nothing from the failed attempt stays in the working list.
    QCOMPARE(s.ctx.workingList.count(), 0);
    QCOMPARE(s.ctx.workingList.origin, ListOrigin::PrintMenu);
}

// The button Command14 and the action ICHIPRT0 each call the list-print hook once, and neither
// changes the list kind.
void SearchWindowTest::listPrintingIsHandedOn()
{
    Session s;
    s.add(u"青木"_s, u"あおき"_s);
    int asked = 0;
    s.nav.onOpenListPrint = [&] { ++asked; };
    btn(s.menu, u"Command1"_s)->click();
    SearchWindow *w = s.search();
    btn(w, u"Command14"_s)->click();
    w->findChild<QAction *>(u"ICHIPRT0"_s)->trigger();
    QCOMPARE(asked, 2);
    QCOMPARE(s.ctx.listKind, ListKind::All);
}

// QTEST_MAIN supplies main, creating the application and running every private slot in order; the
// moc include is needed because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(SearchWindowTest)
#include "searchwindow_test.moc"
