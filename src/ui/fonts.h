#pragma once
// The Japanese fonts that the program's windows and printouts name, and the
// installed fonts that stand in for them.
#include <QFont>
#include <QString>
#include <QStringList>

namespace portome {

// Maps the four classic Japanese font names (ＭＳ 明朝, ＭＳ Ｐ明朝,
// ＭＳ ゴシック, ＭＳ Ｐゴシック) onto the installed IPA fonts, so that a
// QFont asked for by the classic name resolves to the matching IPA font.
// Call once at start-up, after the application object exists.
void installFontSubstitutions();

// A font by name, size in points and weight; substitutions apply.
QFont uiFont(const QString &name, double pointSize, bool bold = false);

} // namespace portome
