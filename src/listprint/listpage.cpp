/*
 * Holds the paging arithmetic of the address list, the checks on page ranges, three layouts of one
 * page (printed, reduced preview, enlarged preview) and the routines that draw and print it. Rows
 * are numbered from 1 across the whole list, 50 to a page. `drawListHeader` sets the plain list
 * font, and `drawListRow` draws in that font, narrowing it per column only while drawing that
 * text. `printListRows` starts each page with the header only when a row follows, and checks the
 * printer for failure after each header and each row.
 */
#include "listprint/listpage.h"

#include "listprint/listfit.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace portome {

int listPageCount(int rowCount)
{
    // An empty list still counts as one page, so the preview always has a page 1.
    if (rowCount <= 0)
        return 1;
    // This is a ceiling division: 101 rows give (101 + 49) / 50 = 3 pages.
    return (rowCount + kRowsPerPage - 1) / kRowsPerPage;
}

int lastRowOfPage(int page, int rowCount)
{
    // For example, page 3 of 120 rows ends at min(150, 120) = 120.
    return std::min(kRowsPerPage * page, rowCount);
}

ListPrintRange pageRange(int startPage, int endPage, int rowCount)
{
    return {firstRowOfPage(startPage), lastRowOfPage(endPage, rowCount)};
}

PageRangeCheck checkPageRange(double startPage, double endPage, int pageCount)
{
    // The bounds are checked before the order. With 5 pages, 0 or 6 anywhere gives OutOfRange,
    // while 3 to 2 gives StartAfterEnd.
    if (startPage < 1 || endPage < 1 || startPage > pageCount || endPage > pageCount)
        return PageRangeCheck::OutOfRange;
    if (endPage < startPage)
        return PageRangeCheck::StartAfterEnd;
    return PageRangeCheck::Ok;
}

ListPageGeometry printedPage()
{
    ListPageGeometry g;
    g.fontSize = 10.5;
    g.columns = {200, 1900, 2900, 8800, 10200};
    g.textTop = 750;
    g.ruleTop = 990;
    g.rowStep = 290;
    g.ruleLeft = 100;
    g.ruleRight = 11500;
    g.columnGap = 20; // 1 pt
    return g;
}

ListPageGeometry reducedView()
{
    ListPageGeometry g;
    g.fontSize = 4.5;
    g.columns = {200, 2050, 3050, 9500, 11000};
    g.textTop = 200;
    g.ruleTop = 440;
    g.rowStep = 300;
    g.ruleLeft = 100;
    g.ruleRight = 12400;
    g.columnGap = 20;
    return g;
}

ListPageGeometry enlargedView(int horizontal, int vertical)
{
    // Each scroll step moves every column and both rule ends together. A horizontal value of 2
    // gives dx = −600, and a vertical value of 1 lifts text and rules by 600.
    const double dx = -300.0 * horizontal;
    const double dy = -600.0 * vertical;
    ListPageGeometry g;
    g.fontSize = 9;
    g.columns = {400 + dx, 4100 + dx, 6100 + dx, 19000 + dx, 22000 + dx};
    g.textTop = 400 + dy;
    g.ruleTop = 900 + dy;
    g.rowStep = 600;
    g.ruleLeft = 300 + dx;
    g.ruleRight = 24800 + dx;
    g.columnGap = 40;
    return g;
}

const std::array<QString, 5> &listHeaderTexts()
{
    static const std::array<QString, 5> texts = {u"氏　　名"_s, u"〒"_s, u"住　　所"_s, u"ＴＥＬ"_s,
                                                 u"ＦＡＸ"_s};
    return texts;
}

namespace {

PrintFont listFont(const ListPageGeometry &g) { return PrintFont{kListFont, g.fontSize}; }

} // namespace

void drawListHeader(Printer &out, const ListPageGeometry &g)
{
    out.setFont(listFont(g));
    const auto &texts = listHeaderTexts();
    for (size_t c = 0; c < texts.size(); ++c)
        out.drawText(g.columns[c], g.textY(0), texts[c]);
    out.drawLine(g.ruleLeft, g.ruleY(0), g.ruleRight, g.ruleY(0));
}

void drawListRow(Printer &out, const ListPageGeometry &g, int r, const ListRow &row, int rowNumber)
{
    const double y = g.textY(r);
    const QString *texts[] = {&row.name, &row.postalCode, &row.address, &row.tel, &row.fax};
    const PrintFont plain = listFont(g);
    // Records whether the previous column left a narrowed font set. The plain font is restored
    // before measuring, because `fitToWidth` measures in whatever font is current.
    bool narrowed = false;
    for (size_t c = 0; c < std::size(texts); ++c) {
        // measured in the plain font, set narrowed only where it must be
        if (narrowed)
            out.setFont(plain);
        const FittedText fitted = fitToWidth(out, *texts[c], g.columnRight(c) - g.columns[c]);
        narrowed = fitted.narrow != 1;
        if (narrowed) {
            PrintFont font = plain;
            font.narrow = fitted.narrow;
            out.setFont(font);
        }
        out.drawText(g.columns[c], y, fitted.text);
    }
    // The plain font is restored so that the next row, or the caller, finds the font the header
    // set.
    if (narrowed)
        out.setFont(plain);
    // The rule follows the row's number in the whole list, so it falls under rows 5, 10, 15 and so
    // on.
    if (rowNumber % kRuleEvery == 0)
        out.drawLine(g.ruleLeft, g.ruleY(r), g.ruleRight, g.ruleY(r));
}

void drawListPage(Printer &out, const ListPageGeometry &g, const std::vector<ListRow> &rows, int page)
{
    drawListHeader(out, g);
    const int first = firstRowOfPage(page);
    const int last = lastRowOfPage(page, int(rows.size()));
    // `i` is the row's number in the whole list, and its place on the page is counted from 1. On
    // page 2, rows 51 to 100 take places 1 to 50.
    for (int i = first; i <= last; ++i)
        drawListRow(out, g, i - first + 1, rows[size_t(i - 1)], i);
}

ListPrintOutcome printListRows(Printer &out, const std::vector<ListRow> &rows, ListPrintRange range,
                               const std::function<bool()> &cancelled)
{
    // Every path that ends the document goes through here, so a failure during `endDocument` turns
    // the wanted outcome into Failed.
    auto end = [&out](ListPrintOutcome wanted) {
        out.endDocument();
        return out.failed() ? ListPrintOutcome::Failed : wanted;
    };
    if (out.failed())
        return end(ListPrintOutcome::Failed);

    const ListPageGeometry g = printedPage();
    // The range is clamped to the rows that exist. When first > last, the loop never runs.
    const int first = std::max(range.first, 1);
    const int last = std::min(range.last, int(rows.size()));
    int onPage = -1; // the rows on the current page; -1 before the first page
    for (int i = first; i <= last; ++i) {
        // An empty `cancelled` function is allowed and never cancels.
        if (cancelled && cancelled()) {
            // nothing drawn yet: the job is dropped, no page comes out
            if (onPage < 0)
                return ListPrintOutcome::Cancelled;
            return end(ListPrintOutcome::Cancelled);
        }
        // a page begins only with a row to print on it, so that a list
        // that ends or is cancelled on a page boundary gets no page with
        // only the header
        if (onPage < 0 || onPage == kRowsPerPage) {
            // The first page is the one the document starts with, so only later pages call
            // `newPage`.
            if (onPage > 0)
                out.newPage();
            drawListHeader(out, g);
            if (out.failed())
                return end(ListPrintOutcome::Failed);
            onPage = 0;
        }
        drawListRow(out, g, ++onPage, rows[size_t(i - 1)], i);
        if (out.failed())
            return end(ListPrintOutcome::Failed);
    }
    // Only an empty range reaches here with no page begun.
    if (onPage < 0)
        drawListHeader(out, g); // an empty list: the header alone
    return end(ListPrintOutcome::Printed);
}

} // namespace portome
