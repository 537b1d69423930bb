#pragma once
// What the import and export dialog's own file chooser lists: the files of a
// directory that match the chosen pattern, its folders, the mounted file
// systems as drives, and the tree from a drive's root down to a directory.
// Patterns match without regard to case ("*.CSV" lists list.csv and
// LIST.CSV); paths are joined with "/".
#include <QString>
#include <QStringList>
#include <vector>

namespace portome::csv {

// The directory, "/" unless it already ends in one, and the name.
QString joinPath(const QString &dir, const QString &name);

// The file a typed name stands for: a full path ("/…") as it is, cleaned;
// any other name in dir.
QString typedPath(const QString &dir, const QString &name);

// True when the name holds a wildcard ("*" or "?"): it names no one file.
bool hasWildcard(const QString &name);

// The file list's patterns. "*.*" stands for every file, with or without a
// dot in its name.
inline constexpr const char *kCsvPattern = "*.CSV";
inline constexpr const char *kAllPattern = "*.*";

// The regular files of dir (symbolic links to files included) whose names
// match the pattern, without regard to case, sorted by name the same way.
// Hidden files are listed only when includeHidden is set.
QStringList matchingFiles(const QString &dir, const QString &pattern, bool includeHidden = false);

// The folders of dir, sorted by name without regard to case; hidden ones left out.
QStringList subfolders(const QString &dir);

// Of the names, the one the name stands for: an exact match first, else the
// first that differs only in the case of letters; empty when none does.
QString sameNameIgnoringCase(const QStringList &names, const QString &name);

// A mounted file system as the system lists it.
struct Mount {
    QString root;       // the mount point
    QByteArray device;  // "/dev/sdb1", "server:/export", "proc"…
    QByteArray type;    // "ext4", "vfat", "nfs", "proc", "tmpfs"…
};

// True when the mount holds files a user keeps: a disk, a card or a stick,
// or a network share; not the kernel's views (/proc, /sys, /dev, /run and
// their kind), memory file systems, installed images (snaps) or the
// mounts of other users' sandboxes under /run.
bool isStorage(const Mount &m);

// The drives of the file chooser: the root first, then the storage mounts
// the user can list, sorted, then the home folder (when not one of them).
QStringList mountedDrives();

// The drive (of the given mount points) that holds the path: the longest
// mount point the path lies under; "/" when none does.
QString driveOf(const QString &path, const QStringList &drives);

// One row of the directory tree: the folders from the drive's root down to
// the current directory (open), then the current directory's folders.
struct FolderRow {
    QString path;
    QString label; // the folder's own name; the root shows its whole path
    int depth = 0;
    bool open = false;    // the root, the current directory and those between
    bool current = false; // the current directory itself
};
std::vector<FolderRow> folderTree(const QString &current, const QString &drive);

// True when the directory exists and can be listed.
bool canList(const QString &dir);

} // namespace portome::csv
