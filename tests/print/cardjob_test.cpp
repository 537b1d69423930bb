// Text that does not fit its cells, and the cards of a list printed one
// after another without the preview (PDF files, the command line).
#include "print/cardjob.h"
#include "print/overflow.h"

#include "compose/layout.h"
#include "support/recordingprinter.h"

#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

// Each column is filled at several lengths and overflowingColumns must report a cut only past
// `most` characters. For example, address 1 has 15 cells and takes 29 characters condensed, so 30
// characters cut only the 30th, text.mid(29, 1).
TEST(Overflow, ColumnsPastTheLimitWithMoreThanSpaces)
{
    struct Case {
        const char *what;
        // A pointer to member, so each case writes just its own column into an otherwise empty
        // card.
        QString ComposedCard::*field;
        CellSource column;
        int cells;
        int most; // characters the column takes condensed to the limit
    };
    const std::vector<Case> cases = {
        {"address 1", &ComposedCard::addressColumn1, CellSource::AddressLine1, 15, 29},
        {"address 3", &ComposedCard::addressColumn3, CellSource::AddressLine3, 15, 29},
        {"name", &ComposedCard::nameColumn, CellSource::NameColumn, 8, 15},
        {"second name", &ComposedCard::secondNameColumn, CellSource::SecondNameColumn, 8, 15},
        {"sender address 2", &ComposedCard::senderAddressColumn2, CellSource::SenderAddressLine2, 15, 30},
        {"sender name", &ComposedCard::senderNameColumn, CellSource::SenderNameColumn, 7, 13},
        {"sender second name", &ComposedCard::senderSecondNameColumn, CellSource::SenderSecondNameColumn, 7, 13},
    };
    QString text; // distinct characters
    // This yields 32 consecutive code points starting at 一. That covers the longest case, most + 1
    // = 31.
    for (char16_t c = u'一'; text.size() < 32; ++c)
        text += QChar(c);
    for (const Case &c : cases) {
        struct Length {
            QString value;
            QString cut; // empty: fits
        };
        // Every length except the `most + 1` and honorific ones must fit. Text longer than the
        // cells is condensed, not cut, and spaces past the limit are ignored, as is an empty
        // column.
        const std::vector<Length> lengths = {
            {text.left(c.cells), {}},
            {text.left(c.cells + 1), {}},                  // condensed
            {text.left(c.most), {}},
            {text.left(c.most + 1), text.mid(c.most, 1)},
            {text.left(c.most) + u"　 　"_s, {}},          // spaces only past the limit
            {text.left(c.most) + u"　様"_s, u"　様"_s},     // an honorific pushed out
            {QString(), {}},
        };
        for (const Length &l : lengths) {
            ComposedCard card;
            card.*(c.field) = l.value;
            const std::vector<Overflow> found = overflowingColumns(card);
            // An empty cut means no overflow may be reported for this column.
            if (l.cut.isEmpty()) {
                EXPECT_TRUE(found.empty()) << c.what << " " << l.value.toStdString();
                continue;
            }
            ASSERT_EQ(found.size(), 1u) << c.what;
            EXPECT_EQ(found[0].column, c.column) << c.what;
            // The reported cells are the column's own count, not the length of the text.
            EXPECT_EQ(found[0].cells, c.cells) << c.what;
            EXPECT_EQ(found[0].cut, l.cut) << c.what;
        }
    }
    // the boxes and the 〒 line are never columns that overflow
    ComposedCard boxes;
    // Only one box and the sender's 〒 line are set, so any report here would come from them.
    boxes.recipientPostalBoxes[0] = u"１２３"_s;
    boxes.senderPostalLine = u"〒123-4567 東京都千代田区千代田一丁目一番一号"_s;
    EXPECT_TRUE(overflowingColumns(boxes).empty());
}

namespace {

// A list of three: the second one's address line is 36 characters long,
// past what its column takes even condensed.
struct ListFixture : ::testing::Test {
    AddressBook book;
    WorkingList list;
    ComposedCard sender;

    void SetUp() override
    {
        const QStringList names = {u"青木一郎"_s, u"井上花子"_s, u"上田三郎"_s};
        // Only the second line is past its column's condensed capacity, which makes entry 1 the
        // single overflowing card.
        const QStringList lines = {u"東京都千代田区千代田1-1"_s, u"東京都千代田区千代田一丁目一番一号大手町新丸の内三井住友信託銀行本店別館"_s, u"大阪市"_s};
        for (int i = 0; i < 3; ++i) {
            AddressRecord &r = book.append();
            r.set(Fld::Name, names[i]);
            r.set(Fld::AddressLine1, lines[i]);
            // The codes are 100-0001 to 100-0003, one per record.
            r.set(Fld::PostalCode, u"100-000%1"_s.arg(i + 1));
            list.entries.push_back({r.postalCode(), r.addressLine1(), {}, {}, r.name(), std::int16_t(i + 1), {}, {}});
        }
        // This sets the joint name of the third appended record, which list entry 2 refers to (its
        // card gets the name), so book slots count from 1.
        book.at(3).set(Fld::JointName, u"　　花子"_s);
        SenderRecord s;
        s.set(SenderFld::Name, u"鈴木"_s);
        // The sender is composed once in PostalLine mode, with only a name set, and every run
        // reuses it.
        composeSender(s, SenderMode::PostalLine, u"｜"_s, {u"ＭＳ 明朝"_s}, 0, sender);
    }
    CardRun run(AddresseeStyle style = {}) const
    {
        // Each call builds a fresh CardRun over the fixture's current list, so later edits to
        // list.entries take effect.
        return CardRun{list, book, style, u"｜"_s, {u"ＭＳ 明朝"_s}, 0, SenderMode::PostalLine, sender, CardPrint{u"ＭＳ 明朝"_s, -223, 350, u"｜"_s}};
    }
};

} // namespace

TEST_F(ListFixture, EveryCardIsWrittenAsContinuousPrintingWritesIt)
{
    // the style the preview had on its card (company addressing, parts of a
    // company name) does not carry over: each card is to a person with the
    // current honorific and its own joint name
    AddresseeStyle style;
    style.setHonorific(2); // 殿
    style.companyMode = true;
    style.companyPart1 = u"株式会社"_s;
    style.nameSuffix = u"御中"_s;
    ComposedCard card;
    // Despite company mode and 御中, the card is to a person, with 殿 after the name and no second
    // name.
    ASSERT_TRUE(composeListCard(run(style), 0, card).ok());
    EXPECT_EQ(card.nameColumn, u"青木一郎　殿"_s);
    EXPECT_EQ(card.secondNameColumn, QString());
    EXPECT_EQ(card.senderNameColumn, sender.senderNameColumn);
    // With no postal code on the sender, the line is the mark alone.
    EXPECT_EQ(card.senderPostalLine, u"〒"_s);
    // The honorific is added to the joint name too.
    ASSERT_TRUE(composeListCard(run(style), 2, card).ok());
    EXPECT_EQ(card.secondNameColumn, u"　　花子　殿"_s);
}

TEST_F(ListFixture, FindsTheCardsThatDoNotFit)
{
    // The range is inclusive: 0 to 2 covers all three entries, and `first` is the index of the
    // first card that does not fit.
    EXPECT_EQ(findOverflowingCards(run(), 0, 2).count, 1);
    EXPECT_EQ(findOverflowingCards(run(), 0, 2).first, 1);
    EXPECT_EQ(findOverflowingCards(run(), 2, 2).count, 0);
    EXPECT_EQ(findOverflowingCards(run(), 1, 1).first, 1);
    // a name that fills its column condensed, and one with the honorific past it
    list.entries[2].name = u"上田三郎右衛門介之助太郎兵衛"_s;
    EXPECT_EQ(findOverflowingCards(run(), 0, 2).count, 1);
    list.entries[2].name = u"上田三郎右衛門介之助太郎兵衛次"_s;
    const OverflowingCards both = findOverflowingCards(run(), 0, 2);
    EXPECT_EQ(both.count, 2);
    EXPECT_EQ(both.first, 1);
}

TEST_F(ListFixture, PrintsOnePagePerCardAndStopsWhenAsked)
{
    RecordingPrinter printer;
    FixedTextMeasure measure;
    CardsPrinted all = printListCards(run(), printer, measure, 0, 2);
    EXPECT_EQ(all.result, CardsPrinted::Printed);
    EXPECT_EQ(all.cards, 3);
    // Pages are started only between cards, so three cards give two NewPage calls.
    EXPECT_EQ(printer.log().count(PrintCall::NewPage), 2);
    EXPECT_EQ(printer.log().count(PrintCall::EndDocument), 0) << "ending the document is the caller's";
    QString names;
    for (int page = 0; page < 3; ++page) {
        QString column;
        for (const PrintCall &c : printer.log().textsOfPage(page)) {
            // Here only the name columns are drawn at size 36, so this collects each card's
            // addressee names.
            if (c.font.size == 36)
                column += c.text;
        }
        names += column + u'/';
    }
    // The third card carries its joint name, so its page has two names at size 36.
    EXPECT_EQ(names, u"青木一郎　様/井上花子　様/上田三郎　様　　花子　様/"_s);

    RecordingPrinter stopped;
    std::vector<int> asked;
    // The callback is asked with each card index before that card prints. Returning false at 2
    // stops with two cards printed and one page break.
    const CardsPrinted two = printListCards(run(), stopped, measure, 0, 2, [&](int p) {
        asked.push_back(p);
        return p < 2;
    });
    EXPECT_EQ(two.result, CardsPrinted::Stopped);
    EXPECT_EQ(two.cards, 2);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(stopped.log().count(PrintCall::NewPage), 1);
}

TEST_F(ListFixture, AFailingPrinterOrCompositionStopsWithWhy)
{
    PrinterBehaviour failing;
    // The printer fails after 30 text draws, which is partway through the list.
    failing.failAfterDrawTexts = 30;
    RecordingPrinter printer(failing);
    FixedTextMeasure measure;
    const CardsPrinted failed = printListCards(run(), printer, measure, 0, 2);
    EXPECT_EQ(failed.result, CardsPrinted::Failed);
    EXPECT_FALSE(failed.message.isEmpty());
    EXPECT_LT(failed.cards, 3);

    // Composition refuses this card, so only the first is printed and the run reports Failed with
    // a message.
    list.entries[1].addressLine1 = QString(41, u'町'); // past the composition's capacity
    RecordingPrinter fine;
    const CardsPrinted refused = printListCards(run(), fine, measure, 0, 2);
    EXPECT_EQ(refused.result, CardsPrinted::Failed);
    EXPECT_EQ(refused.cards, 1);
    EXPECT_TRUE(refused.message.startsWith(u"9"_s));
}
