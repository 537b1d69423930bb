// The real printers, seen from outside: what Qt's PDF output puts on the
// page (read back with poppler's pdfinfo, pdftotext and pdftoppm), the font
// substitutions, and a system without a default printer.
#include "print/qtprinter.h"
#include "ui/fonts.h"

#include <QFontInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace portome;

namespace {

// 100 mm at 25.4 mm per inch and 72 pt per inch; the height and the A4 sizes are converted the
// same way.
constexpr double PostcardWidthPt = 100 / 25.4 * 72;   // 283.46
constexpr double PostcardHeightPt = 148 / 25.4 * 72;  // 419.53
// At 72 dpi one rendered pixel is one point, so these sizes check the pdftoppm image dimensions.
constexpr double A4WidthPt = 210 / 25.4 * 72;
constexpr double A4HeightPt = 297 / 25.4 * 72;

// One word from pdftotext -bbox output, in points measured from the page's top-left corner, which
// matches how twips are laid out (20 twips per point).
struct Word {
    int page = 0;
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Runs a poppler tool; a missing tool or a failing run fails the test.
QByteArray runTool(const QString &program, const QStringList &args, QString *error)
{
    QProcess p;
    p.start(program, args);
    // A timeout, a crash, a non-zero exit or a program that will not start sets *error and returns
    // empty output; callers check error rather than the bytes.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = u"%1 failed (is poppler-utils installed?): %2"_s.arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
        return {};
    }
    return p.readAllStandardOutput();
}

QList<Word> wordsOf(const QByteArray &bboxHtml)
{
    QList<Word> words;
    QXmlStreamReader xml(bboxHtml);
    int page = 0;
    while (!xml.atEnd()) {
        // Skips text, end tags and everything that is not a start element.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page"_s) {
            // Pages are counted as their elements open, so words get 1-based page numbers like
            // Placed.
            ++page;
        } else if (xml.name() == u"word"_s) {
            const auto a = xml.attributes();
            Word w;
            w.page = page;
            w.xMin = a.value(u"xMin"_s).toDouble();
            w.yMin = a.value(u"yMin"_s).toDouble();
            w.xMax = a.value(u"xMax"_s).toDouble();
            w.yMax = a.value(u"yMax"_s).toDouble();
            // readElementText consumes up to the word's end tag, so the loop resumes after it.
            w.text = xml.readElementText();
            words << w;
        }
    }
    return words;
}

// "Page    2 size: 283.465 x 419.528 pts" for every page.
QList<QSizeF> pageSizesOf(const QByteArray &pdfinfo)
{
    QList<QSizeF> sizes;
    // MultilineOption lets ^ match at every line, giving one size per page line pdfinfo prints.
    static const QRegularExpression re(u"^Page\\s+\\d+\\s+size:\\s+([0-9.]+)\\s+x\\s+([0-9.]+)\\s+pts"_s,
                                       QRegularExpression::MultilineOption);
    auto it = re.globalMatch(QString::fromUtf8(pdfinfo));
    while (it.hasNext()) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

int pageCountOf(const QByteArray &pdfinfo)
{
    static const QRegularExpression re(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption);
    const auto m = re.match(QString::fromUtf8(pdfinfo));
    // -1 when no Pages line is found, so a comparison with any real count fails.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// One piece of text to draw, with its page, font and position in twips.
struct Placed {
    int page;  // 1-based
    QString text;
    PrintFont font;
    double x, y;  // twips
};

} // namespace

class QtPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void classicNamesResolveToTheirIpaFonts_data();
    void classicNamesResolveToTheirIpaFonts();
    void verticalFontListStartsWithTheClassicNames();

    void postcardPdfHasPagesOfPostcardSize();
    void postcardTextLandsAtItsTwipsPosition();
    void textWidthMatchesWhatThePdfAdvances();
    void linesLandAtTheirTwipsPosition();
    void unwritableOutputIsAFailedJob();

    void screenMeasureConvertsPixelsToTwips();
    void noDefaultPrinterIsReportedNotCrashed();

private:
    // Holds every PDF and PNG these tests write; it is removed with the test object.
    QTemporaryDir m_tmp;
};

void QtPrinterTest::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    // The classic font names only resolve once the substitutions are installed, so this runs
    // before any font check.
    installFontSubstitutions();
}

void QtPrinterTest::classicNamesResolveToTheirIpaFonts_data()
{
    QTest::addColumn<QString>("classic");
    QTest::addColumn<QString>("ipa");
    QTest::newRow("明朝") << u"ＭＳ 明朝"_s << u"IPAMincho"_s;
    QTest::newRow("P明朝") << u"ＭＳ Ｐ明朝"_s << u"IPAPMincho"_s;
    QTest::newRow("ゴシック") << u"ＭＳ ゴシック"_s << u"IPAGothic"_s;
    QTest::newRow("Pゴシック") << u"ＭＳ Ｐゴシック"_s << u"IPAPGothic"_s;
}

void QtPrinterTest::classicNamesResolveToTheirIpaFonts()
{
    QFETCH(QString, classic);
    QFETCH(QString, ipa);
    // QFontInfo reports the family actually chosen rather than the one asked for; the comparison
    // ignores case.
    const QString resolved = QFontInfo(uiFont(classic, 18, true)).family();
    QVERIFY2(resolved.compare(ipa, Qt::CaseInsensitive) == 0,
             qPrintable(u"%1 resolved to %2 (fonts-ipafont-gothic/-mincho installed?)"_s.arg(classic, resolved)));
}

void QtPrinterTest::verticalFontListStartsWithTheClassicNames()
{
    const QStringList fonts = verticalFontFamilies();
    const QStringList classic = {u"ＭＳ 明朝"_s, u"ＭＳ Ｐ明朝"_s, u"ＭＳ ゴシック"_s, u"ＭＳ Ｐゴシック"_s};
    QCOMPARE(fonts.mid(0, 4), classic);

    const QStringList rest = fonts.mid(4);
    QVERIFY2(rest.contains(u"IPAMincho"_s, Qt::CaseInsensitive), qPrintable(rest.join(u", "_s)));
    for (const QString &f : rest) {
        QVERIFY2(!f.startsWith(u'@'), qPrintable(f));
        QVERIFY2(!classic.contains(f), qPrintable(f));
    }
    // Strictly increasing order under case-insensitive comparison also rules out repeated names.
    for (qsizetype i = 1; i < rest.size(); ++i)
        QVERIFY2(rest[i - 1].compare(rest[i], Qt::CaseInsensitive) < 0,
                 qPrintable(u"not sorted: %1 before %2"_s.arg(rest[i - 1], rest[i])));
}

void QtPrinterTest::postcardPdfHasPagesOfPostcardSize()
{
    const QString pdf = m_tmp.filePath(u"pages.pdf"_s);
    PdfPrinterProvider provider(pdf);
    QVERIFY(provider.hasPrinter());
    auto job = provider.open(Paper::Postcard, u"はがき"_s);
    QVERIFY2(!job->failed(), qPrintable(job->errorText()));
    job->setFont({u"ＭＳ 明朝"_s, 18, true, false});
    job->drawText(1440, 1440, u"一"_s);
    job->newPage();
    job->drawText(1440, 1440, u"二"_s);
    job->endDocument();
    QVERIFY2(!job->failed(), qPrintable(job->errorText()));

    QString error;
    // Asking for pages 1 through 9 makes pdfinfo print a size line for any unexpected extra page
    // too.
    const QByteArray info = runTool(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"9"_s, pdf}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pageCountOf(info), 2);
    const QList<QSizeF> sizes = pageSizesOf(info);
    QCOMPARE(sizes.size(), 2);
    for (const QSizeF &s : sizes) {
        // Each page must be within 1 pt of 283.46 by 419.53 pt.
        QVERIFY2(std::abs(s.width() - PostcardWidthPt) < 1 && std::abs(s.height() - PostcardHeightPt) < 1,
                 qPrintable(u"page is %1 x %2 pt"_s.arg(s.width()).arg(s.height())));
    }
}

void QtPrinterTest::postcardTextLandsAtItsTwipsPosition()
{
    // Entries must be ordered by page, since the loop below only calls newPage when the page
    // number changes. For example, 東 at 1440, 2880 twips is expected at 72, 144 pt.
    const QList<Placed> placed = {
        {1, u"東"_s, {u"ＭＳ 明朝"_s, 18, true, false}, 1440, 2880},
        {1, u"郵"_s, {u"ＭＳ Ｐゴシック"_s, 36, true, false}, 3105, 775},
        {1, u"７"_s, {u"ＭＳ Ｐゴシック"_s, 9.75, true, false}, 560, 6570},
        {2, u"京"_s, {u"ＭＳ ゴシック"_s, 10.5, false, false}, 200, 1040},
        {2, u"都"_s, {u"ＭＳ Ｐ明朝"_s, 12, false, true}, 4200, 7000},
    };
    const QString pdf = m_tmp.filePath(u"placed.pdf"_s);
    PdfPrinterProvider provider(pdf);
    auto job = provider.open(Paper::Postcard, u"はがき"_s);
    QVERIFY2(!job->failed(), qPrintable(job->errorText()));
    int page = 1;
    for (const Placed &p : placed) {
        if (p.page != page) {
            job->newPage();
            page = p.page;
        }
        job->setFont(p.font);
        job->drawText(p.x, p.y, p.text);
    }
    job->endDocument();
    QVERIFY2(!job->failed(), qPrintable(job->errorText()));

    QString error;
    const QList<Word> words = wordsOf(runTool(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s}, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Each entry is a single character drawn as its own word, so the counts match and each is
    // found by its text regardless of output order.
    QCOMPARE(words.size(), placed.size());
    for (const Placed &p : placed) {
        const auto w = std::find_if(words.begin(), words.end(), [&](const Word &w) { return w.text == p.text; });
        QVERIFY2(w != words.end(), qPrintable(p.text));
        QCOMPARE(w->page, p.page);
        // The left edge is the glyph origin, exact up to rounding. The top
        // is the baseline less the font's ascent as the PDF records it,
        // which may differ slightly from the ascent Qt places by.
        const double left = p.x / 20, top = p.y / 20;
        // The tolerance grows with font size: 18 pt allows 1.4 pt, 9.75 pt allows about 0.99 pt.
        const double topTolerance = 0.5 + 0.05 * p.font.size;
        QVERIFY2(std::abs(w->xMin - left) < 0.5,
                 qPrintable(u"%1: left %2 pt, wanted %3"_s.arg(p.text).arg(w->xMin).arg(left)));
        QVERIFY2(std::abs(w->yMin - top) < topTolerance,
                 qPrintable(u"%1: top %2 pt, wanted %3"_s.arg(p.text).arg(w->yMin).arg(top)));
    }
}

void QtPrinterTest::textWidthMatchesWhatThePdfAdvances()
{
    const QString pdf = m_tmp.filePath(u"width.pdf"_s);
    PdfPrinterProvider provider(pdf);
    auto job = provider.open(Paper::A4Portrait, u"一覧"_s);
    QVERIFY2(!job->failed(), qPrintable(job->errorText()));

    // A full-width character of these fonts is one em wide: 18 pt = 360 twips.
    job->setFont({u"ＭＳ 明朝"_s, 18, true, false});
    // Rounding absorbs fractional font metrics, leaving exactly one em of 360 twips.
    QCOMPARE(std::round(job->textWidth(u"東"_s)), 360.0);

    const QString text = u"Portome 123"_s;
    job->setFont({u"ＭＳ Ｐゴシック"_s, 10.5, false, false});
    const double width = job->textWidth(text);
    const double height = job->textHeight(text);
    job->drawText(1440, 1440, text);
    job->endDocument();
    QVERIFY2(!job->failed(), qPrintable(job->errorText()));
    // One line is at least one em high and less than two.
    QVERIFY2(height >= 10.5 * 20 && height < 2 * 10.5 * 20, qPrintable(QString::number(height)));

    QString error;
    const QList<Word> words = wordsOf(runTool(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s}, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The space splits the text into two words. The first word's left edge to the last word's
    // right edge spans the whole string that textWidth measured.
    QCOMPARE(words.size(), 2);
    const double pdfWidth = words.last().xMax - words.first().xMin;
    QVERIFY2(std::abs(pdfWidth - width / 20) < 0.5,
             qPrintable(u"pdf %1 pt, measured %2 pt"_s.arg(pdfWidth).arg(width / 20)));
}

void QtPrinterTest::linesLandAtTheirTwipsPosition()
{
    const QString pdf = m_tmp.filePath(u"lines.pdf"_s);
    PdfPrinterProvider provider(pdf);
    auto job = provider.open(Paper::A4Portrait, u"一覧"_s);
    QVERIFY2(!job->failed(), qPrintable(job->errorText()));
    job->drawLine(1440, 4320, 4320, 4320);  // 72..216 pt across at 216 pt
    job->drawLine(7200, 1440, 7200, 2880);  // 72..144 pt down at 360 pt
    job->endDocument();
    QVERIFY2(!job->failed(), qPrintable(job->errorText()));

    // One pixel per point, no smoothing: a hairline is one pixel wide.
    QString error;
    // The output prefix has no extension; -singlefile writes lines.png with no page-number suffix.
    runTool(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-aaVector"_s, u"no"_s, u"-png"_s, u"-singlefile"_s,
                            pdf, m_tmp.filePath(u"lines"_s)}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QImage image(m_tmp.filePath(u"lines.png"_s));
    QVERIFY(!image.isNull());
    // About 595 by 842 pixels for A4 at one pixel per point.
    QVERIFY(std::abs(image.width() - A4WidthPt) <= 1 && std::abs(image.height() - A4HeightPt) <= 1);

    // Looks at the pixel and one pixel to either side across the line, so a hairline that rounds
    // onto a neighbouring row or column still counts. acrossX is true for the vertical line.
    auto darkNear = [&](int x, int y, bool acrossX) {
        for (int d = -1; d <= 1; ++d) {
            const QPoint p = acrossX ? QPoint(x + d, y) : QPoint(x, y + d);
            if (qGray(image.pixel(p)) < 128)
                return true;
        }
        return false;
    };
    // Three points inside the horizontal line's 72 to 216 pt span at y 216.
    for (int x : {80, 144, 208})
        QVERIFY2(darkNear(x, 216, false), qPrintable(u"horizontal line missing at x=%1"_s.arg(x)));
    for (int y : {80, 108, 136})
        QVERIFY2(darkNear(360, y, true), qPrintable(u"vertical line missing at y=%1"_s.arg(y)));
    // Nothing beyond the ends, nor off the line.
    for (QPoint p : {QPoint(64, 216), QPoint(224, 216), QPoint(144, 222), QPoint(360, 64), QPoint(360, 152),
                     QPoint(366, 108)})
        QVERIFY2(qGray(image.pixel(p)) > 200, qPrintable(u"ink at %1,%2"_s.arg(p.x()).arg(p.y())));
}

void QtPrinterTest::unwritableOutputIsAFailedJob()
{
    // The directory does not exist, so opening the job is expected to fail at once.
    PdfPrinterProvider provider(m_tmp.filePath(u"no-such-dir/out.pdf"_s));
    auto job = provider.open(Paper::Postcard, u"はがき"_s);
    QVERIFY(job->failed());
    QVERIFY(!job->errorText().isEmpty());
    // A failed job takes every further call without harm.
    job->setFont({u"ＭＳ 明朝"_s, 18, true, false});
    job->drawText(100, 100, u"東"_s);
    job->drawLine(0, 0, 100, 100);
    job->newPage();
    job->endDocument();
    QVERIFY(job->failed());
    // The failed job must leave no output file behind.
    QVERIFY(!QFile::exists(m_tmp.filePath(u"no-such-dir/out.pdf"_s)));
}

void QtPrinterTest::screenMeasureConvertsPixelsToTwips()
{
    ScreenTextMeasure measure;
    const PrintFont font{u"ＭＳ Ｐゴシック"_s, 18, true, false};
    // One screen pixel in twips. At 96 logical dpi that is 15 twips, the tolerance for each width
    // check.
    const double onePixel = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    // A full-width character is one em: 18 pt = 360 twips, to the pixel.
    const double one = measure.widthTwips(u"東"_s, font);
    QVERIFY2(std::abs(one - 360) <= onePixel, qPrintable(QString::number(one)));
    QVERIFY(std::abs(measure.widthTwips(u"東京"_s, font) - 2 * one) <= onePixel);
    // An empty string measures exactly zero.
    QCOMPARE(measure.widthTwips(QString(), font), 0.0);
    // A proportional font gives a digit less than a full em.
    QVERIFY(measure.widthTwips(u"1"_s, font) < one);
}

void QtPrinterTest::noDefaultPrinterIsReportedNotCrashed()
{
    // The no-printer path can only be reached on a system without a default printer.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this system has a default printer");
    SystemPrinterProvider provider;
    QVERIFY(!provider.hasPrinter());
    for (Paper paper : {Paper::Postcard, Paper::A4Portrait}) {
        auto job = provider.open(paper, u"はがき"_s);
        // Even without a printer, open returns a job object. It reports failure, measures text as
        // zero and accepts further calls.
        QVERIFY(job != nullptr);
        QVERIFY(job->failed());
        QVERIFY(!job->errorText().isEmpty());
        job->setFont({u"ＭＳ 明朝"_s, 18, true, false});
        QCOMPARE(job->textWidth(u"東"_s), 0.0);
        job->drawText(100, 100, u"東"_s);
        job->newPage();
        job->endDocument();
        QVERIFY(job->failed());
    }
}

QTEST_MAIN(QtPrinterTest)
#include "qtprinter_test.moc"
