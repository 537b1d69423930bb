// Japan Post's data brought in from the main menu and put to use by the
// lookup, a wrong file refused with the previous data kept, and the book
// checked and mended from the check window.
#include "browse/sessionfixture.h"
#include "entry/postalloader.h"
#include "postaldata/japanpost.h"
#include "postaldata/postalwindows.h"
#include "support/controls.h"
#include "support/files.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

using namespace portome;
using namespace portome::postaldata;
using namespace portome::test;
using namespace Qt::StringLiterals;

class PostalWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void broughtInCheckedAndMended();
};

namespace {

const QByteArray kUtfAll =
    u"13101,\"100  \",\"1000013\",\"トウキョウト\",\"チヨダク\",\"カスミガセキ\",\"東京都\",\"千代田区\",\"霞が関\",0,0,1,0,0,0\r\n"
    "13113,\"150  \",\"1500001\",\"トウキョウト\",\"シブヤク\",\"ジングウマエ\",\"東京都\",\"渋谷区\",\"神宮前\",0,0,1,0,0,0\r\n"_s.toUtf8();

QString zipOf(const QString &path, const char *name, const QByteArray &bytes)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_file_add(zip, name, zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0), ZIP_FL_OVERWRITE);
    zip_close(zip);
    return path;
}

} // namespace

void PostalWindowsTest::broughtInCheckedAndMended()
{
    Session s;
    const int right = s.add(u"山田　太郎"_s, u"やまだ　たろう"_s);
    s.ctx.book.at(right).set(Fld::PostalCode, u"100-0013"_s);
    s.ctx.book.at(right).set(Fld::AddressLine1, u"東京都千代田区霞が関１－３－１"_s);
    const int moved = s.add(u"青木　花子"_s, u"あおき　はなこ"_s);
    s.ctx.book.at(moved).set(Fld::PostalCode, u"150-0099"_s); // a code that is no more
    s.ctx.book.at(moved).set(Fld::AddressLine1, u"東京都渋谷区神宮前６－１"_s);
    s.save();
    entry::PostalLoader loader(entry::PostalFiles{});
    s.ctx.postal = &loader;
    s.ctx.postalDataName = u"SKK辞書（2022年）"_s;

    // a zip with another member: refused, nothing written, the data named
    QTemporaryDir tmp;
    QStringList chosen = {zipOf(tmp.filePath(u"wrong.zip"_s), "readme.txt", "x")};
    s.nav.onChooseFiles = [&](QWidget &, const FileQuestion &) { return chosen; };
    s.messages.expect(ui::Answer::Ok);
    act(s.menu, u"YUBINREAD"_s)->trigger();
    QVERIFY(s.messages.boxes.last().text.contains(u"wrong.zip：utf_all.csv、KEN_ALL.CSV、JIGYOSYO.CSV が入っていません"_s));
    QVERIFY(s.messages.boxes.last().text.endsWith(u"今までのデータ（SKK辞書（2022年））をそのまま使います。"_s));
    QVERIFY(!QFileInfo::exists(s.ctx.dir.file(QString::fromLatin1(kTownsFile))));

    // the list of all codes: indexed, kept beside the book, used from now on
    chosen = {zipOf(tmp.filePath(u"utf_ken_all.zip"_s), "utf_all.csv", kUtfAll)};
    QSignalSpy ready(&loader, &entry::PostalLoader::ready);
    s.messages.expect(ui::Answer::Ok);
    act(s.menu, u"YUBINREAD"_s)->trigger();
    QVERIFY(s.messages.boxes.last().text.startsWith(u"郵便番号データを読み込みました（"_s));
    QVERIFY(s.ctx.postalDataName.startsWith(u"郵便番号データ："_s));
    QVERIFY(readDataInfo(s.ctx.dir).present);
    QVERIFY(ready.count() > 0 || ready.wait(5000));
    QVERIFY(loader.index());
    QCOMPARE(loader.index()->placesOf(1500001).size(), 1);

    // the check: 青木's code is gone, the town's is 150-0001; mended as checked
    act(s.menu, u"YUBINCHECK"_s)->trigger();
    auto *w = qobject_cast<PostalCheckWindow *>(visibleWindow(u"YUBINCHK"_s));
    QVERIFY(w);
    QCOMPARE(w->rows().size(), size_t(1));
    QCOMPARE(w->rows()[0].slot, moved);
    auto *list = child<QListWidget>(w, u"List1"_s);
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    QVERIFY(list->item(0)->text().contains(u"150-0001"_s));
    s.messages.expect(ui::Answer::Ok);
    btn(w, u"Command1"_s)->click();
    QCOMPARE(s.messages.boxes.last().text, u"1 人の郵便番号を直しました。"_s);
    QCOMPARE(s.ctx.book.at(moved).postalCode(), u"150-0001"_s);
    QCOMPARE(s.datFile(), s.expectedFile()); // saved through the book's own edit
    QVERIFY(w->rows().empty());
    QVERIFY(child<QLabel>(w, u"Label1"_s)->text().contains(u"どれも住所と合っています"_s));
    w->close();
    s.ctx.postal = nullptr;
}

QTEST_MAIN(PostalWindowsTest)
#include "postalwindows_test.moc"
