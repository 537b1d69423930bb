#include "safesave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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
// exist: a dangling link names the file a write creates). Only links of the
// user running the program are followed, and only to a file of that user:
// in a folder that others may write to, a link planted there must not turn
// a save into a write to somebody's other file.
std::optional<QString> followLinks(const QString &path, QString &cause)
{
    QString p = path;
    bool linked = false;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (!lstatOf(p, st) || !S_ISLNK(st.st_mode)) {
            if (linked && lstatOf(p, st) && st.st_uid != ::geteuid()) {
                cause = u"シンボリックリンクの指す先（%1）がほかのユーザーのファイルです"_s.arg(
                    QDir::toNativeSeparators(p));
                return std::nullopt;
            }
            return p;
        }
        if (st.st_uid != ::geteuid()) {
            cause = u"ほかのユーザーが作ったシンボリックリンクです（%1）"_s.arg(QDir::toNativeSeparators(p));
            return std::nullopt;
        }
        linked = true;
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

bool isTempSuffix(QStringView rest)
{
    if (rest.size() != 10 || !rest.startsWith(u".tmp"))
        return false;
    for (const QChar c : rest.sliced(4)) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')))
            return false;
    }
    return true;
}

// Removes a temporary file of the program's when no writer holds it: every
// writer keeps its temporary file locked until it is renamed into place, and
// the lock goes with a crashed process. Only the user's own regular files.
bool removeIfAbandoned(const QByteArray &name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st, now;
    bool removed = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        // still the same file under that name
        && ::lstat(name.constData(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

// What a crash while writing target left beside it: target's name followed
// by ".tmp" and six letters or digits.
void removeAbandonedTemps(const QString &target)
{
    const QString dir = directoryOf(target);
    const QString base = QFileInfo(target).fileName();
    DIR *d = ::opendir(enc(dir).constData());
    if (!d)
        return;
    while (const dirent *e = ::readdir(d)) {
        const QString entry = QFile::decodeName(e->d_name);
        if (entry.startsWith(base) && isTempSuffix(QStringView(entry).sliced(base.size())))
            removeIfAbandoned(enc(dir + u'/' + entry));
    }
    ::closedir(d);
}

// A temporary file beside its target. Where the file system allows it, it
// has no name while it is written (O_TMPFILE), so that a crash leaves
// nothing behind; it gets one only just before it is renamed over the
// target. Either way it stays locked until then.
struct TempFile {
    int fd = -1;
    QByteArray name; // empty while the file has no name
};

// Opens a new temporary file next to target, with the mode and owner of
// `like` (or the usual mode of a new file).
bool openTemp(const QString &target, const struct stat *like, TempFile &temp, QString &cause)
{
    temp = TempFile{};
    temp.fd = ::open(enc(directoryOf(target)).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (temp.fd < 0) {
        temp.name = enc(target + u".tmpXXXXXX"_s);
        temp.fd = ::mkostemp(temp.name.data(), O_CLOEXEC);
        if (temp.fd < 0) {
            cause = describeErrno(errno);
            return false;
        }
    }
    (void)::flock(temp.fd, LOCK_EX);
    auto fail = [&](int err) {
        cause = describeErrno(err);
        ::close(temp.fd);
        if (!temp.name.isEmpty())
            ::unlink(temp.name.constData());
        temp = TempFile{};
        return false;
    };
    mode_t mode;
    if (like) {
        // best effort: only root may give a file away
        if (like->st_uid != ::geteuid() || like->st_gid != ::getegid())
            (void)!::fchown(temp.fd, like->st_uid, like->st_gid);
        mode = like->st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(temp.fd, mode) != 0)
        return fail(errno);
    return true;
}

// Drops a temporary file that is not wanted after all.
void discardTemp(TempFile &temp)
{
    if (temp.fd >= 0)
        ::close(temp.fd);
    if (!temp.name.isEmpty())
        ::unlink(temp.name.constData());
    temp = TempFile{};
}

// Copies an anonymous file into a named temporary file, for a system where
// it cannot be linked into the folder (no /proc, say).
bool copyIntoNamed(TempFile &temp, const QString &target, QString &cause)
{
    QByteArray name = enc(target + u".tmpXXXXXX"_s);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        cause = describeErrno(errno);
        return false;
    }
    (void)::flock(fd, LOCK_EX);
    struct stat st;
    bool ok = ::fstat(temp.fd, &st) == 0 && ::fchmod(fd, st.st_mode & 07777) == 0;
    if (ok && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()))
        (void)!::fchown(fd, st.st_uid, st.st_gid);
    char buf[65536];
    for (off_t at = 0; ok;) {
        const ssize_t n = ::pread(temp.fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = writeAll(fd, buf, n);
        at += n;
    }
    if (ok)
        ok = ::fsync(fd) == 0;
    if (!ok) {
        cause = describeErrno(errno);
        ::close(fd);
        ::unlink(name.constData());
        return false;
    }
    ::close(temp.fd);
    temp.fd = fd;
    temp.name = name;
    return true;
}

// Gives an anonymous temporary file a name beside target.
bool nameTemp(TempFile &temp, const QString &target, QString &cause)
{
    if (!temp.name.isEmpty())
        return true;
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(temp.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = enc(target + u".tmp"_s);
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        if (::linkat(temp.fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0
            || (errno != EEXIST
                && ::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)) {
            temp.name = name;
            return true;
        }
        if (errno != EEXIST)
            return copyIntoNamed(temp, target, cause);
    }
    cause = describeErrno(EEXIST);
    return false;
}

// Flushes a temporary file and gives it its name; on failure it is removed.
bool finishTemp(TempFile &temp, const QString &target, QString &cause)
{
    if (::fsync(temp.fd) != 0) {
        cause = describeErrno(errno);
        discardTemp(temp);
        return false;
    }
    if (!nameTemp(temp, target, cause)) {
        discardTemp(temp);
        return false;
    }
    return true;
}

// Renames a finished temporary file over target and closes it (which ends
// its lock).
bool renameTempOver(TempFile &temp, const QString &target, QString &cause)
{
    if (std::rename(temp.name.constData(), enc(target).constData()) != 0) {
        cause = describeErrno(errno);
        discardTemp(temp);
        return false;
    }
    const int fd = std::exchange(temp.fd, -1);
    temp = TempFile{};
    if (::close(fd) != 0) {
        // the data was flushed already: only the close failed
        cause.clear();
    }
    return true;
}

// Writes data into a new temporary file next to target, with the mode and
// owner of `like` (or the usual mode of a new file), ready to be renamed.
bool writeTemp(const QString &target, const QByteArray &data, const struct stat *like, TempFile &temp,
               QString &cause)
{
    if (!openTemp(target, like, temp, cause))
        return false;
    if (!writeAll(temp.fd, data.constData(), data.size())) {
        cause = describeErrno(errno);
        discardTemp(temp);
        return false;
    }
    return finishTemp(temp, target, cause);
}

// The file a write to path replaces: links followed as the rule says, and
// refused when it may not be replaced. exists tells whether it is there; st
// holds its state.
std::optional<QString> writableTarget(const QString &path, LinkRule rule, struct stat &st, bool &exists,
                                      QString &cause)
{
    if (rule == LinkRule::Replace) {
        // whatever has the name is replaced, a link included, never written
        // through
        exists = lstatOf(path, st) && !S_ISLNK(st.st_mode);
        if (exists) {
            if (auto refused = refusal(path, st)) {
                cause = *refused;
                return std::nullopt;
            }
        }
        return path;
    }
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

QString fileName(const QString &path) { return QFileInfo(path).fileName(); }

} // namespace

struct SafeFileWriter::Temp : TempFile {};

SafeFileWriter::SafeFileWriter(QString path, LinkRule rule)
    : path_(std::move(path)), rule_(rule), temp_(std::make_unique<Temp>())
{
}

SafeFileWriter::~SafeFileWriter() { discardTemp(*temp_); }

std::optional<QString> SafeFileWriter::open()
{
    struct stat st;
    bool exists = false;
    const auto target = writableTarget(path_, rule_, st, exists, cause_);
    if (!target)
        return cause_;
    target_ = *target;
    removeAbandonedTemps(target_);
    if (!openTemp(target_, exists ? &st : nullptr, *temp_, cause_))
        return cause_;
    return std::nullopt;
}

bool SafeFileWriter::write(const char *data, qsizetype size)
{
    if (temp_->fd < 0) {
        if (cause_.isEmpty())
            cause_ = describeErrno(EBADF);
        return false;
    }
    if (!writeAll(temp_->fd, data, size)) {
        cause_ = describeErrno(errno);
        return false;
    }
    return true;
}

std::optional<QString> SafeFileWriter::commit()
{
    if (temp_->fd < 0)
        return cause_.isEmpty() ? describeErrno(EBADF) : cause_;
    if (!finishTemp(*temp_, target_, cause_) || !renameTempOver(*temp_, target_, cause_))
        return cause_;
    if (const int err = syncDirectory(directoryOf(target_)))
        return cause_ = describeErrno(err);
    return std::nullopt;
}

bool pathExists(const QString &path)
{
    struct stat st;
    return lstatOf(path, st);
}

std::optional<QByteArray> readWholeFile(const QString &path, QString *cause, qint64 limit, LinkRule rule)
{
    auto failed = [&](const QString &why) {
        if (cause)
            *cause = why;
        return std::nullopt;
    };
    // O_NONBLOCK: a pipe in place of the file must not hang the program
    const int fd = ::open(enc(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | (rule == LinkRule::Replace ? O_NOFOLLOW : 0));
    if (fd < 0) {
        const int err = errno;
        if (err == ELOOP && rule == LinkRule::Replace)
            return failed(u"シンボリックリンクになっています"_s);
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
                                       const QString &backupPath, LinkRule rule)
{
    QString cause;
    struct stat targetStat;
    bool targetExists = false;
    const auto target = writableTarget(path, rule, targetStat, targetExists, cause);
    if (!target)
        return cause;

    std::optional<QString> backupTarget;
    QByteArray old;
    if (!backupPath.isEmpty() && targetExists) {
        struct stat backupStat;
        bool backupExists = false;
        backupTarget = writableTarget(backupPath, rule, backupStat, backupExists, cause);
        if (!backupTarget)
            return fileName(backupPath) + u"："_s + cause;
        const auto bytes = readWholeFile(*target, &cause);
        if (!bytes)
            return cause;
        old = *bytes;
    }

    removeAbandonedTemps(*target);
    TempFile tmp;
    if (!writeTemp(*target, data, targetExists ? &targetStat : nullptr, tmp, cause))
        return cause;
    if (backupTarget) {
        // the copy keeps the mode of the file it copies: a private book has a
        // private backup
        removeAbandonedTemps(*backupTarget);
        TempFile backupTmp;
        if (!writeTemp(*backupTarget, old, &targetStat, backupTmp, cause)
            || !renameTempOver(backupTmp, *backupTarget, cause)) {
            discardTemp(tmp);
            return cause;
        }
    }
    if (!renameTempOver(tmp, *target, cause))
        return cause;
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
    (void)::flock(fd, LOCK_EX);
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
        if (removeIfAbandoned(enc(dir + u'/' + entry)))
            ++removed;
    }
    return removed;
}

} // namespace portome
