/*
 * Text conversions that share one pass: runs of half-width katakana are widened to full-width
 * through NFKC normalization. Each of the reading, name and address conversions runs that pass
 * first and then maps single characters. No state is kept between calls, and each function returns
 * a new string.
 */
#include "contacts/kana.h"

using namespace Qt::StringLiterals;

namespace portome::contacts {

namespace {

bool halfWidthKana(QChar c)
{
    return c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F;
}

} // namespace

QString fullWidthKatakana(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (!halfWidthKana(text[i])) {
            out += text[i++];
            continue;
        }
        // a run of half-width kana at once, so that a sound mark composes
        // with the kana before it (ｶﾞ → ガ)
        qsizetype end = i;
        while (end < text.size() && halfWidthKana(text[end]))
            ++end;
        // Only the kana run is normalized, because NFKC over the whole text would also fold
        // full-width letters such as ＡＢＣ back to ABC. The output can be shorter than the input: ｶﾞ
        // is two characters in and ガ is one out.
        out += text.mid(i, end - i).normalized(QString::NormalizationForm_KC);
        i = end;
    }
    return out;
}

QString readingAsHiragana(const QString &text)
{
    QString out;
    for (const QChar c : fullWidthKatakana(text)) {
        const char16_t u = c.unicode();
        // ァ to ン map to hiragana by subtracting 0x60, for example カ U+30AB to か U+304B. ー and
        // anything outside these cases pass through unchanged.
        if (u == u'ヴ')
            out += u'ぶ';
        else if (u == u'ヵ')
            out += u'か';
        else if (u == u'ヶ')
            out += u'け';
        else if (u >= 0x30A1 && u <= 0x30F3)
            out += QChar(char16_t(u - 0x60));
        else if (u == u' ' || u == u'・' || u == u'　')
            out += u'　';
        else
            out += c;
    }
    // one space between the parts, none at the ends
    while (out.contains(u"　　"_s))
        out.replace(u"　　"_s, u"　"_s);
    while (out.startsWith(u'　'))
        out.remove(0, 1);
    while (out.endsWith(u'　'))
        out.chop(1);
    return out;
}

namespace {
bool missingDash(char16_t u)
{
    return u == 0x2010 || u == 0x2011 || u == 0x2012 || u == 0x2013 || u == 0x2212 || u == 0xFE63;
}
} // namespace

QString addressForm(const QString &text)
{
    // Widening runs first, so a half-width ｰ has already become ー before the dash pass. A plain
    // ASCII '-' is left as it is here.
    QString out = fullWidthKatakana(text);
    for (QChar &c : out) {
        if (missingDash(c.unicode()))
            c = u'－';
    }
    return out;
}

QString fullWidthText(const QString &text)
{
    QString out;
    for (const QChar c : fullWidthKatakana(text)) {
        const char16_t u = c.unicode();
        // ASCII letters and digits shift into the full-width block: 'A' 0x41 becomes 0x41 - 0x20 +
        // 0xFF00 = 0xFF21 'Ａ'. ASCII punctuation other than space and '-' is left unchanged.
        if (u == u' ')
            out += u'　';
        else if (u == u'-' || missingDash(u))
            out += u'－';
        else if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            out += QChar(char16_t(u - 0x20 + 0xFF00));
        else
            out += c;
    }
    return out;
}

} // namespace portome::contacts
