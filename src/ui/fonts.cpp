#include "ui/fonts.h"

#include "core/fontnames.h"

#include <QFontDatabase>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

// "Family [Foundry]" -> "Family", as QFontDatabase lists families whose name
// more than one foundry uses.
QString plainFamily(const QString &family)
{
    const qsizetype bracket = family.indexOf(u" ["_s);
    return bracket < 0 ? family : family.left(bracket);
}

bool installed(const QStringList &families, const QString &name)
{
    return std::any_of(families.begin(), families.end(), [&](const QString &f) {
        return plainFamily(f).compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

void installFontSubstitutions()
{
    const QStringList families = QFontDatabase::families();
    for (const ClassicFont &s : classicFonts()) {
        QStringList present;
        for (const QString &c : s.candidates)
            if (installed(families, c))
                present << c;
        // Nothing installed: leave the name alone, so that the font falls
        // back as any unknown family does.
        if (!present.isEmpty())
            QFont::insertSubstitutions(s.classic, present);
    }
}

QFont uiFont(const QString &name, double pointSize, bool bold)
{
    QFont font(name);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace portome
