/*
 * Maps each of the four classic Japanese font names to the IPA families that stand in for it, and
 * passes any other name through as its only candidate.
 */
#include "core/fontnames.h"

using namespace Qt::StringLiterals;

namespace portome {

const std::vector<ClassicFont> &classicFonts()
{
    // Built on the first call and shared by every later one.
    static const std::vector<ClassicFont> table = {
        {u"ＭＳ 明朝"_s, {u"IPAMincho"_s, u"IPA明朝"_s}},
        {u"ＭＳ Ｐ明朝"_s, {u"IPAPMincho"_s, u"IPA P明朝"_s}},
        {u"ＭＳ ゴシック"_s, {u"IPAGothic"_s, u"IPAゴシック"_s}},
        {u"ＭＳ Ｐゴシック"_s, {u"IPAPGothic"_s, u"IPA Pゴシック"_s}},
    };
    return table;
}

QStringList fontCandidates(const QString &name)
{
    for (const ClassicFont &f : classicFonts()) {
        if (f.classic == name)
            return f.candidates;
    }
    // An unknown name such as "Arial" yields {"Arial"}.
    return {name};
}

} // namespace portome
