/*
 * Drives the postcard preview window through PreviewFixture and checks labels, enabled states,
 * boxes and beeps after clicks and menu triggers. The fixture supplies a scratch address book,
 * scripted message boxes, a recording printer and navigation hooks. Most tests add entries and
 * call f.open(), which builds the whole-book working list and opens the window. They then click
 * Command buttons to move between entries or open dialogs; hooks in f.nav.onPreviewDialog record
 * each request instead of showing a window. Shared state lives in f.ctx (settings, honorific
 * style, senders, working list), which the window reads at opening and writes back on change or
 * close. The card-face tests render the face widget into an image and count dark or red pixels
 * inside cells placed through the print template.
 */
#include "support/controls.h"
#include "compose/previewfixture.h"
#include "compose/cardpicture.h"
#include "print/template.h"
#include "ui/units.h"

#include <QAction>
#include <QMenu>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// The information box that every guarded control and both navigation buttons raise when the
// working list has no entries; emptyListDisablesAndGuards compares it in full.
const QString kEmptyList = u"まずはメインメニューに戻って、住所録を作成して下さい。"_s;
// The error box raised when no printer or no listed font is available, after which the window
// closes itself through its close path.
const QString kNoPrinter =
    u"プリンタを認識できません。プリンタが正しくインストールされているかどうか確認して下さい！\n\n"
    "もし、プリンタが正しく接続されているにも関わらず、このメッセージが出た場合は、是非とも詳しい状況を作者までお知らせ下さい！"_s;

// The three-entry book most tests use, in reading order あ, い, う.
void threeEntries(PreviewFixture &f)
{
    // Added out of reading order: the preview shows entries sorted by reading, so this first
    // addition ends up third.
    f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    // The only entry with a postal code and a joint name; while it is shown, the joint name
    // disables company addressing.
    f.add({u"青木花子"_s, u"あおきはなこ"_s, u"100-0001"_s, u"東京都千代田区千代田１"_s, u"　　次郎"_s});
    // Third by addition but second by reading; it has no joint name, so company addressing is
    // allowed on it.
    f.add({u"井上商店"_s, u"いのうえしょうてん"_s});
}

} // namespace

// Every test slot builds its own PreviewFixture, so the book, settings and scripted boxes of one
// test never reach the next.
class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot, so the substitutions are already in place when the
    // card-face tests render.
    void initTestCase() { installFontSubstitutions(); }
    void emptyListDisablesAndGuards();
    void firstEntryComposedAtStart();
    void endsOfTheListOnlyBeep();
    void jointNameDisablesCompanyAddressing();
    void companyAddressingAndItsRefusal();
    void honorificKeptAcrossEntriesNotAcrossOpenings();
    void dialogsOpenAtTheirPlaces();
    void fontFallBack_data();
    void fontFallBack();
    void senderShownFromTheSenderFile();
    void missingSenderFileSwitchesTheSenderOff();
    void noPrinterClosesItself_data();
    void noPrinterClosesItself();
    void closingReturnsByOrigin();
    void changedImportedListAsksBeforeClosing_data();
    void changedImportedListAsksBeforeClosing();
    void searchWindowStartPosition();
    void compositionFailureShowsItsBox();
    void menuSeparatorsArePlainLines();
    void cardFaceShowsWhatPrints();
    void overflowingColumnsAreFramedInRed();
};

void PreviewTest::emptyListDisablesAndGuards()
{
    PreviewFixture f;
    // The last field turns the new-year mark off, so the new-year list built below has no entries
    // at all.
    f.add({u"山田太郎"_s, u"やまだたろう"_s, u"123-4567"_s, u"東京都"_s, {}, false});
    f.ctx.settings.senderMode = 0;
    // Built here with ListKind::NewYear instead of through f.open(), which would build the
    // whole-book list and include the unmarked entry.
    buildWorkingList(f.ctx.dir, f.ctx.book, ListKind::NewYear, WorkFile::Other, f.ctx.workingList);
    PreviewWindow *w = openPreview(f.ctx, u"はがき印刷（年賀状リスト）"_s, u"年賀状を出すリスト"_s, 300, 300);
    // Opening on an empty list is silent; the box appears only when a guarded control is used.
    QVERIFY(f.messages.boxes.isEmpty());
    // With no entries, both the count and the current position read 0, not 1.
    QCOMPARE(textOf(w, u"Label20"_s), u"0"_s);
    QCOMPARE(textOf(w, u"Label22"_s), u"0"_s);
    QCOMPARE(w->windowTitle(), u"はがき印刷（年賀状リスト）"_s);
    QCOMPARE(textOf(w, u"Label25"_s), u"年賀状を出すリスト"_s);
    QVERIFY(child(w, u"Label2"_s)->isHidden());
    QVERIFY(child(w, u"Label30"_s)->isHidden());
    // All menu actions that act on an entry stay disabled.
    for (const QString &name : {u"PRNTCHOU"_s, u"KEISENTAKU"_s, u"ATEREN"_s, u"ATENASAKI"_s, u"RENHGKPRNT"_s,
                                u"PDFSAVE"_s, u"ATEDAT"_s, u"DIRECT"_s})
        QVERIFY2(!act(w, name)->isEnabled(), qPrintable(name));
    QVERIFY(!opt(w, u"Option3"_s)->isEnabled());
    QVERIFY(!opt(w, u"Option4"_s)->isEnabled());

    // every guarded button, and both navigation buttons, answer with the box
    bool hookCalled = false;
    auto hook = [&](PreviewWindow &, double, double) { hookCalled = true; };
    // Every dialog hook is installed, so a guarded button that opened its dialog anyway would set
    // hookCalled and fail the check below.
    for (const PreviewDialog d : {PreviewDialog::DirectSelection, PreviewDialog::Honorific, PreviewDialog::JointName,
                                  PreviewDialog::PrintPosition, PreviewDialog::EditAddressee,
                                  PreviewDialog::SenderEditor})
        f.nav.onPreviewDialog[d] = hook;
    // Command1 and Command2 move to the next and previous entry; on an empty list they raise the
    // box, unlike the ends of a filled list, which only beep.
    for (const QString &name : {u"Command3"_s, u"Command7"_s, u"Command8"_s, u"Command9"_s, u"Command10"_s,
                                u"Command11"_s, u"Command12"_s, u"Command1"_s, u"Command2"_s}) {
        // Reset for each button so that each click must produce exactly one box and one beep by
        // itself.
        f.messages.reset();
        // Scripts the Ok answer for the one box this click is expected to raise.
        f.messages.expect(ui::Answer::Ok);
        btn(w, name)->click();
        QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Information, ui::Buttons::Ok, kEmptyList}}));
        QCOMPARE(f.messages.beeps, 1);
    }
    QVERIFY(!hookCalled);
    // No print job was sent, and the RENHGK window never became visible.
    QVERIFY(f.printers.jobs.empty());
    QVERIFY(!visibleWindow(u"RENHGK"_s));
}

void PreviewTest::firstEntryComposedAtStart()
{
    PreviewFixture f;
    threeEntries(f);
    f.ctx.style.setHonorific(2); // left over from an earlier preview
    // Left over in the context like the honorific; opening must clear both, as the checks at the
    // end show.
    f.ctx.style.companyMode = true;
    PreviewWindow *w = f.open();
    QCOMPARE(textOf(w, u"Label20"_s), u"3"_s);
    QCOMPARE(textOf(w, u"Label22"_s), u"1"_s);
    // 青木花子 comes first by reading, with 様 and her joint name
    QCOMPARE(textOf(w, u"Label2"_s), u"青木花子　様"_s);
    QCOMPARE(textOf(w, u"Label30"_s), u"　　次郎　様"_s);
    // The full-width digit in the stored address is shown as a kanji numeral, so the label differs
    // from the stored text.
    QCOMPARE(textOf(w, u"Label1"_s), u"東京都千代田区千代田一"_s);
    // The seven postal boxes in print order; joined, they give the stored postal code without its
    // hyphen, in full-width digits.
    const QStringList boxes = {u"Label3"_s, u"Label4"_s, u"Label5"_s, u"Label6"_s, u"Label7"_s, u"Label32"_s, u"Label33"_s};
    QString digits;
    for (const QString &b : boxes)
        digits += textOf(w, b);
    QCOMPARE(digits, u"１０００００１"_s);
    QVERIFY(act(w, u"DIRECT"_s)->isEnabled());
    // Person addressing is checked because opening reset companyMode.
    QVERIFY(act(w, u"KOJINKAISHA(0)"_s)->isChecked());
    QVERIFY(!act(w, u"KOJINKAISHA(1)"_s)->isChecked());
    // Disabled here; senderShownFromTheSenderFile shows it enabled once a sender file exists and a
    // sender mode is on.
    QVERIFY(!btn(w, u"Command6"_s)->isEnabled());
    QCOMPARE(f.ctx.style.honorificCode, 1);
    QVERIFY(!f.ctx.style.companyMode);
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewTest::endsOfTheListOnlyBeep()
{
    PreviewFixture f;
    threeEntries(f);
    PreviewWindow *w = f.open();
    btn(w, u"Command2"_s)->click(); // at the first entry
    // At either end a click only beeps: no box, and the position stays where it was.
    QCOMPARE(f.messages.beeps, 1);
    QCOMPARE(textOf(w, u"Label22"_s), u"1"_s);

    btn(w, u"Command1"_s)->click();
    QCOMPARE(textOf(w, u"Label22"_s), u"2"_s);
    QCOMPARE(textOf(w, u"Label2"_s), u"井上商店　様"_s);
    btn(w, u"Command1"_s)->click();
    QCOMPARE(textOf(w, u"Label2"_s), u"上田一郎　様"_s);
    btn(w, u"Command1"_s)->click(); // at the last entry: no wrap-around
    QCOMPARE(f.messages.beeps, 2);
    QCOMPARE(textOf(w, u"Label22"_s), u"3"_s);
    // workingList.current is zero-based, so position label 3 is index 2.
    QCOMPARE(f.ctx.workingList.current, 2);

    btn(w, u"Command2"_s)->click();
    QCOMPARE(textOf(w, u"Label22"_s), u"2"_s);
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewTest::jointNameDisablesCompanyAddressing()
{
    PreviewFixture f;
    threeEntries(f);
    PreviewWindow *w = f.open();
    // ATENASAKI and both radio buttons are enabled or disabled together, depending on whether the
    // shown entry has a joint name.
    auto companyChoices = [&] {
        return QList<bool>{act(w, u"ATENASAKI"_s)->isEnabled(), opt(w, u"Option3"_s)->isEnabled(),
                           opt(w, u"Option4"_s)->isEnabled()};
    };
    QCOMPARE(companyChoices(), (QList<bool>{false, false, false})); // 青木花子 has a joint name
    btn(w, u"Command1"_s)->click();
    QCOMPARE(companyChoices(), (QList<bool>{true, true, true}));
    // An entry without a joint name leaves the joint-name label empty.
    QCOMPARE(textOf(w, u"Label30"_s), QString());
    btn(w, u"Command2"_s)->click();
    QCOMPARE(companyChoices(), (QList<bool>{false, false, false}));

    // an imported list: its own joint names count when moving
    PreviewFixture g;
    // Imported entries are set straight into the working list, bypassing the address book; only
    // the second has a joint name, in its last field.
    g.ctx.workingList.entries = {{u"1"_s, u"大阪"_s, {}, {}, u"木村"_s, 0, {}, {}},
                                 {u"2"_s, u"京都"_s, {}, {}, u"林"_s, 0, {}, u"花子"_s}};
    g.ctx.workingList.origin = ListOrigin::CsvImport;
    PreviewWindow *v = openPreview(g.ctx, u"はがき印刷（x）"_s, u"x"_s, 300, 300);
    // The first imported entry has no joint name, so company addressing starts enabled and turns
    // off when moving to the second.
    QVERIFY(v->findChild<QAction *>(u"ATENASAKI"_s)->isEnabled());
    btn(v, u"Command1"_s)->click();
    QVERIFY(!v->findChild<QAction *>(u"ATENASAKI"_s)->isEnabled());
    QVERIFY(!opt(v, u"Option4"_s)->isEnabled());
}

void PreviewTest::companyAddressingAndItsRefusal()
{
    PreviewFixture f;
    threeEntries(f);
    // Its reading sorts it after the three others, so it is the fourth entry.
    f.add({u"株式会社山田商事大阪支店営業部"_s, u"えかぶしき"_s}); // 15 characters
    PreviewWindow *w = f.open();
    btn(w, u"Command1"_s)->click(); // 井上商店
    // Option4 is the company choice: the company suffix follows the name with no space, in place
    // of the honorific.
    opt(w, u"Option4"_s)->click();
    QCOMPARE(textOf(w, u"Label2"_s), u"井上商店御中"_s);
    QVERIFY(act(w, u"KOJINKAISHA(1)"_s)->isChecked());
    QVERIFY(!act(w, u"KOJINKAISHA(0)"_s)->isChecked());
    // In company mode the honorific and joint-name buttons are disabled, together with their menu
    // twins KEISENTAKU and ATEREN.
    for (const QString &name : {u"Command8"_s, u"Command9"_s})
        QVERIFY(!btn(w, name)->isEnabled());
    QVERIFY(!act(w, u"ATEREN"_s)->isEnabled());
    QVERIFY(!act(w, u"KEISENTAKU"_s)->isEnabled());

    // back to a person through the menu
    act(w, u"KOJINKAISHA(0)"_s)->trigger();
    QCOMPARE(textOf(w, u"Label2"_s), u"井上商店　様"_s);
    QVERIFY(opt(w, u"Option3"_s)->isChecked());
    QVERIFY(btn(w, u"Command8"_s)->isEnabled());

    // company again, then the next entry is addressed to a person
    act(w, u"KOJINKAISHA(1)"_s)->trigger();
    QCOMPARE(textOf(w, u"Label2"_s), u"井上商店御中"_s);
    // Moving to another entry resets addressing to a person, even though company was chosen on the
    // previous one.
    btn(w, u"Command1"_s)->click();
    QCOMPARE(textOf(w, u"Label2"_s), u"上田一郎　様"_s);
    QVERIFY(opt(w, u"Option3"_s)->isChecked());
    QVERIFY(btn(w, u"Command9"_s)->isEnabled());

    // a company name of 15 characters is refused; the card stays
    btn(w, u"Command1"_s)->click();
    const QString before = textOf(w, u"Label2"_s);
    f.messages.expect(ui::Answer::Ok);
    // Over 14 characters the box appears and the label keeps its person form, yet Option4 and
    // style.companyMode stay set.
    opt(w, u"Option4"_s)->click();
    QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::None, ui::Buttons::Ok, u"誠に申し訳ございませんが、会社名は現在14文字までしかサポートしておりません！"_s}}));
    QCOMPARE(f.messages.beeps, 1);
    QCOMPARE(textOf(w, u"Label2"_s), before);
    QVERIFY(opt(w, u"Option4"_s)->isChecked()); // the choice stays switched
    QVERIFY(f.ctx.style.companyMode);
}

void PreviewTest::honorificKeptAcrossEntriesNotAcrossOpenings()
{
    PreviewFixture f;
    threeEntries(f);
    // the honorific dialog is a later window; this one chooses 殿
    f.nav.onPreviewDialog[PreviewDialog::Honorific] = [&f](PreviewWindow &w, double, double) {
        f.ctx.style.setHonorific(2);
        // composeRecipient runs after the style change so that the labels are redrawn with the new
        // honorific.
        f.ctx.style.useHonorificAsSuffixes();
        w.composeRecipient();
    };
    PreviewWindow *w = f.open();
    btn(w, u"Command8"_s)->click();
    QCOMPARE(textOf(w, u"Label2"_s), u"青木花子　殿"_s);
    QCOMPARE(textOf(w, u"Label30"_s), u"　　次郎　殿"_s);
    // The honorific chosen once carries on to the following entries.
    for (const QString expected : {u"井上商店　殿"_s, u"上田一郎　殿"_s}) {
        btn(w, u"Command1"_s)->click();
        QCOMPARE(textOf(w, u"Label2"_s), expected);
    }
    // Closing and reopening restores the default honorific, as firstEntryComposedAtStart also
    // shows for a leftover style.
    w->close();
    PreviewWindow *again = f.open();
    QCOMPARE(textOf(again, u"Label2"_s), u"青木花子　様"_s);
}

void PreviewTest::dialogsOpenAtTheirPlaces()
{
    PreviewFixture f;
    threeEntries(f);
    QStringList opened;
    QList<QPointF> places;
    // Returns a separate recorder for each dialog, storing its name and the position it was given
    // as x = left, y = top.
    auto hook = [&](const QString &name) {
        return [&, name](PreviewWindow &, double top, double left) {
            opened << name;
            places << QPointF(left, top);
        };
    };
    f.nav.onPreviewDialog[PreviewDialog::DirectSelection] = hook(u"DIRNAME"_s);
    f.nav.onPreviewDialog[PreviewDialog::Honorific] = hook(u"KSSEL"_s);
    f.nav.onPreviewDialog[PreviewDialog::JointName] = hook(u"Form5"_s);
    f.nav.onPreviewDialog[PreviewDialog::PrintPosition] = hook(u"JOUGE"_s);
    f.nav.onPreviewDialog[PreviewDialog::EditAddressee] = hook(u"DATHNSH"_s);
    f.nav.onPreviewDialog[PreviewDialog::SenderEditor] = hook(u"Form3"_s);
    PreviewWindow *w = f.open();
    // Each dialog is expected at a fixed offset from these two values of the preview window.
    const double top = ui::windowTop(w), left = ui::windowLeft(w);
    struct Case {
        QString trigger;
        bool isMenu;
        QString dialog;
        double dy, dx;
    };
    // Each button and its menu twin must open the same dialog at the same offset; the
    // edit-addressee dialog opens at the preview's own corner, offset 0, 0. Command5 is tried
    // without a menu action.
    const Case cases[] = {
        {u"Command7"_s, false, u"DIRNAME"_s, 645, 4550},  {u"DIRECT"_s, true, u"DIRNAME"_s, 645, 4550},
        {u"Command8"_s, false, u"KSSEL"_s, 1800, 3200},   {u"KEISENTAKU"_s, true, u"KSSEL"_s, 1800, 3200},
        {u"Command9"_s, false, u"Form5"_s, 1800, 3200},   {u"ATEREN"_s, true, u"Form5"_s, 1800, 3200},
        {u"Command10"_s, false, u"JOUGE"_s, 1800, 3200},  {u"PRNTCHOU"_s, true, u"JOUGE"_s, 1800, 3200},
        {u"Command11"_s, false, u"DATHNSH"_s, 0, 0},      {u"ATEDAT"_s, true, u"DATHNSH"_s, 0, 0},
        {u"Command5"_s, false, u"Form3"_s, 1000, 2300},
    };
    for (const Case &c : cases) {
        opened.clear();
        places.clear();
        if (c.isMenu)
            act(w, c.trigger)->trigger();
        else
            btn(w, c.trigger)->click();
        QCOMPARE(opened, QStringList{c.dialog});
        // For Command7, for example, the dialog must be asked for at left + 4550 and top + 645.
        QCOMPARE(places[0], QPointF(left + c.dx, top + c.dy));
    }
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewTest::fontFallBack_data()
{
    QTest::addColumn<QStringList>("fonts");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("chosen");
    const QString mincho = u"ＭＳ 明朝"_s, gothic = u"ＭＳ ゴシック"_s, pgothic = u"ＭＳ Ｐゴシック"_s;
    // The rows follow the fallback order. The saved font wins if it is installed. Otherwise the
    // font held in mincho is used, even when listed second; then VFONT; then whichever font comes
    // first in the list.
    QTest::newRow("saved font installed") << QStringList{mincho, gothic, pgothic} << pgothic << pgothic;
    QTest::newRow("saved font gone") << QStringList{gothic, mincho} << u"HG行書体"_s << mincho;
    QTest::newRow("then VFONT") << QStringList{gothic, u"VFONT"_s} << u"HG行書体"_s << u"VFONT"_s;
    QTest::newRow("then the first") << QStringList{pgothic, gothic} << u"HG行書体"_s << pgothic;
}

void PreviewTest::fontFallBack()
{
    QFETCH(QStringList, fonts);
    QFETCH(QString, saved);
    QFETCH(QString, chosen);
    PreviewFixture f;
    threeEntries(f);
    // The installed font list the recording printer reports; the combo lists exactly these, in
    // this order.
    f.printers.fonts = fonts;
    f.ctx.settings.font = saved;
    PreviewWindow *w = f.open();
    auto *combo = w->findChild<QComboBox *>(u"Combo1"_s);
    QCOMPARE(combo->count(), fonts.size());
    QCOMPARE(combo->currentText(), chosen);
    // fontIndex is a position in that same installed list, so it agrees with indexOf.
    QCOMPARE(w->fontIndex(), fonts.indexOf(chosen));
    QCOMPARE(w->chosenFontName(), chosen);
    // the user's choice is what the settings keep
    const int other = (combo->currentIndex() + 1) % fonts.size();
    combo->setCurrentIndex(other);
    // Qt emits activated only on user interaction, not on setCurrentIndex, so it is emitted here
    // by hand to stand for a user's pick.
    emit combo->activated(other);
    QCOMPARE(w->fontIndex(), other);
    // settings.font is written from the combo when the window closes.
    w->close();
    QCOMPARE(f.ctx.settings.font, fonts[other]);
}

void PreviewTest::senderShownFromTheSenderFile()
{
    PreviewFixture f;
    threeEntries(f);
    // Mode 2 shows the sender on one line with a postal mark.
    f.ctx.settings.senderMode = 2;
    // Written as a Shift_JIS line before opening, since the window reads the sender file at
    // opening.
    f.writeSender(u"１２３-４５６７"_s, u"大阪府大阪市北区"_s, u"山田"_s);
    // Kept so the end of the test can prove that switching the sender off leaves the file's bytes
    // unchanged.
    const QByteArray file = readBytes(f.d.file(kSenderFile));
    PreviewWindow *w = f.open();
    // The full-width digits written to the file are shown half-width after the postal mark.
    QCOMPARE(textOf(w, u"Label26"_s), u"〒123-4567"_s);
    // The name label keeps three leading full-width spaces; they remain alone once the sender is
    // switched off.
    QCOMPARE(textOf(w, u"Label13"_s), u"　　　山田"_s);
    QCOMPARE(textOf(w, u"Label11"_s), u"大阪府大阪市北区"_s);
    QCOMPARE(textOf(w, u"Label14"_s), QString());
    QVERIFY(opt(w, u"Option1"_s)->isChecked());
    QVERIFY(btn(w, u"Command6"_s)->isEnabled());
    QCOMPARE(btn(w, u"Command5"_s)->text(), u"差出人データの変更"_s);

    // the New Year's card boxes instead of the line
    opt(w, u"Option2"_s)->click();
    // senderMode is compared as a double, so the setting is held as a floating value; Option2 sets
    // it to 1.
    QCOMPARE(f.ctx.settings.senderMode, 1.0);
    QCOMPARE(textOf(w, u"Label26"_s), QString());
    QCOMPARE(textOf(w, u"Label14"_s) + textOf(w, u"Label28"_s), u"１７"_s);

    // switched off: the sender goes from the card and from memory, not from the file
    btn(w, u"Command6"_s)->click();
    QCOMPARE(f.ctx.settings.senderMode, 0.0);
    QCOMPARE(textOf(w, u"Label13"_s), u"　　　"_s);
    QCOMPARE(textOf(w, u"Label11"_s), QString());
    QCOMPARE(textOf(w, u"Label14"_s), QString());
    QVERIFY(!btn(w, u"Command6"_s)->isEnabled());
    QCOMPARE(btn(w, u"Command5"_s)->text(), u"差出人を表示する"_s);
    QVERIFY(!opt(w, u"Option1"_s)->isEnabled() && !opt(w, u"Option1"_s)->isChecked());
    QVERIFY(!opt(w, u"Option2"_s)->isEnabled() && !opt(w, u"Option2"_s)->isChecked());
    // The in-memory sender is cleared, while the file on disk stays as it was.
    QVERIFY(f.ctx.senders[0].vacant());
    QCOMPARE(readBytes(f.d.file(kSenderFile)), file);
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewTest::missingSenderFileSwitchesTheSenderOff()
{
    PreviewFixture f;
    threeEntries(f);
    // No sender file is written, so this mode cannot hold; the leftover name in memory checks that
    // it is never shown.
    f.ctx.settings.senderMode = 1;
    f.ctx.senders[0].set(SenderFld::Name, u"残り物"_s); // left in memory
    PreviewWindow *w = f.open();
    // Opening without the file drops the mode to 0 and clears senders[0].
    QCOMPARE(f.ctx.settings.senderMode, 0.0);
    QVERIFY(!opt(w, u"Option1"_s)->isEnabled() && !opt(w, u"Option1"_s)->isChecked());
    QVERIFY(!opt(w, u"Option2"_s)->isEnabled() && !opt(w, u"Option2"_s)->isChecked());
    QVERIFY(!btn(w, u"Command6"_s)->isEnabled());
    QCOMPARE(btn(w, u"Command5"_s)->text(), u"差出人を表示する"_s);
    QVERIFY(!textOf(w, u"Label13"_s).contains(u"残り物"_s));
    QVERIFY(f.ctx.senders[0].vacant());
    // Switching the sender off this way does not create the file.
    QVERIFY(!QFile::exists(f.d.file(kSenderFile)));
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewTest::noPrinterClosesItself_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QStringList>("fonts");
    // Both rows raise the same box: a missing printer, or a present printer with no fonts.
    QTest::newRow("no printer") << false << QStringList{u"ＭＳ 明朝"_s};
    QTest::newRow("no vertical font") << true << QStringList{};
}

void PreviewTest::noPrinterClosesItself()
{
    QFETCH(bool, present);
    QFETCH(QStringList, fonts);
    PreviewFixture f;
    threeEntries(f);
    f.printers.present = present;
    f.printers.fonts = fonts;
    f.ctx.settings.font = u"ＭＳ ゴシック"_s;
    f.messages.expect(ui::Answer::Ok);
    // QPointer because the window deletes itself after the box; a raw pointer would dangle.
    QPointer<PreviewWindow> w = f.open();
    QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Error, ui::Buttons::Ok, kNoPrinter}}));
    QCOMPARE(f.messages.beeps, 1);
    // loadFailed is already set while the window still exists, before the deferred close runs.
    QVERIFY(w->loadFailed());
    // Keeps the event loop running until the deferred close has deleted the window.
    QTRY_VERIFY(w.isNull());
    // closed through the close path: back to the print menu, and the next
    // preview starts with ＭＳ 明朝
    QVERIFY(visibleWindow(u"Form1"_s));
    // The saved font is replaced on this path, so the next preview starts from the font checked
    // here.
    QCOMPARE(f.ctx.settings.font, u"ＭＳ 明朝"_s);
    // The close path empties the working list.
    QCOMPARE(f.ctx.workingList.count(), 0);
}

void PreviewTest::closingReturnsByOrigin()
{
    struct Case {
        const char *name;
        ListOrigin origin;
        ListChange listChanged;
        QString shown;       // the window shown afterwards
        int searchReturns;   // -1: not called, else the bookChanged passed
        ListChange listChangedAfter;
    };
    // Search-window origins show no window of their own but call onReturnToSearch with whether the
    // book changed; the other origins show their window and never call it. In every case the
    // change flag ends as None.
    const Case cases[] = {
        {"search window", ListOrigin::SearchWindow, ListChange::None, {}, 0, ListChange::None},
        {"search window, book changed", ListOrigin::SearchWindow, ListChange::Book, {}, 1, ListChange::None},
        {"CSV import", ListOrigin::CsvImport, ListChange::None, u"MN"_s, -1, ListChange::None},
        {"print menu", ListOrigin::PrintMenu, ListChange::None, u"Form1"_s, -1, ListChange::None},
    };
    for (const Case &c : cases) {
        PreviewFixture f;
        threeEntries(f);
        // A sender in mode 2 with a file makes the later checks meaningful: senders[0] is cleared,
        // yet the mode survives.
        f.ctx.settings.senderMode = 2;
        f.writeSender(u"1234567"_s, u"大阪"_s, u"山田"_s);
        int searchReturn = -1;
        // Maps the flag to 0 or 1, so the initial -1 still means the hook was never called.
        f.nav.onReturnToSearch = [&](bool changed) { searchReturn = changed ? 1 : 0; };
        // Hidden first, so a visible Form1 afterwards must have been shown by the close path.
        f.menu->hide();
        PreviewWindow *w = f.open(c.origin);
        // Set after opening so that this is the value the close path sees.
        f.ctx.workingList.change = c.listChanged;
        const double top = ui::windowTop(w), left = ui::windowLeft(w);
        btn(w, u"Command4"_s)->click();
        // Lets the deferred close and the showing of the next window run.
        QTest::qWait(0);
        QVERIFY2(!visibleWindow(u"Form2"_s), c.name);
        QCOMPARE(searchReturn, c.searchReturns);
        QCOMPARE(f.ctx.workingList.change, c.listChangedAfter);
        if (!c.shown.isEmpty())
            QVERIFY2(visibleWindow(c.shown), c.name);
        if (c.origin == ListOrigin::PrintMenu) {
            QWidget *menu = visibleWindow(u"Form1"_s);
            QCOMPARE(btn(menu, u"Command3"_s)->text(), u"メインメニュー"_s);
            // The menu is expected at preview top + 1450 and left + 2400, kept on screen by
            // placeOnScreenTwips with the screen size converted to twips; 16 units absorb rounding
            // through pixels.
            const QPoint expected = ui::placeOnScreenTwips(top + 1450, left + 2400, ui::windowWidth(menu),
                                                           ui::windowHeight(menu),
                                                           ui::pxToTwips(menu->screen()->geometry().width()),
                                                           ui::pxToTwips(menu->screen()->geometry().height()));
            QVERIFY(qAbs(ui::windowTop(menu) - expected.y()) < 16);
            QVERIFY(qAbs(ui::windowLeft(menu) - expected.x()) < 16);
        }
        QCOMPARE(f.ctx.workingList.count(), 0);
        // The origin is reset to PrintMenu whatever it was on opening.
        QCOMPARE(f.ctx.workingList.origin, ListOrigin::PrintMenu);
        QVERIFY(f.ctx.senders[0].vacant());
        QCOMPARE(f.ctx.settings.senderMode, 2.0); // the sender display survives the window
        QVERIFY(f.messages.boxes.isEmpty());
    }
}

void PreviewTest::changedImportedListAsksBeforeClosing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveCancelled");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<bool>("saved");
    // No closes without saving; Cancel keeps the window; Yes opens the save hook and closes unless
    // that save is cancelled.
    QTest::newRow("no") << int(ui::Answer::No) << false << false << false;
    QTest::newRow("cancel") << int(ui::Answer::Cancel) << false << true << false;
    QTest::newRow("yes, saved") << int(ui::Answer::Yes) << false << false << true;
    QTest::newRow("yes, save cancelled") << int(ui::Answer::Yes) << true << true << true;
}

void PreviewTest::changedImportedListAsksBeforeClosing()
{
    QFETCH(int, answer);
    QFETCH(bool, saveCancelled);
    QFETCH(bool, stays);
    QFETCH(bool, saved);
    PreviewFixture f;
    f.ctx.workingList.entries = {{u"1"_s, u"大阪"_s, {}, {}, u"木村"_s, 0, {}, {}}};
    f.ctx.workingList.origin = ListOrigin::CsvImport;
    bool saveOpened = false;
    // Stands in for the save dialog and records that it was asked for.
    f.nav.onSaveList = [&](PreviewWindow &) {
        saveOpened = true;
        return saveCancelled ? SaveResult::Cancelled : SaveResult::Saved;
    };
    QPointer<PreviewWindow> w = openPreview(f.ctx, u"はがき印刷（取込）"_s, u"取込リスト"_s, 300, 300);
    // Marked changed after opening so that closing has something to ask about.
    f.ctx.workingList.change = ListChange::ImportedList;
    f.messages.expect(ui::Answer(answer));
    // close() goes through the window's close handling, which raises the question before deciding.
    w->close();
    QTest::qWait(0);
    QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Question, ui::Buttons::YesNoCancel, u"取込リストは更新されています。保存しますか？"_s}}));
    QCOMPARE(f.messages.beeps, 1);
    QCOMPARE(saveOpened, saved);
    QCOMPARE(!w.isNull(), stays);
    // The change flag is cleared only when the window actually closes.
    QCOMPARE(f.ctx.workingList.change, stays ? ListChange::ImportedList : ListChange::None);
    if (!stays)
        QVERIFY(f.menu->isVisible());
}

void PreviewTest::searchWindowStartPosition()
{
    PreviewFixture f;
    threeEntries(f);
    // Start position 2 is zero-based: the window opens on the third entry, and startPosition is
    // cleared to 0 once used.
    PreviewWindow *w = f.open(ListOrigin::SearchWindow, 2);
    QCOMPARE(textOf(w, u"Label22"_s), u"3"_s);
    QCOMPARE(textOf(w, u"Label2"_s), u"上田一郎　様"_s);
    QCOMPARE(f.ctx.workingList.startPosition, 0);
}

void PreviewTest::compositionFailureShowsItsBox()
{
    PreviewFixture f;
    threeEntries(f);
    // A 41-character address whose reading sorts after the others, so it is the fourth entry;
    // composing it fails.
    f.add({u"江川"_s, u"えがわ"_s, u"1234567"_s, QString(41, u'町')});
    PreviewWindow *w = f.open();
    // Two clicks reach the third entry without any box.
    for (int i = 0; i < 2; ++i)
        btn(w, u"Command1"_s)->click();
    f.messages.expect(ui::Answer::Ok);
    btn(w, u"Command1"_s)->click();
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.boxes[0].icon, ui::Icon::Error);
    QCOMPARE(f.messages.boxes[0].buttons, ui::Buttons::Ok);
    // Only the first character of the box text is fixed here.
    QVERIFY(f.messages.boxes[0].text.startsWith(u"9"_s));
    QCOMPARE(f.messages.beeps, 1);
    // The position still advances to the failing entry.
    QCOMPARE(textOf(w, u"Label22"_s), u"4"_s);
    // the previous addressee's name does not stand under the new position
    QVERIFY(!textOf(w, u"Label2"_s).contains(u"上田"_s));
}

namespace {

// Where a template cell's character stands on the card face, in its pixels.
QRectF cellOnFace(const QWidget *face, const TemplateCell &c, std::int16_t hgkh, std::int16_t hgkw)
{
    // Scale factors from paper units to face pixels; em is c.size × 20 paper units, so a size of
    // 10 gives a 200-unit square.
    const PaperSize paper = paperSize(Paper::Postcard);
    const double sx = face->width() / paper.width, sy = face->height() / paper.height;
    const double em = c.size * 20;
    // x centres the em square on the cell's axis, and y starts at the cell's top; both add
    // kPrintableOrigin before scaling.
    return QRectF((cellAxis(c, hgkw) - em / 2 + kPrintableOrigin) * sx, (cellTop(c, hgkh) + kPrintableOrigin) * sy,
                  em * sx, em * sy);
}

QImage faceImage(QWidget *w)
{
    QWidget *face = w->findChild<QWidget *>(u"CardFace"_s);
    QImage img(face->size(), QImage::Format_ARGB32);
    // Filled white first so that any area the face leaves unpainted counts as no ink.
    img.fill(Qt::white);
    face->render(&img);
    return img;
}

int inkIn(const QImage &img, const QRectF &r, bool red = false)
{
    int ink = 0;
    // Rounded outward to whole pixels, then clipped to the image so that pixelColor is never asked
    // for a point outside it.
    const QRect box = r.toAlignedRect().intersected(img.rect());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Red means a strong red channel with weak green and blue; otherwise ink is any pixel
            // with a gray level below 128.
            if (red ? (c.red() > 150 && c.green() < 110 && c.blue() < 110) : qGray(c.rgb()) < 128)
                ++ink;
        }
    }
    return ink;
}

} // namespace

void PreviewTest::cardFaceShowsWhatPrints()
{
    PreviewFixture f;
    threeEntries(f);
    // Mode 0 keeps the sender off the face, so only recipient cells carry ink.
    f.ctx.settings.senderMode = 0;
    PreviewWindow *w = f.open();
    // Shown and exposed so the face has its final size before its geometry is compared or
    // rendered.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QWidget *face = w->findChild<QWidget *>(u"CardFace"_s);
    QVERIFY(face);
    // The face sits exactly over the Shape1 outline.
    QCOMPARE(face->geometry(), child(w, u"Shape1"_s)->geometry());

    // the name column of 青木花子 as the template prints it: a character in
    // each cell but the empty one above the honorific
    const Template tpl = fillTemplate(f.ctx.card, SenderMode::None);
    QImage img = faceImage(w);
    for (const TemplateCell &c : tpl.cells) {
        if (c.source != CellSource::NameColumn && c.source != CellSource::SecondNameColumn)
            continue;
        const QRectF r = cellOnFace(face, c, f.ctx.settings.hgkh, f.ctx.settings.hgkw);
        // A cell counts as blank when it is empty or holds one full-width space.
        const bool blank = c.text.isEmpty() || c.text == u"　"_s;
        if (blank)
            QVERIFY2(inkIn(img, r) == 0, qPrintable(c.name));
        else
            QVERIFY2(inkIn(img, r) > 20, qPrintable(c.name + u' ' + c.text));
    }

    // the print position moves what the face shows with the print: 1 cm to
    // the right
    auto inkLeft = [](const QImage &i) {
        for (int x = 0; x < i.width(); ++x)
            for (int y = 0; y < i.height(); ++y)
                if (qGray(i.pixel(x, y)) < 128)
                    return x;
        return -1;
    };
    const int leftBefore = inkLeft(img);
    // Lowering hgkw by 567 is what moves the print 1 cm to the right.
    f.nav.onPreviewDialog[PreviewDialog::PrintPosition] = [&](PreviewWindow &, double, double) { f.ctx.settings.hgkw -= 567; };
    btn(w, u"Command10"_s)->click();
    img = faceImage(w);
    // The expected shift in face pixels; 1.5 pixels of tolerance absorb rounding.
    const double cm = 567 * face->width() / paperSize(Paper::Postcard).width;
    QVERIFY2(std::abs(inkLeft(img) - leftBefore - cm) <= 1.5,
             qPrintable(u"moved %1 px, 1 cm is %2"_s.arg(inkLeft(img) - leftBefore).arg(cm)));
    // Taken from the first card's template and checked below with the moved settings on the next
    // card.
    const TemplateCell first = *tpl.find(u"Label9(0)"_s);

    // the next card is drawn as it is shown
    btn(w, u"Command1"_s)->click();
    QVERIFY(textOf(w, u"Label2"_s).startsWith(u"井上"_s));
    img = faceImage(w);
    QVERIFY(inkIn(img, cellOnFace(face, first, f.ctx.settings.hgkh, f.ctx.settings.hgkw)) > 20);
}

void PreviewTest::overflowingColumnsAreFramedInRed()
{
    PreviewFixture f;
    f.add({u"青木花子"_s, u"あおきはなこ"_s, u"100-0001"_s, u"東京都千代田区千代田一丁目一番一号大手町新丸の内三井住友信託銀行本店別館"_s}); // 36
    f.add({u"井上"_s, u"いのうえ"_s});
    f.ctx.settings.senderMode = 0;
    PreviewWindow *w = f.open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *face = w->findChild<cardpicture::CardFace *>(u"CardFace"_s);
    QVERIFY(face);
    // Only the overflowing address column is framed.
    QCOMPARE(face->framedColumns(), (std::vector<CellSource>{CellSource::AddressLine1}));
    const QRectF frame = face->columnFrame(CellSource::AddressLine1);
    QImage img = faceImage(w);
    // the frame's edges are red, and so are the characters cut off, below
    // the 29 that print condensed
    QVERIFY(inkIn(img, QRectF(frame.left() - 1, frame.center().y(), 3, 1), true) > 0);
    QVERIFY(inkIn(img, QRectF(frame.center().x(), frame.bottom() - 1, 1, 3), true) > 0);
    const ColumnFit fit = fitColumn(f.ctx.card, CellSource::AddressLine1);
    // At its condensed pitch the column holds 29 characters.
    QCOMPARE(fit.characters, 29);
    TemplateCell firstCut = *emptyTemplate().find(u"Label6(0)"_s);
    // Moving the first cell of the column down by pitch × 29 lands where the 30th character, the
    // first one cut off, is drawn.
    firstCut.top += fit.pitch * fit.characters;
    QVERIFY(inkIn(img, cellOnFace(face, firstCut, f.ctx.settings.hgkh, f.ctx.settings.hgkw), true) > 10);
    // printing leaves the frame and the cut characters out
    btn(w, u"Command3"_s)->click();
    QString printed;
    for (const PrintCall &c : f.printers.lastJob().texts())
        printed += c.text;
    // The printed text holds the first 29 characters, and the 30th never reaches the printer.
    QVERIFY(printed.contains(u"東京都千代田区千代田一丁目一番一号大手町新丸の内三井住友信"_s));
    QVERIFY(!printed.contains(u"託"_s));

    // the next card fits: no frame
    btn(w, u"Command1"_s)->click();
    QVERIFY(face->framedColumns().empty());
    img = faceImage(w);
    // With no frame, no red pixel remains anywhere on the face.
    QCOMPARE(inkIn(img, img.rect(), true), 0);
}

// The option menu's two separators are lines, with no text of their own
// for the style to draw beside them.
void PreviewTest::menuSeparatorsArePlainLines()
{
    PreviewFixture f;
    // The mark is on this time, so the new-year list has one entry and the menu is built as usual.
    f.add({u"山田太郎"_s, u"やまだたろう"_s, u"123-4567"_s, u"東京都"_s, {}, true});
    buildWorkingList(f.ctx.dir, f.ctx.book, ListKind::NewYear, WorkFile::Other, f.ctx.workingList);
    PreviewWindow *w = openPreview(f.ctx, u"はがき印刷（年賀状リスト）"_s, u"年賀状を出すリスト"_s, 300, 300);
    auto *menu = w->findChild<QMenu *>(u"OPT"_s);
    QVERIFY(menu);
    QStringList layout;
    for (QAction *a : menu->actions())
        layout << (a->isSeparator() ? u"|"_s + a->text() + u"|"_s : a->objectName());
    QCOMPARE(layout.join(u' '), u"DIRECT || PRNTCHOU YOUSHI LABELSTART KEISENTAKU ATEREN ATENASAKI ATEDAT || RENHGKPRNT PDFSAVE"_s);
    for (const QString &name : {u"SEN1"_s, u"SEN2"_s})
        QVERIFY2(act(w, name) && act(w, name)->isSeparator(), qPrintable(name));
    w->close();
}

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
