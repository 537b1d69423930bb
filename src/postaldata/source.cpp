#include "postaldata/source.h"

#include "postaldata/japanpost.h"

#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace portome::postaldata {

entry::PostalFiles postalFiles(const DataDir &dir)
{
    if (readDataInfo(dir).present) {
        entry::PostalFiles files{dir.file(QString::fromLatin1(kTownsFile)), dir.file(QString::fromLatin1(kOfficesFile))};
        files.utf8 = true;
        files.officesUtf8 = true;
        // towns brought in without the offices' list: the offices of the
        // dictionary, rather than none, so that no company's own code reads
        // as gone
        QFile offices(files.offices);
        bool any = false;
        if (offices.open(QIODevice::ReadOnly)) {
            while (!any && !offices.atEnd()) {
                const QByteArray line = offices.readLine(64);
                any = !line.isEmpty() && line[0] >= '0' && line[0] <= '9';
            }
        }
        if (!any) {
            files.offices = entry::PostalFiles::installed().offices;
            files.officesUtf8 = false;
        }
        return files;
    }
    return entry::PostalFiles::installed();
}

QString dataName(const DataDir &dir)
{
    const DataInfo info = readDataInfo(dir);
    if (info.present)
        return u"郵便番号データ：%1年%2月"_s.arg(info.month.year()).arg(info.month.month());
    // the dictionary's own stamp: ";; Time-stamp: <04 May 2022>"
    QFile f(entry::PostalFiles::installed().towns);
    if (f.open(QIODevice::ReadOnly)) {
        static const QRegularExpression stamp(u"Time-stamp: <[^>]*(\\d{4})>"_s);
        const auto m = stamp.match(QString::fromLatin1(f.read(1024)));
        if (m.hasMatch())
            return u"SKK辞書（%1年）"_s.arg(m.captured(1));
    }
    return u"SKK辞書"_s;
}

} // namespace portome::postaldata
