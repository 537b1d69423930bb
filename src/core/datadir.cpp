/*
 * Builds the paths of the program's files inside one fixed directory, and lists the file names
 * that are saved through temporary files.
 */
#include "datadir.h"

#include <QDir>

namespace portome {

DataDir::DataDir(QString path) : path_(std::move(path)) {}

DataDir DataDir::current() { return DataDir(QDir::currentPath()); }

QString DataDir::file(const QString &name) const
{
    // A path that already ends in a slash, such as "/", gets no second one, so "/" gives
    // "/PORTOME0.DAT".
    if (path_.endsWith(u'/'))
        return path_ + name;
    return path_ + u'/' + name;
}

QStringList savedFileNames()
{
    QStringList names;
    for (const char *n : {kBookFile, kBookBackupFile, kSettingsFile, kSenderFile, kDamagedBookFile, kDamagedSettingsFile,
                          kDamagedSenderFile, kWorkFile1,
                          kWorkFile2, kWorkFile3})
        names << QString::fromLatin1(n);
    return names;
}

} // namespace portome
