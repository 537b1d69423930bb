// "PDFファイルに保存(&F)..." of the preview: the list's cards into one PDF file,
// read back with poppler; the questions before replacing a file and before
// cutting text; a cancel and a failure leave no file behind.
#include "compose/previewfixture.h"
#include "compose/pdfsave.h"

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Gives one page's text with all whitespace removed. Unlike a checked run, a missing or failing
// pdftotext is not itself a failure here; it simply yields an empty string, which makes the
// contains checks fail.
QString pdfText(const QString &pdf, int page)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-raw"_s, u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), pdf, u"-"_s});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression(u"\\s"_s));
}

// Returns -1 when pdfinfo prints no "Pages:" line, so a count comparison fails rather than passing
// on 0.
int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(u"pdfinfo"_s, {pdf});
    p.waitForFinished(60000);
    const auto m = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Three addressees; the file dialog answers with name in the scratch
// directory.
struct SaveFixture : PreviewFixture {
    // This is what the stubbed file dialog returns. An empty string stands for a cancelled dialog.
    QString chosen;
    int dialogs = 0;
    QString suggested;

    // The three entries are added out of reading order, so the PDF's order shows the preview's
    // sorting.
    SaveFixture()
    {
        add({u"上田一郎"_s, u"うえだいちろう"_s});
        add({u"青木花子"_s, u"あおきはなこ"_s, u"100-0001"_s, u"東京都千代田区千代田１"_s, u"　　次郎"_s});
        add({u"井上商店"_s, u"いのうえしょうてん"_s});
        ctx.settings.senderMode = 0;
        // Replaces the file dialog. It counts the calls and records the suggested name, so a test
        // can check that the dialog was shown exactly once and what name it offered.
        nav.onChoosePdfFile = [this](PreviewWindow &, const QString &s) {
            ++dialogs;
            suggested = s;
            return chosen;
        };
    }
    QString path(const QString &name) const { return QDir(d.dir.path()).filePath(name); }
};

} // namespace

class PdfSaveTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void everyCardOfTheListInItsOrder();
    void anExistingFileIsReplacedOnlyAfterAsking();
    void cancellingWritesNothing();
    void cardsThatDoNotFitAreAskedAbout();
    void aFailureSaysWhyAndLeavesNoFile();
};

void PdfSaveTest::everyCardOfTheListInItsOrder()
{
    SaveFixture f;
    PreviewWindow *w = f.open();
    // This moves to the second card. The save must not move the preview, which is checked below
    // through current and Label22.
    w->findChild<QPushButton *>(u"Command1"_s)->click(); // the preview shows the second card
    f.chosen = f.path(u"年賀"_s);                         // without the suffix
    w->findChild<QAction *>(u"PDFSAVE"_s)->trigger();
    QCOMPARE(f.dialogs, 1);
    QVERIFY2(f.suggested.endsWith(u"/全リスト.pdf"_s), qPrintable(f.suggested));
    QVERIFY(f.messages.boxes.isEmpty());
    // The chosen name had no suffix, so the file is expected under that name with .pdf added.
    const QString pdf = f.path(u"年賀.pdf"_s);
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(pdfPages(pdf), 3);
    // in the preview's order, each card as continuous printing writes it
    QVERIFY(pdfText(pdf, 1).contains(u"青木花子"_s));
    QVERIFY(pdfText(pdf, 1).contains(u"次郎"_s));
    QVERIFY(pdfText(pdf, 2).contains(u"井上商店"_s));
    QVERIFY(pdfText(pdf, 3).contains(u"上田一郎"_s));
    // the preview stays where it was, and nothing went to the printer
    QCOMPARE(f.ctx.workingList.current, 1);
    QCOMPARE(textOf(w, u"Label22"_s), u"2"_s);
    QVERIFY(f.printers.jobs.empty());
    // No temporary file may stay in the directory after a successful save.
    QCOMPARE(QDir(f.d.dir.path()).entryList({u"*.tmp*"_s}, QDir::Files), QStringList());
}

void PdfSaveTest::anExistingFileIsReplacedOnlyAfterAsking()
{
    SaveFixture f;
    PreviewWindow *w = f.open();
    f.chosen = f.path(u"cards.pdf"_s);
    writeBytes(f.chosen, "kept");
    // Answers are queued before the call that shows the box. No to the replace question cancels
    // the save and leaves the old bytes untouched.
    f.messages.expect(ui::Answer::No);
    QCOMPARE(saveCardsAsPdf(f.ctx, *w), PrintResult::Cancelled);
    QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Question, ui::Buttons::YesNo, QDir::toNativeSeparators(f.chosen) + u" は既にあります。\n置き換えますか？"_s}}));
    QCOMPARE(readBytes(f.chosen), QByteArray("kept"));

    f.messages.reset();
    f.messages.expect(ui::Answer::Yes);
    QCOMPARE(saveCardsAsPdf(f.ctx, *w), PrintResult::Printed);
    QCOMPARE(pdfPages(f.chosen), 3);
}

void PdfSaveTest::cancellingWritesNothing()
{
    SaveFixture f;
    PreviewWindow *w = f.open();
    // the file dialog cancelled
    f.chosen.clear();
    // A cancelled file dialog returns Cancelled without showing any message box.
    QCOMPARE(saveCardsAsPdf(f.ctx, *w), PrintResult::Cancelled);
    QVERIFY(f.messages.boxes.isEmpty());

    // the progress window's cancel, as soon as it shows: the file stays as it was
    f.chosen = f.path(u"cards.pdf"_s);
    writeBytes(f.chosen, "kept");
    f.messages.expect(ui::Answer::Yes); // replace it
    bool cancelled = false;
    // Clicks the progress window's cancel button as soon as the window shows, before any card is
    // written.
    whenShown(u"HGKINST"_s, [&](QWidget *progress) {
        QCOMPARE(textOf(progress, u"Label1"_s), u"PDF保存中・・・・・"_s);
        progress->findChild<QPushButton *>(u"Command1"_s)->click();
        cancelled = true;
    });
    QCOMPARE(saveCardsAsPdf(f.ctx, *w), PrintResult::Cancelled);
    QVERIFY(cancelled);
    QCOMPARE(readBytes(f.chosen), QByteArray("kept"));
    // Only the original file remains; no cards.pdf.* temporary is left beside it.
    QCOMPARE(QDir(f.d.dir.path()).entryList({u"cards.pdf*"_s}, QDir::Files), QStringList{u"cards.pdf"_s});
    // The one box is the replace question; a cancel raises no error box.
    QCOMPARE(f.messages.boxes.size(), 1);
}

void PdfSaveTest::cardsThatDoNotFitAreAskedAbout()
{
    SaveFixture f;
    // The fourth entry has a 36-character address, so the fourth card overflows its cell.
    f.add({u"江川"_s, u"えがわ"_s, u"100-0001"_s, u"東京都千代田区千代田一丁目一番一号大手町新丸の内三井住友信託銀行本店別館"_s}); // 36
    PreviewWindow *w = f.open();
    f.chosen = f.path(u"cards.pdf"_s);
    f.messages.expect(ui::Answer::No);
    QCOMPARE(saveCardsAsPdf(f.ctx, *w), PrintResult::Cancelled);
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.boxes[0].icon, ui::Icon::Question);
    QCOMPARE(f.messages.boxes[0].text,
             u"文字が欄に収まらないはがきが 1 枚あります（最初は 4 番目のデータです）。\n"
             "収まらない文字は印刷されません。このまま保存しますか？"_s);
    // Answering No to the overflow question writes no file at all.
    QVERIFY(!QFile::exists(f.chosen));

    f.messages.reset();
    f.messages.expect(ui::Answer::Yes);
    QCOMPARE(saveCardsAsPdf(f.ctx, *w), PrintResult::Printed);
    // With Yes all 4 cards are saved, and the fourth keeps only the part of the address that fits.
    QCOMPARE(pdfPages(f.chosen), 4);
    // the 29 characters the column takes condensed, and not the rest
    QVERIFY(pdfText(f.chosen, 4).contains(u"三井住友信"_s));
    QVERIFY(!pdfText(f.chosen, 4).contains(u"託"_s));
}

void PdfSaveTest::aFailureSaysWhyAndLeavesNoFile()
{
    SaveFixture f;
    PreviewWindow *w = f.open();
    // The folder does not exist, so the write fails after the dialog.
    f.chosen = f.path(u"no-such-folder/cards.pdf"_s);
    f.messages.expect(ui::Answer::Ok);
    QCOMPARE(saveCardsAsPdf(f.ctx, *w), PrintResult::Failed);
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.boxes[0].icon, ui::Icon::Error);
    QVERIFY2(f.messages.boxes[0].text.startsWith(u"PDFファイル %1 を保存できませんでした。\n原因："_s.arg(
                 QDir::toNativeSeparators(f.chosen))),
             qPrintable(f.messages.boxes[0].text));
    // The progress window is closed after a failure too.
    QVERIFY(!visibleWindow(u"HGKINST"_s));
}

QTEST_MAIN(PdfSaveTest)
#include "pdfsave_test.moc"
