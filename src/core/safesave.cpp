#include "safesave.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Writes data into a new temporary file next to target; returns its name.
std::optional<QString> writeTemp(const QString &target, const QByteArray &data, QString &cause)
{
    const QByteArray tmpl = QFile::encodeName(target + QStringLiteral(".tmpXXXXXX"));
    std::string name(tmpl.constData(), tmpl.size());
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        cause = describeErrno(errno);
        return std::nullopt;
    }
    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            cause = describeErrno(errno);
            ::close(fd);
            ::unlink(name.c_str());
            return std::nullopt;
        }
        p += n;
        left -= n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        cause = describeErrno(errno);
        ::unlink(name.c_str());
        return std::nullopt;
    }
    // keep the usual permissions of a file the user creates
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(name.c_str(), 0666 & ~mask);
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
