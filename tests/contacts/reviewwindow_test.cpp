// The contacts of a phone's file through the main menu: the review lists
// what each would do, a reading typed in makes one addable, OK merges the
// checked ones in one save and キャンセル changes nothing; a list of the book
// goes out as a vCard file.
#include "browse/sessionfixture.h"
#include "contacts/readcontacts.h"
#include "contacts/reviewwindow.h"
#include "support/controls.h"
#include "support/files.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace portome;
using namespace portome::contacts;
using namespace portome::test;
using namespace Qt::StringLiterals;

class ReviewWindowTest : public QObject {
    Q_OBJECT
private slots:
    void reviewedThenMerged();
    void cancelAndStrangeFilesChangeNothing();
    void aListGoesOutForPhones();
};

namespace {

// An iPhone's export: one contact already in the book with a new address,
// one new, one without a reading
const QByteArray kPhone = u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;太郎;;;\r\nFN:山田 太郎\r\n"
                          "X-PHONETIC-LAST-NAME:ヤマダ\r\nX-PHONETIC-FIRST-NAME:タロウ\r\n"
                          "item1.ADR;type=HOME;type=pref:;;霞が関1-3-1;千代田区;東京都;100-0013;日本\r\n"
                          "END:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:鈴木;一郎;;;\r\nFN:鈴木 一郎\r\n"
                          "X-PHONETIC-LAST-NAME:すずき\r\nX-PHONETIC-FIRST-NAME:いちろう\r\n"
                          "ADR;type=HOME:;メゾン青山101;南青山1-2-3;港区;東京都;1070062;\r\n"
                          "TEL;type=CELL:090-1234-5678\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:加藤;二郎;;;\r\nFN:加藤 二郎\r\n"
                          "ADR;type=HOME:;;港町1-2;那覇市;沖縄県;900-0001;\r\nEND:VCARD\r\n"_s.toUtf8();

ContactReviewWindow *openReview(Session &s, const QString &file)
{
    s.nav.onChooseFile = [file](QWidget &, const FileQuestion &) { return file; };
    act(s.menu, u"RENRAKUIN"_s)->trigger();
    return qobject_cast<ContactReviewWindow *>(visibleWindow(u"RENRAKU"_s));
}

} // namespace

void ReviewWindowTest::reviewedThenMerged()
{
    Session s;
    s.add(u"山田　太郎"_s, u"やまだ　たろう"_s);
    s.save();
    const QString file = s.ctx.dir.file(u"iphone.vcf"_s);
    writeBytes(file, kPhone);
    ContactReviewWindow *w = openReview(s, file);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"連絡先の読み込み"_s);
    auto *list = child<QListWidget>(w, u"List1"_s);
    QCOMPARE(list->count(), 3);
    const QString kinds[] = {u"更新"_s, u"追加"_s, u"要確認"_s};
    const Qt::CheckState checks[] = {Qt::Checked, Qt::Checked, Qt::Unchecked};
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(list->item(i)->text().startsWith(kinds[i]), qPrintable(list->item(i)->text()));
        QCOMPARE(list->item(i)->checkState(), checks[i]);
    }
    QVERIFY(child<QLabel>(w, u"Label1"_s)->text().contains(u"vCard 3.0、3 件）　追加 1　同じ 0　更新 1　要確認 1"_s));
    // the update: the book's entry beside what it becomes
    list->setCurrentRow(0);
    QVERIFY(child<QLabel>(w, u"Label4"_s)->text().contains(u"東京都千代田区山田　太郎"_s));
    QVERIFY(child<QLabel>(w, u"Label6"_s)->text().contains(u"東京都千代田区霞が関1-3-1"_s));

    // the contact without a reading: the reading typed in makes it addable
    list->setCurrentRow(2);
    QVERIFY(child<QLabel>(w, u"Label9"_s)->text().startsWith(u"要確認：ふりがながありません"_s));
    QLineEdit *reading = box(w, u"Text1"_s);
    QInputMethodEvent typed;
    typed.setCommitString(u"かとう　じろう"_s);
    reading->setFocus();
    QApplication::sendEvent(reading, &typed);
    emit reading->editingFinished();
    QVERIFY(list->item(2)->text().startsWith(u"追加"_s));
    QCOMPARE(list->item(2)->checkState(), Qt::Checked);

    s.messages.expect(ui::Answer::Ok);
    const QByteArray before = s.datFile();
    btn(w, u"Command1"_s)->click();
    QCOMPARE(s.messages.boxes.last().text, u"連絡先を読み込みました。追加 2 件、更新 1 件。"_s);
    QVERIFY(!visibleWindow(u"RENRAKU"_s));
    // one save: the book before it is the backup
    QCOMPARE(s.oldFile(), before);
    QCOMPARE(s.datFile(), s.expectedFile());
    QCOMPARE(s.ctx.book.entryCount, 3);
    QCOMPARE(s.ctx.book.at(1).addressLine1(), u"東京都千代田区霞が関1-3-1"_s);
    QCOMPARE(s.ctx.book.at(2).name(), u"鈴木　一郎"_s);
    QCOMPARE(s.ctx.book.at(2).addressLine2(), u"メゾン青山101"_s);
    QCOMPARE(s.ctx.book.at(2).newYearMark(), kMark); // 「年賀状を出す」, checked by default
    QCOMPARE(s.ctx.book.at(3).reading(), u"かとう　じろう"_s);
}

void ReviewWindowTest::cancelAndStrangeFilesChangeNothing()
{
    Session s;
    s.add(u"山田　太郎"_s, u"やまだ　たろう"_s);
    s.save();
    const QByteArray before = s.datFile();
    const QString file = s.ctx.dir.file(u"iphone.vcf"_s);
    writeBytes(file, kPhone);
    ContactReviewWindow *w = openReview(s, file);
    QVERIFY(w);
    btn(w, u"Command2"_s)->click();
    QVERIFY(!visibleWindow(u"RENRAKU"_s));
    QCOMPARE(s.datFile(), before);
    QCOMPARE(s.ctx.book.entryCount, 1);

    // a file of no kind the import knows, and a damaged card named with its line
    writeBytes(file, "name,phone\r\nyamada,03\r\n");
    s.messages.expect(ui::Answer::Ok);
    QVERIFY(!openReview(s, file));
    QVERIFY(s.messages.boxes.last().text.contains(u"は連絡先のファイルとして読めません。"_s));
    writeBytes(file, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:壊;れ\r\n" + kPhone);
    s.messages.expect(ui::Answer::Ok);
    w = openReview(s, file);
    QVERIFY(w);
    QVERIFY(s.messages.boxes.last().text.contains(u"1 行目："_s));
    QCOMPARE(child<QListWidget>(w, u"List1"_s)->count(), 3);
    w->close();
    QCOMPARE(s.datFile(), before);
}

void ReviewWindowTest::aListGoesOutForPhones()
{
    Session s;
    s.add(u"山田　太郎"_s, u"やまだ　たろう"_s, {true});
    s.add(u"青木　花子"_s, u"あおき　はなこ"_s);
    s.save();
    const QString file = s.ctx.dir.file(u"nenga.vcf"_s);
    FileQuestion asked;
    s.nav.onChooseFile = [&](QWidget &, const FileQuestion &q) {
        asked = q;
        return file;
    };
    act(s.menu, u"RENRAKUEXP"_s)->trigger();
    QWidget *w = visibleWindow(u"RENRAKUOUT"_s);
    QVERIFY(w);
    auto *lists = child<QComboBox>(w, u"Combo1"_s);
    lists->setCurrentIndex(1); // 年賀状を出すリスト
    s.messages.expect(ui::Answer::Ok);
    btn(w, u"Command1"_s)->click();
    QCOMPARE(asked.mode, FileQuestion::Mode::Save);
    QVERIFY(s.messages.boxes.last().text.contains(u"の 1 人を"_s));
    const ReadContacts back = readContacts(readBytes(file));
    QCOMPARE(back.contacts.size(), size_t(1));
    QCOMPARE(back.contacts[0].family, u"山田"_s);
}

QTEST_MAIN(ReviewWindowTest)
#include "reviewwindow_test.moc"
