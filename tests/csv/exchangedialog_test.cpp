/*
 * Drives the CSV import and save dialog through its own widgets, with real files written into
 * folders below each fixture's directory. Each test builds a CsvFixture, opens the dialog with
 * csv::openImportDialog or the ExchangeDialog constructor, fills the name box and the six mapping
 * boxes, and clicks buttons. Message boxes are scripted: answers queued with messages.expect are
 * used in order, and the boxes, beeps and print jobs they record are compared afterwards. The mode
 * comes from ctx.workingList.change, where None gives the import dialog and ImportedList the save
 * dialog. Results are read back from ctx.workingList, ctx.settings and the bytes on disk.
 */
#include "csv/csvfixture.h"
#include "csv/helpwindow.h"
#include "core/settings.h"
#include "ui/units.h"

#include <QComboBox>
#include <QLabel>
#include <QWindow>
#include <QTest>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Gives n ideographic spaces (U+3000). The expected entries and files use them as address padding;
// spaces(15) is what an empty address line becomes.
QString spaces(int n) { return QString(n, QChar(0x3000)); }

// Two Shift_JIS records of six fields each. The first record's sixth field is unquoted and the
// second's is empty, so the default mapping 1..6 with 6 fields per record reads both.
const QByteArray kTwoPeople = sjis(u"\"山田太郎\",\"123-4567\",\"東京都千代田区\",\"丸の内1-1\",\"\",メモ\r\n"
                                   "\"鈴木花子\",\"765-4321\",\"大阪府大阪市\",\"北区\",\"\",\r\n"_s);

// The dialog opens in settings.inputDir, so this picks the folder it shows. It must be set before
// openImportDialog runs.
csv::ExchangeDialog *importDialog(CsvFixture &f, const QString &dir)
{
    f.ctx.settings.inputDir = dir;
    return csv::openImportDialog(f.ctx);
}

// The entry an import is expected to produce. Judging by the expected save files, alignAddressLine
// pads the second line on the left to 15 characters: 港区 gets 13 spaces and 皇居前ビル gets 10. The
// third line is always 15 spaces.
WorkingEntry person(const QString &name, const QString &postal, const QString &a1, const QString &a2 = {})
{
    WorkingEntry e;
    e.name = name;
    e.postalCode = postal;
    e.addressLine1 = a1;
    e.addressLine2 = csv::alignAddressLine(a2);
    e.addressLine3 = spaces(15);
    return e;
}

} // namespace

// Each private slot is one Qt Test case. A slot ending in _data supplies the rows that the slot of
// the same name runs once each.
class ExchangeDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void importOpensThePreview();
    void importFailuresKeepTheDialogOpen_data();
    void importFailuresKeepTheDialogOpen();
    void importWaitsForAnOpenPreview();
    void mappingSurvivesARestart();
    void numberBoxesClampAndSpin();
    void fileTypeAndFolders();
    void missingDirectoryFallsBackToTheDataDirectory();
    void unreadableDriveAsksToRetry();
    void helpPagesByMode();
    void saveWritesTheListAndClosesThePreview();
    void cancelledSaveKeepsThePreview_data();
    void cancelledSaveKeepsThePreview();
    void overwriteIsAskedIgnoringCase();
    void saveRefusalsTouchNothing_data();
    void saveRefusalsTouchNothing();
    void importPrintEditSave();
    void filesFromOtherPrograms_data();
    void filesFromOtherPrograms();
    void enterAndEscBelongToAnOpenList();
    void fullPathTyped();
};

void ExchangeDialogTest::importOpensThePreview()
{
    CsvFixture f;
    // folder creates the directory if it is missing and returns its full path.
    const QString dir = f.folder(u"取引先"_s);
    f.write(dir, u"住所録.csv"_s, kTwoPeople);
    // A non-CSV file beside the CSV shows the *.CSV pattern filtering File1, while File2 lists
    // every file but stays hidden.
    f.write(dir, u"notes.txt"_s, "x");
    auto *d = importDialog(f, dir);

    QCOMPARE(d->windowTitle(), u"インポート"_s);
    QCOMPARE(child<QGroupBox>(d, u"Frame1"_s)->title(), u"選択ファイルの構成"_s);
    QCOMPARE(box(d, u"Text1"_s)->text(), u"*.CSV"_s);
    // On opening, the pattern in the name box is fully selected, so typing replaces it.
    QCOMPARE(box(d, u"Text1"_s)->selectedText(), u"*.CSV"_s);
    QCOMPARE(mappingTexts(d), (QList<QString>{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}));
    QCOMPARE(listed(d, u"File1"_s), QStringList{u"住所録.csv"_s});
    // File2 holds every file, sorted, whatever pattern is in the box.
    QCOMPARE(listed(d, u"File2"_s), (QStringList{u"notes.txt"_s, u"住所録.csv"_s}));
    QCOMPARE(d->chooser().directory(), dir);
    QVERIFY(!child<QWidget>(d, u"File2"_s)->isVisible());
    // centred over the main menu
    const double top = ui::windowTop(f.menu)
        + (ui::pxToTwips(f.menu->frameGeometry().height()) - ui::pxToTwips(d->frameGeometry().height())) / 2;
    // The expected top centres the dialog vertically on the menu: the menu's top plus half the
    // difference of the two frame heights, in twips. Four pixels of slack allow for the frame.
    QVERIFY(qAbs(ui::windowTop(d) - top) < ui::pxToTwips(4)); // within the frame the window gets when shown

    // a click puts the name into the box; a double-click imports
    doubleClickRow(d, u"File1"_s, u"住所録.csv"_s);
    // A zero wait lets queued events run, so the dialog can close and the preview can open before
    // the checks.
    QTest::qWait(0);
    QVERIFY(f.messages.boxes.isEmpty());
    // LS is the dialog's window name; the save tests cast the window shown under that name to
    // ExchangeDialog.
    QVERIFY(!visibleWindow(u"LS"_s));
    QVERIFY(!f.menu->isVisible());
    QWidget *preview = visibleWindow(u"Form2"_s);
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), u"はがき印刷（住所録.csv）"_s);
    QCOMPARE(textOf(preview, u"Label25"_s), u"住所録.csv"_s);
    // The fixture moved the menu to 3000 and 4000 twips. The preview is expected 1450 twips above
    // and 2400 to the left of that point.
    QVERIFY(near(ui::windowTop(preview), 3000 - 1450));
    QVERIFY(near(ui::windowLeft(preview), 4000 - 2400));

    const WorkingList &list = f.ctx.workingList;
    QCOMPARE(list.origin, ListOrigin::CsvImport);
    QCOMPARE(list.count(), 2);
    // The fields map in the order name, postal code, address 1, address 2. The empty fifth field
    // becomes 15 spaces, and the sixth (メモ) is not used because the sixth mapping value is the
    // field count, not a position.
    QCOMPARE(list.entries[0], person(u"山田太郎"_s, u"123-4567"_s, u"東京都千代田区"_s, u"丸の内1-1"_s));
    QCOMPARE(list.entries[1].name, u"鈴木花子"_s);
    // A successful import keeps the folder it read from as settings.inputDir.
    QCOMPARE(f.ctx.settings.inputDir, dir);

    // closing the preview returns to the main menu with an empty list
    preview->close();
    QTest::qWait(0);
    QVERIFY(f.menu->isVisible());
    // Closing the preview empties the working list as well as showing the menu again.
    QCOMPARE(f.ctx.workingList.count(), 0);
}

// Each row gives the file's bytes, the name typed, the six mapping values and the error text
// expected.
void ExchangeDialogTest::importFailuresKeepTheDialogOpen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("mapping");
    QTest::addColumn<QString>("message"); // %1: the file's full path

    // 1001 records, one past the 1000 that the message allows.
    QByteArray thousandAndOne;
    for (int k = 0; k < 1001; ++k)
        thousandAndOne += "a,b,c,d,e,f\r\n";
    const QList<int> standard = {1, 2, 3, 4, 5, 6};
    QTest::newRow("the box's pattern") << kTwoPeople << u"*.CSV"_s << standard
                                        << u"「*.CSV」はファイル名ではありません（「*」や「?」は使えません）。\n"
                                           "ファイルの一覧から読み込むファイルを選んで下さい。"_s;
    // Empty bytes tell the test to write no file, so the typed name does not exist.
    QTest::newRow("no such file") << QByteArray() << u"ない.csv"_s << standard
                                  << u"ファイル「%1」が見つかりません。\nファイル名とディレクトリを確かめて下さい。"_s;
    // Five fields per line read with a count of 6 is rejected as a bad field count.
    QTest::newRow("lines of 5 read as 6") << QByteArray("a,b,c,d,e\r\nf,g,h,i,j\r\n") << u"a.csv"_s << standard
                                          << u"1ﾚｺｰﾄﾞの項目数が不正か、またはCSV形式以外のﾌｧｲﾙが選択されています。"_s;
    // A count of 2 is below the import minimum of 3. The zeros mean the address fields are not
    // read at all.
    QTest::newRow("two fields per record") << kTwoPeople << u"a.csv"_s << QList<int>{1, 2, 0, 0, 0, 2}
                                           << u"1ﾚｺｰﾄﾞの項目数には3以上20以下の数字を入力してください。"_s;
    // Postal position 7 exceeds the 6 fields per record, and the message names both numbers and
    // the allowed range 0 to 6.
    QTest::newRow("a position beyond the record") << kTwoPeople << u"a.csv"_s << QList<int>{1, 7, 3, 4, 5, 6}
                                                  << u"〒番号の位置（7番目）が、１レコードの項目数（6）を超えています。\n"
                                                     "〒番号の位置には0から6までの数字を入力して下さい。"_s;
    QTest::newRow("1001 records") << thousandAndOne << u"a.csv"_s << standard
                                  << u"ファイル「%1」には1000件を超えるレコードがあります。\n"
                                     "インポートできるのは1000件までです。"_s;
    // One byte over csv::kMaxCsvFileBytes. Per the message that limit is 8,388,608 bytes, so this
    // file is 8,388,609.
    QTest::newRow("larger than any list") << QByteArray(csv::kMaxCsvFileBytes + 1, 'a') << u"a.csv"_s << standard
                                          << u"ファイル「%1」を読み込めません。\n"
                                             "原因：ファイルが大きすぎます（8,388,609 バイト。この種類のファイルは 8,388,608 バイト までです）"_s;
    QTest::newRow("text after a closing quote") << QByteArray("a,b,c,d,e,f\r\n\"a\"b,c,d,e,f,g\r\n") << u"a.csv"_s
                                                << standard
                                                << u"ファイル「%1」の 2 行目は、CSVの項目として読み取れません"
                                                   "（引用符 \" の後ろや、引用符で囲まれていない項目の中に \" があります）。\n"
                                                   "このままでは文字が欠けるため、インポートしません。ファイルのその行を直して下さい。"_s;
    // The length 6 is given explicitly so the embedded NUL bytes stay in the array.
    QTest::newRow("neither UTF-8 nor Shift_JIS") << QByteArray("\xFF\xFE" "a\0,\0", 6) << u"a.csv"_s << standard
                                                 << u"ファイル「%1」の文字を読み取れません。\n"
                                                    "Shift_JIS（コードページ932）か UTF-8 で保存されたCSVファイルを選んで下さい。"_s;
}

void ExchangeDialogTest::importFailuresKeepTheDialogOpen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QList<int>, mapping);
    QFETCH(QString, message);
    CsvFixture f;
    const QString dir = f.folder(u"in"_s);
    // Only the missing-file row leaves bytes empty, so only it runs without a file.
    if (!bytes.isEmpty())
        f.write(dir, u"a.csv"_s, bytes);
    auto *d = importDialog(f, dir);
    box(d, u"Text1"_s)->setText(name);
    setMapping(d, mapping);
    // One Ok is queued because exactly one error box is expected.
    f.messages.expect(ui::Answer::Ok);
    btn(d, u"Command1"_s)->click();

    // Messages holding %1 get the full path dir/name, the same path the dialog builds from the
    // folder and the typed name.
    QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Error, ui::Buttons::Ok, message.contains(u"%1"_s) ? message.arg(dir + u'/' + name) : message}}));
    // Each failure beeps exactly once along with its box.
    QCOMPARE(f.messages.beeps, 1);
    QVERIFY(d->isVisible());
    QVERIFY(!visibleWindow(u"Form2"_s));
    QVERIFY(f.menu->isVisible());
    QCOMPARE(f.ctx.workingList.count(), 0);
    // the settings change only on success
    QCOMPARE(f.ctx.settings.inpf, (Settings::defaults(f.ctx.dir).inpf));
}

void ExchangeDialogTest::importWaitsForAnOpenPreview()
{
    // the dialog is not modal: the print menu's preview may open meanwhile,
    // and its list must not change under it
    CsvFixture f;
    const QString dir = f.folder(u"in"_s);
    f.write(dir, u"a.csv"_s, kTwoPeople);
    auto *d = importDialog(f, dir);
    // Puts an entry into the print menu's list and opens its preview before the import is tried.
    f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    PreviewWindow *w = f.open();
    box(d, u"Text1"_s)->setText(u"a.csv"_s);
    f.messages.expect(ui::Answer::Ok);
    btn(d, u"Command1"_s)->click();
    QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Information, ui::Buttons::Ok, u"はがき印刷の画面が開いています。\nその画面を閉じてから、インポートして下さい。"_s}}));
    QVERIFY(d->isVisible());
    // The refused import leaves the open preview's list as it was: origin PrintMenu with its own
    // entry.
    QCOMPARE(f.ctx.workingList.origin, ListOrigin::PrintMenu);
    QCOMPARE(f.ctx.workingList.entries.at(0).name, u"上田一郎"_s);
    QVERIFY(f.nav.previewOpen());
}

void ExchangeDialogTest::mappingSurvivesARestart()
{
    QString dir;
    {
        CsvFixture f;
        dir = f.folder(u"help"_s);
        // the help page's example: 〒番号, 住所1, 住所2, 年齢, 氏名
        f.write(dir, u"例.csv"_s, sjis(u"\"123-4567\",\"東京都港区\",\"芝公園\",\"42\",\"山田太郎\"\r\n"_s));
        auto *d = importDialog(f, dir);
        box(d, u"Text1"_s)->setText(u"例.csv"_s);
        // Mapping worked through: name from field 5, postal code from 1, address 1 from 2, address
        // 2 from 3, no address 3 (0), and 5 fields per record. The age in field 4 is not read.
        setMapping(d, {5, 1, 2, 3, 0, 5});
        btn(d, u"Command1"_s)->click();
        QCOMPARE(f.ctx.workingList.entries.at(0),
                 person(u"山田太郎"_s, u"123-4567"_s, u"東京都港区"_s, u"芝公園"_s));
        // The test requires saveSettings to return a false value here.
        QVERIFY(!saveSettings(f.ctx.dir, f.ctx.settings));

        // the next start of the program reads them back
        CsvFixture next;
        // A second fixture pointed at the same directory, with settings loaded from disk, stands
        // in for the next start of the program.
        next.ctx.dir = f.ctx.dir;
        next.ctx.settings = loadSettings(f.ctx.dir).settings;
        auto *again = csv::openImportDialog(next.ctx);
        QCOMPARE(mappingTexts(again), (QList<QString>{u"5"_s, u"1"_s, u"2"_s, u"3"_s, u"0"_s, u"5"_s}));
        // The folder last imported from is restored along with the mapping.
        QCOMPARE(again->chooser().directory(), dir);
    }
}

void ExchangeDialogTest::numberBoxesClampAndSpin()
{
    CsvFixture f;
    // The directory from the fixture's d member is the folder opened; only the mapping box matters
    // here.
    auto *d = importDialog(f, f.d.dir.path());
    QLineEdit *b = mappingBox(d, 0);
    struct Typed {
        QString text;
        QString kept;
        bool selected;
    };
    // Above 20 the text is clamped to 20, and text that is not a whole number (letters, empty,
    // 0.5) becomes 0; each correction leaves the text selected. 7 and 12番 are kept as typed, with
    // nothing selected.
    const Typed typed[] = {
        {u"25"_s, u"20"_s, true}, {u"a"_s, u"0"_s, true}, {u""_s, u"0"_s, true},
        {u"0.5"_s, u"0"_s, true}, {u"7"_s, u"7"_s, false}, {u"12番"_s, u"12番"_s, false},
    };
    for (const Typed &t : typed) {
        // Deselecting first means the selection check sees only what this setText caused.
        b->deselect();
        b->setText(t.text);
        QCOMPARE(b->text(), t.kept);
        QCOMPARE(b->hasSelectedText(), t.selected);
    }

    // the upper arrow adds one, the lower takes one away; past 20 or 0 a beep
    auto *spinner = child<QScrollBar>(d, u"VScroll1(0)"_s);
    // On the vertical bar, SliderSingleStepSub is the upper arrow, and the dialog turns it into
    // plus one; SliderSingleStepAdd is minus one.
    auto arrow = [&](bool up) { spinner->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                                                          : QAbstractSlider::SliderSingleStepAdd); };
    b->setText(u"19"_s);
    arrow(true);
    QCOMPARE(b->text(), u"20"_s);
    arrow(true);
    QCOMPARE(b->text(), u"20"_s);
    QCOMPARE(f.messages.beeps, 1);
    // The bar's value is back at 0 after each step, so every click is read as a fresh step.
    QCOMPARE(spinner->value(), 0);
    b->setText(u"1"_s);
    arrow(false);
    QCOMPARE(b->text(), u"0"_s);
    arrow(false);
    QCOMPARE(b->text(), u"0"_s);
    QCOMPARE(f.messages.beeps, 2);
}

void ExchangeDialogTest::fileTypeAndFolders()
{
    CsvFixture f;
    const QString dir = f.folder(u"data"_s);
    // Names differing only in case, plus files without a .csv extension, test how the pattern
    // matches.
    for (const char16_t *name : {u"list.csv", u"LIST.CSV", u"README", u"notes.txt"})
        f.write(dir, QString::fromUtf16(name), "x");
    // A subfolder with its own CSV is used later to move down the tree.
    f.folder(u"data/年賀状"_s);
    f.write(dir + u"/年賀状"_s, u"2024.csv"_s, "x");
    auto *d = importDialog(f, dir);
    auto *type = child<QComboBox>(d, u"Combo1"_s);
    QLineEdit *name = box(d, u"Text1"_s);

    // The *.CSV pattern ignores case, so list.csv and LIST.CSV both show, and README and notes.txt
    // do not.
    QCOMPARE(listed(d, u"File1"_s), (QStringList{u"list.csv"_s, u"LIST.CSV"_s}));
    // Type 1 is all files. Choosing it replaces a pattern in the box with *.*, and the list is
    // then sorted without regard to case.
    type->setCurrentIndex(1);
    QCOMPARE(name->text(), u"*.*"_s);
    QCOMPARE(listed(d, u"File1"_s), (QStringList{u"list.csv"_s, u"LIST.CSV"_s, u"notes.txt"_s, u"README"_s}));
    type->setCurrentIndex(0);
    QCOMPARE(name->text(), u"*.CSV"_s);
    name->setText(u"list.csv"_s);
    type->setCurrentIndex(1);
    // A real file name in the box is not overwritten by a change of type.
    QCOMPARE(name->text(), u"list.csv"_s); // a file name stays

    // a typed name stays when the focus passes through the file list; a
    // row chosen there replaces it
    auto *files = child<QListWidget>(d, u"File1"_s);
    name->setText(u"新しい.csv"_s);
    // Making the dialog the active window first allows setFocus to take effect, which hasFocus
    // then confirms.
    QApplication::setActiveWindow(d);
    files->setFocus();
    QVERIFY(files->hasFocus());
    QCOMPARE(name->text(), u"新しい.csv"_s);
    QTest::keyClick(files, Qt::Key_Down);
    // Moving the current row with the keyboard copies that row's name into the box.
    QCOMPARE(name->text(), files->currentItem()->text());

    // the tree: from the drive's root down to the directory, then its folders
    const QStringList tree = listed(d, u"Dir1"_s);
    // The tree starts at the root / and ends with the subfolders of the shown directory, just
    // after that directory's own row.
    QCOMPARE(tree.first(), u"/"_s);
    QCOMPARE(tree.last(), u"年賀状"_s);
    QCOMPARE(tree.at(tree.size() - 2), u"data"_s);
    doubleClickRow(d, u"Dir1"_s, u"年賀状"_s);
    QCOMPARE(d->chooser().directory(), dir + u"/年賀状"_s);
    // Label5's tooltip carries the full path of the current directory.
    QCOMPARE(child<QLabel>(d, u"Label5"_s)->toolTip(), dir + u"/年賀状"_s);
    QCOMPARE(listed(d, u"File1"_s), QStringList{u"2024.csv"_s});
    // Double-clicking an ancestor row moves back up to it.
    doubleClickRow(d, u"Dir1"_s, u"data"_s);
    QCOMPARE(d->chooser().directory(), dir);
}

void ExchangeDialogTest::missingDirectoryFallsBackToTheDataDirectory()
{
    CsvFixture f;
    const QString gone = f.folder(u"gone"_s);
    QDir(gone).removeRecursively();
    auto *d = importDialog(f, gone);
    // A directory that no longer exists falls back to ctx.dir, and settings.inputDir is rewritten
    // to match without showing any box.
    QCOMPARE(d->chooser().directory(), f.ctx.dir.path());
    QCOMPARE(f.ctx.settings.inputDir, f.ctx.dir.path());
    QVERIFY(f.messages.boxes.isEmpty());
}

void ExchangeDialogTest::unreadableDriveAsksToRetry()
{
    CsvFixture f;
    const QString usb = f.folder(u"media/usb"_s);
    const QString empty = f.d.dir.path() + u"/media/floppy"_s; // not mounted: nothing there
    f.ctx.settings.inputDir = f.d.dir.path();
    // The third argument supplies the drive list in place of the system's, here the root, a
    // readable folder and a path with nothing in it.
    auto *d = new csv::ExchangeDialog(f.ctx, f.menu, [&] { return QStringList{u"/"_s, usb, empty}; });
    d->show();
    auto *drives = child<QComboBox>(d, u"Drive1"_s);
    QCOMPARE(drives->currentText(), u"/"_s);

    // Retry shows the same box again, and Cancel then ends the attempt, so exactly two boxes are
    // expected.
    f.messages.expect(ui::Answer::Retry);
    f.messages.expect(ui::Answer::Cancel);
    d->chooser().chooseDrive(empty);
    QCOMPARE(f.messages.boxes.size(), 2);
    for (const ShownBox &b : f.messages.boxes) {
        QCOMPARE(b.buttons, ui::Buttons::RetryCancel);
        QCOMPARE(b.text, empty + u" にアクセスできません。\n\nデバイスの準備ができていません。"_s);
    }
    // A drive that cannot be read leaves both the drive combo and the directory as they were.
    QCOMPARE(drives->currentText(), u"/"_s);
    QCOMPARE(d->chooser().directory(), f.d.dir.path());

    d->chooser().chooseDrive(usb);
    QCOMPARE(d->chooser().directory(), usb);
    QCOMPARE(drives->currentText(), usb);
    // After a successful drive change, the tree's first row is that drive's path.
    QCOMPARE(listed(d, u"Dir1"_s).first(), usb);
}

void ExchangeDialogTest::helpPagesByMode()
{
    // Each mode gets a fresh fixture, and workingList.change before construction decides whether
    // the dialog is for import or for saving.
    for (const bool save : {false, true}) {
        CsvFixture f;
        f.ctx.workingList.change = save ? ListChange::ImportedList : ListChange::None;
        auto *d = new csv::ExchangeDialog(f.ctx, f.menu);
        d->show();
        bool reached = false;
        // The handler runs when a window named INPRTHLP is shown. The reached flag later proves
        // that the help button opened it.
        whenShown(u"INPRTHLP"_s, [&](QWidget *w) {
            reached = true;
            auto *help = qobject_cast<csv::ImportHelpWindow *>(w);
            QVERIFY(help);
            QPushButton *pager = btn(w, u"Command2"_s);
            if (save) {
                QCOMPARE(w->windowTitle(), u"保存ファイルの構成について"_s);
                // In save mode help opens on page 3 with the pager hidden, and Label3(10) shows
                // the default save layout.
                QCOMPARE(help->page(), 3);
                QVERIFY(pager->isHidden());
                QCOMPARE(textOf(w, u"Label3(10)"_s), u"\"〒番号\"，\"\"，\"住所1\"，\"住所2\"，\"住所3\"，\"氏名\"，\"\""_s);
            } else {
                QCOMPARE(w->windowTitle(), u"インポートについて"_s);
                QCOMPARE(help->page(), 1);
                // In import mode the pager switches between pages 1 and 2, and its caption shows
                // the direction of the next click.
                pager->click();
                QCOMPARE(help->page(), 2);
                QCOMPARE(pager->text(), u"前のページ"_s);
                pager->click();
                QCOMPARE(help->page(), 1);
                QCOMPARE(pager->text(), u"次のページ"_s);
                QCOMPARE(child<QLabel>(w, u"Label1(0)"_s)->palette().color(QPalette::WindowText), QColor(128, 0, 0));
            }
            btn(w, u"Command1"_s)->click();
            QVERIFY(!w->isVisible());
        });
        btn(d, u"Command3"_s)->click();
        QVERIFY(reached);
        // Window title and frame title both follow the mode.
        QCOMPARE(d->windowTitle(), save ? u"ファイルの保存"_s : u"インポート"_s);
        QCOMPARE(child<QGroupBox>(d, u"Frame1"_s)->title(), save ? u"保存ファイルの構成"_s : u"選択ファイルの構成"_s);
    }
}

void ExchangeDialogTest::saveWritesTheListAndClosesThePreview()
{
    CsvFixture f;
    const QString dir = f.folder(u"out"_s);
    f.ctx.settings.inputDir = dir;
    // changedImport opens the preview first and only then sets change to ImportedList, so closing
    // the preview asks to save.
    PreviewWindow *w = f.changedImport({person(u"山田太郎"_s, u"123-4567"_s, u"東京都"_s, u"港区"_s),
                                        person(u"鈴木"_s, u"765-4321"_s, u"大阪府"_s)},
                                       u"取引先.csv"_s);
    f.messages.expect(ui::Answer::Yes); // は更新されています。保存しますか？
    bool reached = false;
    whenShown(u"LS"_s, [&](QWidget *d) {
        reached = true;
        QCOMPARE(d->windowTitle(), u"ファイルの保存"_s);
        // The save dialog must block the preview: either isModal or some modality other than
        // NonModal.
        QVERIFY(d->isModal() || d->windowModality() != Qt::NonModal);
        box(d, u"Text1"_s)->setText(u"保存.csv"_s);
        // Name at field 6, postal at 1, address lines at 3, 4 and 5, count 3. The count is below
        // the save minimum of 5, so OK raises it to 5 and writes anyway.
        setMapping(d, {6, 1, 3, 4, 5, 3}); // the help page's layout, with 3 fields per record
        btn(d, u"Command1"_s)->click();
        QCOMPARE(mappingBox(d, 5)->text(), u"5"_s); // 3 became 5
        QVERIFY(!d->isVisible());
    });
    // Command4 closes the preview; with a changed list it first asks to save.
    btn(w, u"Command4"_s)->click();
    QTest::qWait(0);
    QVERIFY(reached);
    // Only the save question appears, not a box about the raised count or the unwritten name.
    QCOMPARE(f.messages.boxes.size(), 1);
    QVERIFY(!visibleWindow(u"Form2"_s));
    QVERIFY(f.menu->isVisible());
    // name at 6 lies beyond 5 fields: left out
    const QString a3 = u"\""_s + spaces(15) + u"\""_s;
    // Each record has 5 fields: postal, an unquoted empty field 2, address 1, address 2
    // right-aligned to 15 characters, and address 3 as 15 spaces. The second entry has no address
    // 2, so fields 4 and 5 are both 15 spaces.
    QCOMPARE(readBytes(dir + u"/保存.csv"_s),
             sjis(u"\"123-4567\",,\"東京都\",\""_s + spaces(13) + u"港区\","_s + a3 + u"\r\n"
                  u"\"765-4321\",,\"大阪府\","_s + a3 + u","_s + a3 + u"\r\n"_s));
    // The stored mapping keeps the raised count of 5, not the 3 that was typed.
    QCOMPARE(f.ctx.settings.inpf, (std::array<std::int16_t, 6>{6, 1, 3, 4, 5, 5}));
    QCOMPARE(f.ctx.settings.inputDir, dir);
}

void ExchangeDialogTest::cancelledSaveKeepsThePreview_data()
{
    QTest::addColumn<bool>("closeBox");
    // Two ways to back out: the ｷｬﾝｾﾙ button and the window's close box.
    QTest::newRow("ｷｬﾝｾﾙ") << false;
    QTest::newRow("the close box") << true;
}

void ExchangeDialogTest::cancelledSaveKeepsThePreview()
{
    QFETCH(bool, closeBox);
    CsvFixture f;
    f.ctx.settings.inputDir = f.d.dir.path();
    PreviewWindow *w = f.changedImport({person(u"山田"_s, u"1"_s, u"東京"_s)}, u"a.csv"_s);
    f.messages.expect(ui::Answer::Yes);
    whenShown(u"LS"_s, [&](QWidget *d) {
        if (closeBox)
            d->close();
        else
            btn(d, u"Command2"_s)->click();
    });
    // Closing asks to save (Yes), and the dialog is then cancelled, so the preview must stay open
    // with its changed list.
    w->close();
    QTest::qWait(0);
    QVERIFY(w->isVisible());
    QCOMPARE(f.ctx.workingList.change, ListChange::ImportedList);
    QCOMPARE(f.ctx.workingList.count(), 1);
    // Nothing was written into the starting folder.
    QCOMPARE(QDir(f.d.dir.path()).entryList({u"*.csv"_s}, QDir::Files), QStringList());
}

void ExchangeDialogTest::overwriteIsAskedIgnoringCase()
{
    CsvFixture f;
    const QString dir = f.folder(u"out"_s);
    // write returns the full path, which is read back later.
    const QString old = f.write(dir, u"LIST.CSV"_s, "old\r\n");
    f.ctx.settings.inputDir = dir;
    f.changedImport({person(u"山田"_s, u"1"_s, u"東京"_s)}, u"a.csv"_s);
    auto *d = new csv::ExchangeDialog(f.ctx, f.menu);
    d->show();
    // A lowercase name matches the existing upper-case file, so the overwrite question is asked.
    box(d, u"Text1"_s)->setText(u"list.csv"_s);
    setMapping(d, {1, 2, 3, 4, 5, 5});

    f.messages.expect(ui::Answer::No);
    btn(d, u"Command1"_s)->click();
    // The question names the file as it exists on disk, LIST.CSV, not as typed.
    QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Warning, ui::Buttons::YesNo, u"LIST.CSVはすでに存在します。上書きしますか？"_s}}));
    QVERIFY(d->isVisible());
    // Answering No keeps the dialog open and the old bytes untouched.
    QCOMPARE(readBytes(old), QByteArray("old\r\n"));

    f.messages.expect(ui::Answer::Yes);
    btn(d, u"Command1"_s)->click();
    QVERIFY(!d->isVisible());
    // the file that was there is replaced, no second one beside it
    QCOMPARE(readBytes(old), sjis(u"\"山田\",\"1\",\"東京\",\""_s + spaces(15) + u"\",\""_s + spaces(15) + u"\"\r\n"_s));
    QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{u"LIST.CSV"_s});
}

void ExchangeDialogTest::saveRefusalsTouchNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("entryName");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("message"); // %1: the file's full path

    // At save, 6.5 is refused and the message gives the save range 5 to 20, not the import range 3
    // to 20.
    QTest::newRow("not a whole number") << u"old.csv"_s << u"6.5"_s << u"山田"_s << false
                                        << u"1ﾚｺｰﾄﾞの項目数には5以上20以下の数字を入力してください。"_s;
    QTest::newRow("a read-only file") << u"old.csv"_s << u"5"_s << u"山田"_s << true
                                      << u"ファイル「%1」に書き込めません。\n原因：読み取り専用のファイルです。"_s;
    // A character outside code page 932 in the second entry's name; the message counts that entry
    // as the second.
    QTest::newRow("a character code page 932 lacks") << u"old.csv"_s << u"5"_s << u"𠮷田"_s << false
                                                     << u"2番目の宛名「𠮷田」の氏名に、ファイルに書けない文字「𠮷」があります。\n"
                                                        "宛名データの編集でこの文字を直してから保存して下さい。"_s;
    QTest::newRow("the box's pattern") << u"*.CSV"_s << u"5"_s << u"山田"_s << false
                                       << u"「*.CSV」はファイル名ではありません（「*」や「?」は使えません）。\n"
                                          "保存するファイルの名前を入力して下さい。"_s;
}

void ExchangeDialogTest::saveRefusalsTouchNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, fields);
    QFETCH(QString, entryName);
    QFETCH(bool, readOnly);
    QFETCH(QString, message);
    CsvFixture f;
    const QString dir = f.folder(u"out"_s);
    const QString old = f.write(dir, u"old.csv"_s, "old\r\n");
    // Removing every write bit makes the file read-only for this row.
    if (readOnly)
        QFile::setPermissions(old, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    f.ctx.settings.inputDir = dir;
    // The row's name goes into the second entry, which the code page row's message refers to.
    f.changedImport({person(u"上田"_s, u"1"_s, u"東京"_s), person(entryName, u"2"_s, u"大阪"_s)}, u"a.csv"_s);
    auto *d = new csv::ExchangeDialog(f.ctx, f.menu);
    d->show();
    box(d, u"Text1"_s)->setText(name);
    // Only the count box is changed, so the other mapping boxes keep their defaults.
    mappingBox(d, 5)->setText(fields);

    // a read-only file is refused before the overwrite question
    if (name == u"old.csv"_s && !readOnly)
        f.messages.expect(ui::Answer::Yes);
    // This Ok answers the error box that every row ends with.
    f.messages.expect(ui::Answer::Ok);
    btn(d, u"Command1"_s)->click();
    // allAnswered proves that every queued answer was used, including the overwrite Yes for the
    // rows that queue it.
    QVERIFY(f.messages.allAnswered());
    QCOMPARE(f.messages.boxes.last().icon, ui::Icon::Error);
    QCOMPARE(f.messages.boxes.last().text, message.contains(u"%1"_s) ? message.arg(old) : message);
    QVERIFY(d->isVisible());
    QCOMPARE(readBytes(old), QByteArray("old\r\n"));
    // Hidden files are listed too, so the check also shows that no extra file remains beside
    // old.csv.
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{u"old.csv"_s});
    // A refused save leaves the stored mapping at its defaults.
    QCOMPARE(f.ctx.settings.inpf, (Settings::defaults(f.ctx.dir).inpf));
}

void ExchangeDialogTest::importPrintEditSave()
{
    CsvFixture f;
    // a file as a spreadsheet saves it: UTF-8 with a byte-order mark,
    // unquoted fields, LF line ends, a header-free list in its own column order
    const QString dir = f.folder(u"書類/年賀状"_s);
    // The three bytes are the UTF-8 byte-order mark. There are four unquoted fields, LF line ends,
    // and a heading row first.
    f.write(dir, u"名簿.CSV"_s,
            "\xEF\xBB\xBF" + u"〒,住所,建物,氏名\n100-0001,東京都千代田区千代田1-1,皇居前ビル,上田一郎\n"
                             "530-0001,大阪府大阪市北区梅田,,下田二郎\n"_s.toUtf8());
    // The dialog starts in the fixture's directory and reaches the file by double-clicks in the
    // tree.
    f.ctx.settings.inputDir = f.d.dir.path();
    auto *d = csv::openImportDialog(f.ctx);
    doubleClickRow(d, u"Dir1"_s, u"書類"_s);
    doubleClickRow(d, u"Dir1"_s, u"年賀状"_s);
    // Choosing a row copies its name into the box.
    child<QListWidget>(d, u"File1"_s)->setCurrentRow(0);
    QCOMPARE(box(d, u"Text1"_s)->text(), u"名簿.CSV"_s);
    // Name from field 4, postal from 1, address 1 from 2, address 2 from 3, no address 3, and 4
    // fields per record.
    setMapping(d, {4, 1, 2, 3, 0, 4});
    btn(d, u"Command1"_s)->click();
    QTest::qWait(0);
    auto *preview = qobject_cast<PreviewWindow *>(visibleWindow(u"Form2"_s));
    QVERIFY(preview);
    QCOMPARE(f.ctx.workingList.count(), 3); // the heading row is a record too
    // Entry 1 is the first data row after the heading. Its building name is 5 characters, so it
    // gets 10 spaces to reach 15.
    QCOMPARE(f.ctx.workingList.entries[1].addressLine2, spaces(10) + u"皇居前ビル"_s);

    // one card printed
    btn(preview, u"Command1"_s)->click(); // to 上田一郎
    // Command3 prints one card, and the recording printer's only job must contain the name.
    btn(preview, u"Command3"_s)->click();
    QCOMPARE(f.printers.jobs.size(), size_t(1));
    QString printed;
    for (const PrintCall &c : f.printers.lastJob().texts())
        printed += c.text;
    QVERIFY(printed.contains(u"上田一郎"_s));

    // the address corrected in the preview
    bool edited = false;
    // The editor window named DATHNSH gets a new address 1 through Text2 and is confirmed with
    // Command1.
    whenShown(u"DATHNSH"_s, [&](QWidget *e) {
        edited = true;
        box(e, u"Text2"_s)->setText(u"東京都千代田区丸の内"_s);
        btn(e, u"Command1"_s)->click();
    });
    btn(preview, u"Command11"_s)->click();
    QVERIFY(edited);
    // The edit leaves the list marked as a changed import, so closing will ask to save.
    QCOMPARE(f.ctx.workingList.change, ListChange::ImportedList);

    // closing asks to save; the list goes back to a file
    f.messages.expect(ui::Answer::Yes);
    whenShown(u"LS"_s, [&](QWidget *s) {
        // The save dialog opens in the imported file's folder. As importOpensThePreview shows, a
        // successful import sets settings.inputDir to that folder.
        QCOMPARE(qobject_cast<csv::ExchangeDialog *>(s)->chooser().directory(), dir);
        box(s, u"Text1"_s)->setText(u"修正済み.csv"_s);
        setMapping(s, {1, 2, 3, 4, 5, 5});
        btn(s, u"Command1"_s)->click();
    });
    btn(preview, u"Command4"_s)->click();
    QTest::qWait(0);
    QVERIFY(!visibleWindow(u"Form2"_s));
    const QString a3 = u"\""_s + spaces(15) + u"\""_s;
    // The heading row is saved back as an ordinary entry, and each address line is padded to 15
    // characters in the 932 output.
    QCOMPARE(readBytes(dir + u"/修正済み.csv"_s),
             sjis(u"\"氏名\",\"〒\",\"住所\",\""_s + spaces(13) + u"建物\","_s + a3 + u"\r\n"
                  u"\"上田一郎\",\"100-0001\",\"東京都千代田区丸の内\",\""_s + spaces(10) + u"皇居前ビル\","_s + a3 + u"\r\n"
                  u"\"下田二郎\",\"530-0001\",\"大阪府大阪市北区梅田\","_s + a3 + u","_s + a3 + u"\r\n"_s));
}

// Files as spreadsheets and other programs write them: UTF-8 with
// characters the book cannot hold, quotes written twice inside quotes.
void ExchangeDialogTest::filesFromOtherPrograms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("answer"); // to the question about characters; -1: none asked
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("names"); // imported; empty: no import
    QTest::addColumn<QString>("notice");    // the information box after the question

    // Two UTF-8 records with LF ends. The first holds characters that the expected question lists
    // as not storable.
    const QByteArray yoshida = QStringLiteral("\"𠮷田 花子\",\"100-0001\",\"東京都千代田区千代田１−１\",\"\",\"\",\"\"\n"
                                              "\"上田 一郎\",\"100-0005\",\"東京都千代田区丸の内\",\"\",\"\",\"\"\n")
                                   .toUtf8();
    const QString asked = u"次の宛名には、はがきの宛名データに保存できない文字があります。\n\n"
                          "1件目「𠮷田 花子」の氏名：𠮷\n1件目「𠮷田 花子」の住所１：−\n\n"
                          "「はい」：よく似た文字か「〓」に置き換えて読み込みます（𠮷→吉、−→－）。\n"
                          "「いいえ」：これらの宛名を除いて読み込みます。\n"
                          "「キャンセル」：読み込みをやめます。"_s;
    // Yes imports both entries with the listed replacements, No drops the first, and Cancel
    // imports nothing.
    QTest::newRow("replaced") << yoshida << int(ui::Answer::Yes) << asked
                              << QStringList{u"吉田 花子"_s, u"上田 一郎"_s} << QString();
    QTest::newRow("left out") << yoshida << int(ui::Answer::No) << asked << QStringList{u"上田 一郎"_s} << QString();
    QTest::newRow("cancelled") << yoshida << int(ui::Answer::Cancel) << asked << QStringList{} << QString();
    // Doubled quotes inside quoted fields are read as one quote, stored as fullwidth ＂. No
    // question is asked (-1), and one information box follows.
    QTest::newRow("doubled quotes")
        << QStringLiteral("\"伊藤 \"\"けんちゃん\"\" 健一\",\"1\",\"a\",\"\",\"\",\"\"\r\n"
                          "\"佐々木 \"\"ささ, き\"\" 三郎\",\"2\",\"b\",\"\",\"\",\"\"\r\n")
               .toUtf8()
        << -1 << QString() << QStringList{u"伊藤 ＂けんちゃん＂ 健一"_s, u"佐々木 ＂ささ, き＂ 三郎"_s}
        << u"2件の宛名にある引用符「\"」は、全角の「＂」にして読み込みました（宛名データには半角の「\"」を保存できません）。"_s;
}

void ExchangeDialogTest::filesFromOtherPrograms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, names);
    QFETCH(QString, notice);
    CsvFixture f;
    const QString dir = f.folder(u"in"_s);
    f.write(dir, u"contacts.csv"_s, bytes);
    auto *d = importDialog(f, dir);
    box(d, u"Text1"_s)->setText(u"contacts.csv"_s);
    // Answers are queued only for the boxes the row expects: the question first, then the notice.
    if (answer >= 0)
        f.messages.expect(ui::Answer(answer));
    if (!notice.isEmpty())
        f.messages.expect(ui::Answer::Ok);
    btn(d, u"Command1"_s)->click();
    QVERIFY(f.messages.allAnswered());
    int next = 0;
    if (answer >= 0) {
        QCOMPARE(f.messages.boxes[next].icon, ui::Icon::Warning);
        QCOMPARE(f.messages.boxes[next].buttons, ui::Buttons::YesNoCancel);
        QCOMPARE(f.messages.boxes[next++].text, question);
    }
    if (!notice.isEmpty()) {
        QCOMPARE(f.messages.boxes[next].icon, ui::Icon::Information);
        QCOMPARE(f.messages.boxes[next++].text, notice);
    }
    // Exactly the expected boxes were shown, no others.
    QCOMPARE(f.messages.boxes.size(), next);
    QStringList imported;
    for (const WorkingEntry &e : f.ctx.workingList.entries)
        imported << e.name;
    QCOMPARE(imported, names);
    // cancelled, the dialog stays for another file
    QCOMPARE(d->isVisible(), names.isEmpty());
    // With Yes, the address's − is replaced too, giving －.
    if (!names.isEmpty() && answer == int(ui::Answer::Yes))
        QCOMPARE(f.ctx.workingList.entries[0].addressLine1, u"東京都千代田区千代田１－１"_s);
}

// With a list open, Enter and Esc are the list's: they choose or close it,
// never press OK or close the window. Without one they are OK and キャンセル.
void ExchangeDialogTest::enterAndEscBelongToAnOpenList()
{
    // The key goes to the popup's own window, and processEvents lets the combo handle it before
    // the next check.
    const auto keyToPopup = [](QComboBox *combo, Qt::Key key) {
        QWindow *popup = combo->view()->window()->windowHandle();
        QVERIFY(popup);
        QTest::keyClick(popup, key);
        QCoreApplication::processEvents();
    };
    const auto openList = [](QComboBox *combo) {
        combo->setFocus();
        combo->showPopup();
        // QTRY_VERIFY waits until the popup view is actually visible.
        QTRY_VERIFY(combo->view()->isVisible());
    };
    CsvFixture f;
    const QString dir = f.folder(u"in"_s);
    f.write(dir, u"a.csv"_s, kTwoPeople);
    auto *d = importDialog(f, dir);
    d->activateWindow();
    // The keys are only delivered correctly to an active window, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(d));
    auto *types = child<QComboBox>(d, u"Combo1"_s);
    openList(types);
    keyToPopup(types, Qt::Key_Down);
    // Down then Return picks type 1 inside the list, without pressing OK or showing any box.
    keyToPopup(types, Qt::Key_Return);
    QTRY_VERIFY(!types->view()->isVisible());
    QCOMPARE(types->currentIndex(), 1);
    QVERIFY(d->isVisible());
    QVERIFY(f.messages.boxes.isEmpty());

    auto *drives = child<QComboBox>(d, u"Drive1"_s);
    openList(drives);
    keyToPopup(drives, Qt::Key_Escape);
    QTRY_VERIFY(!drives->view()->isVisible());
    QVERIFY(d->isVisible());

    // the preview's font list: Esc closes the list, not the preview
    PreviewWindow *preview = f.changedImport({person(u"上田"_s, u"1"_s, u"東京"_s)}, u"a.csv"_s);
    // Setting change back to None means the close at the end of this part asks nothing, so no
    // answer needs to be queued.
    f.ctx.workingList.change = ListChange::None;
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    auto *fonts = child<QComboBox>(preview, u"Combo1"_s);
    openList(fonts);
    keyToPopup(fonts, Qt::Key_Escape);
    QTRY_VERIFY(!fonts->view()->isVisible());
    QVERIFY(preview->isVisible());
    preview->close();

    // no list open: Esc is キャンセル
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    types->setFocus();
    // With no list open, Esc on the window acts as ｷｬﾝｾﾙ and hides the dialog.
    QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!d->isVisible());
}

// A full path in the name box is that file, not a name in the folder shown.
void ExchangeDialogTest::fullPathTyped()
{
    CsvFixture f;
    const QString shown = f.folder(u"shown"_s);
    const QString other = f.folder(u"other"_s);
    f.write(other, u"a.csv"_s, kTwoPeople);
    auto *d = importDialog(f, shown);
    // The typed path points into another folder than the one shown, and it is imported from there.
    box(d, u"Text1"_s)->setText(other + u"/a.csv"_s);
    btn(d, u"Command1"_s)->click();
    QVERIFY(f.messages.boxes.isEmpty());
    QCOMPARE(f.ctx.workingList.count(), 2);
    // The list title is the file name alone, without its folder.
    QCOMPARE(f.ctx.workingList.title, u"a.csv"_s);
    QWidget *preview = visibleWindow(u"Form2"_s);
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), u"はがき印刷（a.csv）"_s);

    // saving to a full path writes there, asking first when it exists
    f.ctx.workingList.change = ListChange::ImportedList;
    f.ctx.settings.inputDir = shown;
    auto *save = new csv::ExchangeDialog(f.ctx, preview);
    save->show();
    // A.CSV differs from the existing a.csv only in case. The question names a.csv, and the write
    // replaces that file.
    box(save, u"Text1"_s)->setText(other + u"/A.CSV"_s);
    f.messages.expect(ui::Answer::Yes);
    btn(save, u"Command1"_s)->click();
    QVERIFY(f.messages.allAnswered());
    QCOMPARE(f.messages.boxes.last().text, u"a.csv"_s + u"はすでに存在します。上書きしますか？"_s);
    // The other folder still holds one file, and the shown folder got none.
    QCOMPARE(QDir(other).entryList(QDir::Files), QStringList{u"a.csv"_s});
    QCOMPARE(QDir(shown).entryList(QDir::Files), QStringList{});
    QVERIFY(readBytes(other + u"/a.csv"_s) != kTwoPeople);
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ExchangeDialogTest)
#include "exchangedialog_test.moc"
