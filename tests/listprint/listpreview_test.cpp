/*
 * Drives the list print preview window through a test session: it opens from the search window's
 * print-list button, pages through its rows, switches between reduced and enlarged views, keeps
 * the page boxes in range and prints into recording printers. ListSession seeds numbered entries
 * whose readings sort by number and opens the search window at a known place. drawn replays the
 * preview's current page into a recording printer, so most checks compare drawing calls;
 * darkPixels inspects the screen picture where the screen font matters. Printing tests hook the
 * printers' onText to watch or press the progress window while a job runs, and check the recorded
 * message boxes and beeps.
 */
#include "support/controls.h"
#include "browse/sessionfixture.h"
#include "compose/previewfixture.h"

#include "listprint/listpreview.h"
#include "ui/fonts.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <cmath>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// The error texts expected for a page outside the document and for a start page after the end
// page; pageRangeErrors shows which check gives which.
const QString kOutOfRange = u"ページ数に、0以下の数字か全ページ数より大きい数字が入力されました！"_s;
const QString kStartAfterEnd = u"印刷開始ページに、印刷終了ページより大きい数字が入力されました！"_s;

// The search window on a book of numbered entries, printing into
// recording printers that measure as the list's fixed-pitch font.
struct ListSession : Session {
    // Widths measured as the list's fixed pitch, so printed and drawn texts fit their columns as
    // in the page tests.
    ListSession() { printers.behaviour.width = fixedPitchWidth; }
    // Entries 名前1 … 名前n, stored in reverse reading order; their readings
    // sort by number.
    void addNumbered(int n, Marks marks = {})
    {
        // Readings are あ plus the number padded to four digits (あ0007), so reading order is number
        // order whatever order the entries were added in; the ascending name lists the tests
        // expect therefore come from sorting by reading.
        for (int i = n; i >= 1; --i)
            add(u"名前%1"_s.arg(i), u"あ%1"_s.arg(i, 4, 10, QChar(u'0')), marks);
    }
    SearchWindow *openSearch(ListKind kind = ListKind::All)
    {
        nav.openList(kind);
        SearchWindow *s = search();
        // A known position for the search window lets the centring test compute where the preview
        // should open.
        ui::moveWindowTwips(s, 1500, 1000);
        return s;
    }
    // 一覧印刷 on the search window.
    ListPreviewWindow *openPreview(ListKind kind = ListKind::All)
    {
        // Command14 is the search window's print-list button; the preview is then looked up by its
        // object name PRNTPV.
        openSearch(kind)->findChild<QPushButton *>(u"Command14"_s)->click();
        return visible<ListPreviewWindow>(u"PRNTPV"_s);
    }
};

void press(QWidget *w, const QString &name) { child<QPushButton>(w, name)->click(); }

// What the preview's picture shows now, as drawing calls.
PrintJobLog drawn(const ListPreviewWindow *w)
{
    // Drawing into a fresh recording printer records the current picture as calls, apart from the
    // screen's font and resolution.
    RecordingPrinter out(PrinterBehaviour{.width = fixedPitchWidth});
    w->drawCurrentPage(out);
    return out.log();
}

// The names of the rows a drawing or a printed page shows: the texts below
// the header's "氏　　名" in its column.
QStringList namesIn(const std::vector<PrintCall> &texts)
{
    QStringList out;
    for (size_t i = 1; i < texts.size(); ++i)
        if (texts[i].x == texts[0].x)
            out << texts[i].text;
    return out;
}

QStringList numberedNames(int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << u"名前%1"_s.arg(i);
    return out;
}

// The pixels of a widget darker than the grey, within the rectangle (all of
// it by default).
int darkPixels(QWidget *w, QRect within = {}, int grey = 128)
{
    // A default QRect is null and means the whole grab; any other rectangle is clipped to the
    // image. A pixel counts as ink when its qGray is below grey, so raising grey to 224 also
    // counts light smoothed pixels.
    const QImage image = w->grab().toImage();
    const QRect r = within.isNull() ? image.rect() : within.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < grey ? 1 : 0;
    return n;
}

} // namespace

class ListPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void opensCentredOnTheSearchWindowAndReturnsToIt();
    void showsTheListOfTheSearchWindow();
    void pagingBeepsAtTheEnds_data();
    void pagingBeepsAtTheEnds();
    void enlargedViewFollowsTheScrollBars();
    void pagingShowsTheNewPageFromItsTop_data();
    void pagingShowsTheNewPageFromItsTop();
    void longTextsKeepToTheirColumnsOnScreen_data();
    void longTextsKeepToTheirColumnsOnScreen();
    void pageBoxesKeepInRange();
    void pageRangeErrors();
    void printsAndCloses_data();
    void printsAndCloses();
    void cancelMidPrintKeepsTheWindow_data();
    void cancelMidPrintKeepsTheWindow();
    void printerFailureShowsItsDescription_data();
    void printerFailureShowsItsDescription();
    void workingFileFailureOpensNothing();
};

void ListPreviewTest::opensCentredOnTheSearchWindowAndReturnsToIt()
{
    ListSession s;
    s.addNumbered(120);
    ListPreviewWindow *w = s.openPreview();
    QVERIFY(w);
    SearchWindow *search = s.search();
    QVERIFY(!search->isVisible());
    QCOMPARE(w->windowTitle(), u"住所録一覧の印刷（A4縦）･･･全リスト"_s);
    // Centred in twips on the search window's frame: with a search frame 2000 taller than the
    // preview's, the preview's top lies 1000 below the search window's.
    const double top = ui::windowTop(search)
        + (ui::pxToTwips(search->frameGeometry().height()) - ui::pxToTwips(w->frameGeometry().height())) / 2;
    const double left = ui::windowLeft(search)
        + (ui::pxToTwips(search->frameGeometry().width()) - ui::pxToTwips(w->frameGeometry().width())) / 2;
    QVERIFY2(near(ui::windowTop(w), top), qPrintable(u"%1 %2"_s.arg(ui::windowTop(w)).arg(top)));
    QVERIFY(near(ui::windowLeft(w), left));

    // 全 3 ページ中 1 ページ目, every page to print, the reduced view
    QCOMPARE(textOf(w, u"Label1"_s) + textOf(w, u"Label4"_s) + textOf(w, u"Label2"_s) + textOf(w, u"Label5"_s)
                 + textOf(w, u"Label3"_s),
             u"全3ページ中1ページ目"_s);
    QCOMPARE(textOf(w, u"Text1"_s), u"1"_s);
    QCOMPARE(textOf(w, u"Text2"_s), u"3"_s);
    QVERIFY(child<QRadioButton>(w, u"Option1"_s)->isChecked());
    // While every page is chosen, the page boxes, their labels and their spin bars are disabled;
    // the enlarged view's scroll bars and second picture stay hidden.
    for (const char16_t *name : {u"Label6", u"Label7", u"Text1", u"Text2", u"VScroll2", u"VScroll3"})
        QVERIFY2(!child(w, QString::fromUtf16(name))->isEnabled(), qPrintable(QString::fromUtf16(name)));
    QCOMPARE(child<QPushButton>(w, u"Command3"_s)->text(), u"拡 大"_s);
    for (const char16_t *name : {u"HScroll1", u"VScroll1", u"Picture2"})
        QVERIFY(!child(w, QString::fromUtf16(name))->isVisible());
    QVERIFY(!w->enlarged());
    QCOMPARE(w->currentPage(), 1);

    // Esc is ｷｬﾝｾﾙ: the search window comes back as it was
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Esc may close or delete the window, so it is watched through a QPointer.
    QPointer<ListPreviewWindow> guard(w);
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!guard || !guard->isVisible());
    QVERIFY(search->isVisible());
    QCOMPARE(search->rowCount(), 120);
    // Cancelling from the preview starts no job and shows no box.
    QVERIFY(s.printers.jobs.empty());
    QVERIFY(s.messages.boxes.isEmpty());
}

void ListPreviewTest::showsTheListOfTheSearchWindow()
{
    ListSession s;
    s.add(u"年賀の人"_s, u"あ"_s, {.newYear = true});
    s.add(u"贈答の人"_s, u"い"_s, {.gift = true});
    s.add(u"両方の人"_s, u"う"_s, {.newYear = true, .gift = true});
    ListPreviewWindow *w = s.openPreview(ListKind::NewYear);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"住所録一覧の印刷（A4縦）･･･年賀状リスト"_s);
    // The New Year list keeps the entries marked for it, the New Year-only one and the one with
    // both marks, in reading order あ then う; the gift-only entry is left out.
    QCOMPARE(namesIn(drawn(w).texts()), (QStringList{u"年賀の人"_s, u"両方の人"_s}));
    // Opening the preview leaves its working file in the session's data folder.
    QVERIFY(QFile::exists(s.d.file(kWorkFile3)));
}

void ListPreviewTest::pagingBeepsAtTheEnds_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::newRow("120 rows") << 120 << 3;
    QTest::newRow("100 rows") << 100 << 2;
    QTest::newRow("an empty list") << 0 << 1;
}

void ListPreviewTest::pagingBeepsAtTheEnds()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    ListSession s;
    s.addNumbered(rows);
    ListPreviewWindow *w = s.openPreview();
    QVERIFY(w);
    // Label4 shows the page count: 120 rows make 3 pages, 100 exactly 2, and an empty list 1.
    QCOMPARE(textOf(w, u"Label4"_s), QString::number(pages));

    // 前のページ on page 1 beeps and changes nothing
    press(w, u"Command6"_s);
    QCOMPARE(s.messages.beeps, 1);
    QCOMPARE(w->currentPage(), 1);
    // Next is pressed on every page including the last, so the last press gives the second beep.
    // Page p shows rows 50p − 49 to the smaller of 50p and rows, page 3 of 120 rows 101 to 120; an
    // empty list's page shows the header and no names.
    for (int p = 1; p <= pages; ++p) {
        QCOMPARE(w->currentPage(), p);
        QCOMPARE(textOf(w, u"Label5"_s), QString::number(p));
        const PrintJobLog page = drawn(w);
        QCOMPARE(namesIn(page.texts()), numberedNames(50 * p - 49, std::min(50 * p, rows)));
        QCOMPARE(page.texts().front().text, u"氏　　名"_s); // the header on every page
        press(w, u"Command5"_s);
    }
    // the press on the last page beeped
    QCOMPARE(s.messages.beeps, 2);
    QCOMPARE(w->currentPage(), pages);
    // Going back from the last page to page 1 takes pages − 1 presses, none of which beeps.
    for (int p = pages; p > 1; --p)
        press(w, u"Command6"_s);
    QCOMPARE(w->currentPage(), 1);
    QCOMPARE(s.messages.beeps, 2);
    QVERIFY(s.messages.boxes.isEmpty());
}

void ListPreviewTest::enlargedViewFollowsTheScrollBars()
{
    ListSession s;
    s.addNumbered(120);
    ListPreviewWindow *w = s.openPreview();
    QVERIFY(w);
    auto *h = child<QScrollBar>(w, u"HScroll1"_s);
    auto *v = child<QScrollBar>(w, u"VScroll1"_s);
    QWidget *picture = child(w, u"Picture1"_s);
    // Ink counted on screen before enlarging, to show the picture itself changes with the view.
    const int inkReduced = darkPixels(picture);
    QVERIFY(inkReduced > 0);
    const PrintJobLog reduced = drawn(w);
    QCOMPARE(reduced.texts().front().font.size, 4.5);

    press(w, u"Command3"_s);
    QVERIFY(w->enlarged());
    QCOMPARE(child<QPushButton>(w, u"Command3"_s)->text(), u"縮 小"_s);
    for (QWidget *c : {static_cast<QWidget *>(h), static_cast<QWidget *>(v), child(w, u"Picture2"_s)})
        QVERIFY(c->isVisible());
    // Horizontal range 0 to 45 in steps of 3 and pages of 15; vertical 0 to 27 in steps of 2 and
    // pages of 8.
    QCOMPARE((std::array{h->minimum(), h->maximum(), h->singleStep(), h->pageStep()}), (std::array{0, 45, 3, 15}));
    QCOMPARE((std::array{v->minimum(), v->maximum(), v->singleStep(), v->pageStep()}), (std::array{0, 27, 2, 8}));
    const PrintJobLog atZero = drawn(w);
    QCOMPARE(atZero.texts().front().font.size, 9.0);
    QVERIFY(darkPixels(picture) != inkReduced);

    h->setValue(45);
    v->setValue(27);
    const PrintJobLog moved = drawn(w);
    QCOMPARE(moved.calls.size(), atZero.calls.size());
    // Every positioned call of the same page moves by 300 per horizontal step and 600 per vertical
    // one, so at 45, 27 each x drops by 13500 and each y by 16200; SetFont calls carry no position
    // and are skipped, and only lines have a second x.
    for (size_t i = 0; i < moved.calls.size(); ++i) {
        const PrintCall &a = atZero.calls[i];
        const PrintCall &b = moved.calls[i];
        if (a.kind == PrintCall::SetFont)
            continue;
        QCOMPARE(b.x, a.x - 45 * 300);
        QCOMPARE(b.y, a.y - 27 * 600);
        if (a.kind == PrintCall::DrawLine)
            QCOMPARE(b.x2, a.x2 - 45 * 300);
    }

    // 縮 小: back to the reduced view; enlarging again starts at 0, 0
    press(w, u"Command3"_s);
    QVERIFY(!w->enlarged());
    QVERIFY(!h->isVisible());
    QCOMPARE(child<QPushButton>(w, u"Command3"_s)->text(), u"拡 大"_s);
    // Back in the reduced view the drawing has the same calls and row positions as before
    // enlarging.
    QCOMPARE(drawn(w).calls.size(), reduced.calls.size());
    QCOMPARE(drawn(w).texts()[5].y, reduced.texts()[5].y);
    // Enlarging again resets both bars to 0, so the first row stands where it did at the first
    // enlargement.
    press(w, u"Command3"_s);
    QCOMPARE(h->value(), 0);
    QCOMPARE(v->value(), 0);
    QCOMPARE(drawn(w).texts()[5].y, atZero.texts()[5].y);
}

void ListPreviewTest::pagingShowsTheNewPageFromItsTop_data()
{
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("toPage");
    QTest::addColumn<int>("vertical"); // the vertical scroll bar afterwards
    QTest::newRow("次のページ") << 1 << u"Command5"_s << 2 << 0;
    QTest::newRow("次のページ to the short last page") << 2 << u"Command5"_s << 3 << 0;
    QTest::newRow("前のページ") << 3 << u"Command6"_s << 2 << 0;
    // a beep at either end changes neither the page nor the view
    QTest::newRow("次のページ on the last page") << 3 << u"Command5"_s << 3 << 20;
    QTest::newRow("前のページ on page 1") << 1 << u"Command6"_s << 1 << 20;
}

void ListPreviewTest::pagingShowsTheNewPageFromItsTop()
{
    QFETCH(int, fromPage);
    QFETCH(QString, button);
    QFETCH(int, toPage);
    QFETCH(int, vertical);
    ListSession s;
    s.addNumbered(120); // page 3 holds 20 rows, in the top half of the page
    ListPreviewWindow *w = s.openPreview();
    QVERIFY(w);
    for (int p = 1; p < fromPage; ++p)
        press(w, u"Command5"_s);
    press(w, u"Command3"_s);
    QVERIFY(w->enlarged());
    auto *h = child<QScrollBar>(w, u"HScroll1"_s);
    auto *v = child<QScrollBar>(w, u"VScroll1"_s);
    // Scrolled down and across before the page changes, so the test shows what a page change
    // resets and what it keeps.
    h->setValue(15);
    v->setValue(20);

    press(w, button);
    QCOMPARE(w->currentPage(), toPage);
    // A page change returns the vertical bar to 0 while the horizontal one keeps 15; a beep at
    // either end keeps both where they were.
    QCOMPARE(v->value(), vertical);
    QCOMPARE(h->value(), 15); // the columns in view stay
    // the view draws what the scroll bars say: the header at the top
    const ListPageGeometry g = enlargedView(15, vertical);
    const PrintJobLog page = drawn(w);
    QCOMPARE(page.texts().front().text, u"氏　　名"_s);
    QCOMPARE(page.texts().front().y, g.textY(0));
    QCOMPARE(page.texts().front().x, g.columns[0]);
    // The first name is the new page's first row, 50 × toPage − 49, row 51 on page 2.
    QCOMPARE(namesIn(page.texts()).front(), u"名前%1"_s.arg(50 * toPage - 49));
}

void ListPreviewTest::longTextsKeepToTheirColumnsOnScreen_data()
{
    QTest::addColumn<bool>("enlarged");
    QTest::addColumn<int>("horizontal");
    QTest::newRow("reduced") << false << 0;
    QTest::newRow("enlarged, the address's end in view") << true << 30;
}

void ListPreviewTest::longTextsKeepToTheirColumnsOnScreen()
{
    // The picture is drawn with the screen's font: its narrowing must agree
    // with its measure, or the address runs on past its column.
    QFETCH(bool, enlarged);
    QFETCH(int, horizontal);
    ListSession s;
    const int slot = s.add(u"青木一郎"_s, u"あおき"_s);
    AddressRecord &r = s.ctx.book.at(slot);
    const QString town = u"東京都世田谷区桜新町一丁目二番三号コーポラス桜新町二〇一号室"_s;
    // Both address lines get the same 30-character text, so together they run past what narrowing
    // fits and the address is cut; TEL and FAX are emptied so nothing else inks row 1 to the right
    // of the address column.
    r.set(Fld::AddressLine1, town);
    r.set(Fld::AddressLine2, town); // past the limit: cut
    r.set(Fld::Tel, QString());
    r.set(Fld::Fax, QString());
    ListPreviewWindow *w = s.openPreview();
    QVERIFY(w);
    if (enlarged) {
        press(w, u"Command3"_s);
        child<QScrollBar>(w, u"HScroll1"_s)->setValue(horizontal);
    }
    const ListPageGeometry g = enlarged ? enlargedView(horizontal, 0) : reducedView();

    auto *picture = static_cast<QFrame *>(child(w, u"Picture1"_s));
    const QPoint origin = picture->contentsRect().topLeft();
    const double dpi = picture->logicalDpiX();
    // Converts view units to pixels: units times twips per unit gives twips, and twips times dpi /
    // 1440 gives pixels, 1440 twips making an inch.
    const auto px = [&](double units, double twipsPerUnit) { return units * twipsPerUnit * dpi / 1440; };
    // end is the pixel of the address column's right edge; top and bottom bound row 1, from its
    // text position to one pixel above row 2's.
    const int end = origin.x() + int(std::ceil(px(g.columnRight(2), kPreviewTwipsPerUnitX)));
    const int top = origin.y() + int(px(g.textY(1), kPreviewTwipsPerUnitY));
    const int bottom = origin.y() + int(px(g.textY(2), kPreviewTwipsPerUnitY)) - 1;
    // ink up to the column's end (grey: the reduced view's characters are a
    // few pixels high), none after it (a pixel of smoothing aside) up to the
    // picture's border or its scroll bar
    QVERIFY(darkPixels(picture, QRect(QPoint(end - 16, top), QPoint(end, bottom)), 224) > 0);
    // In the enlarged view the search for stray ink stops short of the vertical scroll bar; in the
    // reduced one it runs to the picture's contents edge.
    const int right = enlarged ? child(w, u"VScroll1"_s)->x() - 1 : picture->contentsRect().right();
    QCOMPARE(darkPixels(picture, QRect(QPoint(end + 2, top), QPoint(right, bottom)), 224), 0);
}

void ListPreviewTest::pageBoxesKeepInRange()
{
    ListSession s;
    s.addNumbered(120);
    ListPreviewWindow *w = s.openPreview();
    QVERIFY(w);
    auto *from = child<QLineEdit>(w, u"Text1"_s);
    auto *to = child<QLineEdit>(w, u"Text2"_s);
    // Choosing pages enables the range controls and selects each box's text, 1 and 3.
    child<QRadioButton>(w, u"Option2"_s)->click();
    for (const char16_t *name : {u"Label6", u"Label7", u"Text1", u"Text2", u"VScroll2", u"VScroll3"})
        QVERIFY(child(w, QString::fromUtf16(name))->isEnabled());
    QCOMPARE(from->selectedText(), u"1"_s);
    QCOMPARE(to->selectedText(), u"3"_s);

    // Typing into the end box with its text selected: 9, above the 3 pages, shows 3; 0 shows 1; a
    // letter leaves 1; 2 stays as typed.
    const struct {
        QString typed, shown;
    } typing[] = {{u"9"_s, u"3"_s}, {u"0"_s, u"1"_s}, {u"x"_s, u"1"_s}, {u"2"_s, u"2"_s}};
    for (const auto &t : typing) {
        to->setFocus();
        to->selectAll();
        QTest::keyClicks(to, t.typed);
        QCOMPARE(to->text(), t.shown);
    }

    // spin buttons: the upper arrow one more, the lower one less, a beep
    // past either end
    auto *spinFrom = child<QScrollBar>(w, u"VScroll2"_s);
    auto *spinTo = child<QScrollBar>(w, u"VScroll3"_s);
    to->setText(u"3"_s);
    // The end box at 3, the last page, cannot go one more: its upper arrow beeps, leaves 3 and the
    // bar's value is back at 0 after the press.
    spinTo->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(to->text(), u"3"_s);
    QCOMPARE(s.messages.beeps, 1);
    QCOMPARE(spinTo->value(), 0);
    // The start box at 1 cannot go one less: its lower arrow beeps and leaves 1.
    spinFrom->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(from->text(), u"1"_s);
    QCOMPARE(s.messages.beeps, 2);
    QCOMPARE(spinFrom->value(), 0);
    // Inside the range the arrows change the boxes without a beep: the start up to 2, the end down
    // to 2.
    spinFrom->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(from->text(), u"2"_s);
    spinTo->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(to->text(), u"2"_s);
    QCOMPARE(s.messages.beeps, 2);

    // Back to every page, the range controls are disabled again.
    child<QRadioButton>(w, u"Option1"_s)->click();
    QVERIFY(!from->isEnabled());
    QVERIFY(!spinTo->isEnabled());
}

void ListPreviewTest::pageRangeErrors()
{
    ListSession s;
    s.addNumbered(120);
    ListPreviewWindow *w = s.openPreview();
    QVERIFY(w);
    child<QRadioButton>(w, u"Option2"_s)->click();
    child<QLineEdit>(w, u"Text1"_s)->setText(u"3"_s);
    child<QLineEdit>(w, u"Text2"_s)->setText(u"2"_s);
    s.messages.expect(ui::Answer::Ok);
    press(w, u"Command1"_s);
    // Start 3 after end 2 gives the start-after-end text with an error icon and an OK button, and
    // one beep.
    QCOMPARE(s.messages.boxes, (ShownBoxes{{ui::Icon::Error, ui::Buttons::Ok, kStartAfterEnd}}));
    QCOMPARE(s.messages.beeps, 1);

    // a number outside the pages (one the boxes did not get to correct)
    {
        // Signals blocked so the box's own correction, which turns a typed 0 into 1, does not run
        // and the 0 reaches the check made on printing.
        const QSignalBlocker unchecked(child<QLineEdit>(w, u"Text1"_s));
        child<QLineEdit>(w, u"Text1"_s)->setText(u"0"_s);
    }
    child<QLineEdit>(w, u"Text2"_s)->setText(u"3"_s);
    s.messages.expect(ui::Answer::Ok);
    press(w, u"Command1"_s);
    QCOMPARE(s.messages.boxes.size(), 2);
    QCOMPARE(s.messages.boxes[1].text, kOutOfRange);
    QCOMPARE(s.messages.beeps, 2);

    // Neither error starts a job, and the preview stays open for another try.
    QVERIFY(s.printers.jobs.empty());
    QVERIFY(w->isVisible());
}

void ListPreviewTest::printsAndCloses_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("start"); // 0: 全印刷
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<int>>("pageStarts"); // the first row of each printed page
    QTest::addColumn<int>("lastRow");
    // A zero start means every page; the empty list prints one page, the header alone, whose
    // missing names are skipped below.
    QTest::newRow("all of 120") << 120 << 0 << 0 << QList<int>{1, 51, 101} << 120;
    QTest::newRow("all of 100") << 100 << 0 << 0 << QList<int>{1, 51} << 100;
    QTest::newRow("pages 2 to 3 of 120") << 120 << 2 << 3 << QList<int>{51, 101} << 120;
    QTest::newRow("page 1 of 120") << 120 << 1 << 1 << QList<int>{1} << 50;
    QTest::newRow("an empty list") << 0 << 0 << 0 << QList<int>{0} << 0;
}

void ListPreviewTest::printsAndCloses()
{
    QFETCH(int, rows);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QList<int>, pageStarts);
    QFETCH(int, lastRow);
    ListSession s;
    s.addNumbered(rows);
    QPointer<ListPreviewWindow> w = s.openPreview();
    QVERIFY(w);
    if (start) {
        child<QRadioButton>(w, u"Option2"_s)->click();
        child<QLineEdit>(w, u"Text1"_s)->setText(QString::number(start));
        child<QLineEdit>(w, u"Text2"_s)->setText(QString::number(end));
    }
    QString progress;
    // Called as each text is drawn: the first call that finds the progress window visible records
    // its two labels, showing the job ran under it.
    s.printers.onText = [&](const QString &) {
        if (QWidget *p = visibleWindow(u"HGKINST"_s); p && progress.isEmpty())
            progress = textOf(p, u"Label2"_s) + u'|' + textOf(p, u"Label1"_s);
    };
    press(w, u"Command1"_s);

    QCOMPARE(s.printers.jobs.size(), size_t(1));
    const PrintJobLog &job = s.printers.lastJob();
    QCOMPARE(job.paper, Paper::A4Portrait);
    QCOMPARE(job.documentName, u"ぽるとめ - 住所録一覧（全リスト）"_s);
    // One more page than NewPage calls; each page starts at its first row and ends 49 rows later
    // or at the last row, page 3 of 120 ending at 120.
    QCOMPARE(job.count(PrintCall::NewPage) + 1, int(pageStarts.size()));
    QCOMPARE(job.calls.back().kind, PrintCall::EndDocument);
    for (int p = 0; p < pageStarts.size(); ++p) {
        const QStringList names = namesIn(job.textsOfPage(p));
        if (rows == 0) {
            QVERIFY(names.isEmpty());
            continue;
        }
        QCOMPARE(names.front(), u"名前%1"_s.arg(pageStarts[p]));
        QCOMPARE(names.back(), u"名前%1"_s.arg(std::min(pageStarts[p] + 49, lastRow)));
    }
    QCOMPARE(progress, u"住所録一覧（全リスト）を|印刷中…"_s);
    // When the job completes the progress window is gone, the preview closed and the search window
    // shown again.
    QVERIFY(!visibleWindow(u"HGKINST"_s));
    // a completed print closes the preview and brings the search window back
    QVERIFY(!w || !w->isVisible());
    QVERIFY(s.search()->isVisible());
    QVERIFY(s.messages.boxes.isEmpty());
}

void ListPreviewTest::cancelMidPrintKeepsTheWindow_data()
{
    QTest::addColumn<bool>("byClosing");
    QTest::addColumn<int>("lastRow"); // the row being printed at the cancel
    QTest::newRow("ｷｬﾝｾﾙ") << false << 60;
    QTest::newRow("closing the progress window") << true << 60;
    QTest::newRow("ｷｬﾝｾﾙ at the end of page 1: no page 2") << false << 50;
    QTest::newRow("ｷｬﾝｾﾙ at the end of page 2: no page 3") << false << 100;
}

void ListPreviewTest::cancelMidPrintKeepsTheWindow()
{
    QFETCH(bool, byClosing);
    QFETCH(int, lastRow);
    ListSession s;
    s.addNumbered(120);
    ListPreviewWindow *w = s.openPreview();
    QVERIFY(w);
    // Fires when lastRow's name is drawn and either presses the progress window's Command1 or
    // closes the window; both end the job once that row is complete.
    s.printers.onText = [&](const QString &text) {
        if (text != u"名前%1"_s.arg(lastRow))
            return;
        QWidget *progress = visibleWindow(u"HGKINST"_s);
        QVERIFY(progress);
        if (byClosing)
            progress->close();
        else
            press(progress, u"Command1"_s);
    };
    press(w, u"Command1"_s);

    const PrintJobLog &job = s.printers.lastJob();
    // the row being printed is completed; nothing after it, not even the
    // header of a page it would have begun
    const int lastPage = (lastRow - 1) / 50;
    QCOMPARE(job.count(PrintCall::NewPage), lastPage);
    const int onLastPage = lastRow - 50 * lastPage;
    QCOMPARE(namesIn(job.textsOfPage(lastPage)), numberedNames(lastRow - onLastPage + 1, lastRow));
    QCOMPARE(job.textsOfPage(lastPage).size(), size_t(5 + onLastPage * 5)); // the header, the rows whole
    QCOMPARE(job.count(PrintCall::EndDocument), 1);
    QVERIFY(!visibleWindow(u"HGKINST"_s));
    // A cancelled print keeps the preview open and the search window hidden.
    QVERIFY(w->isVisible());
    QVERIFY(!s.search()->isVisible());
    QVERIFY(s.messages.boxes.isEmpty());
}

void ListPreviewTest::printerFailureShowsItsDescription_data()
{
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("the job does not start") << true;
    QTest::newRow("the printer fails on page 2") << false;
}

void ListPreviewTest::printerFailureShowsItsDescription()
{
    QFETCH(bool, atOnce);
    ListSession s;
    s.addNumbered(120);
    ListPreviewWindow *w = s.openPreview();
    QVERIFY(w);
    // The printer's error text is what the message box must show.
    s.printers.behaviour.errorText = u"プリンタ PDF は停止しています"_s;
    if (atOnce)
        s.printers.behaviour.failAtOnce = true;
    else
        s.printers.behaviour.failAfterDrawTexts = 300;
    bool progressClosedFirst = false;
    // Checked as the box appears: the progress window must already be gone by then.
    s.messages.onNextBox([&] { progressClosedFirst = !visibleWindow(u"HGKINST"_s); });
    s.messages.expect(ui::Answer::Ok);
    press(w, u"Command1"_s);

    QCOMPARE(s.messages.boxes, (ShownBoxes{{ui::Icon::Error, ui::Buttons::Ok, u"プリンタ PDF は停止しています"_s}}));
    QCOMPARE(s.messages.beeps, 1);
    QVERIFY(progressClosedFirst);
    const PrintJobLog &job = s.printers.lastJob();
    QCOMPARE(job.count(PrintCall::EndDocument), 1);
    QCOMPARE(job.count(PrintCall::NewPage), atOnce ? 0 : 1);
    QVERIFY(w->isVisible());
    QVERIFY(!visibleWindow(u"HGKINST"_s));
}

void ListPreviewTest::workingFileFailureOpensNothing()
{
    ListSession s;
    s.addNumbered(3);
    // A folder in the place of the working file makes preparing it fail.
    QVERIFY(QDir(s.d.dir.path()).mkdir(QString::fromLatin1(kWorkFile3)));
    SearchWindow *search = s.openSearch();
    s.messages.expect(ui::Answer::Ok);
    search->findChild<QPushButton *>(u"Command14"_s)->click();
    QCOMPARE(s.messages.boxes.size(), 1);
    const ShownBox &box = s.messages.boxes[0];
    QCOMPARE(box.icon, ui::Icon::Error);
    // The message names the working file by its native path and carries a 原因： label for the cause.
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(s.d.file(kWorkFile3))), qPrintable(box.text));
    QVERIFY2(box.text.contains(u"原因："_s), qPrintable(box.text));
    QCOMPARE(s.messages.beeps, 1);
    // No preview opens, and the search window stays shown with its 3 rows.
    QVERIFY(!visibleWindow(u"PRNTPV"_s));
    QVERIFY(search->isVisible());
    QCOMPARE(search->rowCount(), 3);
}

QTEST_MAIN(ListPreviewTest)
#include "listpreview_test.moc"
