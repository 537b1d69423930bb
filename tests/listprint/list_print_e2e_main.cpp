// The address list end to end, in two steps of tests/listprint/list_e2e.sh:
//   list_print_e2e print
//     opens the search window on a book of 120 entries, presses 一覧印刷 and
//     then 印刷実行 (全印刷) in the list preview, which prints through the
//     system's default printer; exit code 0 when the preview closed after a
//     completed print without any message box.
//   list_print_e2e check <pdftotext -bbox output> <page images...>
//     measures the printed pages: every header and row text at its place,
//     none past its column's end, 50, 50 and 20 rows, and the rules (from
//     grey page images of the same PDF) after every fifth row, each within
//     1 mm of the page layout's twips from the corner of the printable area
//     (the fixed origin every page is drawn from).
#include "ui/appcontext.h"
#include "browse/lists.h"
#include "browse/searchwindow.h"
#include "core/readingorder.h"
#include "core/settings.h"
#include "listprint/listpreview.h"
#include "print/cupsprinter.h"
#include "print/fontlibrary.h"
#include "print/printer.h"
#include "support/systemprinting.h"
#include "ui/fonts.h"
#include "ui/messages.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace portome;
using namespace Qt::StringLiterals;

namespace {

constexpr int kEntries = 120;
constexpr double kMm = 72.0 / 25.4; // points

// One entry of the book and the texts its row must print (a cut text reads
// as the beginning of its printed text, which ends in "…").
struct Sample {
    QString name, reading, postalCode, line1, line2, line3, tel, fax;
    QString printedName, printedPostalCode, printedAddress, printedTel, printedFax;
};

// ASCII digits and hyphens as they are typed full-width.
QString fullWidth(const QString &ascii, QChar dash)
{
    QString out = ascii;
    for (QChar &c : out)
        c = c == u'-' ? dash : QChar(c.unicode() - u'0' + u'０');
    return out;
}

Sample sample(int i)
{
    static const char16_t *fam[] = {u"山田", u"佐藤", u"鈴木", u"高橋", u"田中", u"伊藤", u"渡辺", u"中村",
                                    u"小林", u"加藤", u"長谷川", u"五十嵐", u"佐々木", u"松本", u"井上"};
    static const char16_t *famR[] = {u"やまだ", u"さとう", u"すずき", u"たかはし", u"たなか", u"いとう",
                                     u"わたなべ", u"なかむら", u"こばやし", u"かとう", u"はせがわ",
                                     u"いがらし", u"ささき", u"まつもと", u"いのうえ"};
    static const char16_t *given[] = {u"太郎", u"花子", u"一郎", u"由紀子", u"健二", u"美穂", u"翔太", u"さくら"};
    static const char16_t *givenR[] = {u"たろう", u"はなこ", u"いちろう", u"ゆきこ", u"けんじ", u"みほ",
                                       u"しょうた", u"さくら"};
    static const char16_t *town[] = {u"東京都世田谷区桜新町", u"横浜市港北区日吉本町", u"大阪市北区梅田",
                                     u"札幌市中央区北一条西", u"福岡市博多区博多駅前", u"名古屋市中区栄"};
    const int a = i % 15, b = (i / 15) % 8;
    Sample s;
    s.name = QString::fromUtf16(fam[a]) + QString::fromUtf16(given[b]);
    s.reading = QString::fromUtf16(famR[a]) + QString::fromUtf16(givenR[b]);
    if (i % 17 == 0) {
        s.name = u"株式会社ぽるとめ商事%1"_s.arg(i);
        s.reading = u"ぽるとめしょうじ%1"_s.arg(i, 3, 10, QChar(u'0'));
    }
    s.printedName = s.name.size() > 7 ? s.name.left(7) + u'…' : s.name;
    // a postal code, TEL and FAX typed full-width print half-width
    s.printedPostalCode = u"%1-%2"_s.arg(100 + i, 3, 10, QChar(u'0')).arg(i * 37 % 10000, 4, 10, QChar(u'0'));
    s.postalCode = i % 7 ? s.printedPostalCode : fullWidth(s.printedPostalCode, u'ー');
    // full-width block numbers print as ASCII; line 2 right-aligned with
    // full-width spaces prints without them
    const QString block = u"%1-%2"_s.arg(i % 9 + 1).arg(i % 20 + 1);
    s.line1 = QString::fromUtf16(town[i % 6]) + fullWidth(block, u'－');
    s.line2 = i % 3 ? QString(u"　"_s.repeated(6) + u"ﾒｿﾞﾝ%1"_s.arg(100 + i)) : QString();
    s.printedAddress = QString::fromUtf16(town[i % 6]) + block + (i % 3 ? u"ﾒｿﾞﾝ%1"_s.arg(100 + i) : QString());
    s.printedTel = i % 10 ? u"03-%1-%2"_s.arg(1000 + i).arg(2000 + i) : u"03-1234-5678"_s;
    s.tel = i % 10 ? s.printedTel : fullWidth(s.printedTel, u'－');
    s.printedFax = i % 4 || !(i % 10) ? QString() : u"03-%1-%2"_s.arg(3000 + i).arg(4000 + i);
    s.fax = i % 8 ? s.printedFax : fullWidth(s.printedFax, u'－');
    if (i % 11 == 0) {
        // a number with its extension: narrowed to the TEL column
        s.printedTel = s.tel = u"03-%1-%2 内線%3"_s.arg(1000 + i).arg(2000 + i).arg(i);
        s.printedFax = s.fax = QString();
    }
    if (i % 13 == 0) {
        // a building's name that even narrowed runs past the column: cut
        // (no TEL or FAX, which the cut address would run into as a word)
        s.line3 = u"　　グランドメゾン桜新町弐番館東棟（本館三階）管理組合事務所気付受付窓口担当者様宛"_s;
        s.printedAddress += s.line3.trimmed() + u'…';
        s.printedTel = s.tel = s.printedFax = s.fax = QString();
    }
    return s;
}

// The samples in the order of the list: by reading, equal readings in slot
// order.
std::vector<Sample> listOrder()
{
    std::vector<Sample> all;
    for (int i = 1; i <= kEntries; ++i)
        all.push_back(sample(i));
    std::stable_sort(all.begin(), all.end(),
                     [](const Sample &x, const Sample &y) { return readingLess(x.reading, y.reading); });
    return all;
}

int print()
{
    test::SystemPrinting run;
    AppContext &ctx = run.ctx;
    for (int i = 1; i <= kEntries; ++i) {
        const Sample s = sample(i);
        AddressRecord &r = ctx.book.append();
        for (auto &f : r.fields)
            f = QString();
        r.set(Fld::Name, s.name);
        r.set(Fld::Reading, s.reading);
        r.set(Fld::PostalCode, s.postalCode);
        r.set(Fld::AddressLine1, s.line1);
        r.set(Fld::AddressLine2, s.line2);
        r.set(Fld::AddressLine3, s.line3);
        r.set(Fld::Tel, s.tel);
        r.set(Fld::Fax, s.fax);
    }

    run.nav.openList(ListKind::All);
    auto *search = qobject_cast<SearchWindow *>(run.nav.searchWindow());
    search->findChild<QPushButton *>(u"Command14"_s)->click();
    QPointer<QWidget> preview;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"PRNTPV"_s && w->isVisible())
            preview = w;
    if (!preview) {
        std::fprintf(stderr, "the list preview did not open\n");
        return 1;
    }
    preview->findChild<QPushButton *>(u"Command1"_s)->click();
    const bool closed = !preview || !preview->isVisible();
    ctx.ending = true;
    delete search;
    delete preview.data();
    if (!closed)
        std::fprintf(stderr, "the list preview stayed open\n");
    return closed && run.messages.boxes == 0 ? 0 : 1;
}

// --- measuring --------------------------------------------------------------------------

struct Word {
    double xMin, yMin, xMax;
    QString text;
};

// The list's font is fixed-pitch: a half-width character is half as wide.
double textWidth(const QString &text, double size)
{
    double w = 0;
    for (QChar c : text)
        w += (c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F)) ? size / 2 : size;
    return w;
}

// Columns that run into each other (a cut name of 8 characters ends 1 pt
// before the postal code) come out as one word: split such words where the
// next column starts.
void splitAtColumns(std::vector<Word> &words, double left)
{
    const double columns[] = {1900, 2900, 8800, 10200};
    for (size_t i = 0; i < words.size(); ++i) {
        for (double twips : columns) {
            const double x = left + twips / 20.0;
            Word &w = words[i];
            if (w.xMin >= x - 72.0 / 25.4 || w.xMax <= x + 72.0 / 25.4)
                continue;
            for (qsizetype k = 1; k < w.text.size(); ++k) {
                const double at = w.xMin + textWidth(w.text.left(k), 10.5);
                if (std::abs(at - x) <= 72.0 / 25.4) {
                    Word rest{at, w.yMin, w.xMax, w.text.mid(k)};
                    w.xMax = at;
                    w.text = w.text.left(k);
                    words.push_back(rest);
                    break;
                }
            }
        }
    }
}

// The text of a word as pdftotext reads it back through the cups-pdf
// pipeline: the glyphs of some Type 3 fonts that Ghostscript makes have no
// Unicode (the digits 2, 3, 7 and the hyphen, mostly) and come back as
// control characters. Those are skipped; what remains must be a subsequence
// of the printed text.
bool readsAs(const QString &word, const QString &printed)
{
    qsizetype j = 0;
    for (QChar c : word) {
        if (c.unicode() < 0x20)
            continue;
        while (j < printed.size() && printed[j] != c)
            ++j;
        if (j == printed.size())
            return false;
        ++j;
    }
    return !word.isEmpty();
}

// The words of each page of pdftotext -bbox output.
std::vector<std::vector<Word>> readWords(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(f.readAll());
    static const QRegularExpression tag(
        uR"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"_s);
    std::vector<std::vector<Word>> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == u"<page "_s) {
            pages.emplace_back();
            continue;
        }
        if (!pages.empty())
            pages.back().push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                    m.captured(4)});
    }
    return pages;
}

int failures = 0;
void failed(const QString &what)
{
    ++failures;
    if (failures <= 20)
        std::printf("FAILED: %s\n", qPrintable(what));
}

bool near(double a, double b) { return std::abs(a - b) <= kMm; }

// A text expected at (x, y) twips of a page: some word starts there and
// reads as its beginning.
void expectText(const std::vector<Word> &words, int page, double xTw, double yTw, const QString &text,
                double left, double top)
{
    const double x = left + xTw / 20.0;
    const double y = top + yTw / 20.0;
    for (const Word &w : words)
        if (near(w.xMin, x) && near(w.yMin, y) && readsAs(w.text, text))
            return;
    QString seen;
    for (const Word &w : words)
        if (near(w.yMin, y))
            seen += u" %1@(%2,%3)"_s.arg(QString(w.text).replace(QRegularExpression(u"[\\x00-\\x1f]"_s), u"?"_s))
                        .arg(w.xMin)
                        .arg(w.yMin);
    failed(u"page %1: \"%2\" not at (%3, %4) pt; on that line:%5"_s.arg(page).arg(text).arg(x).arg(y).arg(seen));
}

// Every word of the rows ends where its column ends at the latest: 1 pt
// short of the next column, the FAX column where the rules end.
void expectInColumns(const std::vector<Word> &words, int page, double left, double top)
{
    const double starts[] = {200, 1900, 2900, 8800, 10200};
    const double ends[] = {1880, 2880, 8780, 10180, 11500};
    for (const Word &w : words) {
        if (w.yMin < top + 750 / 20.0 + kMm)
            continue; // the header
        size_t c = 0;
        while (c + 1 < std::size(starts) && w.xMin >= left + starts[c + 1] / 20.0 - kMm)
            ++c;
        if (w.xMax > left + ends[c] / 20.0 + 0.5)
            failed(u"page %1: \"%2\" ends at %3 pt, past its column's end at %4 pt"_s.arg(page)
                       .arg(w.text)
                       .arg(w.xMax)
                       .arg(left + ends[c] / 20.0));
    }
}

// The rules of a grey page image: pixel rows dark across the rule's width.
struct Rule {
    double y, left, right; // points
};
std::vector<Rule> findRules(const QImage &image, double dpi, double left)
{
    // a rule is a hairline: grey, not black, once the page is rasterised
    const auto inked = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 245; };
    const double pxPerPt = dpi / 72.0;
    const int x0 = int((left + 100 / 20.0) * pxPerPt) + 3;
    const int x1 = int((left + 11500 / 20.0) * pxPerPt) - 3;
    std::vector<Rule> rules;
    int runStart = -1;
    for (int y = 0; y <= image.height(); ++y) {
        bool rule = false;
        if (y < image.height() && x1 < image.width()) {
            int dark = 0;
            for (int x = x0; x <= x1; ++x)
                dark += inked(x, y) ? 1 : 0;
            rule = dark >= (x1 - x0 + 1) * 95 / 100;
        }
        if (rule && runStart < 0)
            runStart = y;
        if (!rule && runStart >= 0) {
            const int mid = (runStart + y - 1) / 2;
            int l = x0, r = x1;
            while (l > 0 && inked(l - 1, mid))
                --l;
            while (r + 1 < image.width() && inked(r + 1, mid))
                ++r;
            rules.push_back({(runStart + y) / 2.0 / pxPerPt, l / pxPerPt, (r + 1) / pxPerPt});
            runStart = -1;
        }
    }
    return rules;
}

int check(const QStringList &args)
{
    if (args.size() < 2)
        return 2;
    auto pages = readWords(args[0]);
    // every page is drawn from the same corner of the paper, whatever
    // margins the queue reports
    const double left = kPrintableOrigin / 20.0;
    const double top = kPrintableOrigin / 20.0;
    const QStringList images = args.mid(1);
    const std::vector<Sample> rows = listOrder();
    const int pageCount = (kEntries + 49) / 50;
    if (int(pages.size()) != pageCount) {
        failed(u"%1 pages of words instead of %2"_s.arg(pages.size()).arg(pageCount));
        return 1;
    }
    for (int p = 0; p < pageCount; ++p) {
        std::vector<Word> &words = pages[size_t(p)];
        splitAtColumns(words, left);
        // the header on every page
        const struct {
            double x;
            QString text;
        } header[] = {{200, u"氏"_s}, {1900, u"〒"_s}, {2900, u"住"_s}, {8800, u"ＴＥＬ"_s}, {10200, u"ＦＡＸ"_s}};
        for (const auto &h : header)
            expectText(words, p + 1, h.x, 750, h.text, left, top);
        // the page's rows, each text in its column
        const int first = 50 * p;
        const int last = std::min(first + 50, kEntries);
        for (int k = first; k < last; ++k) {
            const Sample &s = rows[size_t(k)];
            const double y = 750 + 290.0 * (k - first + 1);
            expectText(words, p + 1, 200, y, s.printedName, left, top);
            expectText(words, p + 1, 1900, y, s.printedPostalCode, left, top);
            expectText(words, p + 1, 2900, y, s.printedAddress, left, top);
            if (!s.printedTel.isEmpty())
                expectText(words, p + 1, 8800, y, s.printedTel, left, top);
            if (!s.printedFax.isEmpty())
                expectText(words, p + 1, 10200, y, s.printedFax, left, top);
        }
        expectInColumns(words, p + 1, left, top);
        // no more rows than those: the words in the name column below the header
        int names = 0;
        for (const Word &w : words)
            if (near(w.xMin, left + 10) && w.yMin > top + 750 / 20.0 + kMm)
                ++names;
        if (names != last - first)
            failed(u"page %1: %2 rows instead of %3"_s.arg(p + 1).arg(names).arg(last - first));
        std::printf("page %d: %d rows\n", p + 1, names);

        // the header rule and a rule after every fifth row
        if (p >= images.size()) {
            failed(u"no image of page %1"_s.arg(p + 1));
            continue;
        }
        QImage image(images[p]);
        if (image.isNull()) {
            failed(u"cannot read %1"_s.arg(images[p]));
            continue;
        }
        const double dpi = image.width() / (210.0 / 25.4);
        const std::vector<Rule> found = findRules(image, dpi, left);
        std::vector<double> expected = {top + 990 / 20.0};
        for (int r = 1; r <= last - first; ++r)
            if ((first + r) % 5 == 0)
                expected.push_back(top + (990 + 290.0 * r) / 20.0);
        if (found.size() != expected.size())
            failed(u"page %1: %2 rules instead of %3"_s.arg(p + 1).arg(found.size()).arg(expected.size()));
        for (size_t i = 0; i < std::min(found.size(), expected.size()); ++i) {
            const Rule &rule = found[i];
            if (!near(rule.y, expected[i]) || !near(rule.left, left + 5) || !near(rule.right, left + 575))
                failed(u"page %1: rule %2 at y %3 from %4 to %5 pt, expected y %6 from %7 to %8"_s.arg(p + 1)
                           .arg(i)
                           .arg(rule.y)
                           .arg(rule.left)
                           .arg(rule.right)
                           .arg(expected[i])
                           .arg(left + 5)
                           .arg(left + 575));
        }
        std::printf("page %d: %zu rules\n", p + 1, found.size());
    }
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == u"print"_s)
        return print();
    if (args.value(0) == u"check"_s)
        return check(args.mid(1));
    std::fprintf(stderr, "usage: list_print_e2e print | check <bbox.html> <page images...>\n");
    return 2;
}
