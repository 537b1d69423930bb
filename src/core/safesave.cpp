#include "safesave.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace portome {

QString describeErrno(int err)
{
    switch (err) {
    case EACCES:
    case EPERM:
        return QStringLiteral("書き込みが許可されていません");
    case EROFS:
        return QStringLiteral("読み取り専用の場所です");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空きが足りません");
    case ENOENT:
        return QStringLiteral("フォルダが見つかりません");
    default:
        return QString::fromLocal8Bit(std::strerror(err));
    }
}

namespace {

// A new temporary file next to target: its descriptor and name.
int createTemp(const QString &target, std::string &name, QString &cause)
{
    const QByteArray tmpl = QFile::encodeName(target + QStringLiteral(".tmpXXXXXX"));
    name.assign(tmpl.constData(), size_t(tmpl.size()));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        cause = describeErrno(errno);
    return fd;
}

bool writeAll(int fd, const char *p, qsizetype left, QString &cause)
{
    while (left > 0) {
        ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            cause = describeErrno(errno);
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Flushes and closes the temporary file and gives it the usual permissions
// of a file the user creates.
bool finishTemp(int fd, const std::string &name, QString &cause)
{
    if (::fsync(fd) != 0) {
        cause = describeErrno(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        cause = describeErrno(errno);
        return false;
    }
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(name.c_str(), 0666 & ~mask);
    return true;
}

// Writes data into a new temporary file next to target; returns its name.
std::optional<QString> writeTemp(const QString &target, const QByteArray &data, QString &cause)
{
    std::string name;
    const int fd = createTemp(target, name, cause);
    if (fd < 0)
        return std::nullopt;
    if (!writeAll(fd, data.constData(), data.size(), cause)) {
        ::close(fd);
        ::unlink(name.c_str());
        return std::nullopt;
    }
    if (!finishTemp(fd, name, cause)) {
        ::unlink(name.c_str());
        return std::nullopt;
    }
    return QFile::decodeName(QByteArray(name.c_str()));
}

bool renameOver(const QString &from, const QString &to, QString &cause)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        cause = describeErrno(errno);
        return false;
    }
    return true;
}

} // namespace

SafeFileWriter::SafeFileWriter(QString path) : path_(std::move(path)) {}

SafeFileWriter::~SafeFileWriter()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

std::optional<QString> SafeFileWriter::open()
{
    fd_ = createTemp(path_, temp_, cause_);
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
    return writeAll(fd_, data, size, cause_);
}

std::optional<QString> SafeFileWriter::commit()
{
    if (fd_ < 0)
        return cause_.isEmpty() ? describeErrno(EBADF) : cause_;
    const int fd = std::exchange(fd_, -1);
    if (!finishTemp(fd, temp_, cause_) || !renameOver(QFile::decodeName(QByteArray(temp_.c_str())), path_, cause_)) {
        ::unlink(temp_.c_str());
        return cause_;
    }
    return std::nullopt;
}

std::optional<QByteArray> readWholeFile(const QString &path, QString *cause)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (cause)
            *cause = f.errorString();
        return std::nullopt;
    }
    QByteArray all = f.readAll();
    if (f.error() != QFile::NoError) {
        if (cause)
            *cause = f.errorString();
        return std::nullopt;
    }
    return all;
}

std::optional<QString> writeFileSafely(const QString &path, const QByteArray &data,
                                       const QString &backupPath)
{
    QString cause;
    const auto tmp = writeTemp(path, data, cause);
    if (!tmp)
        return cause;

    std::optional<QString> backupTmp;
    if (!backupPath.isEmpty() && QFileInfo::exists(path)) {
        const auto old = readWholeFile(path, &cause);
        if (!old) {
            QFile::remove(*tmp);
            return cause;
        }
        backupTmp = writeTemp(backupPath, *old, cause);
        if (!backupTmp) {
            QFile::remove(*tmp);
            return cause;
        }
    }
    if (backupTmp && !renameOver(*backupTmp, backupPath, cause)) {
        QFile::remove(*tmp);
        QFile::remove(*backupTmp);
        return cause;
    }
    if (!renameOver(*tmp, path, cause)) {
        QFile::remove(*tmp);
        return cause;
    }
    return std::nullopt;
}

} // namespace portome
