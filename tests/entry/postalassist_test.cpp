// The postal code lookups of the entry window and the addressee editor, over
// the small fixture dictionary of tests/entry/postal.
#include "support/controls.h"
#include "browse/sessionfixture.h"
#include "compose/addresseeedit.h"
#include "compose/dialogs.h"
#include "compose/previewfixture.h"
#include "entry/postalloader.h"

#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

entry::PostalFiles fixtureFiles()
{
    return {QStringLiteral(POSTAL_FIXTURE_DIR "/towns.zipcode"), QStringLiteral(POSTAL_FIXTURE_DIR "/offices.zipcode")};
}

QString spaces(int n) { return QString(n, QChar(0x3000)); }


// What the message label says, also where it had to cut the text short.
QString said(QWidget *w, const QString &label)
{
    auto *l = w->findChild<QLabel *>(label);
    return l->toolTip().isEmpty() ? l->text() : l->toolTip();
}

bool readyNow(entry::PostalLoader &loader)
{
    loader.load();
    return QTest::qWaitFor([&] { return loader.index() != nullptr; }, 10000);
}

// The entry window for a new entry, active, with the dictionaries loaded.
EntryWindow *openEntry(Session &s)
{
    btn(s.menu, u"Command5"_s)->click();
    auto *w = visible<EntryWindow>(u"DAT"_s);
    if (!w)
        return nullptr;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w) || !readyNow(*s.ctx.postal))
        return nullptr;
    return w;
}

// Types into the postal code box and leaves it with Tab, as a user does.
void typeCodeAndLeave(QWidget *w, const QString &code, const QString &box = u"Text1"_s)
{
    QLineEdit *b = ::box(w, box);
    // a choice list that was shown may have left another window active
    w->activateWindow();
    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    b->setFocus();
    b->selectAll();
    bool ascii = true;
    for (QChar c : code)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QTest::keyClicks(b, code);
    } else {
        // full-width digits come from the input method, as committed text
        QInputMethodEvent typed;
        typed.setCommitString(code);
        QApplication::sendEvent(b, &typed);
    }
    QTest::keyClick(b, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

QStringList addressLines(QWidget *dat)
{
    return {box(dat, u"Text2"_s)->text(), box(dat, u"Text8"_s)->text(), box(dat, u"Text9"_s)->text()};
}

const QString kDat = u"DAT"_s;
const QString kMessage = u"Label26"_s;

} // namespace

class PostalAssistTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void withoutDictionariesNoLookup();
    void controlsSitInFreeSpace();
    void leavingTheCodeFillsEmptyLines_data();
    void leavingTheCodeFillsEmptyLines();
    void filledBoxesAreNotOverwrittenWithoutAsking();
    void severalPlacesOfferAShortList();
    void buttonPressedRightAfterTyping();
    void unknownAndIncompleteCodes();
    void longAddressAsksFirst();
    void codeFromTheAddress();
    void lookupAskedWhileLoading();
    void lateAnswerNeverTakesTheKeys();
    void indexIsBuiltJustBelowTheWindows();
    void filledEntryIsRegistered();
    void addresseeEditorFillsInBothLayouts();
};

void PostalAssistTest::withoutDictionariesNoLookup()
{
    entry::PostalLoader missing(entry::PostalFiles{u"/nonexistent/towns"_s, u"/nonexistent/offices"_s});
    for (entry::PostalLoader *loader : {static_cast<entry::PostalLoader *>(nullptr), &missing}) {
        {
        Session s;
        s.ctx.postal = loader;
        btn(s.menu, u"Command5"_s)->click();
        auto *dat = visible<EntryWindow>(kDat);
        QVERIFY(dat);
        for (const QString &name : {u"Command8"_s, u"Command9"_s, u"Label26"_s})
            QVERIFY2(dat->findChild<QWidget *>(name)->isHidden(), qPrintable(name));
        dat->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dat));
        typeCodeAndLeave(dat, u"1000001"_s);
        QTest::qWait(50);
        QCOMPARE(addressLines(dat), QStringList({{}, {}, {}}));
        QVERIFY(!missing.isLoading());
        }
        PreviewFixture f;
        f.ctx.postal = loader;
        f.add({u"上田一郎"_s, u"うえだいちろう"_s});
        PreviewWindow *p = f.open();
        AddresseeEditor ed(f.ctx, *p);
        for (const QString &name : {u"Command3"_s, u"Command4"_s, u"Label7"_s})
            QVERIFY2(ed.findChild<QWidget *>(name)->isHidden(), qPrintable(name));
    }
}

// The new controls overlap nothing that the window shows, in the entry
// window (both modes) and in both layouts of the addressee editor.
void PostalAssistTest::controlsSitInFreeSpace()
{
    entry::PostalLoader loader(fixtureFiles());
    const auto check = [](ui::FormWindow *w, const QStringList &added) {
        const QRect surface(QPoint(0, 0), w->surface()->size());
        const QList<QWidget *> all = w->surface()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QString &name : added) {
            QWidget *c = child(w, name);
            QVERIFY2(c && c->isVisibleTo(w), qPrintable(name));
            QVERIFY2(surface.contains(c->geometry()), qPrintable(name));
            for (QWidget *other : all) {
                if (other == c || other->objectName().isEmpty() || !other->isVisibleTo(w))
                    continue;
                // a label emptied by the layout draws nothing
                if (auto *l = qobject_cast<QLabel *>(other); l && l->text().isEmpty() && !added.contains(l->objectName()))
                    continue;
                QVERIFY2(!c->geometry().intersects(other->geometry()),
                         qPrintable(name + u" overlaps "_s + other->objectName()));
            }
        }
    };
    {
        Session s;
        s.ctx.postal = &loader;
        s.add(u"山田　太郎"_s, u"やまだたろう"_s);
        s.save();
        EntryWindow *added = openNewEntryWindow(s.ctx, false);
        check(added, {u"Command8"_s, u"Command9"_s, u"Label26"_s});
        QCOMPARE(child(added, u"Command8"_s)->geometry(),
                 QRect(ui::twipsToPx(2760), ui::twipsToPx(600), ui::twipsToPx(975), ui::twipsToPx(330)));
        added->close();
        btn(s.menu, u"Command1"_s)->click();
        SearchWindow *search = s.search();
        QVERIFY(search);
        search->list()->setCurrentRow(0);
        btn(search, u"Command1"_s)->click();
        auto *changed = visible<EntryWindow>(kDat);
        QVERIFY(changed && child(changed, u"Command3"_s)->isVisible());
        check(changed, {u"Command8"_s, u"Command9"_s, u"Label26"_s});
    }
    PreviewFixture f;
    f.ctx.postal = &loader;
    f.add({u"上田一郎"_s, u"うえだいちろう"_s});
    PreviewWindow *p = f.open();
    {
        AddresseeEditor small(f.ctx, *p);
        QVERIFY(small.bookMode());
        check(&small, {u"Command3"_s, u"Command4"_s, u"Label7"_s});
        QCOMPARE(child(&small, u"Label7"_s)->geometry().topLeft(), QPoint(ui::twipsToPx(1200), ui::twipsToPx(2700)));
    }
    f.ctx.workingList.origin = ListOrigin::CsvImport;
    AddresseeEditor full(f.ctx, *p);
    QVERIFY(!full.bookMode());
    check(&full, {u"Command3"_s, u"Command4"_s, u"Label7"_s});
}

void PostalAssistTest::leavingTheCodeFillsEmptyLines_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("one line") << u"100-0001"_s << QStringList{u"東京都千代田区千代田"_s, {}, {}} << QString()
                              << u"住所を記入しました。"_s;
    QTest::newRow("full-width, no hyphen")
        << u"１０００００５"_s << QStringList{u"東京都千代田区丸の内"_s, {}, {}} << QString()
        << u"住所を記入しました。"_s;
    // lines break where a person would: after the ward, not inside 「下る」
    QTest::newRow("two lines") << u"600-8216"_s
                               << QStringList{u"京都府京都市下京区"_s, spaces(3) + u"烏丸通七条下る東塩小路町"_s, {}}
                               << QString() << u"住所を記入しました。"_s;
    QTest::newRow("three lines")
        << u"1006201"_s
        << QStringList{u"東京都千代田区丸の内"_s, u"パシフィックセンチュリープレイ"_s, spaces(9) + u"ス丸の内１階"_s}
        << QString() << u"住所を記入しました。"_s;
    // a building after the town the dictionary knows, its floor apart
    QTest::newRow("a building's floor")
        << u"330-6035"_s
        << QStringList{u"埼玉県さいたま市中央区新都心"_s, u"明治安田生命さいたま新都心ビル"_s, spaces(12) + u"３５階"_s}
        << QString() << u"住所を記入しました。"_s;
    // the minus sign of the dictionary comes as code page 932's full-width
    // minus; the block number stays whole
    QTest::newRow("office") << u"100-8994"_s
                            << QStringList{u"東京都千代田区丸の内"_s, spaces(9) + u"２丁目７－２"_s, {}}
                            << u"東京中央郵便局"_s << u"事業所名と住所を記入しました。"_s;
}

void PostalAssistTest::leavingTheCodeFillsEmptyLines()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    QFETCH(QString, name);
    QFETCH(QString, message);
    entry::PostalLoader loader(fixtureFiles());
    Session s;
    s.ctx.postal = &loader;
    EntryWindow *dat = openEntry(s);
    QVERIFY(dat);
    typeCodeAndLeave(dat, typed);
    QTRY_COMPARE(addressLines(dat), lines);
    QCOMPARE(box(dat, u"Text3"_s)->text(), name);
    QCOMPARE(said(dat, kMessage), message);
    // the box stays as typed; no input rule warned, nothing beeped
    QCOMPARE(box(dat, u"Text1"_s)->text(), typed);
    QVERIFY(s.messages.boxes.isEmpty());
    QCOMPARE(s.messages.beeps, 0);
    // the user goes on typing in line 1, after the town
    QCOMPARE(QApplication::focusWidget(), box(dat, u"Text2"_s));
    QCOMPARE(box(dat, u"Text2"_s)->cursorPosition(), lines[0].size());

    // leaving the box again without a change looks nothing up
    box(dat, u"Text2"_s)->clear();
    box(dat, u"Text1"_s)->setFocus();
    QTest::keyClick(box(dat, u"Text1"_s), Qt::Key_Tab);
    QTest::qWait(20);
    QCOMPARE(box(dat, u"Text2"_s)->text(), QString());
}

void PostalAssistTest::filledBoxesAreNotOverwrittenWithoutAsking()
{
    entry::PostalLoader loader(fixtureFiles());
    Session s;
    s.ctx.postal = &loader;
    EntryWindow *dat = openEntry(s);
    QVERIFY(dat);
    const QString building = spaces(7) + u"めぞん異国８号室"_s;

    // a typed address that is the code's town with a house number: nothing to ask
    box(dat, u"Text2"_s)->setText(u"東京都千代田区千代田１－１"_s);
    typeCodeAndLeave(dat, u"100-0001"_s);
    QTRY_COMPARE(said(dat, kMessage), u"住所は郵便番号と合っています。"_s);
    QCOMPARE(box(dat, u"Text2"_s)->text(), u"東京都千代田区千代田１－１"_s);
    QVERIFY(s.messages.boxes.isEmpty());

    // another town: leaving asks nothing, it only says what the button can do
    box(dat, u"Text8"_s)->setText(building);
    typeCodeAndLeave(dat, u"100-0005"_s);
    QTRY_COMPARE(said(dat, kMessage), u"〒100-0005 の住所は「住所検索」で記入できます。"_s);
    QVERIFY(s.messages.boxes.isEmpty());
    QCOMPARE(s.messages.beeps, 0);
    QCOMPARE(addressLines(dat), QStringList({u"東京都千代田区千代田１－１"_s, building, {}}));

    // the button asks; No keeps the address
    s.messages.expect(ui::Answer::No);
    btn(dat, u"Command8"_s)->click();
    QCOMPARE(s.messages.boxes.size(), 1);
    QCOMPARE(s.messages.boxes[0].icon, ui::Icon::Question);
    QCOMPARE(s.messages.boxes[0].buttons, ui::Buttons::YesNo);
    QCOMPARE(s.messages.boxes[0].text,
             u"入力済みの住所を、〒100-0005 の住所に置き換えますか？\n「東京都千代田区丸の内」\n（住所の3行すべてを書き換えます）"_s);
    QCOMPARE(addressLines(dat), QStringList({u"東京都千代田区千代田１－１"_s, building, {}}));
    QCOMPARE(said(dat, kMessage), u"入力済みの住所はそのままです。"_s);

    // Yes replaces the whole address, so that no end of the old one stays behind
    box(dat, u"Text9"_s)->setText(spaces(13) + u"２階"_s);
    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command8"_s)->click();
    QCOMPARE(s.messages.boxes.size(), 2);
    QCOMPARE(addressLines(dat), QStringList({u"東京都千代田区丸の内"_s, {}, {}}));
    QVERIFY(s.messages.allAnswered());

    // empty boxes take the address, and a line it does not need keeps what
    // was typed there
    dat->clearAll();
    box(dat, u"Text8"_s)->setText(building);
    typeCodeAndLeave(dat, u"100-0001"_s);
    QTRY_COMPARE(addressLines(dat), QStringList({u"東京都千代田区千代田"_s, building, {}}));
    QCOMPARE(s.messages.boxes.size(), 2);

    // an office's name goes only into an empty name box
    dat->clearAll();
    box(dat, u"Text3"_s)->setText(u"郵便　太郎"_s);
    typeCodeAndLeave(dat, u"100-8994"_s);
    QTRY_COMPARE(said(dat, kMessage), u"住所を記入しました。"_s);
    QCOMPARE(box(dat, u"Text3"_s)->text(), u"郵便　太郎"_s);
    QCOMPARE(box(dat, u"Text2"_s)->text(), u"東京都千代田区丸の内"_s);
    // and its address already there: only the empty name is filled
    box(dat, u"Text3"_s)->clear();
    btn(dat, u"Command8"_s)->click();
    QCOMPARE(box(dat, u"Text3"_s)->text(), u"東京中央郵便局"_s);
    QCOMPARE(said(dat, kMessage), u"事業所名を記入しました。"_s);
    QCOMPARE(s.messages.boxes.size(), 2);
}

void PostalAssistTest::severalPlacesOfferAShortList()
{
    entry::PostalLoader loader(fixtureFiles());
    Session s;
    s.ctx.postal = &loader;
    EntryWindow *dat = openEntry(s);
    QVERIFY(dat);

    // leaving the box offers no list: the user may be typing on
    QStringList offered;
    int lists = 0;
    whenShown(u"ZIPSEL"_s, [&](QWidget *d) {
        ++lists;
        QCOMPARE(d->windowTitle(), u"住所の選択"_s);
        QCOMPARE(said(d, u"Label1"_s), u"〒039-2683 には複数の住所があります。記入する住所を選んで下さい。"_s);
        auto *list = d->findChild<QListWidget *>(u"List1"_s);
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        btn(d, u"Command2"_s)->click();
    });
    typeCodeAndLeave(dat, u"039-2683"_s);
    QTRY_COMPARE(said(dat, kMessage), u"〒039-2683 の住所は「住所検索」で記入できます。"_s);
    QTest::qWait(50);
    QCOMPARE(lists, 0);
    // the button does; cancelled, nothing is written
    btn(dat, u"Command8"_s)->click();
    QCOMPARE(lists, 1);
    QCOMPARE(offered, QStringList({u"青森県上北郡東北町板橋山"_s, u"青森県上北郡東北町大平"_s}));
    QCOMPARE(addressLines(dat), QStringList({{}, {}, {}}));

    // the second picked
    whenShown(u"ZIPSEL"_s, [&](QWidget *d) {
        d->findChild<QListWidget *>(u"List1"_s)->setCurrentRow(1);
        btn(d, u"Command1"_s)->click();
    });
    btn(dat, u"Command8"_s)->click();
    QCOMPARE(addressLines(dat), QStringList({u"青森県上北郡東北町大平"_s, {}, {}}));
    // what the boxes hold is one of the places: no list again
    btn(dat, u"Command8"_s)->click();
    QCOMPARE(said(dat, kMessage), u"住所は郵便番号と合っています。"_s);

    // offices on one code: the name comes with the one picked
    dat->clearAll();
    offered.clear();
    whenShown(u"ZIPSEL"_s, [&](QWidget *d) {
        auto *list = d->findChild<QListWidget *>(u"List1"_s);
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        list->setCurrentRow(1);
        btn(d, u"Command1"_s)->click();
    });
    typeCodeAndLeave(dat, u"036-8560"_s);
    btn(dat, u"Command8"_s)->click();
    QTRY_COMPARE(box(dat, u"Text3"_s)->text(), u"弘前大学　学生部"_s);
    QCOMPARE(offered, QStringList({u"弘前大学　（本部）（青森県弘前市大字文京町１）"_s,
                                   u"弘前大学　学生部（青森県弘前市大字文京町１）"_s}));
    QCOMPARE(box(dat, u"Text2"_s)->text(), u"青森県弘前市大字文京町１"_s);
    QVERIFY(s.messages.boxes.isEmpty());
}

// Leaving the box for one of the lookup buttons is no leaving: the button
// looks up, once.
void PostalAssistTest::buttonPressedRightAfterTyping()
{
    entry::PostalLoader loader(fixtureFiles());
    Session s;
    s.ctx.postal = &loader;
    EntryWindow *dat = openEntry(s);
    QVERIFY(dat);
    int lists = 0;
    whenShown(u"ZIPSEL"_s, [&](QWidget *d) {
        ++lists;
        btn(d, u"Command1"_s)->click();
    });
    QLineEdit *code = box(dat, u"Text1"_s);
    code->setFocus();
    QTest::keyClicks(code, u"039-2683"_s);
    // a hand is slower than the event loop between press and release
    QTest::mousePress(btn(dat, u"Command8"_s), Qt::LeftButton);
    QTest::qWait(50);
    QTest::mouseRelease(btn(dat, u"Command8"_s), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(lists, 1);
    QCOMPARE(box(dat, u"Text2"_s)->text(), u"青森県上北郡東北町板橋山"_s);
    QCOMPARE(said(dat, kMessage), u"住所を記入しました。"_s);

    // one place: filled by the button, which says so
    dat->clearAll();
    code->setFocus();
    QTest::keyClicks(code, u"100-0001"_s);
    QTest::mousePress(btn(dat, u"Command8"_s), Qt::LeftButton);
    QTest::qWait(50);
    QTest::mouseRelease(btn(dat, u"Command8"_s), Qt::LeftButton);
    QCOMPARE(box(dat, u"Text2"_s)->text(), u"東京都千代田区千代田"_s);
    QCOMPARE(said(dat, kMessage), u"住所を記入しました。"_s);
}

void PostalAssistTest::unknownAndIncompleteCodes()
{
    entry::PostalLoader loader(fixtureFiles());
    Session s;
    s.ctx.postal = &loader;
    EntryWindow *dat = openEntry(s);
    QVERIFY(dat);

    typeCodeAndLeave(dat, u"123-4567"_s);
    QTRY_COMPARE(said(dat, kMessage), u"この郵便番号は辞書にありません。"_s);
    // a place dropped because code page 932 lacks a character is unknown too
    typeCodeAndLeave(dat, u"912-0001"_s);
    QTRY_COMPARE(said(dat, kMessage), u"この郵便番号は辞書にありません。"_s);
    // typing clears the message
    box(dat, u"Text1"_s)->setFocus();
    QTest::keyClick(box(dat, u"Text1"_s), Qt::Key_Backspace);
    QCOMPARE(said(dat, kMessage), QString());
    // an incomplete code: leaving says nothing, the button asks for seven digits
    typeCodeAndLeave(dat, u"123-456"_s);
    QTest::qWait(20);
    QCOMPARE(said(dat, kMessage), QString());
    btn(dat, u"Command8"_s)->click();
    QCOMPARE(said(dat, kMessage), u"郵便番号を7桁で入力して下さい。"_s);
    QCOMPARE(addressLines(dat), QStringList({{}, {}, {}}));
    QVERIFY(s.messages.boxes.isEmpty());
    QCOMPARE(s.messages.beeps, 0);
}

void PostalAssistTest::longAddressAsksFirst()
{
    entry::PostalLoader loader(fixtureFiles());
    Session s;
    s.ctx.postal = &loader;
    EntryWindow *dat = openEntry(s);
    QVERIFY(dat);
    const QString address =
        u"愛知県名古屋市中村区名駅１丁目１番４号ＪＲセントラルタワーズ（名古屋西郵便局ＪＰタワー私書箱第１２号）"_s;
    const QString question = u"〒450-8680 の住所は45文字を超えるため、住所欄に入りきりません。\n「"_s + address
        + u"」\n先頭の45文字を記入しますか？"_s;

    // leaving the box cannot ask: it says the button can fill it
    typeCodeAndLeave(dat, u"450-8680"_s);
    QTRY_COMPARE(said(dat, kMessage), u"〒450-8680 の住所は「住所検索」で記入できます。"_s);
    QVERIFY(s.messages.boxes.isEmpty());
    s.messages.expect(ui::Answer::No);
    btn(dat, u"Command8"_s)->click();
    QCOMPARE(s.messages.boxes, (ShownBoxes{{ui::Icon::Question, ui::Buttons::YesNo, question}}));
    QCOMPARE(addressLines(dat), QStringList({{}, {}, {}}));
    QCOMPARE(box(dat, u"Text3"_s)->text(), QString());

    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command8"_s)->click();
    QCOMPARE(s.messages.boxes.size(), 2);
    QCOMPARE(addressLines(dat), QStringList({u"愛知県名古屋市中村区名駅１丁目"_s, u"１番４号ＪＲセントラルタワーズ"_s,
                                             u"（名古屋西郵便局ＪＰタワー私書"_s}));
    QCOMPARE(box(dat, u"Text3"_s)->text(), u"三菱商事　株式会社　中部支社"_s);
    // the first 45 characters count as the address: no question again
    btn(dat, u"Command8"_s)->click();
    QCOMPARE(s.messages.boxes.size(), 2);
    QCOMPARE(said(dat, kMessage), u"住所は郵便番号と合っています。"_s);
}

void PostalAssistTest::codeFromTheAddress()
{
    entry::PostalLoader loader(fixtureFiles());
    Session s;
    s.ctx.postal = &loader;
    EntryWindow *dat = openEntry(s);
    QVERIFY(dat);
    QPushButton *findCode = btn(dat, u"Command9"_s);

    findCode->click();
    QCOMPARE(said(dat, kMessage), u"住所を入力して下さい。"_s);
    box(dat, u"Text2"_s)->setText(u"大阪府大阪市北区梅田１－１"_s);
    findCode->click();
    QCOMPARE(said(dat, kMessage), u"この住所の郵便番号は見つかりません。"_s);

    // the longest known address the line starts with
    box(dat, u"Text2"_s)->setText(u"東京都千代田区千代田１－１"_s);
    findCode->click();
    QCOMPARE(box(dat, u"Text1"_s)->text(), u"100-0001"_s);
    QCOMPARE(said(dat, kMessage), u"郵便番号を記入しました：東京都千代田区千代田"_s);
    findCode->click();
    QCOMPARE(said(dat, kMessage), u"郵便番号は住所と合っています：東京都千代田区千代田"_s);

    // an address over two lines, read back without its alignment
    box(dat, u"Text1"_s)->clear();
    box(dat, u"Text2"_s)->setText(u"京都府京都市下京区烏丸通七条下"_s);
    box(dat, u"Text8"_s)->setText(spaces(9) + u"る東塩小路町"_s);
    findCode->click();
    QCOMPARE(box(dat, u"Text1"_s)->text(), u"600-8216"_s);

    // another code in the box: asked first
    box(dat, u"Text8"_s)->clear();
    box(dat, u"Text2"_s)->setText(u"東京都千代田区丸の内１－１"_s);
    s.messages.expect(ui::Answer::No);
    findCode->click();
    QCOMPARE(s.messages.boxes.size(), 1);
    QCOMPARE(s.messages.boxes[0].text, u"入力済みの郵便番号 600-8216 を 100-0005 に置き換えますか？"_s);
    QCOMPARE(box(dat, u"Text1"_s)->text(), u"600-8216"_s);
    QCOMPARE(said(dat, kMessage), u"入力済みの郵便番号はそのままです。"_s);

    // several codes: offered
    box(dat, u"Text1"_s)->clear();
    box(dat, u"Text2"_s)->setText(u"北海道札幌市北区北十条西３丁目"_s);
    QStringList offered;
    whenShown(u"ZIPSEL"_s, [&](QWidget *d) {
        QCOMPARE(d->windowTitle(), u"郵便番号の選択"_s);
        auto *list = d->findChild<QListWidget *>(u"List1"_s);
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        list->setCurrentRow(1);
        btn(d, u"Command1"_s)->click();
    });
    findCode->click();
    QCOMPARE(offered, QStringList({u"001-0010　北海道札幌市北区北十条西"_s, u"060-0810　北海道札幌市北区北十条西"_s}));
    QCOMPARE(box(dat, u"Text1"_s)->text(), u"060-0810"_s);
    QCOMPARE(s.messages.boxes.size(), 1);
    QCOMPARE(box(dat, u"Text2"_s)->text(), u"北海道札幌市北区北十条西３丁目"_s);

    // each code with its own place, where the dictionary tells them apart
    box(dat, u"Text1"_s)->clear();
    box(dat, u"Text2"_s)->setText(u"北海道札幌市白石区南郷通１"_s);
    offered.clear();
    whenShown(u"ZIPSEL"_s, [&](QWidget *d) {
        auto *list = d->findChild<QListWidget *>(u"List1"_s);
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        btn(d, u"Command2"_s)->click();
    });
    findCode->click();
    QCOMPARE(offered, QStringList({u"003-0022　北海道札幌市白石区南郷通南"_s, u"003-0023　北海道札幌市白石区南郷通北"_s}));
}

// A lookup asked for before the worker is done runs when it is; the window
// does not wait.
void PostalAssistTest::lookupAskedWhileLoading()
{
    entry::PostalLoader loader(fixtureFiles());
    Session s;
    s.ctx.postal = &loader;
    btn(s.menu, u"Command5"_s)->click();
    auto *dat = visible<EntryWindow>(kDat);
    QVERIFY(dat);
    // the window's opening started the build; the hand-over needs the event loop
    QVERIFY(loader.isLoading());
    box(dat, u"Text1"_s)->setText(u"100-0001"_s);
    btn(dat, u"Command8"_s)->click();
    QCOMPARE(said(dat, kMessage), u"郵便番号辞書を読み込んでいます…"_s);
    QCOMPARE(box(dat, u"Text2"_s)->text(), QString());
    QTRY_COMPARE(box(dat, u"Text2"_s)->text(), u"東京都千代田区千代田"_s);
    QCOMPARE(said(dat, kMessage), u"住所を記入しました。"_s);
}

// A dictionary that answers when the test says: a named pipe that the
// index's worker waits on until the fixture's bytes are written into it.
class LateDictionary {
public:
    LateDictionary()
    {
        QVERIFY(dir_.isValid());
        fifo_ = dir_.filePath(u"towns.zipcode"_s);
        QVERIFY(::mkfifo(QFile::encodeName(fifo_).constData(), 0600) == 0);
    }
    ~LateDictionary() { answer(); } // never leaves the worker waiting
    entry::PostalFiles files() const { return {fifo_, fixtureFiles().offices}; }
    void answer()
    {
        if (answered_)
            return;
        QFile fixture(fixtureFiles().towns);
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray bytes = fixture.readAll();
        int fd = -1;
        QTest::qWaitFor([&] {
            fd = ::open(QFile::encodeName(fifo_).constData(), O_WRONLY | O_NONBLOCK);
            return fd >= 0;
        }, 5000);
        QVERIFY(fd >= 0);
        answered_ = true;
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }

private:
    QTemporaryDir dir_;
    QString fifo_;
    bool answered_ = false;
};

// Leaving the code box while the index still loads, the user types on; the
// late answer asks nothing and moves no focus. It fills the lines while they
// are empty, else it says that the button can.
void PostalAssistTest::lateAnswerNeverTakesTheKeys()
{
    for (const bool typesTheAddress : {true, false}) {
        LateDictionary late;
        entry::PostalLoader loader(late.files());
        Session s;
        s.ctx.postal = &loader;
        btn(s.menu, u"Command5"_s)->click();
        auto *dat = visible<EntryWindow>(kDat);
        QVERIFY(dat);
        dat->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dat));
        typeCodeAndLeave(dat, u"100-0005"_s);
        QTRY_COMPARE(said(dat, kMessage), u"郵便番号辞書を読み込んでいます…"_s);
        // the user goes on in the next box, or moves on to the name
        QLineEdit *typedInto = box(dat, typesTheAddress ? u"Text2"_s : u"Text3"_s);
        if (!typesTheAddress)
            typedInto->setFocus();
        QCOMPARE(QApplication::focusWidget(), typedInto);
        const QString typed = typesTheAddress ? u"東京都千代田区千代田１－１"_s : u"山田　太郎"_s;
        QInputMethodEvent ime;
        ime.setCommitString(typed);
        QApplication::sendEvent(typedInto, &ime);

        late.answer();
        QTRY_VERIFY(loader.index());
        if (typesTheAddress) {
            QTRY_COMPARE(said(dat, kMessage), u"〒100-0005 の住所は「住所検索」で記入できます。"_s);
            QCOMPARE(addressLines(dat), QStringList({typed, {}, {}}));
        } else {
            QTRY_COMPARE(addressLines(dat), QStringList({u"東京都千代田区丸の内"_s, {}, {}}));
            QCOMPARE(said(dat, kMessage), u"住所を記入しました。"_s);
        }
        QCOMPARE(typedInto->text(), typed);
        QCOMPARE(QApplication::focusWidget(), typedInto);
        QCOMPARE(typedInto->cursorPosition(), typed.size());
        QVERIFY(s.messages.boxes.isEmpty());
        QCOMPARE(s.messages.beeps, 0);
    }
}

// The build runs a little below the windows, so that the window manager,
// which holds a click until it has focused the window, is never slowed by
// it (a late click lets the keys typed after it go first).
void PostalAssistTest::indexIsBuiltJustBelowTheWindows()
{
    LateDictionary late;
    entry::PostalLoader loader(late.files());
    loader.load();
    // the worker sets its own niceness as it starts: read it once it has
    int policy = -1;
    int nice = 0;
    const auto readWorker = [&] {
        for (const QString &task : QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(u"/proc/self/task/"_s + task + u"/comm"_s);
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "postal index") {
                policy = ::sched_getscheduler(task.toInt());
                errno = 0;
                nice = ::getpriority(PRIO_PROCESS, id_t(task.toInt()));
                return nice != 0;
            }
        }
        return false;
    };
    QTest::qWaitFor(readWorker, 5000);
    QCOMPARE(policy, SCHED_OTHER);
    QCOMPARE(nice, entry::kBuildNice);
    late.answer();
    QTRY_VERIFY(loader.index());
}

void PostalAssistTest::filledEntryIsRegistered()
{
    entry::PostalLoader loader(fixtureFiles());
    Session s;
    s.ctx.postal = &loader;
    EntryWindow *dat = openEntry(s);
    QVERIFY(dat);
    typeCodeAndLeave(dat, u"1006201"_s);
    QTRY_COMPARE(box(dat, u"Text9"_s)->text(), spaces(9) + u"ス丸の内１階"_s);
    box(dat, u"Text3"_s)->setText(u"山田　太郎"_s);
    box(dat, u"Text4"_s)->setText(u"やまだたろう"_s);
    s.messages.expect(ui::Answer::Yes);
    btn(dat, u"Command1"_s)->click();
    QCOMPARE(s.ctx.book.entryCount, 1);
    const AddressRecord &r = s.ctx.book.at(1);
    QCOMPARE(r.postalCode(), u"1006201"_s);
    QCOMPARE(r.addressLine1(), u"東京都千代田区丸の内"_s);
    QCOMPARE(r.addressLine2(), u"パシフィックセンチュリープレイ"_s);
    QCOMPARE(r.addressLine3(), spaces(9) + u"ス丸の内１階"_s);
    QCOMPARE(s.datFile(), s.expectedFile());
}

void PostalAssistTest::addresseeEditorFillsInBothLayouts()
{
    entry::PostalLoader loader(fixtureFiles());
    QVERIFY(readyNow(loader));
    PreviewFixture f;
    f.ctx.postal = &loader;
    const int slot = f.add({u"上田一郎"_s, u"うえだいちろう"_s, u"100-0001"_s, QString()});
    PreviewWindow *p = f.open(ListOrigin::PrintMenu);

    // the small layout of a book entry: the address, then OK saves it
    {
        auto *ed = new AddresseeEditor(f.ctx, *p);
        ed->setAttribute(Qt::WA_DeleteOnClose);
        ed->show();
        btn(ed, u"Command3"_s)->click();
        QCOMPARE(box(ed, u"Text2"_s)->text(), u"東京都千代田区千代田"_s);
        QCOMPARE(said(ed, u"Label7"_s), u"住所を記入しました。"_s);
        QVERIFY(f.messages.boxes.isEmpty());
        f.messages.expect(ui::Answer::Yes); // the change question of the editor
        btn(ed, u"Command1"_s)->click();
    }
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.ctx.book.at(slot).addressLine1(), u"東京都千代田区千代田"_s);

    // the full layout of an imported list: an office, name and address
    WorkingList &list = f.ctx.workingList;
    list.clear();
    list.entries.push_back(WorkingEntry{});
    list.origin = ListOrigin::CsvImport;
    auto *ed = new AddresseeEditor(f.ctx, *p);
    ed->setAttribute(Qt::WA_DeleteOnClose);
    ed->show();
    ed->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ed));
    typeCodeAndLeave(ed, u"100-8994"_s);
    QTRY_COMPARE(box(ed, u"Text4"_s)->text(), u"東京中央郵便局"_s);
    QCOMPARE(box(ed, u"Text2"_s)->text(), u"東京都千代田区丸の内"_s);
    QCOMPARE(box(ed, u"Text3"_s)->text(), spaces(9) + u"２丁目７－２"_s);
    btn(ed, u"Command1"_s)->click();
    QCOMPARE(list.entries[0].name, u"東京中央郵便局"_s);
    QCOMPARE(list.entries[0].addressLine2, spaces(9) + u"２丁目７－２"_s);
    QCOMPARE(list.entries[0].postalCode, u"100-8994"_s);
    QCOMPARE(f.messages.boxes.size(), 1);
}

QTEST_MAIN(PostalAssistTest)
#include "postalassist_test.moc"
