/*
 * Drives the preview window's dialogs through a PreviewFixture, with the rules of the layout code
 * seen from the user's side. Each test opens a dialog by button or menu action and acts inside it
 * while it is shown. It then checks the shared context (style, settings, working list, address
 * book, senders), the preview's labels, the message boxes and beeps recorded by the fixture, and
 * the bytes of the book and sender files on disk. Work inside a dialog is registered with
 * whenShown before the triggering click. Answers to message boxes are queued with messages.expect
 * before the action that raises them.
 */
#include "support/controls.h"
#include "compose/addresseeedit.h"
#include "compose/dialogs.h"
#include "compose/directselect.h"
#include "compose/previewfixture.h"
#include "compose/sendereditor.h"
#include "ui/units.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

const QString kSpace = QString(QChar(0x3000));
QString spaces(int n) { return QString(n, QChar(0x3000)); }


// Opens a dialog by clicking a preview button or triggering a menu entry,
// runs act inside it and checks that act was reached.
template <class F> bool openFrom(QWidget *preview, const QString &trigger, const QString &dialog, F inside)
{
    // reached stays false when the dialog never appears, which each caller asserts through
    // openFrom's result.
    bool reached = false;
    whenShown(dialog, [&](QWidget *d) {
        reached = true;
        inside(d);
    });
    // Preview buttons are named Command followed by a number; any other trigger is taken as the
    // name of a menu action.
    if (trigger.startsWith(u"Command"_s))
        btn(preview, trigger)->click();
    else
        act(preview, trigger)->trigger();
    return reached;
}

// The line of an entry of the fixture in PORTOME0.DAT; nullopt is a field
// that holds no value.
QByteArray bookLine(const Field &postal, const Field &address1, const Field &address2, const Field &address3,
                    const Field &name, const Field &reading, const Field &joint)
{
    // A field with a value is written quoted, and a field with no value leaves nothing between its
    // commas. The whole line is encoded with sjis so it can be searched for in the saved file's
    // bytes.
    auto q = [](const Field &s) { return s ? u"\""_s + *s + u"\""_s : QString(); };
    return sjis(q(postal) + u","_s + q(address1) + u","_s + q(address2) + u","_s + q(address3) + u","_s + q(name)
                + u","_s + q(reading) + u",,,,"_s + q(u"Ｘ"_s) + u",,,,,"_s + q(joint) + u",\r\n"_s);
}

QByteArray bookBytes(AddressBook book)
{
    // The expected file content for a book, encoded the same way as the saved file it is compared
    // with.
    return sjis(formatAddressBook(book));
}

// A list as the CSV import leaves it: no book slots, no readings.
void importList(PreviewFixture &f, const QList<QStringList> &rows, const QString &title = u"取引先"_s)
{
    WorkingList &list = f.ctx.workingList;
    // The fixture's working list is rebuilt from scratch; missing cells in a row become empty
    // strings through QStringList::value.
    list.clear();
    for (const QStringList &r : rows) {
        WorkingEntry e;
        e.name = r.value(0);
        e.postalCode = r.value(1);
        e.addressLine1 = r.value(2);
        e.jointName = r.value(3);
        list.entries.push_back(e);
    }
    // CsvImport makes the joint name come from each entry itself rather than from a book slot.
    list.origin = ListOrigin::CsvImport;
    list.title = title;
}

PreviewWindow *openImported(PreviewFixture &f)
{
    // Opens a preview on the imported list, with the window title and the caption built from the
    // list's title.
    return openPreview(f.ctx, u"はがき印刷（"_s + f.ctx.workingList.title + u"）"_s, f.ctx.workingList.title, 300,
                       300);
}

} // namespace

class PreviewDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all the tests, so every window is built with the same font substitutions.
    void initTestCase() { installFontSubstitutions(); }
    void everyDialogOpensFromButtonAndMenu();
    void honorificCarriedToTheNextEntry();
    void jointNameStoredAndErased_data();
    void jointNameStoredAndErased();
    void jointNameOfOneFullWidthSpace();
    void addressBookEditConfirmed();
    void addressBookEditRefused();
    void importedEditPadsTheLines();
    void senderFilledSwitchedAndSaved();
    void senderEditorLoadedHiddenByThePreview();
    void senderFileThatCannotBeWritten();
    void damagedSenderLineIsToldOnceAndKeptUntilOk();
    void directJump();
    void directSelectionOfAnImportedList();
    void printPositionLabels_data();
    void printPositionLabels();
    void printPositionConfirmedAndCancelled();
};

void PreviewDialogsTest::everyDialogOpensFromButtonAndMenu()
{
    PreviewFixture f;
    f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    f.add({u"青木花子"_s, u"あおきはなこ"_s});
    PreviewWindow *w = f.open();
    // Dialog positions are checked relative to the preview's outer top-left, taken before any
    // dialog opens.
    const double top = ui::windowTop(w), left = ui::windowLeft(w);
    struct Case {
        const char *trigger;
        const char *dialog;
        double dy, dx; // negative: centred on the preview
    };
    // Each dialog is reached both by a button and by a menu action and must open at the same place
    // either way.
    const Case cases[] = {
        {"Command7", "DIRNAME", 645, 4550},  {"DIRECT", "DIRNAME", 645, 4550},
        {"Command8", "KSSEL", 1800, 3200},   {"KEISENTAKU", "KSSEL", 1800, 3200},
        {"Command9", "Form5", 1800, 3200},   {"ATEREN", "Form5", 1800, 3200},
        {"Command10", "JOUGE", 1800, 3200},  {"PRNTCHOU", "JOUGE", 1800, 3200},
        {"Command11", "DATHNSH", -1, -1},    {"ATEDAT", "DATHNSH", -1, -1},
        {"Command5", "Form3", 1000, 2300},
    };
    const AddresseeStyle style = f.ctx.style;
    const Settings settings = f.ctx.settings;
    for (const Case &c : cases) {
        const QString dialog = QString::fromLatin1(c.dialog);
        const bool reached = openFrom(w, QString::fromLatin1(c.trigger), dialog, [&](QWidget *d) {
            QVERIFY2(d->isModal(), c.trigger);
            QCOMPARE(d->parentWidget(), w);
            if (c.dy >= 0) {
                QVERIFY2(near(ui::windowTop(d), top + c.dy), c.trigger);
                QVERIFY2(near(ui::windowLeft(d), left + c.dx), c.trigger);
            } else {
                // centred, outer size on outer size
                QVERIFY2(near(ui::windowTop(d) + ui::windowHeight(d) / 2, top + ui::windowHeight(w) / 2), c.trigger);
                QVERIFY2(near(ui::windowLeft(d) + ui::windowWidth(d) / 2, left + ui::windowWidth(w) / 2), c.trigger);
            }
            btn(d, u"Command2"_s)->click(); // ｷｬﾝｾﾙ
        });
        QVERIFY2(reached, c.trigger);
        // After ｷｬﾝｾﾙ the dialog must no longer be visible.
        QVERIFY2(!visibleWindow(dialog), c.trigger);
    }
    // every one was cancelled: nothing changed
    QVERIFY(f.ctx.style == style);
    QCOMPARE(f.ctx.settings.hgkh, settings.hgkh);
    QCOMPARE(f.ctx.settings.senderNo, settings.senderNo);
    QCOMPARE(f.ctx.workingList.current, 0);
    QCOMPARE(readBytes(f.d.file(kBookFile)), QByteArray("<missing>"));
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewDialogsTest::honorificCarriedToTheNextEntry()
{
    PreviewFixture f;
    f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    f.add({u"青木花子"_s, u"あおきはなこ"_s});
    PreviewWindow *w = f.open();
    // The list is ordered by reading, so 青木 (あおき) comes first although it was added second; the
    // name column is the name, a fitting space and the honorific.
    QCOMPARE(textOf(w, u"Label2"_s), u"青木花子　様"_s);

    // 様 is chosen when the preview has just opened; くん goes onto this card
    QVERIFY(openFrom(w, u"Command8"_s, u"KSSEL"_s, [&](QWidget *d) {
        QVERIFY(opt(d, u"Option1"_s)->isChecked());
        QCOMPARE(d->windowTitle(), u"敬称選択"_s);
        // Options 1 to 8 stand for codes 1 to 8 and Option9 for code 0; OK applies the code to the
        // honorific and both suffixes.
        opt(d, u"Option7"_s)->click();
        btn(d, u"Command1"_s)->click();
    }));
    QCOMPARE(f.ctx.style.honorificCode, 7);
    QCOMPARE(f.ctx.style.nameSuffix, u"くん"_s);
    QCOMPARE(textOf(w, u"Label2"_s), u"青木花子　くん"_s);
    // ... and onto the next one
    btn(w, u"Command1"_s)->click();
    QCOMPARE(textOf(w, u"Label2"_s), u"上田一郎　くん"_s);

    // a cancelled choice changes nothing
    QVERIFY(openFrom(w, u"KEISENTAKU"_s, u"KSSEL"_s, [&](QWidget *d) {
        QVERIFY(opt(d, u"Option7"_s)->isChecked());
        opt(d, u"Option2"_s)->click();
        btn(d, u"Command2"_s)->click();
    }));
    QCOMPARE(f.ctx.style.honorific, u"くん"_s);
    QCOMPARE(textOf(w, u"Label2"_s), u"上田一郎　くん"_s);

    // no honorific: one empty cell after the name, for one written by hand
    QVERIFY(openFrom(w, u"Command8"_s, u"KSSEL"_s, [&](QWidget *d) {
        opt(d, u"Option9"_s)->click();
        btn(d, u"Command1"_s)->click();
    }));
    QCOMPARE(f.ctx.style.honorificCode, 0);
    QCOMPARE(f.ctx.style.honorific, kSpace);
    // Code 0's honorific is itself one full-width space, so the column ends in two: the fitting
    // space and the blank cell.
    QCOMPARE(textOf(w, u"Label2"_s), u"上田一郎　"_s + kSpace);
    // code 0 opens with the last choice selected
    QVERIFY(openFrom(w, u"Command8"_s, u"KSSEL"_s, [&](QWidget *d) {
        QVERIFY(opt(d, u"Option9"_s)->isChecked());
        btn(d, u"Command2"_s)->click();
    }));
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewDialogsTest::jointNameStoredAndErased_data()
{
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QString>("trigger");
    QTest::newRow("address book list, button") << false << u"Command9"_s;
    QTest::newRow("imported list, menu") << true << u"ATEREN"_s;
}

void PreviewDialogsTest::jointNameStoredAndErased()
{
    QFETCH(bool, imported);
    QFETCH(QString, trigger);
    PreviewFixture f;
    const int slot = f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    f.add({u"和田三郎"_s, u"わださぶろう"_s});
    // A false result means the save succeeded; the file now exists, so the later byte comparisons
    // can tell a write from none.
    QVERIFY(!saveAddressBook(f.ctx.dir, f.ctx.book));
    const QByteArray before = readBytes(f.d.file(kBookFile));
    const AddressBook bookBefore = f.ctx.book;
    PreviewWindow *w;
    if (imported) {
        importList(f, {{u"上田一郎"_s, u"123-4567"_s, u"東京都千代田区"_s}, {u"和田三郎"_s}});
        w = openImported(f);
    } else {
        w = f.open();
    }
    // The company addressee choice is enabled only while the current card has no joint name, as
    // the checks after storing and erasing show.
    QVERIFY(act(w, u"ATENASAKI"_s)->isEnabled());
    const QString joint = u"　　次郎"_s;

    QVERIFY(openFrom(w, trigger, u"Form5"_s, [&](QWidget *d) {
        QCOMPARE(d->windowTitle(), u"宛名連名"_s);
        QCOMPARE(textOf(d, u"Label3"_s), u"上田一郎"_s);
        QCOMPARE(box(d, u"Text1"_s)->text(), QString());
        QVERIFY(btn(d, u"Command3"_s)->isHidden());
        box(d, u"Text1"_s)->setText(joint);
        btn(d, u"Command1"_s)->click();
    }));
    // the card has its joint name and can no longer go to a company
    QCOMPARE(textOf(w, u"Label30"_s), u"　　次郎　様"_s);
    QVERIFY(!act(w, u"ATENASAKI"_s)->isEnabled());
    QVERIFY(!opt(w, u"Option3"_s)->isEnabled() && !opt(w, u"Option4"_s)->isEnabled());
    // An imported list stores the joint name only in its entry and leaves both the book and its
    // file untouched. A book list stores it in the slot, saves the file and keeps the previous
    // file as the backup.
    if (imported) {
        QCOMPARE(f.ctx.workingList.entries[0].jointName, joint);
        QCOMPARE(f.ctx.book.at(slot).jointName(), QString());
        QCOMPARE(readBytes(f.d.file(kBookFile)), before);
    } else {
        QCOMPARE(f.ctx.book.at(slot).jointName(), joint);
        AddressBook expected = bookBefore;
        expected.at(slot).set(Fld::JointName, joint);
        const QByteArray saved = readBytes(f.d.file(kBookFile));
        QCOMPARE(saved, bookBytes(expected));
        QVERIFY(saved.contains(bookLine(u"123-4567"_s, u"東京都千代田区"_s, std::nullopt, std::nullopt, u"上田一郎"_s,
                                        u"うえだいちろう"_s, joint)));
        QCOMPARE(readBytes(f.d.file(kBookBackupFile)), before);
    }

    // erased: the second column goes at once, the choice opens again
    QVERIFY(openFrom(w, trigger, u"Form5"_s, [&](QWidget *d) {
        // On reopening, the box shows the stored joint name and the erase button, Command3, is
        // shown.
        QCOMPARE(box(d, u"Text1"_s)->text(), joint);
        QVERIFY(!btn(d, u"Command3"_s)->isHidden());
        btn(d, u"Command3"_s)->click();
    }));
    // Erasing clears the second name column at once and enables the company choice again.
    QCOMPARE(textOf(w, u"Label30"_s), QString());
    QCOMPARE(f.ctx.card.secondNameColumn, QString());
    QVERIFY(act(w, u"ATENASAKI"_s)->isEnabled());
    QVERIFY(opt(w, u"Option3"_s)->isEnabled() && opt(w, u"Option4"_s)->isEnabled());
    // The imported entry's own joint name is emptied as well.
    if (imported)
        QCOMPARE(f.ctx.workingList.entries[0].jointName, QString());
    QCOMPARE(f.ctx.book.at(slot).jointName(), QString());
    // an erased joint name is stored as the empty text it was written with
    QCOMPARE(readBytes(f.d.file(kBookFile)), before);
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewDialogsTest::jointNameOfOneFullWidthSpace()
{
    PreviewFixture f;
    const int slot = f.add({u"上田一郎"_s, u"うえだいちろう"_s, u"123-4567"_s, u"東京都千代田区"_s, kSpace});
    PreviewWindow *w = f.open();
    QVERIFY(!act(w, u"ATENASAKI"_s)->isEnabled()); // one space counts as a joint name here

    // the dialog takes it for none, in memory only
    QVERIFY(openFrom(w, u"ATEREN"_s, u"Form5"_s, [&](QWidget *d) {
        QCOMPARE(box(d, u"Text1"_s)->text(), QString());
        QVERIFY(btn(d, u"Command3"_s)->isHidden());
        btn(d, u"Command2"_s)->click();
    }));
    QCOMPARE(f.ctx.book.at(slot).jointName(), QString());
    // Cancelling wrote nothing: the book file has never been saved in this test.
    QCOMPARE(readBytes(f.d.file(kBookFile)), QByteArray("<missing>"));
    QVERIFY(!act(w, u"ATENASAKI"_s)->isEnabled()); // cancelled: the preview is untouched

    // OK with the box empty stores no joint name and opens the 宛先 choice
    const AddressBook bookBefore = f.ctx.book;
    QVERIFY(openFrom(w, u"Command9"_s, u"Form5"_s, [&](QWidget *d) { btn(d, u"Command1"_s)->click(); }));
    QVERIFY(act(w, u"ATENASAKI"_s)->isEnabled());
    QVERIFY(opt(w, u"Option4"_s)->isEnabled());
    // OK writes the book file even though the in-memory book did not change.
    QCOMPARE(readBytes(f.d.file(kBookFile)), bookBytes(bookBefore));
    QCOMPARE(textOf(w, u"Label30"_s), QString());
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewDialogsTest::addressBookEditConfirmed()
{
    PreviewFixture f;
    const int slot = f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    f.ctx.book.at(slot).set(Fld::AddressLine2, u"ABC  "_s);
    // Opened as from the search window, so the entries refer to book slots.
    PreviewWindow *w = f.open(ListOrigin::SearchWindow);
    const AddressBook bookBefore = f.ctx.book;
    // ABC followed by two half-width spaces trims to ABC, which is padded to end in the fifteenth
    // cell: twelve full-width spaces and three letters.
    const QString aligned = spaces(12) + u"ABC"_s;

    // opening the small form realigns line 2 in the list at once, even when cancelled
    QVERIFY(openFrom(w, u"ATEDAT"_s, u"DATHNSH"_s, [&](QWidget *d) {
        QCOMPARE(d->windowTitle(), u"宛名データの編集"_s);
        auto *ed = qobject_cast<ui::FormWindow *>(d);
        // A book entry gets the small form, 5340 by 4200 twips, with the line controls hidden and
        // the hint labels empty.
        QCOMPARE(ed->surface()->size(), QSize(ui::twipsToPx(5340), ui::twipsToPx(4200)));
        QVERIFY(d->width() < ui::twipsToPx(6000));
        QVERIFY(child(d, u"Line1"_s)->isHidden() && child(d, u"Line2"_s)->isHidden());
        for (const QString &hint : {u"Label4"_s, u"Label14(0)"_s, u"Label14(1)"_s, u"Label6(0)"_s, u"Label6(1)"_s})
            QCOMPARE(textOf(d, hint), QString());
        QCOMPARE(child(d, u"Text3"_s)->width(), ui::twipsToPx(3735));
        QCOMPARE(box(d, u"Text3"_s)->text(), aligned);
        QCOMPARE(box(d, u"Text1"_s)->text(), u"123-4567"_s);
        QCOMPARE(box(d, u"Text4"_s)->text(), u"上田一郎"_s);
        btn(d, u"Command2"_s)->click();
    }));
    QCOMPARE(f.ctx.workingList.entries[0].addressLine2, aligned);
    QCOMPARE(f.ctx.book.at(slot).addressLine2(), u"ABC  "_s);
    QCOMPARE(readBytes(f.d.file(kBookFile)), QByteArray("<missing>"));
    // The realigned line is in the working list only; the book slot keeps the original text, no
    // file is written and no change is recorded.
    QCOMPARE(f.ctx.workingList.change, ListChange::None);

    // a new postal code, confirmed
    f.messages.expect(ui::Answer::Yes);
    QVERIFY(openFrom(w, u"Command11"_s, u"DATHNSH"_s, [&](QWidget *d) {
        box(d, u"Text1"_s)->setText(u"123-4568"_s);
        btn(d, u"Command1"_s)->click();
        QVERIFY(!d->isVisible());
    }));
    // A single question box naming the entry, with one beep.
    QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Question, ui::Buttons::YesNo, u"『上田一郎』さんの住所録ﾃﾞｰﾀを変更します。よろしいですか？"_s}}));
    QCOMPARE(f.messages.beeps, 1);
    QCOMPARE(f.ctx.workingList.entries[0].postalCode, u"123-4568"_s);
    QCOMPARE(f.ctx.book.at(slot).postalCode(), u"123-4568"_s);
    AddressBook expected = bookBefore;
    expected.at(slot).set(Fld::PostalCode, u"123-4568"_s);
    expected.at(slot).set(Fld::AddressLine2, aligned);
    expected.at(slot).set(Fld::AddressLine3, QString());
    const QByteArray saved = readBytes(f.d.file(kBookFile));
    QCOMPARE(saved, bookBytes(expected));
    QVERIFY(saved.contains(bookLine(u"123-4568"_s, u"東京都千代田区"_s, aligned, QString(), u"上田一郎"_s,
                                    u"うえだいちろう"_s, QString())));
    // The preview is recomposed, so the label showing the last postal digit now shows ８ from
    // 123-4568.
    QCOMPARE(textOf(w, u"Label33"_s), u"８"_s);
    QCOMPARE(f.ctx.workingList.change, ListChange::Book);

    // OK without a change: no question, but the file is written anyway
    QFile::remove(f.d.file(kBookFile));
    f.messages.reset();
    QVERIFY(openFrom(w, u"Command11"_s, u"DATHNSH"_s, [&](QWidget *d) { btn(d, u"Command1"_s)->click(); }));
    QVERIFY(f.messages.boxes.isEmpty());
    QCOMPARE(readBytes(f.d.file(kBookFile)), saved);
}

void PreviewDialogsTest::addressBookEditRefused()
{
    PreviewFixture f;
    const int slot = f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    PreviewWindow *w = f.open();
    const AddressBook bookBefore = f.ctx.book;
    const WorkingEntry entryBefore = f.ctx.workingList.entries[0];

    f.messages.expect(ui::Answer::Ok); // the empty name
    f.messages.expect(ui::Answer::No); // the change question
    QVERIFY(openFrom(w, u"Command11"_s, u"DATHNSH"_s, [&](QWidget *d) {
        // the name cannot be erased here
        box(d, u"Text4"_s)->setText(QString());
        btn(d, u"Command1"_s)->click();
        // The empty-name refusal keeps the dialog open and puts the stored name back in its box.
        QVERIFY(d->isVisible());
        QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Error, ui::Buttons::Ok, u"ここでは、氏名の消去はできません！"_s}}));
        QCOMPARE(box(d, u"Text4"_s)->text(), u"上田一郎"_s);

        // a change answered No: every box back, still open
        box(d, u"Text1"_s)->setText(u"999-0000"_s);
        box(d, u"Text2"_s)->setText(u"大阪府"_s);
        box(d, u"Text4"_s)->setText(u"上田二郎"_s);
        btn(d, u"Command1"_s)->click();
        QVERIFY(d->isVisible());
        QCOMPARE(f.messages.boxes.size(), 2);
        QCOMPARE(f.messages.boxes[1].text, u"『上田一郎』さんの住所録ﾃﾞｰﾀを変更します。よろしいですか？"_s);
        QCOMPARE(box(d, u"Text1"_s)->text(), u"123-4567"_s);
        QCOMPARE(box(d, u"Text2"_s)->text(), u"東京都千代田区"_s);
        QCOMPARE(box(d, u"Text4"_s)->text(), u"上田一郎"_s);
        btn(d, u"Command2"_s)->click();
    }));
    // Both queued answers were used and each box beeped once. The entry, the book slot and the
    // file are unchanged, and no change is recorded.
    QVERIFY(f.messages.allAnswered());
    QCOMPARE(f.messages.beeps, 2);
    QVERIFY(f.ctx.workingList.entries[0] == entryBefore);
    QVERIFY(f.ctx.book.at(slot).fields == bookBefore.at(slot).fields);
    QCOMPARE(readBytes(f.d.file(kBookFile)), QByteArray("<missing>"));
    QCOMPARE(f.ctx.workingList.change, ListChange::None);
}

void PreviewDialogsTest::importedEditPadsTheLines()
{
    PreviewFixture f;
    importList(f, {{u"上田一郎"_s, u"123-4567"_s, u"東京都千代田区"_s}});
    PreviewWindow *w = openImported(f);

    QVERIFY(openFrom(w, u"ATEDAT"_s, u"DATHNSH"_s, [&](QWidget *d) {
        // the full form with its hints
        auto *ed = qobject_cast<ui::FormWindow *>(d);
        // An imported entry gets the full form, 8535 by 4950 twips, with the line controls and
        // hint labels shown.
        QCOMPARE(ed->surface()->size(), QSize(ui::twipsToPx(8535), ui::twipsToPx(4950)));
        QVERIFY(!child(d, u"Line1"_s)->isHidden());
        QCOMPARE(textOf(d, u"Label4"_s), u"15"_s);
        QVERIFY(textOf(d, u"Label14(0)"_s).startsWith(u"・住所は"_s));
        // an imported line keeps what the book's rules would refuse
        box(d, u"Text2"_s)->setText(u"東京都千代田区ｱｲｳ町一丁目二番地三号"_s);
        QCOMPARE(box(d, u"Text2"_s)->text(), u"東京都千代田区ｱｲｳ町一丁目二番地三号"_s);
        box(d, u"Text3"_s)->setText(u"ABCマンション101"_s);
        box(d, u"Text5"_s)->setText(QString());
        // Unlike the book form, an empty name is accepted for an imported entry.
        box(d, u"Text4"_s)->setText(QString()); // an empty name is accepted here
        btn(d, u"Command1"_s)->click();
        QVERIFY(!d->isVisible());
    }));
    const WorkingEntry &e = f.ctx.workingList.entries[0];
    QCOMPARE(e.addressLine1, u"東京都千代田区ｱｲｳ町一丁目二番地三号"_s);
    QCOMPARE(e.addressLine2, spaces(4) + u"ABCマンション101"_s);
    QCOMPARE(e.addressLine3, spaces(15));
    QCOMPARE(e.name, QString());
    // The preview shows the aligned line composed: padding kept, letters full-width and digits as
    // kanji numerals.
    QCOMPARE(textOf(w, u"Label8"_s), spaces(4) + u"ＡＢＣマンション一○一"_s);
    // The change is recorded against the imported list, and the book file is still not written.
    QCOMPARE(f.ctx.workingList.change, ListChange::ImportedList);
    QCOMPARE(readBytes(f.d.file(kBookFile)), QByteArray("<missing>"));
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewDialogsTest::senderFilledSwitchedAndSaved()
{
    PreviewFixture f;
    f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    f.ctx.settings.senderMode = 0;
    PreviewWindow *w = f.open();
    // With mode 0, opening the preview does not load the sender editor in advance.
    QVERIFY(!loadedSenderEditor(*w));
    const QString yo = f.d.file(kSenderFile);

    // The captions of the six sender options, read in order.
    auto captions = [](QWidget *d) {
        QStringList out;
        for (int i = 0; i < 6; ++i)
            out << opt(d, u"Option1(%1)"_s.arg(i))->text();
        return out;
    };
    const QString unused = u"(未使用)"_s;
    QVERIFY(openFrom(w, u"Command5"_s, u"Form3"_s, [&](QWidget *d) {
        // no sender file: one line of six unset values
        QCOMPARE(readBytes(yo), QByteArray(",,,,,\r\n"));
        QCOMPARE(captions(d), (QStringList{u"差出人1"_s, unused, unused, unused, unused, unused}));
        QVERIFY(opt(d, u"Option1(0)"_s)->isChecked());

        // fill sender 2, look at sender 3, come back
        opt(d, u"Option1(1)"_s)->click();
        // The selected sender and any sender holding data show 差出人 with their number; the rest
        // show (未使用).
        QCOMPARE(captions(d), (QStringList{unused, u"差出人2"_s, unused, unused, unused, unused}));
        box(d, u"Text1"_s)->setText(u"530-0001"_s);
        box(d, u"Text2"_s)->setText(u"大阪府大阪市北区"_s);
        box(d, u"Text4"_s)->setText(u"山田太郎"_s);
        box(d, u"Text6"_s)->setText(u"　　花子"_s);
        opt(d, u"Option1(2)"_s)->click();
        QCOMPARE(box(d, u"Text4"_s)->text(), QString());
        QCOMPARE(captions(d), (QStringList{unused, u"差出人2"_s, u"差出人3"_s, unused, unused, unused}));
        opt(d, u"Option1(1)"_s)->click();
        QCOMPARE(captions(d), (QStringList{unused, u"差出人2"_s, unused, unused, unused, unused}));
        QCOMPARE(box(d, u"Text4"_s)->text(), u"山田太郎"_s);
        QCOMPARE(box(d, u"Text6"_s)->text(), u"　　花子"_s);
        btn(d, u"Command1"_s)->click();
    }));
    // OK selects sender index 1 and switches to mode 2, the postal-line mode, so the card shows
    // 〒530-0001.
    QCOMPARE(f.ctx.settings.senderNo, 1);
    QCOMPARE(f.ctx.settings.senderMode, 2.0);
    QVERIFY(opt(w, u"Option1"_s)->isEnabled() && opt(w, u"Option1"_s)->isChecked());
    QVERIFY(opt(w, u"Option2"_s)->isEnabled());
    QVERIFY(btn(w, u"Command6"_s)->isEnabled());
    QCOMPARE(btn(w, u"Command5"_s)->text(), u"差出人データの変更"_s);
    QCOMPARE(textOf(w, u"Label26"_s), u"〒530-0001"_s);
    QCOMPARE(textOf(w, u"Label11"_s), u"大阪府大阪市北区"_s);
    QVERIFY(textOf(w, u"Label13"_s).contains(u"山田太郎"_s));
    // Senders selected in the editor, 1 and 3, are stored as six quoted empty fields;
    // never-selected ones are stored as bare commas, six lines in all.
    const QByteArray blankStored = "\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    QCOMPARE(readBytes(yo), blankStored
                                + sjis(u"\"530-0001\",\"大阪府大阪市北区\",\"\",\"\",\"山田太郎\",\"　　花子\"\r\n"_s)
                                + blankStored + ",,,,,\r\n,,,,,\r\n,,,,,\r\n");
    QVERIFY(!loadedSenderEditor(*w)); // OK destroys it

    // switched to sender 1, with the New Year's boxes chosen in the preview
    opt(w, u"Option2"_s)->click();
    QCOMPARE(f.ctx.settings.senderMode, 1.0);
    QVERIFY(openFrom(w, u"Command5"_s, u"Form3"_s, [&](QWidget *d) {
        QCOMPARE(captions(d), (QStringList{unused, u"差出人2"_s, unused, unused, unused, unused}));
        QVERIFY(opt(d, u"Option1(1)"_s)->isChecked());
        QCOMPARE(box(d, u"Text4"_s)->text(), u"山田太郎"_s);
        opt(d, u"Option1(0)"_s)->click();
        box(d, u"Text1"_s)->setText(u"100-0001"_s);
        box(d, u"Text4"_s)->setText(u"鈴木一郎"_s);
        btn(d, u"Command1"_s)->click();
    }));
    QCOMPARE(f.ctx.settings.senderNo, 0);
    QCOMPARE(f.ctx.settings.senderMode, 1.0);
    QVERIFY(opt(w, u"Option2"_s)->isChecked());
    QVERIFY(textOf(w, u"Label13"_s).contains(u"鈴木一郎"_s));
    // The first and last boxes of 100-0001 both hold １.
    QCOMPARE(textOf(w, u"Label14"_s) + textOf(w, u"Label28"_s), u"１１"_s);
    QCOMPARE(readBytes(yo), sjis(u"\"100-0001\",\"\",\"\",\"\",\"鈴木一郎\",\"\"\r\n"
                                 "\"530-0001\",\"大阪府大阪市北区\",\"\",\"\",\"山田太郎\",\"　　花子\"\r\n"_s)
                                + blankStored + ",,,,,\r\n,,,,,\r\n,,,,,\r\n");
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewDialogsTest::senderEditorLoadedHiddenByThePreview()
{
    PreviewFixture f;
    f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    f.ctx.settings.senderMode = 2;
    const QString yo = f.d.file(kSenderFile);
    writeBytes(yo, sjis(u"\"530-0001\",\"大阪府\",\"1-2 3\",\"ビル\",\"山田太郎\",\"\"\r\n"_s));
    const QByteArray file = readBytes(yo);
    PreviewWindow *w = f.open();

    // read with the sender file, loaded but not shown
    QPointer<SenderEditor> editor = loadedSenderEditor(*w);
    QVERIFY(editor);
    QVERIFY(!editor->isVisible());
    QCOMPARE(opt(editor, u"Option1(0)"_s)->text(), u"差出人1"_s);
    QCOMPARE(opt(editor, u"Option1(1)"_s)->text(), u"(未使用)"_s);
    QVERIFY(opt(editor, u"Option1(0)"_s)->isChecked());
    // line 2 holds a half-width space: it now ends in the 15th cell; line 3 does
    // not. The chosen sender takes what its boxes hold (the box made the
    // space full-width).
    QCOMPARE(f.ctx.senders[0].addressLine2(), spaces(10) + u"1-2　3"_s);
    QCOMPARE(f.ctx.senders[0].addressLine3(), u"ビル"_s);

    // the sender button shows that very window; ｷｬﾝｾﾙ ends it, the file stays
    QVERIFY(openFrom(w, u"Command5"_s, u"Form3"_s, [&](QWidget *d) {
        QCOMPARE(d, editor.data());
        QCOMPARE(box(d, u"Text3"_s)->text(), spaces(10) + u"1-2　3"_s);
        QCOMPARE(box(d, u"Text5"_s)->text(), u"ビル"_s);
        btn(d, u"Command2"_s)->click();
    }));
    // Flushing deferred deletes shows that ｷｬﾝｾﾙ ended the editor: the guarded pointer is null
    // afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!editor);
    QCOMPARE(readBytes(yo), file);

    // a vacant sender chosen and OK without typing: SASHINO stays, the file has six lines
    f.ctx.settings.senderNo = 0;
    QVERIFY(openFrom(w, u"Command5"_s, u"Form3"_s, [&](QWidget *d) {
        QVERIFY(d != editor.data());
        opt(d, u"Option1(3)"_s)->click();
        btn(d, u"Command1"_s)->click();
    }));
    QCOMPARE(f.ctx.settings.senderNo, 0);
    const QByteArray saved = readBytes(yo);
    QCOMPARE(saved.count("\r\n"), 6);
    QVERIFY(saved.startsWith(sjis(u"\"530-0001\",\"大阪府\",\""_s + spaces(10) + u"1-2　3\",\"ビル\",\"山田太郎\",\"\"\r\n"_s)));
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewDialogsTest::senderFileThatCannotBeWritten()
{
    PreviewFixture f;
    f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    f.ctx.settings.senderMode = 0;
    // a directory where the sender file belongs: it can be neither read nor written
    QVERIFY(QDir(f.d.tmp.path()).mkdir(QString::fromLatin1(kSenderFile)));
    PreviewWindow *w = f.open();
    // One Ok answer for each box: the warning that the file cannot be read and the error that it
    // cannot be written.
    f.messages.expect(ui::Answer::Ok);
    f.messages.expect(ui::Answer::Ok);
    QVERIFY(openFrom(w, u"Command5"_s, u"Form3"_s, [&](QWidget *d) {
        box(d, u"Text4"_s)->setText(u"山田太郎"_s);
        btn(d, u"Command1"_s)->click();
    }));
    // both failures are told, not passed over; the sender stays on the card
    QCOMPARE(f.messages.boxes.size(), 2);
    QCOMPARE(f.messages.boxes[0].icon, ui::Icon::Warning);
    QVERIFY(f.messages.boxes[0].text.contains(u"を読み込めません。\n原因：ファイルではなくフォルダです"_s));
    QCOMPARE(f.messages.boxes[1].icon, ui::Icon::Error);
    QVERIFY(f.messages.boxes[1].text.contains(QString::fromLatin1(kSenderFile)));
    QCOMPARE(f.messages.beeps, 2);
    QVERIFY(textOf(w, u"Label13"_s).contains(u"山田太郎"_s));
}

void PreviewDialogsTest::damagedSenderLineIsToldOnceAndKeptUntilOk()
{
    PreviewFixture f;
    f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    f.ctx.settings.senderMode = 2;
    // senderNo 2 selects the third line, so the damaged second line is not the sender in use.
    f.ctx.settings.senderNo = 2;
    const QString yo = f.d.file(kSenderFile);
    // The middle line holds bytes that do not decode as Shift_JIS; the lines around it are valid.
    const QByteArray file = sjis(u"\"530-0001\",\"大阪府\",\"\",\"\",\"山田太郎\",\"\"\r\n"_s) + "\"\x85\x40\",,,,,\r\n"
                            + sjis(u"\"100-0001\",\"東京都\",\"\",\"\",\"鈴木一郎\",\"\"\r\n"_s);
    writeBytes(yo, file);
    f.messages.expect(ui::Answer::Ok);
    PreviewWindow *w = f.open();
    // one box, from the preview, though the editor it loads reads the file too
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.boxes[0].icon, ui::Icon::Warning);
    QCOMPARE(f.messages.boxes[0].text,
             u"差出人ファイル %1 の 2 行目が壊れているため、その行の差出人を空にしました。\n"
             "2 行目：Shift_JIS として読めないバイトがあります\n\n"
             "ほかの差出人はそのまま使えます。\n"
             "このファイルは、差出人データの編集で［OK］を押したときにだけ書き直されます。"
             "そのとき、空にした差出人は空のまま保存されます。"_s.arg(QDir::toNativeSeparators(yo)));
    // the other senders serve as ever
    QVERIFY(textOf(w, u"Label13"_s).contains(u"鈴木一郎"_s));
    QCOMPARE(readBytes(yo), file);

    // ｷｬﾝｾﾙ leaves the file; OK after the box writes it
    QVERIFY(openFrom(w, u"Command5"_s, u"Form3"_s, [&](QWidget *d) { btn(d, u"Command2"_s)->click(); }));
    QCOMPARE(readBytes(yo), file);
    QVERIFY(openFrom(w, u"Command5"_s, u"Form3"_s, [&](QWidget *d) { btn(d, u"Command1"_s)->click(); }));
    QCOMPARE(f.messages.boxes.size(), 1);
    const QByteArray saved = readBytes(yo);
    QCOMPARE(saved.count("\r\n"), 6);
    // After OK the first line is kept exactly and the damaged line is written as an empty sender.
    QVERIFY(saved.startsWith(file.left(file.indexOf("\r\n") + 2) + ",,,,,\r\n"));
}

void PreviewDialogsTest::directJump()
{
    PreviewFixture f;
    // in reading order: あ い う か や や わ
    f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    f.add({u"青木花子"_s, u"あおきはなこ"_s});
    f.add({u"井上二郎"_s, u"いのうえじろう"_s});
    f.add({u"加藤三郎"_s, u"かとうさぶろう"_s, u"123-4567"_s, u"東京都"_s, u"　　春子"_s});
    f.add({u"山田四郎"_s, u"やまだしろう"_s});
    f.add({u"山本五郎"_s, u"やまもとごろう"_s});
    f.add({u"和田六郎"_s, u"わだろくろう"_s});
    PreviewWindow *w = f.open();
    // Two steps from the first entry by reading reach the third, 上田 (うえだ).
    btn(w, u"Command1"_s)->click();
    btn(w, u"Command1"_s)->click();
    QCOMPARE(textOf(w, u"Label22"_s), u"3"_s);

    QVERIFY(openFrom(w, u"Command7"_s, u"DIRNAME"_s, [&](QWidget *d) {
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        auto *names = child<QListWidget>(d, u"List1"_s);
        QCOMPARE(names->count(), 7);
        QCOMPARE(names->item(3)->text(), u"加藤三郎"_s);
        QCOMPARE(names->currentRow(), 2);
        QCOMPARE(textOf(d, u"Label3"_s) + textOf(d, u"Label4"_s) + textOf(d, u"Label5"_s), u"3／7"_s);
        QCOMPARE(textOf(d, u"Label1"_s), u"全リスト"_s);

        struct Step {
            const char *what;
            std::function<void()> act;
            int row;
        };
        // Builds a step that clicks one of the kana buttons.
        auto kana = [&](const char *button) { return [&, button] { btn(d, QString::fromLatin1(button))->click(); }; };
        auto type = [&](const QString &t) { return [&, t] { box(d, u"Text1"_s)->setText(t); }; };
        // Kana buttons jump to the first reading in that row of the syllabary and leave the
        // selection when none matches. Typing selects the first reading with the typed prefix and
        // keeps the last match once the text stops matching; an empty box goes to row 0.
        const Step steps[] = {
            {"か button", kana("Command4"), 3},
            {"ら button, no reading in that row", kana("Command11"), 3},
            {"わ button", kana("Command12"), 6},
            {"typing や", type(u"や"_s), 4},
            {"typing やまも", type(u"やまも"_s), 5},
            {"a text no reading begins with", type(u"やまx"_s), 5},
            {"an empty box", type(QString()), 0},
        };
        for (const Step &s : steps) {
            s.act();
            QVERIFY2(names->currentRow() == s.row, s.what);
            QVERIFY2(textOf(d, u"Label3"_s) == QString::number(s.row + 1), s.what);
        }
        // A kana button gives the focus to the name list, with no beep.
        btn(d, u"Command4"_s)->click();
        QVERIFY(names->hasFocus());
        QCOMPARE(f.messages.beeps, 0);
        btn(d, u"Command1"_s)->click(); // 表　示
    }));
    QCOMPARE(f.ctx.workingList.current, 3);
    QCOMPARE(textOf(w, u"Label22"_s), u"4"_s);
    QCOMPARE(textOf(w, u"Label2"_s), u"加藤三郎　様"_s);
    QVERIFY(!act(w, u"ATENASAKI"_s)->isEnabled()); // 加藤 has a joint name

    // a double click on a name shows it too
    QVERIFY(openFrom(w, u"DIRECT"_s, u"DIRNAME"_s, [&](QWidget *d) {
        auto *names = child<QListWidget>(d, u"List1"_s);
        const QRect r = names->visualItemRect(names->item(5));
        // The single click selects row 5 first; the double click then shows it and closes the
        // dialog.
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(names->viewport(), Qt::LeftButton, {}, r.center());
    }));
    QVERIFY(!visibleWindow(u"DIRNAME"_s));
    QCOMPARE(f.ctx.workingList.current, 5);
    QCOMPARE(textOf(w, u"Label22"_s), u"6"_s);
    QVERIFY(act(w, u"ATENASAKI"_s)->isEnabled());

    // ｷｬﾝｾﾙ after choosing another name leaves the preview where it was
    QVERIFY(openFrom(w, u"Command7"_s, u"DIRNAME"_s, [&](QWidget *d) {
        child<QListWidget>(d, u"List1"_s)->setCurrentRow(0);
        QCOMPARE(textOf(d, u"Label3"_s), u"1"_s);
        btn(d, u"Command2"_s)->click();
    }));
    QCOMPARE(f.ctx.workingList.current, 5);
    QCOMPARE(textOf(w, u"Label2"_s), u"山本五郎　様"_s);
    QVERIFY(f.messages.boxes.isEmpty());
}

void PreviewDialogsTest::directSelectionOfAnImportedList()
{
    // A title of eighteen characters is kept; a longer one is cut to eighteen and followed by an
    // ellipsis.
    QCOMPARE(directSelectionTitle(u"１２３４５６７８９０１２３４５６７８"_s), u"１２３４５６７８９０１２３４５６７８"_s);
    QCOMPARE(directSelectionTitle(u"１２３４５６７８９０１２３４５６７８９０"_s),
             u"１２３４５６７８９０１２３４５６７８…"_s);

    PreviewFixture f;
    // The leading half-width spaces of the first name are not shown in the list.
    importList(f, {{u"  山田太郎"_s}, {u"鈴木花子"_s}}, u"取引先リスト二〇二四年度版お歳暮送付先"_s);
    PreviewWindow *w = openImported(f);
    QVERIFY(openFrom(w, u"Command7"_s, u"DIRNAME"_s, [&](QWidget *d) {
        QCOMPARE(textOf(d, u"Label1"_s), u"取引先リスト二〇二四年度版お歳暮送付…"_s);
        auto *names = child<QListWidget>(d, u"List1"_s);
        QCOMPARE(names->item(0)->text(), u"山田太郎"_s);
        // For an imported list the list box starts higher and is taller, and the kana buttons, the
        // search box and their labels are hidden.
        QCOMPARE(names->geometry().top(), ui::twipsToPx(600));
        QCOMPARE(names->height(), ui::twipsToPx(4890));
        for (int k = 3; k <= 12; ++k)
            QVERIFY(!btn(d, u"Command%1"_s.arg(k))->isVisible());
        for (const QString &name : {u"Text1"_s, u"Shape1(0)"_s, u"Shape1(1)"_s, u"Label2(0)"_s, u"Label2(1)"_s,
                                    u"Label2(2)"_s})
            QVERIFY2(!child(d, name)->isVisible(), qPrintable(name));
        for (const QString &name : {u"Label1"_s, u"List1"_s, u"Command1"_s, u"Command2"_s, u"Picture1"_s})
            QVERIFY2(child(d, name)->isVisible(), qPrintable(name));
        QCOMPARE(textOf(d, u"Label3"_s) + textOf(d, u"Label4"_s) + textOf(d, u"Label5"_s), u"1／2"_s);
        // The selected row, not the first one, is what the preview shows on OK.
        names->setCurrentRow(1);
        btn(d, u"Command1"_s)->click();
    }));
    QCOMPARE(f.ctx.workingList.current, 1);
    QCOMPARE(textOf(w, u"Label22"_s), u"2"_s);
}

void PreviewDialogsTest::printPositionLabels_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    // Both ends of each bar and one value either side of the default, with the texts given by the
    // millimetre rules.
    QTest::newRow("vertical top") << u"VScroll1"_s << -90 << u"-15.0"_s;
    QTest::newRow("vertical bottom") << u"VScroll1"_s << 260 << u"20.0"_s;
    QTest::newRow("vertical 55") << u"VScroll1"_s << 55 << u"-0.5"_s;
    QTest::newRow("horizontal left") << u"HScroll1"_s << -100 << u"-10.0"_s;
    QTest::newRow("horizontal right") << u"HScroll1"_s << 200 << u"20.0"_s;
    QTest::newRow("horizontal 5") << u"HScroll1"_s << 5 << u"0.5"_s;
}

void PreviewDialogsTest::printPositionLabels()
{
    QFETCH(QString, bar);
    QFETCH(int, value);
    QFETCH(QString, shown);
    PreviewFixture f;
    // Built directly with no parent; both labels start at 0.0 for the default offsets.
    PrintPositionDialog d(f.ctx, nullptr);
    QCOMPARE(textOf(&d, u"Label2"_s), u"0.0"_s);
    QCOMPARE(textOf(&d, u"Label4"_s), u"0.0"_s);
    auto *scroll = child<QScrollBar>(&d, bar);
    scroll->setValue(value);
    // setValue would clamp a value outside the bar's range, so this confirms each value lies
    // inside it.
    QCOMPARE(scroll->value(), value);
    QCOMPARE(textOf(&d, bar == u"VScroll1"_s ? u"Label2"_s : u"Label4"_s), shown);
}

void PreviewDialogsTest::printPositionConfirmedAndCancelled()
{
    PreviewFixture f;
    f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    PreviewWindow *w = f.open();
    const ComposedCard card = f.ctx.card;

    QVERIFY(openFrom(w, u"Command10"_s, u"JOUGE"_s, [&](QWidget *d) {
        QCOMPARE(d->windowTitle(), u"印刷位置の調整"_s);
        // The default offsets map to scroll 60 and 0, the positions that read 0.0.
        QCOMPARE(child<QScrollBar>(d, u"VScroll1"_s)->value(), 60);
        QCOMPARE(child<QScrollBar>(d, u"HScroll1"_s)->value(), 0);
        child<QScrollBar>(d, u"VScroll1"_s)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(textOf(d, u"Label2"_s), u"0.1"_s);
        btn(d, u"Command1"_s)->click();
    }));
    // One step moves the vertical bar to 61, stored as offset -229; the horizontal offset stays
    // 350, scroll 0.
    QCOMPARE(f.ctx.settings.hgkh, std::int16_t(-229));
    QCOMPARE(f.ctx.settings.hgkw, std::int16_t(350));
    QVERIFY(f.ctx.card == card); // the offsets act at the next print only

    // value 61 again on reopening; moved and cancelled, the offsets stay
    QVERIFY(openFrom(w, u"PRNTCHOU"_s, u"JOUGE"_s, [&](QWidget *d) {
        QCOMPARE(child<QScrollBar>(d, u"VScroll1"_s)->value(), 61);
        QCOMPARE(textOf(d, u"Label2"_s), u"0.1"_s);
        child<QScrollBar>(d, u"VScroll1"_s)->setValue(200);
        child<QScrollBar>(d, u"HScroll1"_s)->setValue(-50);
        btn(d, u"Command2"_s)->click();
    }));
    // Cancelling discards the moves, so both offsets keep the values stored by the earlier OK.
    QCOMPARE(f.ctx.settings.hgkh, std::int16_t(-229));
    QCOMPARE(f.ctx.settings.hgkw, std::int16_t(350));
    QVERIFY(f.messages.boxes.isEmpty());
}

QTEST_MAIN(PreviewDialogsTest)
#include "preview_dialogs_test.moc"
