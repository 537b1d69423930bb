#pragma once
// Every file the program writes goes through writeFileSafely: the new content
// goes to a temporary file beside the target, is flushed to the disk and then
// renamed over the target, so that a failed write never leaves a file short
// or empty.
#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

namespace portome {

// Writes data to path. When backupPath is given and path exists, backupPath
// ends as a byte copy of path as it was before. Returns the cause of a
// failure (in Japanese, for the user), with both files left as they were.
std::optional<QString> writeFileSafely(const QString &path, const QByteArray &data,
                                       const QString &backupPath = {});

// The same for a file written piece by piece: open() makes the temporary
// file beside path, write() appends to it, commit() flushes it to the disk
// and renames it over path. A writer destroyed before commit() removes its
// temporary file and leaves path as it was.
class SafeFileWriter {
public:
    explicit SafeFileWriter(QString path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter &operator=(const SafeFileWriter &) = delete;

    // Returns the cause of a failure.
    std::optional<QString> open();
    bool write(const char *data, qsizetype size); // false: cause() says why
    std::optional<QString> commit();
    QString cause() const { return cause_; }

private:
    QString path_;
    std::string temp_;
    int fd_ = -1;
    QString cause_;
};

// Reads a whole file; nullopt with the cause when it cannot be read.
std::optional<QByteArray> readWholeFile(const QString &path, QString *cause = nullptr);

// Describes the last system error in words for the user.
QString describeErrno(int err);

} // namespace portome
