/*
 * Renders pages with Cairo onto one of two surfaces: a PDF stream that reaches a PdfOutput through
 * a PdfPacker, or a caller's ARGB pixel buffer. The factories create the job and call start, which
 * scales the context so every coordinate is in twips from the printable corner. Text is shaped by
 * layout() into runs of one face each, and the last four layouts are cached between measuring and
 * drawing. Single characters from drawCentred queue in the column buffers, and every other drawing
 * call, colour change or page break flushes that queue first. The first error is kept by fail(),
 * checkStatus polls the output, packer, context and surface after each step, and endDocument
 * finishes the surface, then the packer, then the output.
 */
#include "print/cairoprinter.h"

#include "core/safesave.h"
#include "print/fontlibrary.h"
#include "print/pdfpack.h"

#include <cairo-pdf.h>
#include <cairo.h>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

// Cairo's PDF surface is sized in points while paper sizes are in twips, so the surface gets
// width/20 points and the context is scaled by 1/20; for example, 2835 twips make 141.75 points.
constexpr double kTwipsPerPoint = 20;
// A thin rule: 0.3 pt, about 0.1 mm.
constexpr double kRuleWidth = 6;

// A family without a bold face prints bold by striking each glyph twice,
// this share of its size apart, centred where the plain glyph stands: the
// stems thicken and the stacked strokes of dense characters (藤 at 36 pt, 横
// at 12 pt) keep their counters open, where widening every outline by a 24th
// of the size (FreeType's emboldening as Cairo applies it) fills them. The
// glyphs stay the font's own, embedded as a subset as they are; each
// character is one cluster of its two glyphs, so that the text reads back
// once.
constexpr double kStrike = 1.0 / 36;

// glyphs with their second strike after them: one cluster without text
// for all of it, so that the characters map to the first strike's glyphs
// as they always do (and a PDF marks the second strike once, not glyph by
// glyph)
void strikeTwice(std::vector<cairo_glyph_t> &glyphs, std::vector<cairo_text_cluster_t> &clusters, double strike)
{
    // The count is taken before any glyph is appended, because the loop below must copy only the
    // first strike.
    const size_t count = glyphs.size();
    if (count == 0)
        return;
    // One allocation for the doubled vector instead of growth during the loop.
    glyphs.reserve(count * 2);
    for (size_t g = 0; g < count; ++g) {
        cairo_glyph_t again = glyphs[g];
        again.x += strike;
        glyphs.push_back(again);
    }
    // The appended cluster claims 0 bytes and all second-strike glyphs, so the byte counts of the
    // clusters still add up to the UTF-8 length. For example, 3 glyphs become 6, and the clusters
    // gain {0, 3}.
    clusters.push_back({0, int(count)});
}

// True only for one UTF-16 unit that is not a surrogate, or for a high+low pair. A lone surrogate
// or a longer text returns false and leaves c untouched.
bool singleCharacter(const QString &text, char32_t &c)
{
    if (text.size() == 1 && !text[0].isSurrogate()) {
        c = text[0].unicode();
        return true;
    }
    if (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate()) {
        c = QChar::surrogateToUcs4(text[0], text[1]);
        return true;
    }
    return false;
}

// Standard UTF-8 by code point range. For example, 郵 (U+90F5) is below 0x10000, so it takes three
// bytes: E9 83 B5.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The bytes of text[from, to) in UTF-8, a lone surrogate as U+FFFD.
int appendUtf8(std::string &out, const QString &text, qsizetype from, qsizetype to)
{
    // The number of bytes written is returned so that the caller can give its cluster a byte
    // count.
    const size_t before = out.size();
    for (qsizetype i = from; i < to; ++i) {
        char32_t c = text[i].unicode();
        // A pair counts only when both halves lie inside [from, to); a high surrogate whose
        // partner falls outside the range becomes U+FFFD.
        if (text[i].isHighSurrogate() && i + 1 < to && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (text[i].isSurrogate()) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return int(out.size() - before);
}

} // namespace

// --- the job ----------------------------------------------------------------------

std::unique_ptr<CairoPrinter> CairoPrinter::failedJob(const QString &why)
{
    // No surface and no context: drawing() is false, every draw returns at once, and endDocument
    // returns because cr_ is null, while errorText gives the cause.
    std::unique_ptr<CairoPrinter> job(new CairoPrinter);
    job->fail(why);
    return job;
}

std::unique_ptr<CairoPrinter> CairoPrinter::pdf(Paper paper, const QString &title,
                                                std::unique_ptr<PdfOutput> output)
{
    std::unique_ptr<CairoPrinter> job(new CairoPrinter);
    job->output_ = std::move(output);
    job->pdf_ = true;
    // The packer passes what it produces to the output the job owns.
    job->packer_ = std::make_unique<PdfPacker>(
        [out = job->output_.get()](const char *data, std::size_t size) { return out->write(data, size); });
    const PaperSize size = paperSize(paper);
    // Cairo calls writeOut with the job as closure for every piece of PDF it produces.
    cairo_surface_t *surface =
        cairo_pdf_surface_create_for_stream(reinterpret_cast<cairo_write_func_t>(&CairoPrinter::writeOut),
                                            job.get(), size.width / kTwipsPerPoint,
                                            size.height / kTwipsPerPoint);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "ぽるとめ");
    // After this scale, one user unit is one twip.
    job->start(surface, 1 / kTwipsPerPoint, 1 / kTwipsPerPoint);
    return job;
}

std::unique_ptr<CairoPrinter> CairoPrinter::image(unsigned char *pixels, int width, int height, int stride,
                                                  Paper paper)
{
    std::unique_ptr<CairoPrinter> job(new CairoPrinter);
    const PaperSize size = paperSize(paper);
    cairo_surface_t *surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    // Pixels per twip on each axis; 600 pixels over a paper 2835 twips wide gives about 0.21.
    job->start(surface, width / size.width, height / size.height);
    return job;
}

bool CairoPrinter::start(cairo_surface_t *surface, double scaleX, double scaleY)
{
    // Stored even when it is in error, so that release() still destroys it.
    surface_ = surface;
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        fail(u"印刷を開始できません。"_s);
        return false;
    }
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, scaleX, scaleY);
    // The origin moves to the corner of the printable area, which is where callers' positions
    // count from.
    cairo_translate(cr_, kPrintableOrigin, kPrintableOrigin);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_width(cr_, kRuleWidth);
    // PDF output keeps Cairo's default font options; only the picture sets them.
    if (!pdf_) {
        // on the screen: smooth glyphs at the positions they print at
        cairo_font_options_t *options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cr_, options);
        cairo_font_options_destroy(options);
    }
    checkStatus();
    return !failed_;
}

// dropping_ is set before release(), so the bytes that cairo_surface_finish still emits for an
// unfinished job are swallowed by writeOut. Resetting output_ then drops what the output was
// given. After endDocument, release() finds nothing left to free.
CairoPrinter::~CairoPrinter()
{
    // an abandoned job finishes its surface into nothing
    dropping_ = true;
    release();
    output_.reset();
}

void CairoPrinter::release()
{
    // The scaled fonts are freed before the context, and the context before the surface.
    for (auto &[key, font] : scaled_)
        cairo_scaled_font_destroy(font);
    scaled_.clear();
    if (cr_) {
        cairo_destroy(cr_);
        cr_ = nullptr;
    }
    if (surface_) {
        cairo_surface_finish(surface_);
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
}

void CairoPrinter::fail(const QString &why)
{
    // Only the first cause is kept; later failures are usually consequences of it.
    if (failed_)
        return;
    failed_ = true;
    error_ = why;
}

void CairoPrinter::checkStatus()
{
    if (failed_)
        return;
    // A failed write reaches Cairo only as a generic write error, so the output's own cause is
    // preferred, then the packer's, then Cairo's.
    if (output_ && !output_->error().isEmpty()) {
        fail(output_->error());
        return;
    }
    if (packer_ && !packer_->error().isEmpty()) {
        fail(packer_->error());
        return;
    }
    if (cr_ && cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        fail(QString::fromUtf8(cairo_status_to_string(cairo_status(cr_))));
    else if (surface_ && cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        fail(QString::fromUtf8(cairo_status_to_string(cairo_surface_status(surface_))));
}

int CairoPrinter::writeOut(void *closure, const unsigned char *data, unsigned int length)
{
    auto *job = static_cast<CairoPrinter *>(closure);
    // This returns a cairo_status_t as an int, matching the cast in pdf(). Without a packer, or
    // once the job is dropped, bytes are accepted and discarded.
    if (job->dropping_ || !job->packer_)
        return CAIRO_STATUS_SUCCESS;
    return job->packer_->write(reinterpret_cast<const char *>(data), length) ? CAIRO_STATUS_SUCCESS
                                                                             : CAIRO_STATUS_WRITE_ERROR;
}

// --- fonts and measures --------------------------------------------------------------

void CairoPrinter::setFont(const PrintFont &font)
{
    // An identical font changes nothing and keeps the caches valid.
    if (font == font_)
        return;
    // An empty name keeps the face the job has and changes only the size
    // and style.
    const QString name = font.name.isEmpty() ? font_.name : font.name;
    // Only name, bold and italic select a face; size, condensing and narrowing change just the
    // scaled font, which scaledFont keys separately.
    if (name != font_.name || font.bold != font_.bold || font.italic != font_.italic)
        faceKnown_ = false;
    font_ = font;
    font_.name = name;
}

FontFace *CairoPrinter::face()
{
    if (!faceKnown_) {
        face_ = FontLibrary::instance().face(font_);
        // The lookup is marked as done even when it finds no face, so a missing face is reported
        // once and not retried until the font changes.
        faceKnown_ = true;
        if (!face_)
            fail(u"印刷に使えるフォントがありません。"_s);
    }
    return face_;
}

double CairoPrinter::baselineOffset()
{
    FontFace *f = face();
    // The ascender in font units scaled to the glyph's height, which includes condensing. For
    // example, an ascender of 880 of 1000 units at 10 pt (200 twips), uncondensed, puts the
    // baseline 176 twips below y.
    return f ? f->ascender() * heightTwips() / f->unitsPerEm() : 0;
}

cairo_scaled_font_t *CairoPrinter::scaledFont(FontFace *f)
{
    // The scaled font bakes in the context matrix current at creation. That matrix is only set in
    // start, so a cached font stays valid.
    const auto key = std::make_tuple(f, sizeTwips(), font_.condense, font_.narrow);
    if (auto it = scaled_.find(key); it != scaled_.end())
        return it->second;
    cairo_matrix_t fontMatrix, ctm;
    // Narrowing shrinks the glyphs horizontally and condensing shrinks them vertically.
    cairo_matrix_init_scale(&fontMatrix, widthTwips(), heightTwips());
    cairo_get_matrix(cr_, &ctm);
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_get_font_options(cr_, options);
    cairo_scaled_font_t *font = cairo_scaled_font_create(f->cairoFace(), &fontMatrix, &ctm, options);
    cairo_font_options_destroy(options);
    scaled_.emplace(key, font);
    return font;
}

const CairoPrinter::Layout &CairoPrinter::layout(const QString &text)
{
    // A linear search of at most four entries; both the text and the full font must match.
    for (const Layout &l : layouts_) {
        if (l.text == text && l.font == font_)
            return l;
    }
    Layout l;
    l.text = text;
    l.font = font_;
    FontFace *primary = face();
    // Without a face the layout stays empty, with width 0, and is cached like any other.
    if (primary) {
        FontLibrary &library = FontLibrary::instance();
        // runs of the characters each face has
        qsizetype i = 0;
        std::vector<FontFace::RunGlyph> glyphs;
        double pen = 0;
        while (i < text.size()) {
            auto codeAt = [&](qsizetype k, qsizetype &next) {
                char32_t c = text[k].unicode();
                next = k + 1;
                if (text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
                    c = QChar::surrogateToUcs4(text[k], text[k + 1]);
                    next = k + 2;
                }
                return c;
            };
            qsizetype next = 0;
            // A run is the longest stretch whose characters get the same face from the library;
            // characters for which joinsPrevious holds stay in the current run whatever face they
            // would get.
            FontFace *runFace = library.faceFor(codeAt(i, next), primary);
            qsizetype end = next;
            while (end < text.size()) {
                qsizetype after = 0;
                const char32_t c = codeAt(end, after);
                if (!joinsPrevious(c) && library.faceFor(c, primary) != runFace)
                    break;
                end = after;
            }
            glyphs.clear();
            // shape fills glyphs with cluster values that are UTF-16 indices into text.
            runFace->shape(text, i, end, glyphs);
            Run run{runFace, i, end, {}, {}, {}, {}};
            // a narrowed line takes its advances narrowed with its glyphs
            const double scale = sizeTwips() / runFace->unitsPerEm();
            // Advances and x offsets use the narrowed width and y offsets the plain size. For
            // example, an advance of 1000 of 1000 units at 10 pt with narrow 0.8 moves the pen 160
            // twips. The pen carries on across runs, so the width is the sum of all advances.
            const double scaleX = widthTwips() / runFace->unitsPerEm();
            for (const FontFace::RunGlyph &g : glyphs) {
                run.ids.push_back(g.id);
                run.clusters.push_back(g.cluster);
                run.x.push_back(pen + g.xOffset * scaleX);
                run.y.push_back(-g.yOffset * scale);
                pen += g.advance * scaleX;
            }
            l.runs.push_back(std::move(run));
            i = end;
        }
        l.width = pen;
    }
    // a text is usually measured and then drawn: keep the last few
    if (layouts_.size() >= 4)
        layouts_.erase(layouts_.begin());
    layouts_.push_back(std::move(l));
    return layouts_.back();
}

double CairoPrinter::textWidth(const QString &text)
{
    // Empty text is never laid out.
    if (failed_ || text.isEmpty())
        return 0;
    return layout(text).width;
}

double CairoPrinter::textHeight(const QString &text)
{
    Q_UNUSED(text); // one line: the font's line height
    FontFace *f = failed_ ? nullptr : face();
    // One line's height at the plain size; condensing is not counted here.
    return f ? double(f->ascender() + f->descender()) * sizeTwips() / f->unitsPerEm() : 0;
}

// --- drawing ------------------------------------------------------------------------

void CairoPrinter::drawText(double x, double y, const QString &text)
{
    if (!drawing() || text.isEmpty())
        return;
    // Queued column characters are painted first, so the page keeps the order of the calls.
    flush();
    const Layout &l = layout(text);
    // face() inside layout() may just have failed.
    if (failed_)
        return;
    const double baseline = y + baselineOffset();
    for (const Run &run : l.runs) {
        std::string utf8;
        std::vector<cairo_glyph_t> glyphs(run.ids.size());
        std::vector<cairo_text_cluster_t> clusters;
        for (size_t g = 0; g < run.ids.size(); ++g)
            glyphs[g] = {run.ids[g], x + run.x[g], baseline + run.y[g]};
        // The two strikes together are 1/36 of the size apart; at 10 pt (200 twips) that is about
        // 5.6 twips, half to each side of the plain position.
        const double strike = run.face->syntheticBold() ? sizeTwips() * kStrike : 0;
        for (cairo_glyph_t &glyph : glyphs)
            glyph.x -= strike / 2;
        // glyphs in the order of their characters, each cluster of glyphs
        // with the characters it draws, so that the text reads back
        size_t g = 0;
        // Consecutive glyphs with the same cluster value form one cluster. Its characters run up
        // to the next cluster value or the run's end; std::max turns a lower next value into an
        // empty range of 0 bytes. For example, clusters [0,0,2] in a run of [0,3) give {bytes of
        // text[0,2), 2 glyphs} and {bytes of text[2,3), 1 glyph}.
        while (g < run.clusters.size()) {
            const std::uint32_t cluster = run.clusters[g];
            size_t h = g;
            while (h < run.clusters.size() && run.clusters[h] == cluster)
                ++h;
            const qsizetype next = h < run.clusters.size() ? qsizetype(run.clusters[h]) : run.to;
            const int bytes = appendUtf8(utf8, text, qsizetype(cluster), std::max(next, qsizetype(cluster)));
            clusters.push_back({bytes, int(h - g)});
            g = h;
        }
        if (strike > 0)
            strikeTwice(glyphs, clusters, strike);
        // Each run can have its own face, so the scaled font is set per run.
        cairo_set_scaled_font(cr_, scaledFont(run.face));
        cairo_show_text_glyphs(cr_, utf8.data(), int(utf8.size()), glyphs.data(), int(glyphs.size()),
                               clusters.data(), int(clusters.size()), cairo_text_cluster_flags_t(0));
    }
    checkStatus();
}

void CairoPrinter::drawCentred(double x, double y, const QString &text, Writing writing)
{
    if (!drawing() || text.isEmpty())
        return;
    char32_t c = 0;
    // More than one character is centred as a line by its measured width.
    if (!singleCharacter(text, c)) {
        drawText(x - textWidth(text) / 2, y, text);
        return;
    }
    // a space has nothing to draw
    if (c == u' ' || c == u'　')
        return;
    FontFace *primary = face();
    if (!primary)
        return;
    FontFace *f = FontLibrary::instance().faceFor(c, primary);
    const FontFace::Glyph &glyph = f->glyph(c, writing);
    // A character the font cannot draw with one glyph is drawn as a line of text.
    if (!glyph.single) {
        // a letter the font composes of several glyphs: as a line of text
        drawText(x - textWidth(text) / 2, y, text);
        return;
    }
    const double strike = f->syntheticBold() ? sizeTwips() * kStrike : 0;
    // The glyph's narrowed advance is centred on x, less half the strike, like drawText.
    const double gx = x - glyph.advance * widthTwips() / f->unitsPerEm() / 2 - strike / 2;
    const double gy = y + baselineOffset();
    // the columns of one font and size go out as one text, column after
    // column, every character with the glyph that draws it
    cairo_scaled_font_t *font = scaledFont(f);
    // A batch must share one scaled font and one strike, so a change flushes the characters queued
    // so far.
    if (font != columnFont_ || strike != columnStrike_)
        flush();
    columnFont_ = font;
    columnStrike_ = strike;
    const size_t before = columnUtf8_.size();
    appendUtf8(columnUtf8_, c);
    // Each character is one cluster: its byte count, with one glyph.
    columnBytes_.push_back(int(columnUtf8_.size() - before));
    columnIds_.push_back(glyph.id);
    columnGlyphX_.push_back(gx);
    columnGlyphY_.push_back(gy);
}

void CairoPrinter::flush()
{
    // With nothing queued there is nothing to paint, so this returns at once.
    if (columnIds_.empty())
        return;
    std::vector<cairo_glyph_t> glyphs(columnIds_.size());
    std::vector<cairo_text_cluster_t> clusters(columnIds_.size());
    for (size_t g = 0; g < columnIds_.size(); ++g) {
        glyphs[g] = {columnIds_[g], columnGlyphX_[g], columnGlyphY_[g]};
        clusters[g] = {columnBytes_[g], 1};
    }
    // The second strikes follow all the first ones, in the cluster of 0 bytes that strikeTwice
    // adds.
    if (columnStrike_ > 0)
        strikeTwice(glyphs, clusters, columnStrike_);
    cairo_set_scaled_font(cr_, columnFont_);
    cairo_show_text_glyphs(cr_, columnUtf8_.data(), int(columnUtf8_.size()), glyphs.data(), int(glyphs.size()),
                           clusters.data(), int(clusters.size()), cairo_text_cluster_flags_t(0));
    columnUtf8_.clear();
    columnIds_.clear();
    columnGlyphX_.clear();
    columnGlyphY_.clear();
    columnBytes_.clear();
    // Cleared so that the next character, whatever its font, starts a new batch without a needless
    // flush.
    columnFont_ = nullptr;
    checkStatus();
}

void CairoPrinter::drawLine(double x1, double y1, double x2, double y2)
{
    if (!drawing())
        return;
    // Queued characters are painted before the line, keeping the order of the calls.
    flush();
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    // The stroke uses the current colour and the rule width set in start.
    cairo_stroke(cr_);
    checkStatus();
}

void CairoPrinter::setColour(double red, double green, double blue)
{
    if (!drawing())
        return;
    // Without this flush, queued characters would be painted in the new colour.
    flush();
    cairo_set_source_rgb(cr_, red, green, blue);
}

void CairoPrinter::newPage()
{
    if (!drawing())
        return;
    // Queued characters belong to the page being ended.
    flush();
    cairo_show_page(cr_);
    checkStatus();
}

void CairoPrinter::endDocument()
{
    // A second call, or a job that never started, does nothing; ended_ also makes drawing() false
    // from here on.
    if (ended_ || !cr_)
        return;
    flush();
    ended_ = true;
    // The failure state is taken before finishing, so the packer and output are finished only if
    // nothing failed before or during the finish of the surface.
    const bool wasFailed = failed_;
    for (auto &[key, font] : scaled_)
        cairo_scaled_font_destroy(font);
    scaled_.clear();
    cairo_destroy(cr_);
    cr_ = nullptr;
    // Finishing writes the rest of the PDF through writeOut; checkStatus runs before the surface
    // is destroyed, while its status can still be read.
    cairo_surface_finish(surface_);
    checkStatus();
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    if (!failed_ && !wasFailed && output_) {
        // The packer finishes first and flushes into the output; only then is the output told the
        // document is complete. The output's own cause is preferred when the packer fails.
        if (!packer_->finish())
            fail(output_->error().isEmpty() ? packer_->error() : output_->error());
        else if (const auto why = output_->finish())
            fail(*why);
    }
}

// --- PDF files ------------------------------------------------------------------------

namespace {

// Cairo hands its output over in small pieces: they reach the file in
// blocks.
class FileOutput : public PdfOutput {
public:
    explicit FileOutput(const QString &path) : file_(path) { buffer_.reserve(kBlock); }
    std::optional<QString> open() { return file_.open(); }
    bool write(const char *data, std::size_t size) override
    {
        if (!error_.isEmpty())
            return false;
        // A piece that would push the buffer past 64 KiB drains the buffer first. For example,
        // 60000 buffered bytes plus a piece of 10000 write the 60000 bytes, then buffer the 10000.
        if (buffer_.size() + size > kBlock && !drain())
            return false;
        // A piece of a full block or more is written directly, without being copied.
        if (size >= kBlock)
            return put(data, size);
        buffer_.append(data, size);
        return true;
    }
    std::optional<QString> finish() override
    {
        // All remaining bytes are written before commit, so a failed write never commits the file.
        if (!drain())
            return error_;
        return file_.commit();
    }
    QString error() const override { return error_; }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    bool drain()
    {
        const bool ok = put(buffer_.data(), buffer_.size());
        buffer_.clear();
        return ok;
    }
    bool put(const char *data, std::size_t size)
    {
        if (!file_.write(data, qsizetype(size))) {
            // Once set, error_ makes every later write return false.
            error_ = file_.cause();
            return false;
        }
        return true;
    }

    SafeFileWriter file_;
    std::string buffer_;
    QString error_;
};

} // namespace

QStringList PdfFilePrinterProvider::verticalFonts()
{
    return FontLibrary::instance().verticalFonts();
}

std::unique_ptr<Printer> PdfFilePrinterProvider::open(Paper paper, const QString &documentName)
{
    // A file that cannot be opened still yields a Printer; its errorText carries the cause.
    auto output = std::make_unique<FileOutput>(path_);
    if (const auto why = output->open())
        return CairoPrinter::failedJob(*why);
    return CairoPrinter::pdf(paper, documentName, std::move(output));
}

} // namespace portome
