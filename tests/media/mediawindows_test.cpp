// Envelopes and labels as the user meets them: the medium chosen in the
// preview's オプション menu or in the print menu, kept in PORTOME0.MED; the
// preview showing the medium's page; the card printed, a range printed from
// the first label on, and the test page of the print position, each on the
// medium's paper.
#include "compose/previewfixture.h"
#include "compose/dialogs.h"
#include "compose/mediumface.h"
#include "compose/printing.h"
#include "compose/printmenu.h"
#include "media/mediasettings.h"
#include "record/keeper.h"
#include "support/controls.h"
#include "support/files.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

class MediaWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void chosenInThePreviewAndPrintedOnIt();
    void chosenInThePrintMenu();
};

namespace {

void threeEntries(PreviewFixture &f)
{
    f.add({u"青木一郎"_s, u"あおき"_s, u"123-4567"_s, u"東京都千代田区霞が関１－３－１"_s});
    f.add({u"井上二郎"_s, u"いのうえ"_s, u"530-0001"_s, u"大阪府大阪市北区梅田３－１－３"_s});
    f.add({u"上田三郎"_s, u"うえだ"_s, u"060-0001"_s, u"北海道札幌市中央区北一条西２－１"_s});
}

} // namespace

void MediaWindowsTest::chosenInThePreviewAndPrintedOnIt()
{
    PreviewFixture f;
    threeEntries(f);
    PreviewWindow *w = f.open();
    QVERIFY(w);
    auto *face = w->findChild<media::MediumFace *>(u"MediumFace"_s);
    QVERIFY(face && face->isHidden()); // the postcard shows as the card it is
    QVERIFY(act(w, u"YOUSHI(0)"_s)->isChecked());

    // 長形3号: kept, shown at its proportions, printed on its paper
    act(w, u"YOUSHI(1)"_s)->trigger();
    QCOMPARE(media::readMediaSettings(f.ctx.dir).medium, u"naga3"_s);
    QVERIFY(act(w, u"YOUSHI(1)"_s)->isChecked() && !act(w, u"YOUSHI(0)"_s)->isChecked());
    QVERIFY(face->isVisible());
    QVERIFY(qAbs(face->pageRect().width() / face->pageRect().height() - 120.0 / 235.0) < 0.01);
    QVERIFY(!act(w, u"LABELSTART"_s)->isEnabled());
    btn(w, u"Command3"_s)->click(); // はがき印刷実行
    QCOMPARE(f.printers.lastJob().paper, Paper::Chou3);
    QVERIFY(f.printers.lastJob().textsOfPage(0).size() > 7); // the digits, the address, the name

    // a label sheet from its 11th label on: a range of three fills 11 and 12 and starts a sheet
    act(w, u"YOUSHI(4)"_s)->trigger(); // A4ラベル 12面
    QVERIFY(act(w, u"LABELSTART"_s)->isEnabled());
    QVERIFY(act(w, u"LABELNO(11)"_s)->isVisible() && !act(w, u"LABELNO(12)"_s)->isVisible());
    act(w, u"LABELNO(10)"_s)->trigger();
    QCOMPARE(media::readMediaSettings(f.ctx.dir), (media::MediaSettings{u"label12"_s, 11}));
    record::RecordKeeper keeper(f.ctx);
    keeper.load();
    f.ctx.records = &keeper;
    btn(w, u"Command12"_s)->click();
    auto *range = qobject_cast<RangeDialog *>(visibleWindow(u"RENHGK"_s));
    QVERIFY(range);
    f.messages.expect(ui::Answer::No);
    btn(range, u"Command1"_s)->click();
    // the question names what was printed: addresses on labels, not cards
    QVERIFY(f.messages.boxes.last().text.startsWith(u"3 件の宛名を、"_s));
    f.ctx.records = nullptr;
    const PrintJobLog &labels = f.printers.lastJob();
    QCOMPARE(labels.paper, Paper::A4Portrait);
    QCOMPARE(labels.count(PrintCall::NewPage), 1);

    // the test page of the print position, on the chosen medium
    PrintPositionDialog position(f.ctx, w);
    btn(&position, u"Command3"_s)->click();
    QCOMPARE(f.printers.lastJob().paper, Paper::A4Portrait);
    QVERIFY(f.printers.lastJob().count(PrintCall::DrawLine) > 300); // outlines and the scales
}

void MediaWindowsTest::chosenInThePrintMenu()
{
    PreviewFixture f;
    threeEntries(f);

    PrintMenu *menu = openPrintMenu(f.ctx, nullptr);
    auto *media = child<QComboBox>(menu, u"Combo1"_s);
    QCOMPARE(media->currentText(), u"はがき"_s);
    media->setCurrentIndex(3);
    emit media->activated(3);
    QCOMPARE(media->currentText(), u"角形2号"_s);
    QCOMPARE(media::readMediaSettings(f.ctx.dir).medium, u"kaku2"_s);
    QCOMPARE(f.ctx.medium().paper, Paper::Kaku2);
    menu->close();
}

QTEST_MAIN(MediaWindowsTest)
#include "mediawindows_test.moc"
