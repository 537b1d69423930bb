/*
 * Files are written and read whole through QFile: a write that cannot open the file stops the test
 * at once, while a read that cannot open it returns the text <missing>, so a comparison fails and
 * shows why.
 */
#pragma once
// Small helpers for tests that work on files in a scratch data directory.
#include "core/codec.h"
#include "core/datadir.h"

#include <QFile>
#include <QTemporaryDir>

namespace portome::test {

inline QByteArray sjis(const QString &text) { return *encodeCp932(text); }

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

struct ScratchDir {
    // Declared before dir so that it is made first; dir is built from its path, and the directory
    // is removed when the ScratchDir goes.
    QTemporaryDir tmp;
    DataDir dir{tmp.path()};
    QString file(const char *name) const { return dir.file(QString::fromLatin1(name)); }
};

} // namespace portome::test
