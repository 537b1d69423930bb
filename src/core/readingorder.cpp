#include "readingorder.h"

#include <QCollator>
#include <QLocale>

namespace portome {

namespace {
// One collator for the whole run, so that every sorted list agrees.
const QCollator &japaneseCollator()
{
    static const QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    return collator;
}
} // namespace

int compareReadings(const QString &a, const QString &b)
{
    return japaneseCollator().compare(a, b);
}

} // namespace portome
