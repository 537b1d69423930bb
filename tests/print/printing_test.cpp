/*
 * Tests printing from the preview window against the fixture's printer log. The cases cover
 * printing the shown card, printing a range through the continuous-printing dialog, that dialog's
 * input checks and spin buttons, the questions before overflowing cards and before recording
 * printed cards, cancelling from the progress window, and printer and composition failures. Each
 * test fills a PreviewFixture with entries, opens the preview and clicks widgets by object name.
 * It then reads the logged jobs (calls, texts per page, NewPage and EndDocument counts) and the
 * message boxes and beeps collected by the fixture. Answers must be queued with expect before the
 * click that shows a box.
 */
#include "record/keeper.h"
#include "record/season.h"
#include "support/controls.h"
#include "compose/previewfixture.h"
#include "print/template.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// The error text shown whenever the printer fails mid-job or refuses a job.
const QString kStopped = u"はがき印刷を中止します。"_s;

// Five addressees, in reading order.
const QStringList kNames = {u"青木一郎"_s, u"井上二郎"_s, u"上田三郎"_s, u"江川四郎"_s, u"大野五郎"_s};

// Adds the entries from 大野 back to 青木, so the stored order is the reverse of the reading order.
// book.at(3) is 上田 and book.at(4) is 井上. Each entry gets its own postal code, 123-4560 to
// 123-4564.
void fiveEntries(PreviewFixture &f)
{
    const QStringList readings = {u"あおき"_s, u"いのうえ"_s, u"うえだ"_s, u"えがわ"_s, u"おおの"_s};
    for (int i = kNames.size() - 1; i >= 0; --i) // stored out of order on purpose
        f.add({kNames[i], readings[i], u"123-456%1"_s.arg(i), u"東京都"_s});
}

// page counts from 0 here. All text calls of that page are concatenated without separators.
QString pageText(const PrintJobLog &job, int page)
{
    QString out;
    for (const PrintCall &c : job.textsOfPage(page))
        out += c.text;
    return out;
}

// A job without NewPage calls has one page, so 2 NewPage calls mean 3 pages.
int pageCount(const PrintJobLog &job)
{
    return job.count(PrintCall::NewPage) + 1;
}

// Returns null when the visible RENHGK window is missing or is not a RangeDialog.
RangeDialog *rangeDialog(PreviewFixture &f, PreviewWindow *w)
{
    btn(w, u"Command12"_s)->click();
    return qobject_cast<RangeDialog *>(visibleWindow(u"RENHGK"_s));
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void shownCardIsOneJobAsShown();
    void rangeIsOneJobWithAPagePerCard_data();
    void rangeIsOneJobWithAPagePerCard();
    void rangeDialogKeepsItsBoxesInRange();
    void startAfterEndIsRefused();
    void printedCardsAreOfferedToTheRecord_data();
    void printedCardsAreOfferedToTheRecord();
    void rangeAsksBeforeCardsThatDoNotFit_data();
    void rangeAsksBeforeCardsThatDoNotFit();
    void cancelTakesEffectBetweenCards_data();
    void cancelTakesEffectBetweenCards();
    void printerFailureStopsThePrinting_data();
    void printerFailureStopsThePrinting();
    void compositionFailureStopsTheRange();
    void closingThePreviewClosesTheRangeDialog();
};

void PrintingTest::shownCardIsOneJobAsShown()
{
    PreviewFixture f;
    fiveEntries(f);
    f.printers.fonts = {u"ＭＳ 明朝"_s, u"ＭＳ ゴシック"_s};
    f.ctx.settings.font = u"ＭＳ ゴシック"_s;
    PreviewWindow *w = f.open();
    // This moves to the second card by reading, 井上二郎.
    btn(w, u"Command1"_s)->click();
    // Printing him as a company makes the honorific 御中, which the page text check relies on.
    w->findChild<QRadioButton *>(u"Option4"_s)->click(); // 井上二郎 as a company
    QString progressText;
    bool progressVisible = false;
    // Runs on every drawn text, so it samples the progress window while the card is being printed
    // and not after.
    f.printers.onText = [&](const QString &) {
        if (QWidget *p = visibleWindow(u"HGKINST"_s)) {
            progressVisible = true;
            progressText = textOf(p, u"Label2"_s);
        }
    };
    btn(w, u"Command3"_s)->click();

    // Exactly one job with no NewPage: the shown card is printed as a single page and ended once.
    QCOMPARE(f.printers.jobs.size(), size_t(1));
    const PrintJobLog &job = f.printers.lastJob();
    QCOMPARE(job.paper, Paper::Postcard);
    QCOMPARE(job.count(PrintCall::NewPage), 0);
    QCOMPARE(job.count(PrintCall::EndDocument), 1);
    QVERIFY(pageText(job, 0).contains(u"井上二郎御中"_s));
    QVERIFY(progressVisible);
    QCOMPARE(progressText, u"『井上二郎』さんのデータを"_s);
    QVERIFY(!visibleWindow(u"HGKINST"_s));
    // the first name cell: top 775, left 3105, 36 points, with the default
    // offsets HGKH -223 and HGKW 350; a full-width character (printer width
    // 20 per character and point) on the cell's axis, in its vertical form
    const auto texts = job.texts();
    // Finds the first character of the name, 井, to check where and how it was drawn.
    const auto first = std::find_if(texts.begin(), texts.end(), [](const PrintCall &c) { return c.text == u"井"_s; });
    QVERIFY(first != texts.end());
    QCOMPARE(first->y, 775 + 120 + 223.0);
    QCOMPARE(first->x, 3105 - 80 - 350.0);
    QCOMPARE(first->writing, Writing::Vertical);
    QCOMPARE(first->font, (PrintFont{u"ＭＳ ゴシック"_s, 36, true, false}));
    QVERIFY(f.messages.boxes.isEmpty());
}

void PrintingTest::rangeIsOneJobWithAPagePerCard_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("2 to 5") << 2 << 5;
    QTest::newRow("3 to 3") << 3 << 3;
    QTest::newRow("the whole list") << 1 << 5;
}

void PrintingTest::rangeIsOneJobWithAPagePerCard()
{
    QFETCH(int, start);
    QFETCH(int, end);
    PreviewFixture f;
    fiveEntries(f);
    PreviewWindow *w = f.open();
    btn(w, u"Command1"_s)->click();
    // The company setting belongs to the shown card only. Range pages are expected with 様.
    w->findChild<QRadioButton *>(u"Option4"_s)->click(); // undone for the range
    RangeDialog *dialog = rangeDialog(f, w);
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>(u"Text1"_s)->setText(QString::number(start));
    dialog->findChild<QLineEdit *>(u"Text2"_s)->setText(QString::number(end));
    btn(dialog, u"Command1"_s)->click();

    QCOMPARE(f.printers.jobs.size(), size_t(1));
    const PrintJobLog &job = f.printers.lastJob();
    // For example, the row "2 to 5" gives 5 - 2 + 1 = 4 pages.
    QCOMPARE(pageCount(job), end - start + 1);
    QCOMPARE(job.count(PrintCall::EndDocument), 1);
    QCOMPARE(job.calls.back().kind, PrintCall::EndDocument);
    for (int p = 0; p <= end - start; ++p) {
        const QString text = pageText(job, p);
        // Page p holds the name at position start + p. For the row "2 to 5", page 0 holds 井上二郎,
        // and no other name may appear on that page.
        QVERIFY2(text.contains(kNames[start - 1 + p] + u"　様"_s), qPrintable(text));
        for (int other = 0; other < kNames.size(); ++other)
            if (other != start - 1 + p)
                QVERIFY(!text.contains(kNames[other]));
    }
    // After the range the preview shows the last printed card: Label22 shows end, and current
    // (counted from 0) is end - 1.
    QCOMPARE(textOf(w, u"Label22"_s), QString::number(end));
    QCOMPARE(f.ctx.workingList.current, end - 1);
    QVERIFY(!visibleWindow(u"RENHGK"_s));
    QVERIFY(!visibleWindow(u"HGKINST"_s));
    QVERIFY(f.messages.boxes.isEmpty());
}

void PrintingTest::rangeDialogKeepsItsBoxesInRange()
{
    PreviewFixture f;
    fiveEntries(f);
    PreviewWindow *w = f.open();
    btn(w, u"Command1"_s)->click();
    RangeDialog *dialog = rangeDialog(f, w);
    auto *from = dialog->findChild<QLineEdit *>(u"Text1"_s);
    auto *to = dialog->findChild<QLineEdit *>(u"Text2"_s);
    QCOMPARE(dialog->windowTitle(), u"連続はがき印刷"_s);
    QCOMPARE(textOf(dialog, u"Label1"_s), u"登録している全リスト"_s);
    // The dialog starts from the shown card, which is 2 after Command1, and ends at the list's
    // count, 5.
    QCOMPARE(from->text(), u"2"_s);
    QCOMPARE(to->text(), u"5"_s);

    const struct {
        QString typed;
        QString shown;
        bool selected;
    } typing[] = {
        {u"0"_s, u"1"_s, true},
        {u"-3"_s, u"1"_s, true},
        {u"abc"_s, u"1"_s, true},
        {u"99"_s, u"5"_s, true},
        {u"4"_s, u"4"_s, false},
        {u"2.5"_s, u"2.5"_s, false},
    };
    for (const auto &t : typing) {
        from->deselect();
        from->setText(t.typed);
        QCOMPARE(from->text(), t.shown);
        QCOMPARE(from->hasSelectedText() && from->selectedText() == from->text(), t.selected);
    }
    // typed key by key: every stray character turns back into 1
    from->selectAll();
    // Tracing the keys: x replaces the selection and is corrected to a selected 1; 9 then replaces
    // that 1 and is corrected to 5.
    QTest::keyClicks(from, u"x9"_s);
    QCOMPARE(from->text(), u"5"_s);

    // the spin buttons: upper arrow one more, lower one less, never past the ends
    auto *spinFrom = dialog->findChild<QScrollBar *>(u"VScroll1"_s);
    auto *spinTo = dialog->findChild<QScrollBar *>(u"VScroll2"_s);
    const int beeps = f.messages.beeps;
    // The upper arrow is the sub step. At 5, the count, it stays at 5 and beeps. The bar's value
    // goes back to 0 so the next step still registers.
    spinTo->triggerAction(QAbstractSlider::SliderSingleStepSub); // up at 5 = count
    QCOMPARE(to->text(), u"5"_s);
    QCOMPARE(f.messages.beeps, beeps + 1);
    QCOMPARE(spinTo->value(), 0);
    spinTo->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(to->text(), u"4"_s);
    QCOMPARE(to->selectedText(), u"4"_s);
    from->setText(u"1"_s);
    // The lower arrow at 1 stays at 1 and beeps.
    spinFrom->triggerAction(QAbstractSlider::SliderSingleStepAdd); // down at 1
    QCOMPARE(from->text(), u"1"_s);
    QCOMPARE(f.messages.beeps, beeps + 2);
    spinFrom->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(from->text(), u"2"_s);
    QCOMPARE(spinFrom->value(), 0);

    // halves go to the even number: 2.5 to 3.5 prints positions 2 to 4
    from->setText(u"2.5"_s);
    to->setText(u"3.5"_s);
    btn(dialog, u"Command1"_s)->click();
    QCOMPARE(f.printers.jobs.size(), size_t(1));
    QCOMPARE(pageCount(f.printers.lastJob()), 3);
    QVERIFY(pageText(f.printers.lastJob(), 0).contains(kNames[1]));
    QVERIFY(f.messages.boxes.isEmpty());
}

void PrintingTest::startAfterEndIsRefused()
{
    PreviewFixture f;
    fiveEntries(f);
    PreviewWindow *w = f.open();
    RangeDialog *dialog = rangeDialog(f, w);
    dialog->findChild<QLineEdit *>(u"Text1"_s)->setText(u"5"_s);
    dialog->findChild<QLineEdit *>(u"Text2"_s)->setText(u"4"_s);
    f.messages.expect(ui::Answer::Ok);
    // A start after the end gives one error box and a beep, prints nothing and keeps the dialog
    // open.
    btn(dialog, u"Command1"_s)->click();
    QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Error, ui::Buttons::Ok, u"開始番号は、終了番号より小さい数字にしてください！"_s}}));
    QCOMPARE(f.messages.beeps, 1);
    QVERIFY(f.printers.jobs.empty());
    QVERIFY(dialog->isVisible());
    // the cancel button closes it
    btn(dialog, u"Command2"_s)->click();
    QVERIFY(!visibleWindow(u"RENHGK"_s));
    QVERIFY(f.printers.jobs.empty());
}

void PrintingTest::cancelTakesEffectBetweenCards_data()
{
    QTest::addColumn<bool>("byClosing");
    QTest::newRow("cancel button") << false;
    QTest::newRow("progress window closed") << true;
}

void PrintingTest::cancelTakesEffectBetweenCards()
{
    QFETCH(bool, byClosing);
    PreviewFixture f;
    for (int i = 0; i < 10; ++i)
        f.add({u"名前%1"_s.arg(QChar(u'Ａ' + i)), u"な%1"_s.arg(QChar(u'あ' + 2 * i))});
    PreviewWindow *w = f.open();
    // the user acts while the second card prints; the click waits in the
    // event queue like a real one
    bool secondCard = false, acted = false;
    // Set when the second card's page begins, so the hook below acts during that card.
    f.printers.onNewPage = [&](int) { secondCard = true; };
    f.printers.onText = [&](const QString &) {
        if (!secondCard || acted)
            return;
        // Acts only once, on the first text of the second card.
        acted = true;
        QWidget *progress = visibleWindow(u"HGKINST"_s);
        QVERIFY(progress);
        if (byClosing)
            QMetaObject::invokeMethod(progress, &QWidget::close, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(btn(progress, u"Command1"_s), &QPushButton::click, Qt::QueuedConnection);
    };
    RangeDialog *dialog = rangeDialog(f, w);
    btn(dialog, u"Command1"_s)->click();

    const PrintJobLog &job = f.printers.lastJob();
    QCOMPARE(f.printers.jobs.size(), size_t(1));
    // The second card already under way is finished before the cancel takes effect. The job is
    // still ended exactly once.
    QCOMPARE(pageCount(job), 2);
    QCOMPARE(job.count(PrintCall::EndDocument), 1);
    QVERIFY(pageText(job, 1).contains(u"名前Ｂ"_s));
    QVERIFY(f.messages.boxes.isEmpty());
    QVERIFY(!visibleWindow(u"HGKINST"_s));
    QCOMPARE(textOf(w, u"Label22"_s), u"2"_s);
}

void PrintingTest::printerFailureStopsThePrinting_data()
{
    QTest::addColumn<bool>("range");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("range, second card") << true << false;
    QTest::newRow("range, job refused") << true << true;
    QTest::newRow("single card") << false << false;
    QTest::newRow("single card, job refused") << false << true;
}

void PrintingTest::printerFailureStopsThePrinting()
{
    QFETCH(bool, range);
    QFETCH(bool, atOnce);
    PreviewFixture f;
    fiveEntries(f);
    PreviewWindow *w = f.open();
    // a card of this list sends 22 texts: the range fails on its second card,
    // the single card on its first
    f.printers.behaviour.failAtOnce = atOnce;
    if (!atOnce)
        f.printers.behaviour.failAfterDrawTexts = range ? 25 : 5;
    f.messages.expect(ui::Answer::Ok);
    if (range) {
        RangeDialog *dialog = rangeDialog(f, w);
        btn(dialog, u"Command1"_s)->click();
    } else {
        btn(w, u"Command3"_s)->click();
    }
    QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Error, ui::Buttons::Ok, kStopped}}));
    QCOMPARE(f.messages.beeps, 1);
    QCOMPARE(f.printers.jobs.size(), size_t(1));
    const PrintJobLog &job = f.printers.lastJob();
    // A failed job is still ended, and the preview is left on the card where printing stopped.
    QVERIFY(job.ended());
    if (range && !atOnce) {
        QVERIFY(pageText(job, 0).contains(kNames[0]));
        QCOMPARE(job.count(PrintCall::NewPage), 1); // stopped on the second card
        QCOMPARE(textOf(w, u"Label22"_s), u"2"_s);
    }
    QVERIFY(!visibleWindow(u"HGKINST"_s));
}

void PrintingTest::compositionFailureStopsTheRange()
{
    PreviewFixture f;
    fiveEntries(f);
    // This gives 上田三郎 a second address line of 41 characters, so his card cannot be composed.
    f.ctx.book.at(3).set(Fld::AddressLine2, QString(41, u'町')); // 上田三郎, third by reading
    PreviewWindow *w = f.open();
    RangeDialog *dialog = rangeDialog(f, w);
    f.messages.expect(ui::Answer::Ok);
    btn(dialog, u"Command1"_s)->click();
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.boxes[0].icon, ui::Icon::Error);
    QVERIFY(f.messages.boxes[0].text.startsWith(u"9"_s));
    const PrintJobLog &job = f.printers.lastJob();
    QVERIFY(job.ended());
    QCOMPARE(job.count(PrintCall::NewPage), 2); // two cards printed, no blank third one
    // The third page in the log has no text.
    QVERIFY(pageText(job, 2).isEmpty());
    QVERIFY(!visibleWindow(u"HGKINST"_s));
}

void PrintingTest::printedCardsAreOfferedToTheRecord_data()
{
    QTest::addColumn<bool>("fromRecord"); // a list of the record window's filters
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("kanchu");
    QTest::newRow("はい records them as sent") << false << int(ui::Answer::Yes) << true << false;
    QTest::newRow("いいえ leaves the record") << false << int(ui::Answer::No) << false << false;
    QTest::newRow("a record list: はい, New Year's cards") << true << int(ui::Answer::Yes) << true << false;
    QTest::newRow("a record list: いいえ, 寒中見舞い") << true << int(ui::Answer::No) << false << true;
    QTest::newRow("a record list: キャンセル, nothing") << true << int(ui::Answer::Cancel) << false << false;
}

void PrintingTest::printedCardsAreOfferedToTheRecord()
{
    QFETCH(bool, fromRecord);
    QFETCH(int, answer);
    QFETCH(bool, sent);
    QFETCH(bool, kanchu);
    PreviewFixture f;
    fiveEntries(f);
    // The keeper is a local declared after f, so it is destroyed first. The final lines reset
    // ctx.records so the fixture holds no pointer to a destroyed keeper.
    record::RecordKeeper keeper(f.ctx);
    keeper.load();
    f.ctx.records = &keeper;
    PreviewWindow *w = f.open();
    if (fromRecord)
        f.ctx.workingList.origin = ListOrigin::CardRecord;
    RangeDialog *dialog = rangeDialog(f, w);
    dialog->findChild<QLineEdit *>(u"Text1"_s)->setText(u"2"_s);
    dialog->findChild<QLineEdit *>(u"Text2"_s)->setText(u"3"_s);
    f.messages.expect(ui::Answer(answer));
    btn(dialog, u"Command1"_s)->click();
    const int season = record::seasonOf(QDate::currentDate());
    const ShownBox asked =
        fromRecord ? ShownBox{ui::Icon::Question, ui::Buttons::YesNoCancel,
                              u"2 枚のはがきを、%1年の記録に残しますか？\n［はい］年賀状を「出した」として記録します。\n"
                              "［いいえ］寒中見舞いを「出した」として記録します。\n［キャンセル］記録しません。"_s.arg(season)}
                   : ShownBox{ui::Icon::Question, ui::Buttons::YesNo,
                              u"2 枚のはがきを、%1年の年賀状を「出した」として記録しますか？"_s.arg(season)};
    // The question is asked once for the whole range and counts its 2 cards.
    QCOMPARE(f.messages.boxes, ShownBoxes{asked});
    // the cards printed, in the list's order: 井上 and 上田
    for (const record::EntryKey &key : {record::EntryKey{kNames[1], u"いのうえ"_s}, record::EntryKey{kNames[2], u"うえだ"_s}}) {
        QCOMPARE(keeper.record().marks(key, season).sent, sent);
        QCOMPARE(keeper.record().marks(key, season).kanchu, kanchu);
    }
    QVERIFY(keeper.record().marks({kNames[0], u"あおき"_s}, season).isEmpty());
    // The record on disk must equal the one in memory, so the answer is saved right away.
    QCOMPARE(record::loadCardRecord(f.ctx.dir).record, keeper.record());
    f.ctx.workingList.origin = ListOrigin::PrintMenu;
    f.ctx.records = nullptr;
}

void PrintingTest::rangeAsksBeforeCardsThatDoNotFit_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("yes");
    QTest::newRow("はい prints as before") << 1 << 5 << true << true;
    QTest::newRow("いいえ prints nothing") << 2 << 4 << true << false;
    QTest::newRow("a range that fits is not asked about") << 4 << 5 << false << false;
}

void PrintingTest::rangeAsksBeforeCardsThatDoNotFit()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    PreviewFixture f;
    fiveEntries(f);
    // 上田三郎 (third) and 井上二郎 (second): an address line of 36, a name that
    // pushes its honorific out of the column even condensed
    f.ctx.book.at(3).set(Fld::AddressLine1, u"東京都千代田区千代田一丁目一番一号大手町新丸の内三井住友信託銀行本店別館"_s);
    f.ctx.book.at(4).set(Fld::Name, u"井上二郎左衛門介之助太郎兵衛次"_s);
    PreviewWindow *w = f.open();
    RangeDialog *dialog = rangeDialog(f, w);
    dialog->findChild<QLineEdit *>(u"Text1"_s)->setText(QString::number(start));
    dialog->findChild<QLineEdit *>(u"Text2"_s)->setText(QString::number(end));
    if (asked)
        f.messages.expect(yes ? ui::Answer::Yes : ui::Answer::No);
    btn(dialog, u"Command1"_s)->click();
    if (!asked) {
        QVERIFY(f.messages.boxes.isEmpty());
        QCOMPARE(pageCount(f.printers.lastJob()), end - start + 1);
        return;
    }
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.boxes[0].icon, ui::Icon::Question);
    QCOMPARE(f.messages.boxes[0].buttons, ui::Buttons::YesNo);
    QCOMPARE(f.messages.boxes[0].text,
             u"文字が欄に収まらないはがきが 2 枚あります（最初は 2 番目のデータです）。\n"
             "収まらない文字は印刷されません。このまま印刷しますか？"_s);
    if (yes) {
        const PrintJobLog &job = f.printers.lastJob();
        QCOMPARE(pageCount(job), 5);
        QVERIFY(pageText(job, 2).contains(u"一番"_s));
        QVERIFY(!pageText(job, 2).contains(u"番地"_s));
        QVERIFY(!visibleWindow(u"RENHGK"_s));
    } else {
        // いいえ prints nothing and leaves the dialog open for another range.
        QVERIFY(f.printers.jobs.empty());
        QVERIFY(dialog->isVisible());
    }
}

void PrintingTest::closingThePreviewClosesTheRangeDialog()
{
    PreviewFixture f;
    fiveEntries(f);
    PreviewWindow *w = f.open();
    // A QPointer, because closing the preview may delete the dialog. QTRY_VERIFY lets the event
    // loop run until the dialog is gone or hidden.
    QPointer<RangeDialog> dialog = rangeDialog(f, w);
    QVERIFY(dialog);
    // the preview stays usable while the dialog is open
    btn(w, u"Command1"_s)->click();
    QCOMPARE(textOf(w, u"Label22"_s), u"2"_s);
    w->close();
    QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
    QVERIFY(f.printers.jobs.empty());
}

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
