// The record window as a family uses it in January: the entries with their
// marks, the cards that arrive ticked off by typing, a mark taken back, the
// filters and the seasons.
#include "browse/sessionfixture.h"
#include "record/keeper.h"
#include "record/recordcsv.h"
#include "record/recordwindow.h"
#include "record/season.h"
#include "support/controls.h"
#include "support/files.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace portome;
using namespace portome::record;
using namespace portome::test;
using namespace Qt::StringLiterals;

class RecordWindowTest : public QObject {
    Q_OBJECT
private slots:
    void tickingOffTheCardsThatArrive();
    void theEntryWindowShowsAndOpensTheRecord();
    void keptInASpreadsheetAndBroughtBack();
};

void RecordWindowTest::tickingOffTheCardsThatArrive()
{
    Session s;
    s.add(u"和田　一郎"_s, u"わだ　いちろう"_s);
    s.add(u"山田　太郎"_s, u"やまだ　たろう"_s);
    s.add(u"青木　花子"_s, u"あおき　はなこ"_s);
    s.save();
    RecordKeeper keeper(s.ctx);
    keeper.load();
    s.ctx.records = &keeper;
    const int season = seasonOf(QDate::currentDate());
    const EntryKey yamada{u"山田　太郎"_s, u"やまだ　たろう"_s}, wada{u"和田　一郎"_s, u"わだ　いちろう"_s};
    QVERIFY(!keeper.set(yamada, season, {true, false, false, false, {}}));
    QVERIFY(!keeper.set(yamada, season - 1, {false, false, true, false, u"祖父"_s}));

    // from the main menu's menu bar
    act(s.menu, u"NENGAKIROKU"_s)->trigger();
    QVERIFY(s.nav.taken.contains(u"openCardRecord"_s));
    auto *w = visible<RecordWindow>(u"NENGAREC"_s);
    QVERIFY(w);
    QCOMPARE(w->season(), season);
    auto *list = child<QListWidget>(w, u"List1"_s);
    QCOMPARE(list->count(), 3);
    QVERIFY(list->item(0)->text().startsWith(u"あおき"_s)); // reading order
    QVERIFY(list->item(1)->text().contains(u"出・・・　・・喪・"_s)); // this season, the one before
    QVERIFY(child<QLabel>(w, u"Label5"_s)->text().contains(u"3名のうち　出した 1　届いた 0"_s));

    // a card arrives: its reading typed (committed by the input method), Enter
    QLineEdit *search = box(w, u"Text1"_s);
    QInputMethodEvent typed;
    typed.setCommitString(u"わ"_s);
    QApplication::sendEvent(search, &typed);
    QCOMPARE(w->selectedRow(), 2);
    QTest::keyClick(search, Qt::Key_Return);
    QVERIFY(keeper.record().marks(wada, season).received);
    QVERIFY(search->text().isEmpty());
    QCOMPARE(loadCardRecord(s.ctx.dir).record, keeper.record()); // saved at once
    QVERIFY(child<QLabel>(w, u"Label5"_s)->text().contains(u"届いたが出していない 1"_s));

    // the filter of the cards to answer
    auto *filter = child<QComboBox>(w, u"Combo2"_s);
    filter->setCurrentIndex(1);
    emit filter->activated(1);
    QCOMPARE(list->count(), 1);
    QVERIFY(list->item(0)->text().startsWith(u"わだ"_s));
    // answered with cards of their own, through the usual preview
    QString caption;
    s.nav.onOpenPreview = [&](const QString &c, const QString &, double, double) { caption = c; };
    btn(w, u"Command7"_s)->click();
    QCOMPARE(caption, u"はがき印刷（届いたが出していない）"_s);
    QCOMPARE(s.ctx.workingList.count(), 1);
    QCOMPARE(s.ctx.workingList.entries[0].name, u"和田　一郎"_s);
    QCOMPARE(s.ctx.workingList.origin, ListOrigin::CardRecord);
    s.ctx.workingList.clear();
    filter->setCurrentIndex(0);
    emit filter->activated(0);

    // taken back
    btn(w, u"Command5"_s)->click();
    QVERIFY(!keeper.record().marks(wada, season).received);
    QVERIFY(!btn(w, u"Command5"_s)->isEnabled());
    QCOMPARE(loadCardRecord(s.ctx.dir).record, keeper.record());

    // the season before
    auto *seasons = child<QComboBox>(w, u"Combo1"_s);
    seasons->setCurrentIndex(seasons->findData(season - 1));
    emit seasons->activated(seasons->currentIndex());
    QCOMPARE(w->season(), season - 1);
    QVERIFY(list->item(1)->text().contains(u"・・喪・"_s));
    QVERIFY(list->item(1)->text().endsWith(u"祖父"_s));

    // cards printed from the preview meanwhile: the window shows them
    QVERIFY(!keeper.markSent({wada}, season - 1, RecordKeeper::Card::Kanchu));
    QVERIFY(list->item(2)->text().contains(u"・・・寒"_s));

    w->close();
    s.ctx.records = nullptr;
}

void RecordWindowTest::theEntryWindowShowsAndOpensTheRecord()
{
    Session s;
    s.add(u"和田　一郎"_s, u"わだ　いちろう"_s);
    s.add(u"山田　太郎"_s, u"やまだ　たろう"_s);
    s.save();
    RecordKeeper keeper(s.ctx);
    keeper.load();
    s.ctx.records = &keeper;
    const int season = seasonOf(QDate::currentDate());
    QVERIFY(!keeper.set({u"山田　太郎"_s, u"やまだ　たろう"_s}, season, {true, true, false, false, {}}));
    QVERIFY(!keeper.set({u"山田　太郎"_s, u"やまだ　たろう"_s}, season - 1, {false, false, true, false, {}}));

    btn(s.menu, u"Command1"_s)->click();
    SearchWindow *search = s.search();
    search->selectRow(0); // やまだ before わだ
    btn(search, u"Command1"_s)->click();
    auto *dat = visible<EntryWindow>(u"DAT"_s);
    QVERIFY(dat);
    QCOMPARE(child<QLabel>(dat, u"Label27"_s)->text(),
             u"%1年：出した・届いた\n%2年：喪中"_s.arg(season).arg(season - 1));
    btn(dat, u"Command10"_s)->click();
    auto *w = visible<RecordWindow>(u"NENGAREC"_s);
    QVERIFY(w);
    QCOMPARE(w->rows()[size_t(w->selectedRow())].slot, 2);
    // a mark made there shows in the entry window at once
    btn(w, u"Command4"_s)->click(); // 寒中見舞い
    QCOMPARE(child<QLabel>(dat, u"Label27"_s)->text(),
             u"%1年：出した・届いた・寒中\n%2年：喪中"_s.arg(season).arg(season - 1));
    w->close();
    dat->close();
    s.ctx.records = nullptr;
}

// Written to a CSV file from the window's menu and read back into an empty
// record: the same record, nothing lost, after the user agreed.
void RecordWindowTest::keptInASpreadsheetAndBroughtBack()
{
    Session s;
    s.add(u"和田　一郎"_s, u"わだ　いちろう"_s);
    s.add(u"山田　太郎"_s, u"やまだ　たろう"_s);
    s.save();
    RecordKeeper keeper(s.ctx);
    keeper.load();
    s.ctx.records = &keeper;
    const int season = seasonOf(QDate::currentDate());
    QVERIFY(!keeper.set({u"山田　太郎"_s, u"やまだ　たろう"_s}, season, {true, true, false, false, u"転居"_s}));
    QVERIFY(!keeper.set({u"上田　一"_s, u"うえだ　はじめ"_s}, season - 3, {false, false, true, false, {}}));
    const CardRecord before = keeper.record();

    auto *w = openRecordWindow(s.ctx, nullptr, 0);
    const QString file = s.ctx.dir.file(u"記録.csv"_s);
    FileQuestion asked;
    s.nav.onChooseFile = [&](QWidget &, const FileQuestion &q) {
        asked = q;
        return file.chopped(4); // the extension added
    };
    s.messages.expect(ui::Answer::Ok);
    act(w, u"CSVOUT"_s)->trigger();
    QCOMPARE(asked.mode, FileQuestion::Mode::Save);
    QCOMPARE(readBytes(file), recordCsvBytes(s.ctx.book, before, season));
    QCOMPARE(s.messages.boxes.last().text,
             u"年賀状の記録を %1 に書き出しました（3 人分）。"_s.arg(QDir::toNativeSeparators(file)));

    // an emptied record, then the file read back
    QVERIFY(!keeper.setAll({{{u"山田　太郎"_s, u"やまだ　たろう"_s}, season, {}}, {{u"上田　一"_s, u"うえだ　はじめ"_s}, season - 3, {}}}));
    QVERIFY(keeper.record().isEmpty());
    s.nav.onChooseFile = [&](QWidget &, const FileQuestion &) { return file; };
    s.messages.expect(ui::Answer::No);
    act(w, u"CSVIN"_s)->trigger();
    QVERIFY(keeper.record().isEmpty()); // いいえ changes nothing
    s.messages.expect(ui::Answer::Yes);
    act(w, u"CSVIN"_s)->trigger();
    QVERIFY(s.messages.boxes.last().text.contains(
        u"から、3 人分の年賀状の記録（%1年～%2年）を読み込みます。\n同じ人の同じ年の記録は、ファイルの内容に置き換えます。\n"
        "住所録にない 1 人の記録も、氏名とよみのまま残します。"_s.arg(season - 3).arg(season)));
    QCOMPARE(keeper.record(), before);
    QCOMPARE(loadCardRecord(s.ctx.dir).record, before);
    QVERIFY(child<QLabel>(w, u"Label5"_s)->text().contains(u"出した 1　届いた 1"_s));

    // a file that is no record
    writeBytes(file, "a,b,c\r\n");
    s.messages.expect(ui::Answer::Ok);
    act(w, u"CSVIN"_s)->trigger();
    QVERIFY(s.messages.boxes.last().text.endsWith(u"は年賀状の記録として読めません。\n1 行目に「氏名」と「よみ」の列の見出しがありません。"_s));
    QCOMPARE(keeper.record(), before);
    w->close();
    s.ctx.records = nullptr;
}

QTEST_MAIN(RecordWindowTest)
#include "recordwindow_test.moc"
