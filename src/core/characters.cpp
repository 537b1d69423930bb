/*
 * Counts and slices text by characters: a high surrogate followed by a low one is one character,
 * and a lone surrogate counts as one too. offsetOf turns a character count into a code-unit offset
 * for the slicing functions.
 */
#include "characters.h"

namespace portome {

namespace {

// Where the n-th character begins, or the text's size when it has fewer.
qsizetype offsetOf(QStringView text, qsizetype n)
{
    qsizetype i = 0;
    for (; i < text.size() && n > 0; --n) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            i += 2;
        else
            ++i;
    }
    return i;
}

} // namespace

qsizetype characterCount(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

QString characterAt(QStringView text, qsizetype i)
{
    const qsizetype from = offsetOf(text, i);
    // The length is the offset of one character into the rest: 2 for a pair, 1 otherwise, 0 past
    // the end. For "𠮷a" and i=1, from is 2 and the length is 1.
    return text.sliced(from, offsetOf(text.sliced(from), 1)).toString();
}

QString firstCharacters(QStringView text, qsizetype n)
{
    return text.first(offsetOf(text, n)).toString();
}

QString charactersFrom(QStringView text, qsizetype n)
{
    return text.sliced(offsetOf(text, n)).toString();
}

} // namespace portome
