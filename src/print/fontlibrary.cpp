/*
 * Finds fonts through fontconfig and opens each one as a FreeType face drawn by Cairo, with a
 * HarfBuzz font for shaping. FontLibrary keeps each opened face for the rest of the run, keyed by
 * file, index and synthetic style. It also caches the answer for each requested print font and
 * each fallback character, including null answers. FontFace shapes single characters through a
 * shared HarfBuzz buffer and caches the results per character. Runs of text are shaped into the
 * same buffer, which must therefore not be used for two shapes at once. FontTextMeasure turns
 * shaped advances into twips for layout.
 */
#include "print/fontlibrary.h"

#include "core/fontnames.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

FT_Library freetype()
{
    // one library for the whole program; faces refer to it until the end
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return lib;
}

// Only this object's address serves as the key for Cairo's user data; its contents never matter.
const cairo_user_data_key_t kFaceKey{};

QString patternString(FcPattern *p, const char *object, int n = 0)
{
    FcChar8 *value = nullptr;
    // An absent value reads as an empty string, which the family loops take as the end of the
    // list.
    if (FcPatternGetString(p, object, n, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

int patternInt(FcPattern *p, const char *object, int fallback)
{
    int value = fallback;
    return FcPatternGetInteger(p, object, 0, &value) == FcResultMatch ? value : fallback;
}

bool hasFamily(FcPattern *p, const QString &family)
{
    for (int n = 0;; ++n) {
        const QString f = patternString(p, FC_FAMILY, n);
        if (f.isEmpty())
            return false;
        if (f.compare(family, Qt::CaseInsensitive) == 0)
            return true;
    }
}

struct Match {
    QString file;
    int index = 0;
    QString family;
    bool bold = false;   // the face itself is bold
    bool italic = false; // the face itself is italic or oblique
};

// The font fontconfig picks for a pattern; extra adds to the pattern.
template <class Extra> std::optional<Match> match(const QString &family, bool bold, bool italic, Extra extra)
{
    FcPattern *pattern = FcPatternCreate();
    if (!family.isEmpty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    extra(pattern);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found)
        return std::nullopt;
    Match m;
    m.file = patternString(found, FC_FILE);
    m.index = patternInt(found, FC_INDEX, 0);
    m.family = family.isEmpty() || !hasFamily(found, family) ? patternString(found, FC_FAMILY) : family;
    // fontconfig marks a regular face it would embolden or slant as bold or
    // italic; the renderer does that itself
    FcBool embolden = FcFalse;
    FcPatternGetBool(found, FC_EMBOLDEN, 0, &embolden);
    FcMatrix *slant = nullptr;
    const bool slanted = FcPatternGetMatrix(found, FC_MATRIX, 0, &slant) == FcResultMatch && slant && slant->xy != 0;
    // Demibold and heavier count as bold. A face that fontconfig would embolden or slant is
    // reported as plain, so the caller asks the renderer to do that itself.
    m.bold = patternInt(found, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_DEMIBOLD && !embolden;
    m.italic = patternInt(found, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN && !slanted;
    const bool exact = family.isEmpty() || hasFamily(found, family);
    FcPatternDestroy(found);
    if (m.file.isEmpty() || !exact)
        return std::nullopt;
    return m;
}

void japanese(FcPattern *p)
{
    FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8 *>("ja"));
}

} // namespace

// --- FontFace ----------------------------------------------------------------

FontFace::~FontFace()
{
    if (buffer_)
        hb_buffer_destroy(buffer_);
    if (hb_)
        hb_font_destroy(hb_);
    // the FreeType face goes with the last reference to the Cairo face
    if (cairo_)
        cairo_font_face_destroy(cairo_);
    else if (ft_)
        FT_Done_Face(ft_);
}

FontFace::Glyph FontFace::shapeOne(char32_t c, Writing writing)
{
    // Only one character is shaped. When it becomes several glyphs, the first glyph is kept and
    // single turns false. With no glyph at all, id stays 0.
    hb_buffer_clear_contents(buffer_);
    const uint32_t text[1] = {c};
    hb_buffer_add_utf32(buffer_, text, 1, 0, 1);
    hb_buffer_guess_segment_properties(buffer_);
    hb_buffer_set_direction(buffer_, writing == Writing::Vertical ? HB_DIRECTION_TTB : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer_, hb_language_from_string("ja", 2));
    hb_shape(hb_, buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t *info = hb_buffer_get_glyph_infos(buffer_, &count);
    Glyph g;
    if (count >= 1) {
        g.id = info[0].codepoint;
        // The advance is always the horizontal one, even in vertical writing. It is in font units
        // because the scale was set to units per em.
        g.advance = hb_font_get_glyph_h_advance(hb_, g.id);
        g.single = count == 1;
    }
    return g;
}

const FontFace::Glyph &FontFace::glyph(char32_t c, Writing writing)
{
    auto &cache = writing == Writing::Vertical ? vertical_ : horizontal_;
    auto it = cache.find(c);
    if (it == cache.end())
        it = cache.emplace(c, shapeOne(c, writing)).first;
    return it->second;
}

bool FontFace::covers(char32_t c)
{
    auto it = covered_.find(c);
    if (it == covered_.end()) {
        hb_codepoint_t id = 0;
        // Glyph 0 is the font's missing-glyph glyph, so a mapping to it counts as not covered.
        it = covered_.emplace(c, hb_font_get_nominal_glyph(hb_, c, &id) && id != 0).first;
    }
    return it->second;
}

void FontFace::shape(const QString &text, qsizetype from, qsizetype to, std::vector<RunGlyph> &out)
{
    if (to <= from)
        return;
    hb_buffer_clear_contents(buffer_);
    // The whole text goes in as context, with only [from, to) shaped. Cluster values are therefore
    // indices into the full UTF-16 text, not into the run.
    hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t *>(text.utf16()), int(text.size()),
                        unsigned(from), int(to - from));
    hb_buffer_guess_segment_properties(buffer_);
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer_, hb_language_from_string("ja", 2));
    hb_shape(hb_, buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t *info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t *pos = hb_buffer_get_glyph_positions(buffer_, &count);
    out.reserve(out.size() + count);
    for (unsigned i = 0; i < count; ++i)
        out.push_back({info[i].codepoint, pos[i].x_advance, pos[i].x_offset, pos[i].y_offset, info[i].cluster});
}

bool joinsPrevious(char32_t c)
{
    const hb_unicode_general_category_t cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK
        || cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK
        || cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)
        || (c >= 0xE0100 && c <= 0xE01EF);
}

double advanceOf(FontFace &face, const QString &text)
{
    std::vector<FontFace::RunGlyph> glyphs;
    face.shape(text, 0, text.size(), glyphs);
    double sum = 0;
    for (const FontFace::RunGlyph &g : glyphs)
        sum += g.advance;
    return sum;
}

// --- FontLibrary ---------------------------------------------------------------

FontLibrary &FontLibrary::instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary()
{
    FcInit();
}

FontLibrary::~FontLibrary() = default;

FontFace *FontLibrary::open(const QString &file, int index, const QString &family, bool bold, bool italic)
{
    // The family is not part of the key, so a file opened again for another family keeps the name
    // it was first opened with.
    const auto key = std::make_tuple(file, index, bold, italic);
    if (auto it = faces_.find(key); it != faces_.end())
        return it->second.get();
    FT_Library lib = freetype();
    if (!lib)
        return nullptr;

    std::unique_ptr<FontFace> face(new FontFace);
    face->family_ = family;
    face->file_ = file;
    const QByteArray path = QFile::encodeName(file);
    if (FT_New_Face(lib, path.constData(), index, &face->ft_) != 0) {
        // Cleared so the destructor does not release a face that never opened. The failure is not
        // cached, so a later call tries again.
        face->ft_ = nullptr;
        return nullptr;
    }
    hb_blob_t *blob = hb_blob_create_from_file(path.constData());
    hb_face_t *hbFace = hb_face_create(blob, unsigned(index));
    hb_blob_destroy(blob);
    face->hb_ = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    face->upem_ = int(hb_face_get_upem(hb_font_get_face(face->hb_)));
    hb_font_set_scale(face->hb_, face->upem_, face->upem_);
    hb_font_extents_t extents{};
    // Without usable extents, the ascender is 88% of the em: for 1000 units, 880 above the
    // baseline and 120 below.
    if (hb_font_get_h_extents(face->hb_, &extents) && extents.ascender - extents.descender > 0) {
        face->ascender_ = extents.ascender;
        face->descender_ = -extents.descender;
    } else {
        face->ascender_ = face->upem_ * 88 / 100;
        face->descender_ = face->upem_ - face->ascender_;
    }
    face->buffer_ = hb_buffer_create();

    // Cairo owns the FreeType face from here and lets it go with itself.
    face->cairo_ = cairo_ft_font_face_create_for_ft_face(face->ft_, 0);
    // The FreeType face is tied to the Cairo face's destruction, which is why the destructor
    // releases the Cairo face instead of the FreeType one when both exist.
    if (cairo_font_face_set_user_data(face->cairo_, &kFaceKey, face->ft_,
                                      reinterpret_cast<cairo_destroy_func_t>(FT_Done_Face))
        != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face->cairo_);
        // Both pointers are cleared so the destructor does not release them a second time.
        face->cairo_ = nullptr;
        FT_Done_Face(face->ft_);
        face->ft_ = nullptr;
        return nullptr;
    }
    // a face without a bold of its own is struck twice by the printer
    face->syntheticBold_ = bold;
    if (italic)
        cairo_ft_font_face_set_synthesize(face->cairo_, CAIRO_FT_SYNTHESIZE_OBLIQUE);

    FontFace *raw = face.get();
    faces_.emplace(key, std::move(face));
    return raw;
}

FontFace *FontLibrary::face(const PrintFont &font)
{
    // A null result is cached as well, so a font that nothing matched is not searched for again.
    const Key key{font.name, font.bold, font.italic};
    if (auto it = byFont_.find(key); it != byFont_.end())
        return it->second;

    std::optional<Match> m;
    // Candidates are tried in the order fontCandidates gives, and the first one fontconfig really
    // has wins.
    for (const QString &family : fontCandidates(font.name)) {
        m = match(family, font.bold, font.italic, [](FcPattern *) {});
        if (m)
            break;
    }
    // an unknown family: the Japanese font fontconfig prefers
    if (!m)
        m = match(QString(), font.bold, font.italic, japanese);
    FontFace *f = nullptr;
    if (m) {
        // a face that is not bold (italic) itself is emboldened (slanted)
        f = open(m->file, m->index, m->family, font.bold && !m->bold, font.italic && !m->italic);
    }
    byFont_.emplace(key, f);
    return f;
}

FontFace *FontLibrary::faceFor(char32_t c, FontFace *primary)
{
    if (!primary || primary->covers(c))
        return primary;
    const auto key = std::make_pair(c, primary);
    if (auto it = fallbacks_.find(key); it != fallbacks_.end())
        return it->second;

    // The search keeps only the primary face's synthetic bold and never asks for italic. The
    // candidate is checked with covers because fontconfig may return a font without the character.
    // When no candidate is found, primary itself is cached for this pair.
    FontFace *found = primary;
    const bool bold = primary->syntheticBold();
    FcCharSet *chars = FcCharSetCreate();
    FcCharSetAddChar(chars, c);
    const auto m = match(QString(), bold, false, [chars](FcPattern *p) {
        japanese(p);
        FcPatternAddCharSet(p, FC_CHARSET, chars);
    });
    FcCharSetDestroy(chars);
    if (m) {
        FontFace *candidate = open(m->file, m->index, m->family, bold && !m->bold, false);
        if (candidate && candidate->covers(c))
            found = candidate;
    }
    fallbacks_.emplace(key, found);
    return found;
}

QStringList FontLibrary::verticalFonts()
{
    if (verticalFonts_)
        return *verticalFonts_;
    // every Japanese face once: its family's names in all languages, and the
    // first name, which the family is known by
    QSet<QString> names;
    QStringList firstNames;
    FcPattern *pattern = FcPatternCreate();
    japanese(pattern);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet *set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            for (int n = 0;; ++n) {
                const QString family = patternString(set->fonts[i], FC_FAMILY, n);
                if (family.isEmpty())
                    break;
                // Every family name of every face counts toward whether a classic name is usable.
                // Only the first name of each face is offered, and faces of one family repeat it,
                // so taken removes the duplicates.
                names.insert(family.toCaseFolded());
                if (n == 0)
                    firstNames << family;
            }
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);

    QStringList classic;
    QSet<QString> taken;
    for (const ClassicFont &f : classicFonts()) {
        // A classic name counts when either it or any of its candidates is installed. Classic
        // names keep the order that classicFonts gives them.
        bool usable = names.contains(f.classic.toCaseFolded());
        for (const QString &c : f.candidates)
            usable = usable || names.contains(c.toCaseFolded());
        if (usable) {
            classic << f.classic;
            taken.insert(f.classic.toCaseFolded());
        }
    }
    QStringList others;
    for (const QString &family : firstNames) {
        // Names that start with @ are left out, and so are families already offered as classic
        // names.
        if (family.startsWith(u'@') || taken.contains(family.toCaseFolded()))
            continue;
        taken.insert(family.toCaseFolded());
        others << family;
    }
    std::sort(others.begin(), others.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names are sorted without case; names equal apart from case are then ordered
        // case-sensitively, so the order is always the same.
        return c != 0 ? c < 0 : a < b;
    });
    // the fonts of a running program stay as they were at its start
    verticalFonts_ = classic + others;
    return *verticalFonts_;
}

// --- FontTextMeasure ------------------------------------------------------------

double FontTextMeasure::widthTwips(const QString &text, const PrintFont &font)
{
    if (text.isEmpty())
        return 0;
    FontFace *face = FontLibrary::instance().face(font);
    if (!face)
        return 0;
    // Font units scale to points by size over units per em, and a point is 20 twips. An advance of
    // 1000 units at 1000 per em and size 10.5 gives 10.5 × 20 = 210 twips. Text with no face
    // measures 0.
    return advanceOf(*face, text) * font.size * 20 / face->unitsPerEm();
}

} // namespace portome
