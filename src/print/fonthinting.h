#pragma once
// The hinting of an embedded TrueType font, taken out. Hinting adjusts
// outlines to a screen's pixel grid; a printed card at 600 dpi and a PDF
// reader's own rasteriser do not need it, and in the IPA fonts it is about
// two fifths of every glyph. The outlines stay exactly as they are. Qt Core
// only.
#include <optional>
#include <string>
#include <string_view>

namespace portome {

// The font (an sfnt with glyf and loca tables) without its glyphs'
// instructions and without the tables that only they use (fpgm, prep,
// cvt ); nullopt when it is not such a font or does not read whole, in
// which case the caller keeps the font as it is.
std::optional<std::string> withoutHinting(std::string_view font);

} // namespace portome
