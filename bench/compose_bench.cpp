// Composing and filling the print template for a whole book of 1500 entries,
// as continuous printing does card after card.
#include "compose/layout.h"
#include "print/template.h"

#include <benchmark/benchmark.h>

using namespace portome;
using namespace Qt::StringLiterals;

namespace {

// The four font names passed to every compose call; the renderer benchmark prints with the fourth.
const QStringList kFonts{u"ＭＳ 明朝"_s, u"ＭＳ Ｐ明朝"_s, u"ＭＳ ゴシック"_s, u"ＭＳ Ｐゴシック"_s};

// Pairs the book, which resolveJointName consults, with the working list that is composed entry by
// entry.
struct Book {
    AddressBook book;
    WorkingList list;
};

// 1500 entries with the mix of a real household book: kanji and kana names,
// some with joint names, addresses with Arabic and full-width digits, dashes
// and building names, some second and third lines.
Book makeBook()
{
    static const QString families[] = {u"佐藤"_s, u"鈴木"_s, u"高橋"_s, u"田中"_s, u"伊藤"_s,
                                       u"渡辺"_s, u"山本"_s, u"中村"_s, u"小林"_s, u"長谷川"_s,
                                       u"加藤"_s, u"吉田"_s, u"山田"_s, u"佐々木"_s, u"松本"_s};
    static const QString givens[] = {u"太郎"_s, u"花子"_s, u"一郎"_s, u"由紀子"_s, u"健"_s,
                                     u"美咲"_s, u"翔太"_s, u"さくら"_s, u"ヨーコ"_s, u"大輔"_s};
    static const QString places[] = {
        u"東京都千代田区千代田1-1"_s, u"大阪府大阪市北区梅田３－２－１"_s,
        u"北海道札幌市中央区北一条西10丁目"_s, u"神奈川県横浜市西区みなとみらい2-3-5"_s,
        u"福岡県福岡市博多区博多駅前４ー１５ー２"_s, u"愛知県名古屋市中村区名駅1-1-4"_s,
        u"京都府京都市左京区下鴨泉川町５９"_s, u"沖縄県那覇市泉崎1-2-2"_s,
    };
    // Two of the five are empty, so two entries in five have no second address line.
    static const QString buildings[] = {u""_s, u"ABCマンション101号"_s, u"サンハイツ２０３"_s,
                                        u""_s, u"グランドタワー15F"_s};
    Book b;
    // Set before filling, so that slots 1 to 1500 are in use.
    b.book.entryCount = 1500;
    b.list.origin = ListOrigin::PrintMenu;
    for (int i = 1; i <= 1500; ++i) {
        // The family follows i % 15 and the given name follows (i / 15) % 10, so neighbouring
        // slots differ in family. For example, i = 16 gives 鈴木 and 花子.
        const QString family = families[i % 15];
        const QString given = givens[(i / 15) % 10];
        AddressRecord &r = b.book.at(i);
        // Every seventh entry starts with a full-width space and has no space between the names.
        // The others put one full-width space between family and given name.
        r.set(Fld::Name, i % 7 == 0 ? u"　"_s + family + given : family + u"　"_s + given);
        if (i % 5 == 0)
            r.set(Fld::JointName, QString(family.size() + 1, u'　') + givens[(i + 3) % 10]);
        WorkingEntry e;
        // A three-digit part and a zero-padded four-digit part. For example, i = 1 gives 101-0037.
        e.postalCode = u"%1-%2"_s.arg(100 + i % 900, 3, 10, QLatin1Char('0')).arg(i * 37 % 10000, 4, 10, QLatin1Char('0'));
        e.addressLine1 = places[i % 8];
        e.addressLine2 = buildings[i % 5];
        // Every eleventh entry gets a third line.
        e.addressLine3 = i % 11 == 0 ? u"株式会社山田商事 総務部"_s : QString();
        e.name = r.name();
        e.bookSlot = std::int16_t(i);
        b.list.entries.push_back(e);
    }
    return b;
}

SenderRecord makeSender()
{
    SenderRecord s;
    s.set(SenderFld::PostalCode, u"530-0001"_s);
    s.set(SenderFld::AddressLine1, u"大阪府大阪市北区梅田"_s);
    s.set(SenderFld::AddressLine2, u"1-2-3 梅田ハイツ101"_s);
    s.set(SenderFld::AddressLine3, QString());
    s.set(SenderFld::Name, u"鈴木一郎"_s);
    s.set(SenderFld::JointName, u"　　幸子"_s);
    return s;
}

void BM_ComposeAndFillWholeBook(benchmark::State &state)
{
    const Book b = makeBook();
    const SenderRecord sender = makeSender();
    // The benchmark argument, 1 or 2, picks the sender mode, so each mode is timed separately.
    const SenderMode senderMode = senderModeOf(double(state.range(0)));
    // Made once and reset before each entry instead of being rebuilt.
    AddresseeStyle style;
    for (auto _ : state) {
        // The sender is composed once per pass, and the same card then takes every recipient in
        // turn.
        ComposedCard card;
        composeSender(sender, senderMode, u"｜"_s, kFonts, 3, card);
        for (const WorkingEntry &e : b.list.entries) {
            style.resetForNewEntry();
            // The card is reused across entries, so this column is emptied before each one.
            card.secondNameColumn.clear();
            const QString joint = resolveJointName(e, b.list.origin, b.book);
            const ComposeResult r = composeRecipient(e, joint, style, u"｜"_s, kFonts, 3, card);
            benchmark::DoNotOptimize(r.failure);
            Template t = fillTemplate(card, senderMode);
            benchmark::DoNotOptimize(t.cells.data());
        }
    }
    // Counts one item per card, so the rate is reported per card: iterations times 1500.
    state.SetItemsProcessed(state.iterations() * qint64(b.list.entries.size()));
}
BENCHMARK(BM_ComposeAndFillWholeBook)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A printer that does nothing: what the renderer itself costs per card.
class NullPrinter : public Printer {
public:
    void setFont(const PrintFont &f) override { font = f; }
    // Width is characters times font size times 20. For example, 5 characters at size 10 give
    // 1000.
    double textWidth(const QString &t) override { return t.size() * font.size * 20; }
    double textHeight(const QString &) override { return font.size * 20; }
    void drawText(double x, double y, const QString &t) override
    {
        // Uses every argument so the calls cannot be optimized away.
        benchmark::DoNotOptimize(x + y + t.size());
    }
    void drawLine(double, double, double, double) override {}
    void newPage() override {}
    void endDocument() override {}
    bool failed() const override { return false; }
    QString errorText() const override { return {}; }
    PrintFont font;
};

class NullMeasure : public TextMeasure {
public:
    // Characters times font size times 22. For example, 3 characters at size 12 give 792.
    double widthTwips(const QString &t, const PrintFont &f) override { return t.size() * f.size * 22; }
};

// Same loop as above with the sender mode fixed, plus rendering each filled template through the
// null printer and measure.
void BM_ComposeFillAndRenderWholeBook(benchmark::State &state)
{
    const Book b = makeBook();
    const SenderRecord sender = makeSender();
    AddresseeStyle style;
    NullPrinter printer;
    NullMeasure measure;
    for (auto _ : state) {
        ComposedCard card;
        composeSender(sender, SenderMode::PostalLine, u"｜"_s, kFonts, 3, card);
        for (const WorkingEntry &e : b.list.entries) {
            style.resetForNewEntry();
            card.secondNameColumn.clear();
            composeRecipient(e, resolveJointName(e, b.list.origin, b.book), style, u"｜"_s, kFonts, 3, card);
            printCard(fillTemplate(card, SenderMode::PostalLine), printer, measure, CardPrint{kFonts[3], -223, 350, u"｜"_s});
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(b.list.entries.size()));
}
BENCHMARK(BM_ComposeFillAndRenderWholeBook)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
