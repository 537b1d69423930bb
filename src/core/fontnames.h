#pragma once
// The four classic Japanese font names that windows, settings files and
// printouts use, and the installed IPA fonts that stand in for them. Shared by
// the screen (Qt's font substitutions) and the printer (fontconfig).
#include <QString>
#include <QStringList>
#include <vector>

namespace portome {

struct ClassicFont {
    QString classic;        // "ＭＳ 明朝"
    QStringList candidates; // the IPA font by its Latin and Japanese family names
};

// ＭＳ 明朝, ＭＳ Ｐ明朝, ＭＳ ゴシック, ＭＳ Ｐゴシック, in this order.
const std::vector<ClassicFont> &classicFonts();

// The families to try for a font name: the IPA candidates of a classic name,
// else the name itself.
QStringList fontCandidates(const QString &name);

} // namespace portome
