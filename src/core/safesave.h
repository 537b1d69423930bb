#pragma once
// Every file the program writes goes through writeFileSafely: the new content
// goes to a temporary file beside the target, is flushed to the disk and then
// renamed over the target, so that a failed write never leaves a file short
// or empty.
#include <QByteArray>
#include <QString>
#include <optional>

namespace portome {

// Writes data to path. When backupPath is given and path exists, backupPath
// ends as a byte copy of path as it was before. Returns the cause of a
// failure (in Japanese, for the user), with both files left as they were.
std::optional<QString> writeFileSafely(const QString &path, const QByteArray &data,
                                       const QString &backupPath = {});

// Reads a whole file; nullopt with the cause when it cannot be read.
std::optional<QByteArray> readWholeFile(const QString &path, QString *cause = nullptr);

// Describes the last system error in words for the user.
QString describeErrno(int err);

} // namespace portome
