// The renderer seen from outside: what its PDF puts on the page (read back
// with poppler's pdfinfo, pdftotext, pdffonts and pdftoppm), the glyph forms
// and centring of vertical writing (measured in the ink of its pictures),
// the fonts it finds, its failed and abandoned jobs. No window: the renderer
// needs no display.
#include "print/cairoprinter.h"
#include "print/cupsprinter.h"
#include "print/fontlibrary.h"
#include "print/fonthinting.h"
#include "print/template.h"
#include "poppler.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSizeF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

constexpr double kPostcardWidthPt = 100 / 25.4 * 72;
constexpr double kPostcardHeightPt = 148 / 25.4 * 72;
constexpr double kA4WidthPt = 210 / 25.4 * 72;
constexpr double kA4HeightPt = 297 / 25.4 * 72;
const PrintFont kBoldMincho{u"ＭＳ 明朝"_s, 36, true, false};

// A PDF job into a file of the scratch directory.
std::unique_ptr<Printer> pdfJob(const QString &path, Paper paper = Paper::Postcard)
{
    PdfFilePrinterProvider provider(path);
    return provider.open(paper, u"試験"_s);
}

// The ink of what draw puts on a postcard, in twips of the printable area.
struct Ink {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    bool any() const { return right >= left; }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    double centreX() const { return (left + right) / 2; }
    double centreY() const { return (top + bottom) / 2; }
};

constexpr double kTwipsPerPixel = 4;

Ink inkOf(const std::function<void(Printer &)> &draw)
{
    const PaperSize paper = paperSize(Paper::Postcard);
    const int width = int(paper.width / kTwipsPerPixel), height = int(paper.height / kTwipsPerPixel);
    std::vector<std::uint32_t> pixels(size_t(width) * size_t(height), 0);
    auto job = CairoPrinter::image(reinterpret_cast<unsigned char *>(pixels.data()), width, height, width * 4,
                                   Paper::Postcard);
    draw(*job);
    job->endDocument();
    EXPECT_FALSE(job->failed()) << job->errorText().toStdString();
    Ink ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((pixels[size_t(y) * size_t(width) + size_t(x)] >> 24) < 128)
                continue;
            // pixel edges back into twips of the printable area
            ink.left = std::min(ink.left, x * kTwipsPerPixel - kPrintableOrigin);
            ink.right = std::max(ink.right, (x + 1) * kTwipsPerPixel - kPrintableOrigin);
            ink.top = std::min(ink.top, y * kTwipsPerPixel - kPrintableOrigin);
            ink.bottom = std::max(ink.bottom, (y + 1) * kTwipsPerPixel - kPrintableOrigin);
        }
    }
    return ink;
}

// One character in a cell at (axis, top), 36 pt bold Mincho, in the forms
// asked for.
Ink characterInk(const QString &c, Writing writing, double axis = 2000, double top = 2000)
{
    return inkOf([&](Printer &p) {
        p.setFont(kBoldMincho);
        p.drawCentred(axis, top, c, writing);
    });
}

class Renderer : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString file(const QString &name) const { return tmp.filePath(name); }
};

} // namespace

// --- fonts -------------------------------------------------------------------

TEST(RendererFonts, ClassicNamesResolveToTheirIpaFonts)
{
    struct Case {
        QString classic;
        QString ipa;
    };
    const std::vector<Case> cases = {{u"ＭＳ 明朝"_s, u"IPAMincho"_s},
                                     {u"ＭＳ Ｐ明朝"_s, u"IPAPMincho"_s},
                                     {u"ＭＳ ゴシック"_s, u"IPAGothic"_s},
                                     {u"ＭＳ Ｐゴシック"_s, u"IPAPGothic"_s}};
    for (const Case &c : cases) {
        FontFace *regular = FontLibrary::instance().face({c.classic, 12, false, false});
        ASSERT_NE(regular, nullptr) << c.classic.toStdString();
        EXPECT_EQ(regular->family(), c.ipa) << "fonts-ipafont-gothic and -mincho installed?";
        EXPECT_FALSE(regular->syntheticBold());
        // the IPA fonts have no bold face: the renderer emboldens the regular one
        FontFace *bold = FontLibrary::instance().face({c.classic, 12, true, false});
        ASSERT_NE(bold, nullptr);
        EXPECT_EQ(bold->family(), c.ipa);
        EXPECT_TRUE(bold->syntheticBold());
        EXPECT_EQ(bold->file(), regular->file());
    }
    // an unknown family falls back to a Japanese font
    FontFace *unknown = FontLibrary::instance().face({u"VFONT"_s, 12, false, false});
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->covers(U'東'));
}

// A family with a bold face of its own prints with it, struck once.
TEST(RendererFonts, ABoldFaceOfTheFamilyIsUsedAsItIs)
{
    const QString family = u"Noto Serif CJK JP"_s;
    if (!FontLibrary::instance().verticalFonts().contains(family))
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    FontFace *regular = FontLibrary::instance().face({family, 12, false, false});
    FontFace *bold = FontLibrary::instance().face({family, 12, true, false});
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->family(), family);
    EXPECT_FALSE(bold->syntheticBold());
    EXPECT_NE(bold->file(), regular->file()) << bold->file().toStdString();
}

// The embedded font loses its hinting and nothing else: every glyph's
// outline, point by point, and its advance stay as they were.
TEST(RendererFonts, AFontWithoutHintingKeepsEveryOutline)
{
    FontFace *face = FontLibrary::instance().face({u"ＭＳ 明朝"_s, 12, false, false});
    ASSERT_NE(face, nullptr);
    QFile file(face->file());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string font = file.readAll().toStdString();
    const auto stripped = withoutHinting(font);
    ASSERT_TRUE(stripped.has_value());
    EXPECT_LT(stripped->size(), font.size() * 4 / 5) << "the IPA fonts' hinting is two fifths of them";

    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face before = nullptr, after = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte *>(font.data()), FT_Long(font.size()), 0, &before), 0);
    ASSERT_EQ(FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte *>(stripped->data()), FT_Long(stripped->size()), 0,
                                 &after),
              0);
    ASSERT_EQ(before->num_glyphs, after->num_glyphs);
    int compared = 0;
    for (FT_Long g = 0; g < before->num_glyphs; g += 7) {
        ASSERT_EQ(FT_Load_Glyph(before, FT_UInt(g), FT_LOAD_NO_SCALE), 0);
        ASSERT_EQ(FT_Load_Glyph(after, FT_UInt(g), FT_LOAD_NO_SCALE), 0) << g;
        const FT_Outline &a = before->glyph->outline, &b = after->glyph->outline;
        ASSERT_EQ(a.n_points, b.n_points) << g;
        ASSERT_EQ(a.n_contours, b.n_contours) << g;
        for (int k = 0; k < a.n_points; ++k) {
            ASSERT_EQ(a.points[k].x, b.points[k].x) << g;
            ASSERT_EQ(a.points[k].y, b.points[k].y) << g;
            ASSERT_EQ(a.tags[k] & 1, b.tags[k] & 1) << g;
        }
        EXPECT_EQ(before->glyph->metrics.horiAdvance, after->glyph->metrics.horiAdvance) << g;
        ++compared;
    }
    EXPECT_GT(compared, 1000);
    FT_Done_Face(before);
    FT_Done_Face(after);
    FT_Done_FreeType(lib);

    // what is not such a font stays as it is
    EXPECT_FALSE(withoutHinting(std::string("not a font")).has_value());
    EXPECT_FALSE(withoutHinting(font.substr(0, font.size() / 2)).has_value());
}

TEST(RendererFonts, VerticalFontListStartsWithTheClassicNames)
{
    const QStringList fonts = FontLibrary::instance().verticalFonts();
    const QStringList classic = {u"ＭＳ 明朝"_s, u"ＭＳ Ｐ明朝"_s, u"ＭＳ ゴシック"_s, u"ＭＳ Ｐゴシック"_s};
    ASSERT_GE(fonts.size(), 4);
    EXPECT_EQ(fonts.mid(0, 4), classic);
    const QStringList rest = fonts.mid(4);
    EXPECT_TRUE(rest.contains(u"IPAMincho"_s, Qt::CaseInsensitive)) << rest.join(u", "_s).toStdString();
    for (qsizetype i = 0; i < rest.size(); ++i) {
        EXPECT_FALSE(rest[i].startsWith(u'@'));
        EXPECT_FALSE(classic.contains(rest[i]));
        if (i > 0)
            EXPECT_LT(rest[i - 1].compare(rest[i], Qt::CaseInsensitive), 0) << "not sorted";
    }
}

TEST(RendererFonts, MeasuresInTwipsUnhinted)
{
    FontTextMeasure measure;
    const PrintFont font{u"ＭＳ Ｐゴシック"_s, 18, true, false};
    // a full-width character is one em: 18 pt = 360 twips
    EXPECT_DOUBLE_EQ(measure.widthTwips(u"東"_s, font), 360);
    EXPECT_DOUBLE_EQ(measure.widthTwips(u"東京"_s, font), 720);
    EXPECT_EQ(measure.widthTwips(QString(), font), 0);
    // a proportional font sets a digit narrower than an em
    EXPECT_LT(measure.widthTwips(u"1"_s, font), 360);
}

// --- vertical writing ----------------------------------------------------------

TEST(VerticalWriting, SmallKanaAndPunctuationTakeTheirVerticalForms)
{
    // 36 pt: an em is 720 twips; the cell's em box spans axis ± 360, top + 720
    const double axis = 2000, top = 2000, em = 720, middle = top + em / 2;
    struct Case {
        QString c;
        const char *where;
        std::function<bool(const Ink &h, const Ink &v)> holds;
    };
    const std::vector<Case> cases = {
        // small kana move up and to the right within their cell
        {u"ャ"_s, "higher and further right", [](const Ink &h, const Ink &v) {
             return v.centreX() > h.centreX() + 20 && v.centreY() < h.centreY() - 20;
         }},
        {u"ッ"_s, "higher and further right", [](const Ink &h, const Ink &v) {
             return v.centreX() > h.centreX() + 20 && v.centreY() < h.centreY() - 20;
         }},
        // 、。 sit in the upper right corner, not the lower left
        {u"、"_s, "in the upper right quarter", [&](const Ink &h, const Ink &v) {
             return v.centreX() > axis && v.centreY() < middle && h.centreX() < axis && h.centreY() > middle;
         }},
        {u"。"_s, "in the upper right quarter", [&](const Ink &h, const Ink &v) {
             return v.centreX() > axis && v.centreY() < middle && h.centreX() < axis && h.centreY() > middle;
         }},
        // brackets turn: tall and narrow becomes wide and low
        {u"「"_s, "turned", [](const Ink &h, const Ink &v) {
             return h.height() > h.width() && v.width() > v.height();
         }},
        {u"」"_s, "turned", [](const Ink &h, const Ink &v) {
             return h.height() > h.width() && v.width() > v.height();
         }},
        // these stand as they are
        {u"○"_s, "unchanged", [](const Ink &h, const Ink &v) {
             return std::abs(h.left - v.left) < 8 && std::abs(h.top - v.top) < 8 && std::abs(h.right - v.right) < 8;
         }},
        {u"一"_s, "unchanged", [](const Ink &h, const Ink &v) {
             return std::abs(h.left - v.left) < 8 && std::abs(h.top - v.top) < 8 && h.width() > 4 * h.height();
         }},
        {u"Ａ"_s, "unchanged", [](const Ink &h, const Ink &v) {
             return std::abs(h.left - v.left) < 8 && std::abs(h.top - v.top) < 8 && std::abs(h.right - v.right) < 8;
         }},
    };
    for (const Case &c : cases) {
        const Ink h = characterInk(c.c, Writing::Horizontal, axis, top);
        const Ink v = characterInk(c.c, Writing::Vertical, axis, top);
        ASSERT_TRUE(h.any() && v.any()) << c.c.toStdString();
        EXPECT_TRUE(c.holds(h, v)) << c.c.toStdString() << " is not " << c.where << ": horizontal " << h.left << ","
                                   << h.top << "-" << h.right << "," << h.bottom << " vertical " << v.left << ","
                                   << v.top << "-" << v.right << "," << v.bottom;
        // nothing leaves its cell
        EXPECT_GE(v.left, axis - em / 2 - 20) << c.c.toStdString();
        EXPECT_LE(v.right, axis + em / 2 + 40) << c.c.toStdString();
        EXPECT_GE(v.top, top - 40) << c.c.toStdString();
        EXPECT_LE(v.bottom, top + em + 20) << c.c.toStdString();
    }
}

TEST(VerticalWriting, TheLongVowelMarkStaysAnUprightStroke)
{
    // through the template, as a card prints it: the mark in an address cell
    ComposedCard card;
    card.nameColumn = u"ヨ｜コ"_s;
    FontTextMeasure measure;
    const Template tpl = fillTemplate(card, SenderMode::None);
    const TemplateCell &markCell = tpl.cells[size_t(std::find_if(tpl.cells.begin(), tpl.cells.end(), [](const TemplateCell &c) {
                                                  return c.text == u"｜"_s;
                                              }) - tpl.cells.begin())];
    const Ink ink = inkOf([&](Printer &p) {
        TemplateCell only = markCell;
        printCell(only, p, measure, CardPrint{u"ＭＳ 明朝"_s, -223, 350, u"｜"_s});
    });
    ASSERT_TRUE(ink.any());
    EXPECT_GT(ink.height(), 4 * ink.width()) << "the mark lies down";
    EXPECT_NEAR(ink.centreX(), cellAxis(markCell, 350), 30);
    // its vertical form would be a lying stroke
    const Ink lying = characterInk(u"｜"_s, Writing::Vertical);
    EXPECT_GT(lying.width(), 4 * lying.height());
}

TEST(VerticalWriting, EveryCharacterIsCentredOnTheColumnsAxis)
{
    // narrow and proportional characters stand on the axis a full-width one
    // has, in a proportional font as in a fixed one
    // emboldened or not: the renderer's emboldening grows a glyph on all
    // sides alike
    for (const bool bold : {true, false}) {
        for (const QString &font : {u"ＭＳ 明朝"_s, u"ＭＳ Ｐゴシック"_s}) {
            // (characters drawn symmetric in both fonts: the digit one of the
            // proportional font leans on its own side bearing)
            for (const QString &c : {u"ｱ"_s, u"｜"_s, u"Ａ"_s, u"東"_s, u"○"_s, u"i"_s}) {
                const Ink ink = inkOf([&](Printer &p) {
                    p.setFont({font, 36, bold, false});
                    p.drawCentred(2000, 2000, c, c == u"｜"_s ? Writing::Horizontal : Writing::Vertical);
                });
                ASSERT_TRUE(ink.any()) << c.toStdString();
                // 36 pt: within 2.5 % of an em (0.3 mm) of the axis
                EXPECT_NEAR(ink.centreX(), 2000, 18) << c.toStdString() << " in " << font.toStdString() << bold;
            }
        }
    }
    // and at the same height
    const Ink plain = inkOf([](Printer &p) {
        p.setFont({u"ＭＳ 明朝"_s, 36, false, false});
        p.drawCentred(2000, 2000, u"○"_s, Writing::Vertical);
    });
    const Ink bold = characterInk(u"○"_s, Writing::Vertical);
    EXPECT_NEAR(bold.centreY(), plain.centreY(), 6);
    EXPECT_GT(bold.width(), plain.width());
}

TEST_F(Renderer, AFullWidthCharacterStandsOnTheEmBoxOfItsCell)
{
    // the origin of a full-width glyph is the cell's left edge: axis - em / 2
    const QString pdf = file(u"fullwidth.pdf"_s);
    auto job = pdfJob(pdf);
    job->setFont({u"ＭＳ 明朝"_s, 18, false, false});
    job->drawCentred(3000, 1500, u"東"_s, Writing::Vertical);
    job->drawCentred(3000, 1870, u"京"_s, Writing::Vertical);
    job->endDocument();
    ASSERT_FALSE(job->failed()) << job->errorText().toStdString();
    const QList<Word> words = wordsOf(pdf);
    ASSERT_FALSE(words.isEmpty());
    for (const Word &w : words)
        EXPECT_NEAR(w.xMin, (3000 - 180 + kPrintableOrigin) / 20, 0.3) << w.text.toStdString();
}

// --- the PDF ---------------------------------------------------------------------------

TEST_F(Renderer, PagesHaveThePapersSize)
{
    for (const Paper paper : {Paper::Postcard, Paper::A4Portrait}) {
        const QString pdf = file(u"pages.pdf"_s);
        auto job = pdfJob(pdf, paper);
        ASSERT_FALSE(job->failed()) << job->errorText().toStdString();
        job->setFont({u"ＭＳ 明朝"_s, 18, true, false});
        for (int page = 0; page < 3; ++page) {
            if (page)
                job->newPage();
            job->drawText(1440, 1440, QString::number(page));
        }
        job->endDocument();
        ASSERT_FALSE(job->failed()) << job->errorText().toStdString();
        const QList<QSizeF> sizes = pageSizesOf(pdf);
        ASSERT_EQ(sizes.size(), 3);
        const QSizeF wanted = paper == Paper::Postcard ? QSizeF(kPostcardWidthPt, kPostcardHeightPt)
                                                      : QSizeF(kA4WidthPt, kA4HeightPt);
        for (const QSizeF &s : sizes) {
            EXPECT_NEAR(s.width(), wanted.width(), 0.5);
            EXPECT_NEAR(s.height(), wanted.height(), 0.5);
        }
    }
}

TEST_F(Renderer, TheAddressListPrintsHorizontallyWithItsRules)
{
    // the A4 list: named Japanese fonts, horizontal strings at their twips,
    // measured widths, thin rules, new pages
    const QString pdf = file(u"list.pdf"_s);
    auto job = pdfJob(pdf, Paper::A4Portrait);
    const PrintFont gothic{u"ＭＳ ゴシック"_s, 10.5, false, false};
    job->setFont(gothic);
    struct Placed {
        double x, y;
        QString text;
    };
    const std::vector<Placed> header = {{200, 750, u"氏　　名"_s}, {1900, 750, u"〒"_s}, {2900, 750, u"住　　所"_s}};
    const std::vector<Placed> row = {{200, 1040, u"青木一郎"_s}, {1900, 1040, u"100-0001"_s},
                                     {2900, 1040, u"東京都千代田区千代田1-1ハイツ（本館）、3F"_s}};
    for (const Placed &p : header)
        job->drawText(p.x, p.y, p.text);
    job->drawLine(100, 990, 11500, 990);
    for (const Placed &p : row)
        job->drawText(p.x, p.y, p.text);
    const double width = job->textWidth(row[2].text);
    const double height = job->textHeight(row[2].text);
    job->newPage();
    job->setFont({QString(), 10.5, false, false}); // the size alone keeps the face
    job->drawText(200, 750, u"井上花子"_s);
    job->endDocument();
    ASSERT_FALSE(job->failed()) << job->errorText().toStdString();

    // one line is at least one em high and less than two
    EXPECT_GE(height, 10.5 * 20);
    EXPECT_LT(height, 2 * 10.5 * 20);

    const QList<Word> words = wordsOf(pdf);
    for (const Placed &p : header) {
        const QString first = p.text.section(u'　', 0, 0);
        const auto w = std::find_if(words.begin(), words.end(), [&](const Word &w) { return w.text == first; });
        ASSERT_NE(w, words.end()) << p.text.toStdString();
        EXPECT_EQ(w->page, 1);
        EXPECT_NEAR(w->xMin, (p.x + kPrintableOrigin) / 20, 0.5) << p.text.toStdString();
        EXPECT_NEAR(w->yMin, (p.y + kPrintableOrigin) / 20, 1.5) << p.text.toStdString();
    }
    // the address reads back whole, as wide as measured
    const auto address = std::find_if(words.begin(), words.end(), [](const Word &w) { return w.text.startsWith(u"東京都"_s); });
    ASSERT_NE(address, words.end());
    EXPECT_EQ(address->text, row[2].text);
    EXPECT_NEAR(address->xMax - address->xMin, width / 20, 0.5);
    const auto second = std::find_if(words.begin(), words.end(), [](const Word &w) { return w.text == u"井上花子"_s; });
    ASSERT_NE(second, words.end());
    EXPECT_EQ(second->page, 2);

    // the rule: dark along its length at 72 dpi, nothing beyond its ends
    tool(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-aaVector"_s, u"no"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-png"_s,
                         u"-singlefile"_s, pdf, file(u"list"_s)});
    const QImage image(file(u"list.png"_s));
    ASSERT_FALSE(image.isNull());
    const int y = int(std::lround((990 + kPrintableOrigin) / 20));
    auto dark = [&](int x, int yy) {
        for (int d = -1; d <= 1; ++d)
            if (qGray(image.pixel(x, yy + d)) < 128)
                return true;
        return false;
    };
    for (int x : {20, 300, 580})
        EXPECT_TRUE(dark(x, y)) << x;
    EXPECT_FALSE(dark(int((100 + kPrintableOrigin) / 20) - 4, y));
    EXPECT_FALSE(dark(int((11500 + kPrintableOrigin) / 20) + 4, y));
}

TEST_F(Renderer, ANarrowedLineIsAsWideAsItsMeasure)
{
    // a line of the list narrowed to fit its column: its measure, its ink
    // and its text in the PDF narrowed alike, its height as it was
    const QString text = u"東京都世田谷区桜新町1-2-3コーポ"_s;
    const PrintFont plain{u"ＭＳ ゴシック"_s, 10.5, false, false};
    double plainWidth = 0;
    const Ink plainInk = inkOf([&](Printer &p) {
        p.setFont(plain);
        plainWidth = p.textWidth(text);
        p.drawText(500, 1000, text);
    });
    ASSERT_GT(plainWidth, 0);
    for (const double narrow : {0.8, 0.6}) {
        SCOPED_TRACE(narrow);
        PrintFont font = plain;
        font.narrow = narrow;
        double width = 0;
        const Ink ink = inkOf([&](Printer &p) {
            p.setFont(font);
            width = p.textWidth(text);
            p.drawText(500, 1000, text);
        });
        EXPECT_NEAR(width, plainWidth * narrow, 0.01);
        EXPECT_NEAR(ink.width(), plainInk.width() * narrow, 2 * kTwipsPerPixel);
        EXPECT_NEAR(ink.left, 500 + (plainInk.left - 500) * narrow, kTwipsPerPixel);
        EXPECT_NEAR(ink.top, plainInk.top, kTwipsPerPixel);
        EXPECT_NEAR(ink.bottom, plainInk.bottom, kTwipsPerPixel);

        const QString pdf = file(u"narrow.pdf"_s);
        auto job = pdfJob(pdf, Paper::A4Portrait);
        job->setFont(font);
        job->drawText(2900, 1040, text);
        job->endDocument();
        ASSERT_FALSE(job->failed()) << job->errorText().toStdString();
        const QList<Word> words = wordsOf(pdf);
        ASSERT_EQ(words.size(), 1);
        EXPECT_EQ(words[0].text, text);
        EXPECT_NEAR(words[0].xMin, (2900 + kPrintableOrigin) / 20, 0.5);
        EXPECT_NEAR(words[0].xMax - words[0].xMin, width / 20, 0.5);
    }
}

TEST_F(Renderer, EveryGlyphReadsBackAsItsCharacterOnce)
{
    // bold, vertical forms included; a glyph drawn twice would read twice
    const QString column = u"キャッスル「本店」、（株）。ヨ｜コ○一Ａ"_s;
    const QString pdf = file(u"text.pdf"_s);
    auto job = pdfJob(pdf);
    job->setFont({u"ＭＳ 明朝"_s, 12, true, false});
    for (qsizetype i = 0; i < column.size(); ++i)
        job->drawCentred(3000, 500 + 240 * double(i), column.mid(i, 1),
                         column[i] == u'｜' ? Writing::Horizontal : Writing::Vertical);
    job->endDocument();
    ASSERT_FALSE(job->failed());
    QString text = QString::fromUtf8(tool(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s}));
    text.remove(QRegularExpression(u"\\s"_s));
    EXPECT_EQ(text, column);

    // the font, struck twice for its bold, is embedded once, as a subset of
    // its own glyphs with its text mapping
    const QString fonts = QString::fromUtf8(tool(u"pdffonts"_s, {pdf}));
    const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(lines.size(), 1) << fonts.toStdString();
    EXPECT_TRUE(lines[0].contains(u"+IPAMincho"_s) && lines[0].contains(u"CID TrueType"_s)) << fonts.toStdString();
    EXPECT_TRUE(lines[0].contains(QRegularExpression(u"yes\\s+yes\\s+yes"_s))) << fonts.toStdString();
}

TEST_F(Renderer, CharactersTheFontLacksComeFromAnotherFont)
{
    // ŵ is not in the IPA fonts: it is drawn from an installed font that has
    // it, in a line and in a column, and reads back as itself
    ASSERT_FALSE(FontLibrary::instance().face({u"ＭＳ 明朝"_s, 12, false, false})->covers(U'ŵ'));
    const QString pdf = file(u"fallback.pdf"_s);
    auto job = pdfJob(pdf);
    job->setFont({u"ＭＳ 明朝"_s, 12, false, false});
    job->drawText(1000, 1000, u"東ŵ京"_s);
    job->drawCentred(3000, 2000, u"ŵ"_s, Writing::Vertical);
    job->endDocument();
    ASSERT_FALSE(job->failed());
    QString text = QString::fromUtf8(tool(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s}));
    text.remove(QRegularExpression(u"\\s"_s));
    EXPECT_EQ(text, u"東ŵ京ŵ"_s);
    const QString fonts = QString::fromUtf8(tool(u"pdffonts"_s, {pdf}));
    EXPECT_EQ(fonts.split(u'\n', Qt::SkipEmptyParts).size(), 4) << "two fonts: " << fonts.toStdString();
}

TEST_F(Renderer, UnwritableOutputIsAFailedJob)
{
    const QString pdf = file(u"no-such-dir/out.pdf"_s);
    auto job = pdfJob(pdf);
    EXPECT_TRUE(job->failed());
    EXPECT_FALSE(job->errorText().isEmpty());
    // a failed job takes every further call without harm
    job->setFont({u"ＭＳ 明朝"_s, 18, true, false});
    EXPECT_EQ(job->textWidth(u"東"_s), 0);
    job->drawText(100, 100, u"東"_s);
    job->drawCentred(100, 100, u"東"_s, Writing::Vertical);
    job->drawLine(0, 0, 100, 100);
    job->newPage();
    job->endDocument();
    EXPECT_TRUE(job->failed());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(Renderer, AFileIsReplacedOnlyByAJobThatEnds)
{
    const QString pdf = file(u"cards.pdf"_s);
    test::writeBytes(pdf, "the file before");
    {
        auto job = pdfJob(pdf);
        job->setFont({u"ＭＳ 明朝"_s, 18, true, false});
        job->drawText(100, 100, u"東"_s);
        // abandoned: cancelled between cards
    }
    EXPECT_EQ(test::readBytes(pdf), QByteArray("the file before"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{u"cards.pdf"_s}) << "no temporary file left";

    auto job = pdfJob(pdf);
    job->setFont({u"ＭＳ 明朝"_s, 18, true, false});
    job->drawText(100, 100, u"東"_s);
    job->endDocument();
    ASSERT_FALSE(job->failed());
    EXPECT_TRUE(test::readBytes(pdf).startsWith("%PDF-1.5"));
    EXPECT_EQ(pageSizesOf(pdf).size(), 1);
}

TEST(CupsPrinter, NoDefaultPrinterIsReportedNotCrashed)
{
    if (cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)) {
        cupsFreeDests(1, dest);
        GTEST_SKIP() << "this system has a default printer";
    }
    CupsPrinterProvider provider;
    EXPECT_FALSE(provider.hasPrinter());
    for (const Paper paper : {Paper::Postcard, Paper::A4Portrait}) {
        auto job = provider.open(paper, u"はがき"_s);
        ASSERT_NE(job, nullptr);
        EXPECT_TRUE(job->failed());
        EXPECT_FALSE(job->errorText().isEmpty());
        job->setFont({u"ＭＳ 明朝"_s, 18, true, false});
        job->drawText(100, 100, u"東"_s);
        job->newPage();
        job->endDocument();
        EXPECT_TRUE(job->failed());
    }
}
