#pragma once
// The fonts the renderer prints with: found through fontconfig, shaped with
// HarfBuzz and drawn by Cairo from FreeType's outlines. A glyph is looked up
// once per face and character for the life of the program, whatever the size.
#include "print/printer.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <memory>
#include <unordered_map>
#include <vector>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct hb_font_t hb_font_t;
typedef struct hb_buffer_t hb_buffer_t;
typedef struct FT_FaceRec_ *FT_Face;

namespace portome {

// One face of one font file, as drawn: with a real weight, or emboldened or
// slanted by the renderer where the family has no bold or italic face.
class FontFace {
public:
    struct Glyph {
        std::uint32_t id = 0;     // 0: the font has no glyph for the character
        std::int32_t advance = 0; // horizontal advance, font units
        bool single = true;       // false: it takes more glyphs (a letter and its accent)
    };
    // One glyph of a shaped run; cluster is the index in the text (UTF-16)
    // of the first character it draws.
    struct RunGlyph {
        std::uint32_t id;
        std::int32_t advance;
        std::int32_t xOffset;
        std::int32_t yOffset;
        std::uint32_t cluster;
    };

    ~FontFace();
    FontFace(const FontFace &) = delete;
    FontFace &operator=(const FontFace &) = delete;

    const QString &family() const { return family_; }
    const QString &file() const { return file_; }
    int unitsPerEm() const { return upem_; }
    int ascender() const { return ascender_; }   // above the baseline, font units
    int descender() const { return descender_; } // below the baseline, positive
    bool syntheticBold() const { return syntheticBold_; }
    cairo_font_face_t *cairoFace() const { return cairo_; }

    // The glyph of one character, in its ordinary form or in the form of
    // vertical writing (the font's vert feature).
    const Glyph &glyph(char32_t c, Writing writing);
    // The font has a glyph of its own for c.
    bool covers(char32_t c);
    // Shapes text[from, to) horizontally into out (appended).
    void shape(const QString &text, qsizetype from, qsizetype to, std::vector<RunGlyph> &out);

private:
    friend class FontLibrary;
    FontFace() = default;
    Glyph shapeOne(char32_t c, Writing writing);

    QString family_;
    QString file_;
    FT_Face ft_ = nullptr;
    hb_font_t *hb_ = nullptr;
    hb_buffer_t *buffer_ = nullptr;
    cairo_font_face_t *cairo_ = nullptr;
    int upem_ = 1000;
    int ascender_ = 880;
    int descender_ = 120;
    bool syntheticBold_ = false;
    std::unordered_map<char32_t, Glyph> horizontal_;
    std::unordered_map<char32_t, Glyph> vertical_;
    std::unordered_map<char32_t, bool> covered_;
};

// Every face the program has opened, by the print fonts that asked for them.
// One for the program; the user-interface thread alone uses it.
class FontLibrary {
public:
    static FontLibrary &instance();

    // The face for a print font: its family (a classic name through its IPA
    // stand-in), a real bold or italic face where the family has one, else
    // the regular face emboldened or slanted. An unknown family falls back
    // to a Japanese font, as fontconfig chooses. Null only when no font is
    // installed at all.
    FontFace *face(const PrintFont &font);
    // A face with a glyph for c, close to primary in weight and style;
    // primary itself when no installed font has one.
    FontFace *faceFor(char32_t c, FontFace *primary);

    // The fonts that can write Japanese: the four classic names first, each
    // when its stand-in is installed, then every other installed Japanese
    // family in alphabetical order.
    QStringList verticalFonts();

    ~FontLibrary();

private:
    FontLibrary();
    FontFace *open(const QString &file, int index, const QString &family, bool bold, bool italic);

    struct Key {
        QString name;
        bool bold;
        bool italic;
        friend bool operator<(const Key &a, const Key &b)
        {
            return std::tie(a.name, a.bold, a.italic) < std::tie(b.name, b.bold, b.italic);
        }
    };
    std::map<Key, FontFace *> byFont_;
    std::map<std::tuple<QString, int, bool, bool>, std::unique_ptr<FontFace>> faces_;
    std::map<std::pair<char32_t, FontFace *>, FontFace *> fallbacks_;
    std::optional<QStringList> verticalFonts_;
};

// The width of a text in a font, unhinted, as the renderer lays it out.
class FontTextMeasure : public TextMeasure {
public:
    double widthTwips(const QString &text, const PrintFont &font) override;
};

// The advance of a text shaped in face, font units.
double advanceOf(FontFace &face, const QString &text);

// Marks, joiners and variation selectors, which stay in the face of the
// character before them.
bool joinsPrevious(char32_t c);

} // namespace portome
