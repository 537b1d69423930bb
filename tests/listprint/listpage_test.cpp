/*
 * Tests the list's paging arithmetic and page drawing by replaying what a recording printer was
 * asked to do. makeRows builds numbered rows whose names carry their row number, pagesOf splits a
 * job's calls into pages at each NewPage, and rowNumbersOf reads the numbers back from the names,
 * so a test can compare which rows landed on which page. The paging tests call listPageCount,
 * pageRange and checkPageRange on their own. The printing tests drive printListRows with a cancel
 * callback and with printer behaviours that fail. The column and view tests call drawListPage
 * directly against the printed, reduced and enlarged geometries.
 */
#include "listprint/listpage.h"

#include "listprint/listfit.h"
#include "support/recordingprinter.h"

#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Row i gets the name 名前i, a postal code of 100- with i padded to four digits (row 7 gives
// 100-0007), and 住所i, 03-i and 06-i, so every column's text differs and the name alone identifies
// the row.
std::vector<ListRow> makeRows(int n)
{
    std::vector<ListRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({u"名前%1"_s.arg(i), u"100-%1"_s.arg(i, 4, 10, QChar(u'0')), u"住所%1"_s.arg(i),
                        u"03-%1"_s.arg(i), u"06-%1"_s.arg(i), u"よみ"_s});
    return rows;
}

// One printed page as the printer was asked to draw it.
struct Page {
    std::vector<PrintCall> texts;
    std::vector<PrintCall> lines;
    std::vector<PrintCall> fonts;
};

// Starts with one page, so calls before the first NewPage belong to page 1 and a log with no calls
// still yields one empty page; EndDocument adds nothing, so a job ended after its last row leaves
// no trailing empty page.
std::vector<Page> pagesOf(const PrintJobLog &job)
{
    std::vector<Page> pages(1);
    for (const PrintCall &c : job.calls) {
        switch (c.kind) {
        case PrintCall::NewPage:
            pages.emplace_back();
            break;
        case PrintCall::DrawText:
            pages.back().texts.push_back(c);
            break;
        case PrintCall::DrawLine:
            pages.back().lines.push_back(c);
            break;
        case PrintCall::SetFont:
            pages.back().fonts.push_back(c);
            break;
        case PrintCall::EndDocument:
            break;
        }
    }
    return pages;
}

// The numbers of the rows a page printed, from their names, in order.
std::vector<int> rowNumbersOf(const Page &page)
{
    std::vector<int> out;
    for (const PrintCall &c : page.texts)
        if (c.text.startsWith(u"名前"_s))
            out.push_back(c.text.mid(2).toInt());
    return out;
}

// Inclusive at both ends; a first greater than last gives an empty list, as used for a page with
// no rows.
std::vector<int> range(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

// The font name and 10.5 pt size that the printed page's header, and its row texts unless
// narrowed, are expected to use.
const PrintFont kListFont105{QStringLiteral("ＭＳ ゴシック"), 10.5};

// The list's font: fixed pitch, half-width characters half an em.
const PrinterBehaviour kFixedPitch{.width = fixedPitchWidth};

} // namespace

// --- paging --------------------------------------------------------------------------------

TEST(ListPaging, PagesAndRanges)
{
    // Fifty rows to a page: 50 rows stay on one page, 51 need two, 1500 make exactly 30; an empty
    // list still counts one page, the one that carries the header alone.
    const struct {
        int rows, pages;
    } counts[] = {{0, 1}, {1, 1}, {49, 1}, {50, 1}, {51, 2}, {100, 2}, {101, 3}, {120, 3}, {1500, 30}};
    for (const auto &c : counts)
        EXPECT_EQ(listPageCount(c.rows), c.pages) << c.rows;

    // Pages 2 to 3 of 120 rows cover rows 51 to 120, the end held to the row count rather than
    // 150; page 1 of an empty list gives first 1 and last 0, a range holding nothing.
    EXPECT_EQ(wholeList(120), (ListPrintRange{1, 120}));
    EXPECT_EQ(pageRange(2, 3, 120), (ListPrintRange{51, 120}));
    EXPECT_EQ(pageRange(1, 1, 120), (ListPrintRange{1, 50}));
    EXPECT_EQ(pageRange(2, 2, 100), (ListPrintRange{51, 100}));
    EXPECT_EQ(pageRange(1, 1, 0), (ListPrintRange{1, 0}));
}

TEST(ListPaging, PageRangeChecks)
{
    // Checked against 3 pages: a start or end outside 1 to 3 is reported before the order, so 4 to
    // 3 is OutOfRange, not StartAfterEnd, while 3 to 2, both inside, is StartAfterEnd.
    const struct {
        double s, e;
        PageRangeCheck check;
    } cases[] = {
        {1, 3, PageRangeCheck::Ok},           {2, 2, PageRangeCheck::Ok},
        {3, 2, PageRangeCheck::StartAfterEnd}, {0, 2, PageRangeCheck::OutOfRange},
        {1, 0, PageRangeCheck::OutOfRange},   {4, 3, PageRangeCheck::OutOfRange},
        {1, 4, PageRangeCheck::OutOfRange},   {-1, 2, PageRangeCheck::OutOfRange},
    };
    for (const auto &c : cases)
        EXPECT_EQ(checkPageRange(c.s, c.e, 3), c.check) << c.s << " to " << c.e;
}

// --- printing ------------------------------------------------------------------------------

TEST(ListPrinting, PagesOfFiftyRowsUnderAHeader)
{
    const struct {
        const char *what;
        int rows;
        ListPrintRange range;
        std::vector<std::vector<int>> pages; // the rows of each page
    } cases[] = {
        {"120 rows", 120, wholeList(120), {range(1, 50), range(51, 100), range(101, 120)}},
        {"100 rows: no page with only the header", 100, wholeList(100), {range(1, 50), range(51, 100)}},
        {"an empty list: the header alone", 0, wholeList(0), {{}}},
        {"pages 2 to 3 of 120", 120, pageRange(2, 3, 120), {range(51, 100), range(101, 120)}},
        {"page 3 of 150", 150, pageRange(3, 3, 150), {range(101, 150)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Widths follow fixedPitchWidth, so texts fit their columns the same way on every run.
        RecordingPrinter printer(kFixedPitch);
        const std::vector<ListRow> rows = makeRows(c.rows);
        EXPECT_EQ(printListRows(printer, rows, c.range, {}), ListPrintOutcome::Printed);
        const PrintJobLog &job = printer.log();
        // A completed job ends its document exactly once, and that is its last call.
        EXPECT_EQ(job.count(PrintCall::EndDocument), 1);
        EXPECT_EQ(job.calls.back().kind, PrintCall::EndDocument);
        const std::vector<Page> pages = pagesOf(job);
        ASSERT_EQ(pages.size(), c.pages.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            const Page &page = pages[p];
            EXPECT_EQ(rowNumbersOf(page), c.pages[p]) << "page " << p + 1;
            // the header at its places, in the list font, on every page
            ASSERT_FALSE(page.fonts.empty());
            EXPECT_EQ(page.fonts.front().font, kListFont105);
            ASSERT_GE(page.texts.size(), 5u);
            const struct {
                QString text;
                double x;
            } header[] = {{u"氏　　名"_s, 200}, {u"〒"_s, 1900}, {u"住　　所"_s, 2900}, {u"ＴＥＬ"_s, 8800},
                          {u"ＦＡＸ"_s, 10200}};
            for (size_t h = 0; h < 5; ++h) {
                EXPECT_EQ(page.texts[h].text, header[h].text);
                EXPECT_EQ(page.texts[h].x, header[h].x);
                EXPECT_EQ(page.texts[h].y, 750);
                EXPECT_EQ(page.texts[h].font, kListFont105);
            }
            // the header rule, then one rule after every fifth row number
            std::vector<double> ruleYs;
            for (const PrintCall &l : page.lines) {
                EXPECT_EQ(l.x, 100);
                EXPECT_EQ(l.x2, 11500);
                EXPECT_EQ(l.y, l.y2);
                ruleYs.push_back(l.y);
            }
            // Rules stand 290 apart: the header rule at 990, then, for the row at index r on the
            // page whose number is a multiple of 5, one at 990 + 290 × (r + 1); row 55 at index 4
            // of page 2 gives 990 + 1450 = 2440, the same place as row 5 on page 1.
            std::vector<double> expected = {990};
            const std::vector<int> &numbers = c.pages[p];
            for (size_t r = 0; r < numbers.size(); ++r)
                if (numbers[r] % 5 == 0)
                    expected.push_back(990 + 290.0 * double(r + 1));
            EXPECT_EQ(ruleYs, expected) << "page " << p + 1;
        }
    }
}

TEST(ListPrinting, RowTextsStandInTheirColumns)
{
    RecordingPrinter printer(kFixedPitch);
    const std::vector<ListRow> rows = makeRows(120);
    ASSERT_EQ(printListRows(printer, rows, pageRange(2, 3, 120), {}), ListPrintOutcome::Printed);
    const std::vector<Page> pages = pagesOf(printer.log());
    ASSERT_EQ(pages.size(), 2u);
    // row 51 stands at row position 1 of the first page printed, row 120 at
    // position 20 of the second
    const struct {
        size_t page;
        size_t index; // among the page's texts, after the five of the header
        QString text;
        double x, y;
    } cases[] = {
        {0, 5, u"名前51"_s, 200, 1040},   {0, 6, u"100-0051"_s, 1900, 1040}, {0, 7, u"住所51"_s, 2900, 1040},
        {0, 8, u"03-51"_s, 8800, 1040},   {0, 9, u"06-51"_s, 10200, 1040},   {0, 250, u"名前100"_s, 200, 15250},
        {1, 100, u"名前120"_s, 200, 6550}, {1, 104, u"06-120"_s, 10200, 6550},
    };
    for (const auto &c : cases) {
        ASSERT_LT(c.index, pages[c.page].texts.size());
        const PrintCall &t = pages[c.page].texts[c.index];
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ(t.x, c.x) << qPrintable(c.text);
        EXPECT_EQ(t.y, c.y) << qPrintable(c.text);
    }
}

TEST(ListPrinting, CancelEndsTheDocumentAfterTheRowBeingPrinted)
{
    const struct {
        const char *what;
        ListPrintRange range;
        int cancelBefore; // the row before which cancelled() answers true
        std::vector<std::vector<int>> pages; // the rows of each page; none: the job is dropped
    } cases[] = {
        {"while row 60 prints", wholeList(120), 61, {range(1, 50), range(51, 60)}},
        {"on the boundary after row 50: no page 2", wholeList(120), 51, {range(1, 50)}},
        {"on the boundary after row 100: no page 3", wholeList(120), 101, {range(1, 50), range(51, 100)}},
        {"pages 2 to 3, on the boundary after row 100", pageRange(2, 3, 120), 101, {range(51, 100)}},
        {"before the first row: nothing comes out", wholeList(120), 1, {}},
        {"pages 2 to 3, before row 51", pageRange(2, 3, 120), 51, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPrinter printer(kFixedPitch);
        const std::vector<ListRow> rows = makeRows(120);
        int asked = 0;
        // asked is read before it grows, so the k-th call compares first + k − 1, the row about to
        // print, with cancelBefore; in the first case the 61st call, made before row 61, answers
        // true and rows 1 to 60 are kept.
        const auto outcome = printListRows(printer, rows, c.range, [&] { return c.range.first + asked++ == c.cancelBefore; });
        EXPECT_EQ(outcome, ListPrintOutcome::Cancelled);
        const PrintJobLog &job = printer.log();
        if (c.pages.empty()) {
            // left unended: destroyed, the job is dropped
            EXPECT_TRUE(job.calls.empty());
            continue;
        }
        const std::vector<Page> pages = pagesOf(job);
        ASSERT_EQ(pages.size(), c.pages.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(rowNumbersOf(pages[p]), c.pages[p]) << "page " << p + 1;
            // A page is begun with its header, so a cancel on a page boundary leaves no page with
            // only a header on it.
            EXPECT_EQ(pages[p].texts.front().text, u"氏　　名"_s) << "page " << p + 1;
        }
        EXPECT_EQ(job.calls.back().kind, PrintCall::EndDocument);
        EXPECT_EQ(job.count(PrintCall::EndDocument), 1);
    }
}

TEST(ListPrinting, PrinterFailureStopsAndEndsTheDocument)
{
    const struct {
        const char *what;
        PrinterBehaviour behaviour;
        int rowsOut;
    } cases[] = {
        {"failed from the start", {.failAtOnce = true}, 0},
        // 5 header texts, 10 rows of 5 texts, then 3 texts of row 11
        {"failed inside row 11", {.failAfterDrawTexts = 5 + 50 + 3}, 11},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPrinter printer(c.behaviour);
        int asked = 0;
        const auto outcome = printListRows(printer, makeRows(120), wholeList(120), [&] {
            ++asked;
            return false;
        });
        EXPECT_EQ(outcome, ListPrintOutcome::Failed);
        // asked counts the rows the cancel callback was consulted for: never when the job fails at
        // once, eleven times when the 58th text, inside row 11, fails; in neither case does a
        // second page begin, and the document is still ended once.
        EXPECT_EQ(asked, c.rowsOut);
        EXPECT_EQ(printer.log().count(PrintCall::EndDocument), 1);
        EXPECT_EQ(printer.log().count(PrintCall::NewPage), 0);
    }
}

// --- every text in its column ---------------------------------------------------------

TEST(ListColumns, EveryTextKeepsToItsColumn)
{
    // on the printed page the columns end at 1880, 2880, 8780 and 10180,
    // 1 pt short of the next, and FAX at the rules' end, 11500; at 10.5 pt a
    // full-width character is 210 twips, a half-width one 105
    const QString line1 = u"東京都世田谷区桜新町一丁目二番三号"_s;        // 17
    const QString line2 = u"　　　　コーポラス桜新町二〇一"_s;              // 11 after the fill
    const QString fullTel = u"０３－１２３４－５６７８"_s;
    // The address column is 8780 − 2900 = 5880, exactly 28 full-width characters at 210; 35 need
    // 7350, narrowed by 5880 / 7350 = 0.8; for the cut, the 45 kept characters and the … make 46,
    // 9660 at full size, narrowed by 5880 / 9660.
    const struct {
        const char *what;
        QString postalCode, line1, line2, tel, fax;
        size_t column; // the column the case is about
        QString printed;
        double narrow;
    } cases[] = {
        {"an address of 28 full-width characters: as it is", u"100-0001"_s, line1, line2, {}, {}, 2,
         line1 + line2.trimmed(), 1},
        {"an address of 35: narrowed", u"100-0001"_s, line1, line2 + u"（管理人様方）"_s, {}, {}, 2,
         line1 + line2.trimmed() + u"（管理人様方）"_s, 5880.0 / 7350},
        // 46 characters at the limit take 5796 twips, 47 would take 5922
        {"an address of 56: cut", u"100-0001"_s, line1 + line2.trimmed(), line1 + line2.trimmed(), {}, {}, 2,
         (line1 + line2.trimmed()).repeated(2).left(45) + u'…', 5880.0 / 9660},
        {"a full-width postal code", u"１２３ー４５６７"_s, line1, {}, {}, {}, 1, u"123-4567"_s, 1},
        {"a full-width TEL", u"100-0001"_s, line1, {}, fullTel, {}, 3, u"03-1234-5678"_s, 1},
        {"a full-width FAX", u"100-0001"_s, line1, {}, {}, fullTel, 4, u"03-1234-5678"_s, 1},
        {"a TEL with its extension: narrowed", u"100-0001"_s, line1, {}, u"03-1234-5678 内線123"_s, {}, 3,
         u"03-1234-5678 内線123"_s, 1380.0 / 2100},
        {"a FAX with words: cut", u"100-0001"_s, line1, {}, {}, u"ＦＡＸ兼用　"_s + fullTel, 4,
         u"ＦＡＸ兼用 03-1234…"_s, 1300.0 / 2100},
    };
    // Exact texts are checked only on the printed page; in the reduced and enlarged views the test
    // asks only that each text starts at its column and stays inside it.
    const struct {
        const char *what;
        ListPageGeometry g;
        bool printed;
    } views[] = {{"printed", printedPage(), true},
                 {"reduced", reducedView(), false},
                 {"enlarged", enlargedView(0, 0), false}};
    // TEL's column is 10180 − 8800 = 1380: the extension case is 16 half-width characters and 内線,
    // 1680 + 420 = 2100, narrowed by 1380 / 2100. FAX's is 11500 − 10200 = 1300: ＦＡＸ兼用, a
    // half-width space, 03-1234 and the … come to 1050 + 105 + 735 + 210 = 2100. The expected
    // texts show full-width digits, dashes and spaces printed half-width.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ListRow> rows = {
            makeListRow(u"株式会社ぽるとめ商事"_s, c.postalCode, c.line1, c.line2, {}, c.tel, c.fax, u"よみ"_s)};
        for (const auto &v : views) {
            SCOPED_TRACE(v.what);
            RecordingPrinter out(kFixedPitch);
            drawListPage(out, v.g, rows, 1);
            const std::vector<PrintCall> texts = out.log().texts();
            ASSERT_EQ(texts.size(), 10u);
            for (size_t col = 0; col < 5; ++col) {
                const PrintCall &t = texts[5 + col];
                const double right = t.x + out.widthOf(t.text, t.font);
                EXPECT_EQ(t.x, v.g.columns[col]) << col;
                // A text may reach its column's end and must stop strictly short of where the next
                // column begins, or for FAX of the rules' right end; the small tolerance absorbs
                // rounding from the narrowing.
                EXPECT_LE(right, v.g.columnRight(col) + 1e-6) << col << ": " << qPrintable(t.text);
                EXPECT_LT(right, col + 1 < 5 ? v.g.columns[col + 1] : v.g.ruleRight + 1e-6) << col;
                EXPECT_GE(t.font.narrow, kMinListNarrow) << col;
                // narrowed, a text fills its column exactly
                if (t.font.narrow < 1)
                    EXPECT_NEAR(right, v.g.columnRight(col), 1e-6) << col;
            }
            if (v.printed) {
                const PrintCall &t = texts[5 + c.column];
                EXPECT_EQ(t.text, c.printed);
                EXPECT_DOUBLE_EQ(t.font.narrow, c.narrow);
                // the cut name of 8 characters fills its column and no more
                EXPECT_EQ(texts[5].text, u"株式会社ぽると…"_s);
                // The name, ten full-width characters in a column of 1680, eight of them, is cut
                // to seven and the … and keeps the plain list font, as does every column the case
                // is not about.
                for (size_t col = 0; col < 5; ++col)
                    if (col != c.column)
                        EXPECT_EQ(texts[5 + col].font, kListFont105) << col;
            }
        }
    }
}

// --- the preview's views ---------------------------------------------------------------------

TEST(ListPreviewViews, ReducedAndEnlargedViewsOfOnePage)
{
    const std::vector<ListRow> rows = makeRows(120);
    struct View {
        const char *what;
        ListPageGeometry g;
        double size, nameX, faxX, headerY, row1Y, headerRuleY, rule5Y, ruleLeft, ruleRight;
    };
    // Reduced rows step 300 (header rule at 440, the rule after row 105 at 1940) and enlarged ones
    // 600; scrolling the enlarged view to 45, 27 moves everything left by 45 × 300 = 13500 and up
    // by 27 × 600 = 16200.
    const View views[] = {
        {"reduced", reducedView(), 4.5, 200, 11000, 200, 500, 440, 1940, 100, 12400},
        {"enlarged", enlargedView(0, 0), 9, 400, 22000, 400, 1000, 900, 3900, 300, 24800},
        {"enlarged at 45, 27", enlargedView(45, 27), 9, 400 - 13500, 22000 - 13500, 400 - 16200,
         1000 - 16200, 900 - 16200, 3900 - 16200, 300 - 13500, 24800 - 13500},
    };
    for (const View &v : views) {
        SCOPED_TRACE(v.what);
        RecordingPrinter out;
        drawListPage(out, v.g, rows, 3); // rows 101 to 120
        const auto texts = out.log().texts();
        ASSERT_EQ(texts.size(), 5u + 20 * 5);
        EXPECT_EQ(texts[0].font, (PrintFont{QStringLiteral("ＭＳ ゴシック"), v.size}));
        EXPECT_EQ(texts[0].x, v.nameX);
        EXPECT_EQ(texts[4].x, v.faxX);
        EXPECT_EQ(texts[0].y, v.headerY);
        EXPECT_EQ(texts[5].text, u"名前101"_s);
        EXPECT_EQ(texts[5].y, v.row1Y);
        EXPECT_EQ(texts.back().text, u"06-120"_s);
        // the header rule and the rules after rows 105, 110, 115, 120
        std::vector<PrintCall> lines;
        for (const PrintCall &c : out.log().calls)
            if (c.kind == PrintCall::DrawLine)
                lines.push_back(c);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0].y, v.headerRuleY);
        EXPECT_EQ(lines[1].y, v.rule5Y);
        EXPECT_EQ(lines[0].x, v.ruleLeft);
        EXPECT_EQ(lines[0].x2, v.ruleRight);
    }
}
