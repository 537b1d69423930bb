#include "safesave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace portome {

QString describeErrno(int err)
{
    switch (err) {
    case EACCES:
    case EPERM:
        return u"アクセスする権限がありません"_s;
    case EROFS:
        return u"読み取り専用の場所です"_s;
    case ENOSPC:
        return u"ディスクの空きが足りません"_s;
    case EDQUOT:
        return u"ディスクの使用量の上限を超えています"_s;
    case ENOENT:
        return u"ファイルまたはフォルダが見つかりません"_s;
    case EISDIR:
        return u"同じ名前のフォルダがあります"_s;
    case ENOTDIR:
        return u"場所の途中にフォルダではないものがあります"_s;
    case ELOOP:
        return u"シンボリックリンクが循環しています"_s;
    case ENAMETOOLONG:
        return u"ファイルの名前が長すぎます"_s;
    case EIO:
        return u"ディスクの読み書きでエラーが起きました"_s;
    case EMFILE:
    case ENFILE:
        return u"開いているファイルが多すぎます"_s;
    case EBUSY:
    case ETXTBSY:
        return u"ファイルがほかのプログラムで使われています"_s;
    case EFBIG:
        return u"ファイルが大きすぎます"_s;
    case EEXIST:
        return u"同じ名前のファイルがすでにあります"_s;
    default:
        return u"システムのエラーです（エラー番号 %1：%2）"_s.arg(err).arg(
            QString::fromLocal8Bit(std::strerror(err)));
    }
}

QString byteCount(qint64 bytes)
{
    return QLocale(QLocale::Japanese).toString(bytes) + u" バイト"_s;
}

namespace {

QByteArray enc(const QString &path) { return QFile::encodeName(path); }

bool lstatOf(const QString &path, struct stat &st) { return ::lstat(enc(path).constData(), &st) == 0; }

QString directoryOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return u"."_s;
    return slash == 0 ? u"/"_s : path.left(slash);
}

// Follows symbolic links to the file they finally name (which may not
// exist: a dangling link names the file a write creates).
std::optional<QString> followLinks(const QString &path, QString &cause)
{
    QString p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (!lstatOf(p, st) || !S_ISLNK(st.st_mode))
            return p;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(enc(p).constData(), buf, sizeof buf);
        if (n < 0) {
            cause = describeErrno(errno);
            return std::nullopt;
        }
        QString target = QFile::decodeName(QByteArray(buf, n));
        if (!target.startsWith(u'/'))
            target = directoryOf(p) + u'/' + target;
        p = target;
    }
    cause = describeErrno(ELOOP);
    return std::nullopt;
}

// Flushes a directory, so that a rename in it survives a power cut. Returns
// the error only when the disk failed; a directory that cannot be opened for
// it (no read permission) or flushed (some file systems) is as safe as it
// can be.
int syncDirectory(const QString &dir)
{
    const int fd = ::open(enc(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc == EIO || rc == ENOSPC || rc == EDQUOT ? rc : 0;
}

bool writeAll(int fd, const char *p, qsizetype left)
{
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Why an existing file may not be replaced, or nullopt.
std::optional<QString> refusal(const QString &path, const struct stat &st)
{
    if (S_ISDIR(st.st_mode))
        return describeErrno(EISDIR);
    if (!S_ISREG(st.st_mode))
        return u"通常のファイルではありません"_s;
    // the permission bits, not only access(): a read-only file stays
    // read-only for a user who could write it anyway (the owner of the
    // directory, or root)
    if ((st.st_mode & 0222) == 0)
        return u"読み取り専用のファイルです"_s;
    if (::access(enc(path).constData(), W_OK) != 0)
        return describeErrno(errno);
    return std::nullopt;
}

// Opens a new temporary file next to target, with the mode and owner of
// `like` (or the usual mode of a new file); name receives its name.
int openTemp(const QString &target, const struct stat *like, QByteArray &name, QString &cause)
{
    name = enc(target + u".tmpXXXXXX"_s);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        cause = describeErrno(errno);
        return -1;
    }
    mode_t mode;
    if (like) {
        // best effort: only root may give a file away
        if (like->st_uid != ::geteuid() || like->st_gid != ::getegid())
            (void)!::fchown(fd, like->st_uid, like->st_gid);
        mode = like->st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) {
        cause = describeErrno(errno);
        ::close(fd);
        ::unlink(name.constData());
        return -1;
    }
    return fd;
}

// Flushes and closes a temporary file; on failure it is removed.
bool closeTemp(int fd, const QByteArray &name, QString &cause)
{
    if (::fsync(fd) != 0) {
        cause = describeErrno(errno);
        ::close(fd);
        ::unlink(name.constData());
        return false;
    }
    if (::close(fd) != 0) {
        cause = describeErrno(errno);
        ::unlink(name.constData());
        return false;
    }
    return true;
}

// Writes data into a new temporary file next to target, with the mode and
// owner of `like` (or the usual mode of a new file); returns its name.
std::optional<QString> writeTemp(const QString &target, const QByteArray &data,
                                 const struct stat *like, QString &cause)
{
    QByteArray name;
    const int fd = openTemp(target, like, name, cause);
    if (fd < 0)
        return std::nullopt;
    if (!writeAll(fd, data.constData(), data.size())) {
        cause = describeErrno(errno);
        ::close(fd);
        ::unlink(name.constData());
        return std::nullopt;
    }
    if (!closeTemp(fd, name, cause))
        return std::nullopt;
    return QFile::decodeName(name);
}

// The file a write to path replaces: links followed, and refused when it
// may not be replaced. exists tells whether it is there; st holds its state.
std::optional<QString> writableTarget(const QString &path, struct stat &st, bool &exists, QString &cause)
{
    const auto target = followLinks(path, cause);
    if (!target)
        return std::nullopt;
    exists = ::stat(enc(*target).constData(), &st) == 0;
    if (exists) {
        if (auto refused = refusal(*target, st)) {
            cause = *refused;
            return std::nullopt;
        }
    }
    return target;
}

bool renameOver(const QString &from, const QString &to, QString &cause)
{
    if (std::rename(enc(from).constData(), enc(to).constData()) != 0) {
        cause = describeErrno(errno);
        return false;
    }
    return true;
}

QString fileName(const QString &path) { return QFileInfo(path).fileName(); }

} // namespace

SafeFileWriter::SafeFileWriter(QString path) : path_(std::move(path)) {}

SafeFileWriter::~SafeFileWriter()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.constData());
    }
}

std::optional<QString> SafeFileWriter::open()
{
    struct stat st;
    bool exists = false;
    const auto target = writableTarget(path_, st, exists, cause_);
    if (!target)
        return cause_;
    target_ = *target;
    fd_ = openTemp(target_, exists ? &st : nullptr, temp_, cause_);
    if (fd_ < 0)
        return cause_;
    return std::nullopt;
}

bool SafeFileWriter::write(const char *data, qsizetype size)
{
    if (fd_ < 0) {
        if (cause_.isEmpty())
            cause_ = describeErrno(EBADF);
        return false;
    }
    if (!writeAll(fd_, data, size)) {
        cause_ = describeErrno(errno);
        return false;
    }
    return true;
}

std::optional<QString> SafeFileWriter::commit()
{
    if (fd_ < 0)
        return cause_.isEmpty() ? describeErrno(EBADF) : cause_;
    const int fd = std::exchange(fd_, -1);
    if (!closeTemp(fd, temp_, cause_))
        return cause_;
    if (!renameOver(QFile::decodeName(temp_), target_, cause_)) {
        ::unlink(temp_.constData());
        return cause_;
    }
    if (const int err = syncDirectory(directoryOf(target_)))
        return cause_ = describeErrno(err);
    return std::nullopt;
}

bool pathExists(const QString &path)
{
    struct stat st;
    return lstatOf(path, st);
}

std::optional<QByteArray> readWholeFile(const QString &path, QString *cause, qint64 limit)
{
    auto failed = [&](const QString &why) {
        if (cause)
            *cause = why;
        return std::nullopt;
    };
    // O_NONBLOCK: a pipe in place of the file must not hang the program
    const int fd = ::open(enc(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        struct stat st;
        if (err == ENOENT && lstatOf(path, st) && S_ISLNK(st.st_mode)) {
            const QString target = QFileInfo(path).symLinkTarget();
            return failed(u"シンボリックリンクの指す先（%1）がありません"_s.arg(QDir::toNativeSeparators(target)));
        }
        return failed(describeErrno(err));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return failed(describeErrno(errno));
    if (S_ISDIR(st.st_mode))
        return failed(u"ファイルではなくフォルダです"_s);
    if (!S_ISREG(st.st_mode))
        return failed(u"通常のファイルではありません"_s);
    auto tooLarge = [&](qint64 size) {
        return failed(u"ファイルが大きすぎます（%1。この種類のファイルは %2 までです）"_s.arg(
            byteCount(size), byteCount(limit)));
    };
    if (limit >= 0 && st.st_size > limit)
        return tooLarge(st.st_size);
    QByteArray all;
    all.reserve(qsizetype(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(describeErrno(errno));
        }
        if (n == 0)
            break;
        all.append(buf, n);
        // the file may grow while it is read
        if (limit >= 0 && all.size() > limit)
            return tooLarge(all.size());
    }
    return all;
}

std::optional<QString> writeFileSafely(const QString &path, const QByteArray &data,
                                       const QString &backupPath)
{
    QString cause;
    struct stat targetStat;
    bool targetExists = false;
    const auto target = writableTarget(path, targetStat, targetExists, cause);
    if (!target)
        return cause;

    std::optional<QString> backupTarget;
    QByteArray old;
    if (!backupPath.isEmpty() && targetExists) {
        backupTarget = followLinks(backupPath, cause);
        if (!backupTarget)
            return fileName(backupPath) + u"："_s + cause;
        struct stat backupStat;
        if (::stat(enc(*backupTarget).constData(), &backupStat) == 0) {
            if (auto refused = refusal(*backupTarget, backupStat))
                return fileName(backupPath) + u"："_s + *refused;
        }
        const auto bytes = readWholeFile(*target, &cause);
        if (!bytes)
            return cause;
        old = *bytes;
    }

    const auto tmp = writeTemp(*target, data, targetExists ? &targetStat : nullptr, cause);
    if (!tmp)
        return cause;
    std::optional<QString> backupTmp;
    if (backupTarget) {
        // the copy keeps the mode of the file it copies: a private book has a
        // private backup
        backupTmp = writeTemp(*backupTarget, old, &targetStat, cause);
        if (!backupTmp) {
            QFile::remove(*tmp);
            return cause;
        }
        if (!renameOver(*backupTmp, *backupTarget, cause)) {
            QFile::remove(*tmp);
            QFile::remove(*backupTmp);
            return cause;
        }
    }
    if (!renameOver(*tmp, *target, cause)) {
        QFile::remove(*tmp);
        return cause;
    }
    // The file is in place; an error flushing its directory means the
    // disk itself is failing, which the user must hear about.
    int err = syncDirectory(directoryOf(*target));
    if (!err && backupTarget && directoryOf(*backupTarget) != directoryOf(*target))
        err = syncDirectory(directoryOf(*backupTarget));
    if (err)
        return describeErrno(err);
    return std::nullopt;
}

QString nextFreeName(const QString &keptName)
{
    if (!pathExists(keptName))
        return keptName;
    for (int n = 1;; ++n) {
        const QString candidate = keptName + u'.' + QString::number(n);
        if (!pathExists(candidate))
            return candidate;
    }
}

namespace {

// Renames without replacing anything; 0, EEXIST or the error.
int renameToNew(const QString &from, const QString &to)
{
    if (::renameat2(AT_FDCWD, enc(from).constData(), AT_FDCWD, enc(to).constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // a file system without the flag: the name was free a moment ago, and
    // the data directory is locked to this copy of the program
    if (pathExists(to))
        return EEXIST;
    return std::rename(enc(from).constData(), enc(to).constData()) == 0 ? 0 : errno;
}

// Copies an open regular file into a temporary file beside keptName, with
// its mode; returns the temporary file's name.
std::optional<QString> copyToTemp(int from, const struct stat &st, const QString &keptName, QString &cause)
{
    if (::lseek(from, 0, SEEK_SET) < 0) {
        cause = describeErrno(errno);
        return std::nullopt;
    }
    QByteArray name = enc(keptName + u".tmpXXXXXX"_s);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        cause = describeErrno(errno);
        return std::nullopt;
    }
    auto fail = [&](int err) {
        cause = describeErrno(err);
        ::close(fd);
        ::unlink(name.constData());
        return std::nullopt;
    };
    if (::fchmod(fd, st.st_mode & 07777) != 0)
        return fail(errno);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(from, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (n == 0)
            break;
        if (!writeAll(fd, buf, n))
            return fail(errno);
    }
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        cause = describeErrno(errno);
        ::unlink(name.constData());
        return std::nullopt;
    }
    return QFile::decodeName(name);
}

// Gives a finished file the first free name of keptName, keptName.1, …
std::optional<QString> settleUnderFreeName(const QString &file, const QString &keptName, QString &cause)
{
    for (int n = 0; n < 100000; ++n) {
        const QString candidate = n == 0 ? keptName : keptName + u'.' + QString::number(n);
        if (pathExists(candidate))
            continue;
        const int err = renameToNew(file, candidate);
        if (err == EEXIST)
            continue;
        if (err) {
            cause = describeErrno(err);
            return std::nullopt;
        }
        return candidate;
    }
    cause = describeErrno(EEXIST);
    return std::nullopt;
}

} // namespace

Replacement replaceKeepingOld(const QString &path, const QByteArray &data, const QString &keptName)
{
    Replacement r;
    QString cause;
    const int src = ::open(enc(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (src >= 0 && ::fstat(src, &st) == 0 && S_ISREG(st.st_mode)) {
        // a file that can be read: a copy of it is kept, then it is replaced
        // as every save replaces a file (a link keeps pointing at it)
        const auto tmp = copyToTemp(src, st, keptName, cause);
        ::close(src);
        std::optional<QString> kept;
        if (tmp) {
            kept = settleUnderFreeName(*tmp, keptName, cause);
            if (!kept)
                ::unlink(enc(*tmp).constData());
        }
        if (!kept) {
            r.failure = u"壊れたファイルを残せませんでした（%1）"_s.arg(cause);
            return r;
        }
        syncDirectory(directoryOf(*kept));
        r.keptAs = *kept;
        r.failure = writeFileSafely(path, data);
        return r;
    }
    if (src >= 0)
        ::close(src);

    // Anything else is kept whole: the new file is written under a free
    // kept name and then swapped with what is at path, in one step.
    QString fresh = nextFreeName(keptName);
    const QString tmpTarget = fresh;
    if (auto failed = writeFileSafely(tmpTarget, data)) {
        r.failure = *failed;
        return r;
    }
    if (::renameat2(AT_FDCWD, enc(tmpTarget).constData(), AT_FDCWD, enc(path).constData(), RENAME_EXCHANGE) == 0) {
        syncDirectory(directoryOf(path));
        r.keptAs = tmpTarget;
        return r;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        r.failure = describeErrno(errno);
        ::unlink(enc(tmpTarget).constData());
        return r;
    }
    // a file system that cannot swap: two renames, one right after the
    // other
    const auto kept = settleUnderFreeName(path, keptName, cause);
    if (!kept) {
        r.failure = cause;
        ::unlink(enc(tmpTarget).constData());
        return r;
    }
    if (std::rename(enc(tmpTarget).constData(), enc(path).constData()) != 0) {
        r.failure = describeErrno(errno);
        renameToNew(*kept, path);
        return r;
    }
    syncDirectory(directoryOf(path));
    r.keptAs = *kept;
    return r;
}

int removeLeftoverTemporaryFiles(const QString &dir, const QStringList &names)
{
    int removed = 0;
    const QStringList entries =
        QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    auto alnum = [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    for (const QString &entry : entries) {
        bool ours = false;
        for (const QString &name : names) {
            if (!entry.startsWith(name))
                continue;
            qsizetype p = name.size();
            // a numbered copy: name.1, name.2, …
            auto digit = [&](qsizetype i) { return i < entry.size() && entry.at(i) >= u'0' && entry.at(i) <= u'9'; };
            if (p + 1 < entry.size() && entry.at(p) == u'.' && digit(p + 1)) {
                ++p;
                while (digit(p))
                    ++p;
            }
            if (entry.mid(p, 4) != u".tmp"_s || entry.size() != p + 10)
                continue;
            ours = true;
            for (qsizetype i = p + 4; i < entry.size(); ++i)
                ours = ours && alnum(entry.at(i).unicode());
            if (ours)
                break;
        }
        if (!ours)
            continue;
        const QString full = dir + u'/' + entry;
        struct stat st;
        if (lstatOf(full, st) && S_ISREG(st.st_mode) && ::unlink(enc(full).constData()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace portome
