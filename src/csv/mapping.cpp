/*
 * Converts the column mapping between the dialog's box texts, the int16 settings and whole
 * positions. A box text is kept as the double that leadingNumber gives, and it is rounded through
 * toInt16 only when a position or a settings value is asked for.
 */
#include "csv/mapping.h"

#include "core/settings.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace portome::csv {

QString itemCaption(int item)
{
    static const char16_t *const kCaptions[kMappedItems] = {u"氏名", u"〒番号", u"住所１", u"住所２", u"住所３"};
    // An item outside 0 to 4 gets the empty caption rather than an out-of-range read.
    return item >= 0 && item < kMappedItems ? QString::fromUtf16(kCaptions[item]) : QString();
}

CsvMapping CsvMapping::fromBoxTexts(const std::array<QString, kMappingBoxes> &texts)
{
    CsvMapping m;
    for (int i = 0; i < kMappedItems; ++i)
        m.positions[size_t(i)] = leadingNumber(texts[size_t(i)]);
    m.fieldsPerRecord = leadingNumber(texts[kMappedItems]);
    return m;
}

CsvMapping CsvMapping::fromSettings(const std::array<std::int16_t, kMappingBoxes> &inpf)
{
    CsvMapping m;
    for (int i = 0; i < kMappedItems; ++i)
        m.positions[size_t(i)] = inpf[size_t(i)];
    m.fieldsPerRecord = inpf[kMappedItems];
    return m;
}

int CsvMapping::position(int item) const
{
    const auto p = toInt16(positions[size_t(item)]);
    return p ? int(*p) : -1;
}

std::array<std::int16_t, kMappingBoxes> CsvMapping::settingsValues() const
{
    std::array<std::int16_t, kMappingBoxes> v{};
    for (int i = 0; i < kMappedItems; ++i)
        v[size_t(i)] = toInt16(positions[size_t(i)]).value_or(0);
    v[kMappedItems] = toInt16(fieldsPerRecord).value_or(0);
    return v;
}

std::optional<int> wholeNumberIn(double value, int low, int high)
{
    // NaN and infinities fail first, then fractions, then the range: with low 3 and high 20, the
    // value 3.5 fails, 21 fails, and 20.0 gives 20.
    if (!std::isfinite(value) || value != std::floor(value) || value < low || value > high)
        return std::nullopt;
    return int(value);
}

} // namespace portome::csv
