/*
 * Holds the file-system helpers behind the file chooser: joining paths, listing files by pattern
 * and subfolders, deciding which mounted volumes count as drives, mapping a path to its drive and
 * building the folder tree rows. Directory listings use QDir, while canList tries opendir, so a
 * directory that exists but cannot be read counts as not listable. mountedDrives feeds
 * FileChooser's drive box, folderTree feeds its tree, and driveOf links a path back to that drive
 * list by its longest matching prefix.
 */
#include "csv/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <dirent.h>

namespace portome::csv {

// Adds a separator only when needed: "/" with "etc" gives "/etc", and "/home" with "a" gives
// "/home/a".
QString joinPath(const QString &dir, const QString &name)
{
    if (dir.endsWith(u'/'))
        return dir + name;
    return dir + u'/' + name;
}

QString typedPath(const QString &dir, const QString &name)
{
    // An absolute name ignores dir and is cleaned. A relative one is joined to dir without
    // cleaning.
    if (name.startsWith(u'/'))
        return QDir::cleanPath(name);
    return joinPath(dir, name);
}

bool hasWildcard(const QString &name)
{
    return name.contains(u'*') || name.contains(u'?');
}

// An empty dir gives no names. Names are sorted without regard to case.
QStringList matchingFiles(const QString &dir, const QString &pattern, bool includeHidden)
{
    if (dir.isEmpty())
        return {};
    QDir d(dir);
    // "*.*" is every file; on this system a name need not hold a dot
    const QString filter = pattern == QLatin1String(kAllPattern) ? QStringLiteral("*") : pattern;
    d.setNameFilters({filter});
    QDir::Filters filters = QDir::Files; // without QDir::CaseSensitive: case does not count
    if (includeHidden)
        filters |= QDir::Hidden | QDir::System;
    d.setFilter(filters);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    return d.entryList();
}

QStringList subfolders(const QString &dir)
{
    if (dir.isEmpty())
        return {};
    QDir d(dir);
    d.setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    return d.entryList();
}

QString sameNameIgnoringCase(const QStringList &names, const QString &name)
{
    // An exact match wins. Otherwise the first name that matches ignoring case is returned in list
    // order, and an empty string when none does.
    if (names.contains(name))
        return name;
    for (const QString &n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    }
    return {};
}

bool isStorage(const Mount &m)
{
    // The root is always storage.
    if (m.root == u"/")
        return true;
    // where the system keeps its own views and other users' sandboxes;
    // removable media mounted for a user stay (/run/media/USER/…)
    for (const char *system : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot", "/var/lib", "/var/snap"}) {
        const QString dir = QString::fromLatin1(system);
        // The trailing "/" in the prefix test keeps "/sysdata" from counting as under "/sys".
        // Under these trees only /run/media/ mounts are kept, so "/run/media/u/stick" is kept and
        // "/run/user/1000" is not.
        if (m.root == dir || m.root.startsWith(dir + u'/'))
            return m.root.startsWith(QStringLiteral("/run/media/"));
    }
    static const QByteArray network[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "virtiofs"};
    for (const QByteArray &t : network) {
        // Network file systems count whatever their device string holds.
        if (m.type == t)
            return true;
    }
    // a disk, a card or a stick: a block device, not a loop-mounted image
    static const QByteArray images[] = {"squashfs", "iso9660", "udf", "erofs"};
    for (const QByteArray &t : images) {
        if (m.type == t)
            return !m.device.startsWith("/dev/loop");
    }
    // Any other mount needs a real device, so a tmpfs whose device is "tmpfs" is skipped.
    return m.device.startsWith("/dev/") && !m.device.startsWith("/dev/loop");
}

QStringList mountedDrives()
{
    QStringList drives;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        // a file bound into place is no drive, nor one the user cannot open
        if (!v.isValid() || drives.contains(root) || !isStorage({root, v.device(), v.fileSystemType()})
            || !canList(root))
            continue;
        drives << root;
    }
    std::sort(drives.begin(), drives.end(), [](const QString &a, const QString &b) {
        // "/" always sorts first, and the rest sort ignoring case.
        if ((a == u"/") != (b == u"/"))
            return a == u"/";
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // "/" is put first even when it was filtered out. The home directory is added at the end when
    // it is not already a mount point and can be listed.
    if (!drives.contains(QStringLiteral("/")))
        drives.prepend(QStringLiteral("/"));
    const QString home = QDir::homePath();
    if (!drives.contains(home) && canList(home))
        drives << home;
    return drives;
}

QString driveOf(const QString &path, const QStringList &drives)
{
    QString best = QStringLiteral("/");
    for (const QString &d : drives) {
        // The longest drive that equals the path or prefixes it at a separator wins. With "/" and
        // "/home", "/home/u" maps to "/home", while "/homeland" maps to "/".
        const bool under = path == d || path.startsWith(d.endsWith(u'/') ? d : d + u'/');
        if (under && d.size() > best.size())
            best = d;
    }
    return best;
}

std::vector<FolderRow> folderTree(const QString &current, const QString &drive)
{
    std::vector<FolderRow> rows;
    const QString cur = QDir::cleanPath(current);
    QString root = QDir::cleanPath(drive);
    // A current directory outside the drive puts the tree at "/" instead.
    if (root != u"/" && cur != root && !cur.startsWith(root + u'/'))
        root = QStringLiteral("/");
    rows.push_back({root, root, 0, true, cur == root});
    if (cur != root) {
        // For root "/home" and current "/home/u/docs", rest is "u/docs". This gives rows "u" at
        // depth 1 and "docs" at depth 2, which is marked current.
        const QString rest = cur.mid(root == u"/" ? 1 : root.size() + 1);
        QString path = root;
        int depth = 0;
        for (const QString &part : rest.split(u'/', Qt::SkipEmptyParts)) {
            path = joinPath(path, part);
            rows.push_back({path, part, ++depth, true, false});
        }
        rows.back().current = true;
    }
    // Subfolders of the current directory sit one level below the last row, so at depth 3 in the
    // example.
    const int depth = rows.back().depth + 1;
    for (const QString &f : subfolders(cur))
        rows.push_back({joinPath(cur, f), f, depth, false, false});
    return rows;
}

bool canList(const QString &dir)
{
    if (dir.isEmpty())
        return false;
    // The name is converted with QFile's file-name encoding, and the handle is closed at once:
    // only the ability to open the directory is tested.
    DIR *d = ::opendir(QFile::encodeName(dir).constData());
    if (!d)
        return false;
    ::closedir(d);
    return true;
}

} // namespace portome::csv
