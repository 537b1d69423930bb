#include "listprint/listfit.h"

#include <vector>

namespace portome {

namespace {

const QString kEllipsis = QStringLiteral("…");

// The places text may be cut: before every character, never inside a
// surrogate pair.
std::vector<qsizetype> cutPlaces(const QString &text)
{
    std::vector<qsizetype> places;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text[i].isLowSurrogate() || i == 0 || !text[i - 1].isHighSurrogate())
            places.push_back(i);
    return places;
}

} // namespace

FittedText fitToWidth(Printer &out, const QString &text, double width)
{
    const double whole = out.textWidth(text);
    if (whole <= width)
        return {text, 1};
    if (whole * kMinListNarrow <= width)
        return {text, width / whole};

    // the longest beginning that fits with its "…" at the limit; a longer
    // beginning is never narrower, so the search halves the places each time
    // (the whole text is known not to fit)
    const std::vector<qsizetype> places = cutPlaces(text);
    auto fits = [&](size_t k) { return out.textWidth(text.left(places[k]) + kEllipsis) * kMinListNarrow <= width; };
    size_t fitting = 0; // the "…" alone, when nothing else fits
    size_t tooLong = places.size();
    while (tooLong - fitting > 1) {
        const size_t mid = (fitting + tooLong) / 2;
        (fits(mid) ? fitting : tooLong) = mid;
    }
    const QString cut = text.left(places[fitting]) + kEllipsis;
    const double cutWidth = out.textWidth(cut);
    return {cut, cutWidth > width ? width / cutWidth : 1};
}

} // namespace portome
