#include "workfile.h"

#include "codec.h"
#include "recordio.h"
#include "safesave.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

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
    // A working file is the program's own: it is made new each time and
    // never written or read through a link, which someone else sharing the
    // folder could have put in its place.
    if (auto cause = writeFileSafely(path, *bytes, {}, LinkRule::Replace))
        return WorkFileFailure{*cause};

    QString cause;
    const auto back = readWholeFile(path, &cause, kNoSizeLimit, LinkRule::Replace);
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

void removeWorkFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        ::unlink(name.constData());
}

} // namespace portome
