#pragma once
// Every file the program writes goes through writeFileSafely: the new content
// goes to a temporary file beside the target, is flushed to the disk and then
// renamed over the target, and the directory is flushed after the rename, so
// that a failed or interrupted write never leaves a file short or empty.
// The file written keeps the mode and owner of the file it replaces; a
// symbolic link of the user's stays a link and its target is written.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace portome {

// How a save treats a symbolic link in place of the file.
enum class LinkRule {
    // The link is written through, when the link and the file it points to
    // belong to the user running the program; anyone else's link is a
    // failed save. The user's files: the book, settings, senders, exports.
    FollowOwn,
    // Whatever has the name is replaced, a link included, and nothing is
    // ever written or read through a link. The working files.
    Replace,
};

// Writes data to path. When backupPath is given and path exists, backupPath
// ends as a byte copy of path as it was before (with path's mode). Returns
// the cause of a failure (in Japanese, for the user), with both files left as
// they were. A file without write permission is not replaced: that is a
// failure too. Temporary files a crash left beside path are removed first.
std::optional<QString> writeFileSafely(const QString &path, const QByteArray &data,
                                       const QString &backupPath = {}, LinkRule rule = LinkRule::FollowOwn);

// The same for a file written piece by piece, under the same rules (links
// followed, a read-only file refused, the old file's mode kept): open()
// makes the temporary file beside path, write() appends to it, commit()
// flushes it to the disk and renames it over path. A writer destroyed before
// commit() removes its temporary file and leaves path as it was.
class SafeFileWriter {
public:
    explicit SafeFileWriter(QString path, LinkRule rule = LinkRule::FollowOwn);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter &operator=(const SafeFileWriter &) = delete;

    // Returns the cause of a failure.
    std::optional<QString> open();
    bool write(const char *data, qsizetype size); // false: cause() says why
    std::optional<QString> commit();
    QString cause() const { return cause_; }

private:
    struct Temp;
    QString path_;
    LinkRule rule_;
    QString target_; // path with its links followed
    std::unique_ptr<Temp> temp_;
    QString cause_;
};

inline constexpr qint64 kNoSizeLimit = -1;

// Reads a whole regular file (through symbolic links, unless the rule is
// Replace); nullopt with the cause, in Japanese, when it cannot be read:
// missing, a dangling link, a directory or another kind of file, no
// permission, or larger than limit bytes (refused before it is read).
std::optional<QByteArray> readWholeFile(const QString &path, QString *cause = nullptr,
                                        qint64 limit = kNoSizeLimit, LinkRule rule = LinkRule::FollowOwn);

// True when something (a file, a directory, a link, even a dangling one)
// has this name.
bool pathExists(const QString &path);

// Replaces whatever is at path by a new file holding data, keeping what was
// there under a name no file has yet: keptName, then keptName.1,
// keptName.2, … (none is ever overwritten). A readable regular file (or the
// file a link points to) is copied aside and then replaced as
// writeFileSafely replaces it; anything else (a dangling link, a directory,
// an unreadable file) is swapped with the new file in one step. A crash at
// any point leaves path as it was or as it is meant to be.
struct Replacement {
    QString keptAs;                 // where the old content now is
    std::optional<QString> failure; // the cause, when nothing was replaced
};
Replacement replaceKeepingOld(const QString &path, const QByteArray &data, const QString &keptName);
// The name replaceKeepingOld would keep the old content under now.
QString nextFreeName(const QString &keptName);

// Removes what interrupted saves left in dir: the user's regular files named
// after one of names (or one of names, a dot and a number), followed by
// ".tmp" and six letters or digits, that no save is writing now. Returns how
// many it removed.
int removeLeftoverTemporaryFiles(const QString &dir, const QStringList &names);

// Describes a system error in words for the user.
QString describeErrno(int err);

// "12,345 バイト" for the boxes.
QString byteCount(qint64 bytes);

} // namespace portome
