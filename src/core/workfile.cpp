#include "workfile.h"

#include "codec.h"
#include "recordio.h"
#include "safesave.h"

using namespace Qt::StringLiterals;

namespace portome {

std::optional<WorkFileFailure> passThroughWorkFile(const QString &path, const std::vector<QStringList> &records,
                                                    int fields, std::vector<QStringList> &readBack)
{
    QString text;
    for (const QStringList &r : records)
        writeRecord(text, r);
    QString bad;
    const auto bytes = encodeCp932(text, &bad);
    if (!bytes)
        return WorkFileFailure{unwritableCharsCause(bad)};
    if (auto cause = writeFileSafely(path, *bytes))
        return WorkFileFailure{*cause};

    QString cause;
    const auto back = readWholeFile(path, &cause);
    if (!back)
        return WorkFileFailure{cause, true};
    readBack.clear();
    readBack.reserve(records.size());
    RecordReader reader(decodeCp932(*back).text);
    std::vector<Field> rec;
    bool whole = true;
    // one record more than was written is already a mismatch
    while (!reader.atEnd() && readBack.size() <= records.size()) {
        if (!reader.readRecord(fields, rec)) {
            whole = false;
            break;
        }
        QStringList row;
        row.reserve(fields);
        for (const Field &f : rec)
            row.append(fieldText(f));
        readBack.push_back(std::move(row));
    }
    if (!whole || readBack.size() != records.size())
        return WorkFileFailure{u"書いた内容と読み戻した内容が合いません（\" を含む項目があります）"_s, true};
    return std::nullopt;
}

} // namespace portome
