#include "ui/fonts.h"

#include <QFontDatabase>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

struct Substitution {
    QString classic;
    QStringList candidates;  // the IPA font by its Latin and Japanese family names
};

const QList<Substitution> &substitutions()
{
    static const QList<Substitution> table = {
        {u"ＭＳ 明朝"_s, {u"IPAMincho"_s, u"IPA明朝"_s}},
        {u"ＭＳ Ｐ明朝"_s, {u"IPAPMincho"_s, u"IPA P明朝"_s}},
        {u"ＭＳ ゴシック"_s, {u"IPAGothic"_s, u"IPAゴシック"_s}},
        {u"ＭＳ Ｐゴシック"_s, {u"IPAPGothic"_s, u"IPA Pゴシック"_s}},
    };
    return table;
}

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
    for (const Substitution &s : substitutions()) {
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

QStringList verticalFontFamilies()
{
    const QStringList all = QFontDatabase::families();
    QStringList classic;
    for (const Substitution &s : substitutions()) {
        bool usable = installed(all, s.classic);
        for (const QString &sub : QFont::substitutes(s.classic))
            usable = usable || installed(all, sub);
        if (usable)
            classic << s.classic;
    }

    QStringList others;
    for (const QString &family : QFontDatabase::families(QFontDatabase::Japanese)) {
        if (family.startsWith(u'@') || QFontDatabase::isPrivateFamily(family))
            continue;
        if (classic.contains(family, Qt::CaseInsensitive) || others.contains(family, Qt::CaseInsensitive))
            continue;
        others << family;
    }
    std::sort(others.begin(), others.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return classic + others;
}

QFont uiFont(const QString &name, double pointSize, bool bold)
{
    QFont font(name);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace portome
