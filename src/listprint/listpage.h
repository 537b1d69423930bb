#pragma once
// The page of the address list: 50 rows under a header, a rule after every
// fifth row. One set of drawing routines serves the printed page (twips) and
// the preview's reduced and enlarged views (the preview picture's units):
// each is a geometry of the same page, so the preview shows what prints.
#include "listprint/listrows.h"
#include "print/printer.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace portome {

inline constexpr int kRowsPerPage = 50;
inline constexpr int kRuleEvery = 5;

// Pages the rows fill; 1 for an empty list.
int listPageCount(int rowCount);
// The 1-based number of the first row of a page.
inline int firstRowOfPage(int page) { return kRowsPerPage * (page - 1) + 1; }
// The last row a page shows: 50 rows or the list's last, whichever comes
// first (less than the first row for an empty list).
int lastRowOfPage(int page, int rowCount);

// The rows to print, 1-based; the first of them starts a page.
struct ListPrintRange {
    int first = 1;
    int last = 0;
    friend bool operator==(const ListPrintRange &, const ListPrintRange &) = default;
};
// 全印刷: every row.
inline ListPrintRange wholeList(int rowCount) { return {1, rowCount}; }
// ページ指定印刷 of pages s to e (already checked to lie within 1..N, s <= e).
ListPrintRange pageRange(int startPage, int endPage, int rowCount);

// What ページ指定印刷 says about two page numbers before it prints.
enum class PageRangeCheck { Ok, OutOfRange, StartAfterEnd };
PageRangeCheck checkPageRange(double startPage, double endPage, int pageCount);

// The list's font: a Japanese font that the program maps onto an installed
// font holding every character of code page 932.
inline const QString kListFont = QStringLiteral("ＭＳ ゴシック");

// One way of laying out the page, in the units of its surface. Row r (1 to
// 50) has its texts at textTop + rowStep·r and its rule at ruleTop +
// rowStep·r; the header stands at r = 0 and its rule at ruleTop.
struct ListPageGeometry {
    double fontSize = 10.5;                         // points
    std::array<double, 5> columns{};                // name, 〒, address, TEL, FAX
    double textTop = 0;
    double ruleTop = 0;
    double rowStep = 0;
    double ruleLeft = 0;
    double ruleRight = 0;
    // the space a column's text leaves before the next column
    double columnGap = 0;

    double textY(int r) const { return textTop + rowStep * r; }
    double ruleY(int r) const { return ruleTop + rowStep * r; }
    // Where the texts of column c (0 to 4) end at the latest: short of the
    // next column by the gap; the last column's where the rules end, inside
    // the printable area.
    double columnRight(size_t c) const
    {
        return c + 1 < columns.size() ? columns[c + 1] - columnGap : ruleRight;
    }
};

// The preview picture's units: fractions of a twip across and down.
inline constexpr double kPreviewTwipsPerUnitX = 0.3804;
inline constexpr double kPreviewTwipsPerUnitY = 0.3796875;

// The printed A4 page, twips from the top-left of the printable area.
ListPageGeometry printedPage();
// The preview's reduced view, in units of the preview picture.
ListPageGeometry reducedView();
// The enlarged view: twice the reduced one, moved 300 units left per step of
// the horizontal scroll bar and 600 up per step of the vertical one.
ListPageGeometry enlargedView(int horizontal, int vertical);

// The five header texts, in column order.
const std::array<QString, 5> &listHeaderTexts();

// Sets the list font at the geometry's size and draws the header and its rule.
void drawListHeader(Printer &out, const ListPageGeometry &g);
// Draws one row at row position r (1 to 50) of its page, in the font the
// header set; rowNumber (1-based, in the whole list) decides the rule under
// it. Every text keeps to its column (fitToWidth): a longer one is narrowed
// or cut, never drawn over the next column or past the rules' end.
void drawListRow(Printer &out, const ListPageGeometry &g, int r, const ListRow &row, int rowNumber);
// A whole page as the preview shows it: the header and the page's rows.
void drawListPage(Printer &out, const ListPageGeometry &g, const std::vector<ListRow> &rows, int page);

enum class ListPrintOutcome {
    Printed,   // every row went to the printer and the document ended
    Cancelled, // cancelled between rows; the rows before were sent (none:
               // the job was left unended, to be dropped)
    Failed,    // the printer failed; errorText says why
};

// Prints rows first to last (1-based) starting on a fresh page, 50 rows a
// page, and ends the document (an empty range prints the header alone).
// cancelled is asked before every row; when it answers true the document
// ends there, or, before the first row, the job is left unended, so that it
// is dropped and nothing comes out. A page is begun only for a row that
// prints on it: a list that ends, or is cancelled, on a page boundary gets no
// page with only the header.
ListPrintOutcome printListRows(Printer &out, const std::vector<ListRow> &rows, ListPrintRange range,
                               const std::function<bool()> &cancelled);

} // namespace portome
