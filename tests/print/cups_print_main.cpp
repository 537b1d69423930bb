// The two halves of the end-to-end test through CUPS.
//
// Without arguments: prints three postcards as one job through the system's
// default printer, the way the preview's continuous printing does. Exit code
// 0 when the job went through.
//
// With --check PDF: reads the PDF the printer wrote back, as a user would
// look at it: three pages of postcard size; on each page every character of
// its card in the text; the seven postal digits each inside its printed box
// of a real postcard. Says what is wrong on standard error; exit code 0 when
// nothing is.
#include "compose/preview.h"
#include "ui/appcontext.h"
#include "print/cardjob.h"
#include "print/cupsprinter.h"
#include "print/fontlibrary.h"
#include "compose/printing.h"
#include "support/systemprinting.h"
#include "ui/fonts.h"
#include "ui/messages.h"

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

using namespace portome;
using namespace Qt::StringLiterals;

namespace {

struct Addressee {
    QString name, reading, postalCode, address1, address2, jointName;
};

const std::vector<Addressee> kAddressees = {
    {u"青木一郎"_s, u"あおきいちろう"_s, u"100-0001"_s, u"東京都千代田区千代田1-1"_s, u"キャッスル「本館」、三Ｆ"_s, {}},
    {u"井上ヨーコ"_s, u"いのうえようこ"_s, u"530-0001"_s, u"大阪府大阪市北区梅田3-2"_s, u"（株）ショップ内。"_s,
     u"　　次郎"_s},
    {u"上田商店"_s, u"うえだしょうてん"_s, u"060-0042"_s, u"北海道札幌市中央区大通西10"_s, {}, {}},
};

void fillBook(AppContext &ctx)
{
    for (const Addressee &a : kAddressees) {
        AddressRecord &r = ctx.book.append();
        r.set(Fld::Name, a.name);
        r.set(Fld::Reading, a.reading);
        r.set(Fld::PostalCode, a.postalCode);
        r.set(Fld::AddressLine1, a.address1);
        r.set(Fld::AddressLine2, a.address2);
        r.set(Fld::JointName, a.jointName);
    }
}

int print()
{
    test::SystemPrinting run;
    AppContext &ctx = run.ctx;
    fillBook(ctx);
    if (const auto failed = buildWorkingList(ctx.dir, ctx.book, ListKind::All, WorkFile::Whole, ctx.workingList)) {
        std::fprintf(stderr, "working list: %s\n", qPrintable(*failed));
        return 1;
    }
    ctx.workingList.origin = ListOrigin::PrintMenu;
    PreviewWindow *preview = run.nav.openPreview(u"はがき印刷（全リスト）"_s, u"登録している全リスト"_s, 300, 300);
    int code = 1;
    if (!preview->loadFailed()) {
        const PrintResult result = printRange(ctx, *preview, 1, int(kAddressees.size()));
        code = result == PrintResult::Printed && run.messages.boxes == 0 ? 0 : 1;
    }
    ctx.ending = true;
    delete preview;
    return code;
}

QString run(const QString &program, const QStringList &args, bool *ok)
{
    QProcess p;
    p.start(program, args);
    *ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!*ok)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The cards as continuous printing composes them, in the list's order.
std::vector<ComposedCard> expectedCards()
{
    AppContext ctx;
    fillBook(ctx);
    WorkingList list;
    list.entries = listEntries(ctx.book, ListKind::All);
    const QStringList fonts = {u"ＭＳ 明朝"_s};
    const CardRun run{list, ctx.book, AddresseeStyle(), u"｜"_s, fonts, 0, SenderMode::None, ComposedCard(), CardPrint{fonts[0]}};
    std::vector<ComposedCard> cards(list.entries.size());
    for (int p = 0; p < list.count(); ++p)
        composeListCard(run, p, cards[size_t(p)]);
    return cards;
}

// The printed postal-code boxes of a postcard, mm from its top-left corner:
// 5.7 x 8 mm, 12 mm below the top edge, the last 8 mm from the right edge;
// 1.3 mm apart in the first three, 1.9 mm before the fourth, 1.1 mm after.
std::vector<QRectF> postalBoxesMm()
{
    std::vector<QRectF> boxes;
    const double gaps[] = {0, 1.3, 1.3, 1.9, 1.1, 1.1, 1.1};
    double left = 100 - 8 - (7 * 5.7 + 1.3 * 2 + 1.9 + 1.1 * 3);
    for (int i = 0; i < 7; ++i) {
        left += gaps[i];
        boxes.emplace_back(left, 12, 5.7, 8);
        left += 5.7;
    }
    return boxes;
}

int check(const QString &pdf)
{
    int failures = 0;
    auto fail = [&](const QString &what) {
        std::fprintf(stderr, "FAILED: %s\n", qPrintable(what));
        ++failures;
    };
    bool ok = false;
    const std::vector<ComposedCard> cards = expectedCards();

    const QString info = run(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"9"_s, pdf}, &ok);
    const auto pages = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
    if (!ok || !pages.hasMatch() || pages.captured(1).toInt() != int(cards.size()))
        return fail(u"%1 pages instead of %2"_s.arg(pages.captured(1)).arg(cards.size())), 1;
    auto sizes = QRegularExpression(u"Page\\s+(\\d+)\\s+size:\\s+([0-9.]+)\\s+x\\s+([0-9.]+)"_s).globalMatch(info);
    while (sizes.hasNext()) {
        const auto m = sizes.next();
        const double w = m.captured(2).toDouble(), h = m.captured(3).toDouble();
        if (std::abs(w - 283.46) > 2 || std::abs(h - 419.53) > 2)
            fail(u"page %1 is %2 x %3 pt, not a postcard"_s.arg(m.captured(1)).arg(w).arg(h));
    }

    const std::vector<QRectF> boxes = postalBoxesMm();
    for (size_t p = 0; p < cards.size(); ++p) {
        const QString page = QString::number(p + 1);
        // every character of the card, as often as it prints
        QString text = run(u"pdftotext"_s, {u"-raw"_s, u"-f"_s, page, u"-l"_s, page, pdf, u"-"_s}, &ok);
        std::map<char32_t, int> found;
        for (const char32_t c : text.toUcs4())
            ++found[c];
        std::map<char32_t, int> wanted;
        for (const TemplateCell &c : fillTemplate(cards[p], SenderMode::None).cells) {
            for (const char32_t ch : c.text.toUcs4())
                if (ch != U'　' && ch != U' ')
                    ++wanted[ch];
        }
        for (const auto &[ch, n] : wanted) {
            if (found[ch] < n)
                fail(u"page %1: %2 × 「%3」 in the text, %4 printed"_s.arg(page).arg(found[ch]).arg(
                    QString::fromUcs4(&ch, 1)).arg(n));
        }

        // the digits in their boxes: the ink of the band of the boxes at
        // 10 pixels a millimetre, in runs of columns
        const QString png = pdf + u".page"_s;
        run(u"pdftoppm"_s, {u"-r"_s, u"254"_s, u"-f"_s, page, u"-l"_s, page, u"-png"_s, u"-singlefile"_s, pdf, png}, &ok);
        const QImage image(png + u".png"_s);
        QFile::remove(png + u".png"_s);
        if (image.isNull()) {
            fail(u"page %1 does not render"_s.arg(page));
            continue;
        }
        const double mm = image.width() / 100.0;
        struct Run {
            int left, right, top, bottom;
        };
        std::vector<Run> runs;
        const int bandTop = int(10 * mm), bandBottom = int(22 * mm);
        Run current{-1, -1, 1 << 30, -1};
        for (int x = int(30 * mm); x < image.width(); ++x) {
            bool ink = false;
            for (int y = bandTop; y < bandBottom; ++y) {
                if (qGray(image.pixel(x, y)) < 128) {
                    ink = true;
                    current.top = std::min(current.top, y);
                    current.bottom = std::max(current.bottom, y);
                }
            }
            if (ink && current.left < 0)
                current.left = x;
            if (ink)
                current.right = x;
            if (!ink && current.left >= 0) {
                runs.push_back(current);
                current = {-1, -1, 1 << 30, -1};
            }
        }
        if (runs.size() != boxes.size()) {
            fail(u"page %1: %2 marks in the band of the postal boxes, not 7"_s.arg(page).arg(runs.size()));
            continue;
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            const QRectF digit(runs[i].left / mm, runs[i].top / mm, (runs[i].right - runs[i].left + 1) / mm,
                               (runs[i].bottom - runs[i].top + 1) / mm);
            std::fprintf(stdout, "page %s digit %zu: %.1f-%.1f x %.1f-%.1f mm, box %.1f-%.1f x %.1f-%.1f mm\n",
                         qPrintable(page), i + 1, digit.left(), digit.right(), digit.top(), digit.bottom(),
                         boxes[i].left(), boxes[i].right(), boxes[i].top(), boxes[i].bottom());
            if (!boxes[i].contains(digit))
                fail(u"page %1: digit %2 is not inside its box"_s.arg(page).arg(i + 1));
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--check")
        return check(QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    installFontSubstitutions();
    const int code = print();
    for (const Addressee &a : kAddressees)
        std::printf("%s\n", qPrintable(a.name));
    return code;
}
