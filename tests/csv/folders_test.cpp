/*
 * Checks the folder helpers against a real temporary directory and against fixed tables. It covers
 * which file names a pattern matches regardless of case, how a typed name is found among existing
 * names, which mount point a path belongs to, which mounts count as storage, and the folder tree
 * from a drive down to the current directory. Each test that writes to disk works in its own
 * QTemporaryDir, which is removed when it goes out of scope, so it starts from an empty folder.
 * mountedDrives is also called on the live system, so those checks read the machine's real mounts.
 */
#include "csv/folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace portome::csv;
using namespace Qt::StringLiterals;

namespace {
// Creates an empty file, or truncates an existing one, by opening it for writing; the QFile
// destructor closes it. ASSERT_TRUE in a void helper returns only from the helper, so a failed
// open marks the test failed but lets the caller go on.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
} // namespace

TEST(CsvFolders, PatternsMatchWithoutRegardToCase)
{
    QTemporaryDir tmp;
    // The names mix the case of the extension and include a name without a dot and a dot-file, so
    // each filter rule has a case to hit.
    for (const char16_t *name : {u"list.csv", u"LIST.CSV", u"b.Csv", u"notes.txt", u"README", u".hidden.csv"})
        touch(tmp.filePath(QString::fromUtf16(name)));
    // A folder whose name matches the csv pattern, to show that matchingFiles leaves directories
    // out while subfolders lists them.
    QDir(tmp.path()).mkdir(u"folder.csv"_s);

    // The expected list is ordered by name without regard to case, so "b.Csv" comes before both
    // spellings of "list", and the dot-file is absent by default.
    EXPECT_EQ(matchingFiles(tmp.path(), QString::fromLatin1(kCsvPattern)),
              (QStringList{u"b.Csv"_s, u"list.csv"_s, u"LIST.CSV"_s}));
    // "*.*" is every file, a name without a dot included; folders are no files
    EXPECT_EQ(matchingFiles(tmp.path(), QString::fromLatin1(kAllPattern)),
              (QStringList{u"b.Csv"_s, u"list.csv"_s, u"LIST.CSV"_s, u"notes.txt"_s, u"README"_s}));
    // The third argument adds hidden files. Only containment is checked here, so where hidden
    // names sort is left open.
    EXPECT_TRUE(matchingFiles(tmp.path(), QString::fromLatin1(kAllPattern), true).contains(u".hidden.csv"_s));
    EXPECT_EQ(subfolders(tmp.path()), QStringList{u"folder.csv"_s});
}

TEST(CsvFolders, TheNameAFileGoesByIgnoringCase)
{
    const QStringList names = {u"LIST.CSV"_s, u"list.csv"_s, u"other.csv"_s};
    EXPECT_EQ(sameNameIgnoringCase(names, u"list.csv"_s), u"list.csv"_s); // the exact one first
    // With no exact match, the first name in list order that is equal ignoring case is returned,
    // so "LIST.CSV" wins over the later "list.csv".
    EXPECT_EQ(sameNameIgnoringCase(names, u"List.Csv"_s), u"LIST.CSV"_s);
    // A name that matches nothing yields an empty QString.
    EXPECT_EQ(sameNameIgnoringCase(names, u"new.csv"_s), QString());
    EXPECT_TRUE(hasWildcard(u"*.CSV"_s));
    EXPECT_TRUE(hasWildcard(u"a?.csv"_s));
    // Only the characters * and ? make a wildcard; a non-ASCII name without them is taken
    // literally.
    EXPECT_FALSE(hasWildcard(u"住所録.csv"_s));
    // No second slash is added after a base that already ends in one.
    EXPECT_EQ(joinPath(u"/"_s, u"a.csv"_s), u"/a.csv"_s);
    EXPECT_EQ(joinPath(u"/home/u"_s, u"a.csv"_s), u"/home/u/a.csv"_s);
}

TEST(CsvFolders, DrivesAreMountPoints)
{
    const QStringList drives = {u"/"_s, u"/media/usb"_s, u"/home"_s};
    // The result is the longest mount point that equals the path or is a prefix of it ending at a
    // slash. Here "/media/usb" beats "/" for a folder below it.
    EXPECT_EQ(driveOf(u"/media/usb/年賀状"_s, drives), u"/media/usb"_s);
    EXPECT_EQ(driveOf(u"/media/usb"_s, drives), u"/media/usb"_s);
    // "/media/usbstick" shares the text "/media/usb" but not at a folder boundary, so it falls
    // back to "/".
    EXPECT_EQ(driveOf(u"/media/usbstick"_s, drives), u"/"_s);
    EXPECT_EQ(driveOf(u"/tmp"_s, drives), u"/"_s);
    // This part reads the machine's real mounts and expects "/" to come first.
    const QStringList mounted = mountedDrives();
    ASSERT_FALSE(mounted.isEmpty());
    EXPECT_EQ(mounted.first(), u"/"_s);
}

// Drives are where a user keeps files: disks, cards, sticks, shares; not
// the kernel's views, memory, images or other users' sandboxes.
TEST(CsvFolders, OnlyStorageIsADrive)
{
    // A mount entry given as root, device and file system type, with the answer isStorage should
    // give.
    struct Case {
        const char *root, *device, *type;
        bool drive;
    };
    // The same type can go either way depending on the root. vfat under /media is a drive but vfat
    // at /boot/efi is not, and overlay at "/" counts while overlay under /var/lib/docker does not,
    // so the decision looks at the root as well as the type.
    const Case cases[] = {
        {"/", "overlay", "overlay", true},
        {"/home", "/dev/sda3", "ext4", true},
        {"/media/taro/SDCARD", "/dev/mmcblk0p1", "vfat", true},
        {"/run/media/taro/USB", "/dev/sdb1", "exfat", true},
        {"/mnt/nas", "nas:/volume1", "nfs4", true},
        {"/mnt/win", "//pc/share", "cifs", true},
        {"/media/cdrom", "/dev/sr0", "iso9660", true},
        {"/proc", "proc", "proc", false},
        {"/sys/fs/cgroup", "cgroup2", "cgroup2", false},
        {"/dev/pts", "devpts", "devpts", false},
        {"/dev/shm", "tmpfs", "tmpfs", false},
        {"/run", "tmpfs", "tmpfs", false},
        {"/run/user/1000/doc", "portal", "fuse.portal", false},
        {"/run/user/1001/gvfs", "gvfsd-fuse", "fuse.gvfsd-fuse", false},
        {"/tmp", "tmpfs", "tmpfs", false},
        {"/snap/core22/1380", "/dev/loop3", "squashfs", false},
        {"/boot/efi", "/dev/sda1", "vfat", false},
        {"/var/lib/docker/overlay2/x/merged", "overlay", "overlay", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isStorage({QString::fromLatin1(c.root), c.device, c.type}), c.drive) << c.root;
    const QStringList mounted = mountedDrives();
    // On the live system these kernel mount roots must not be listed, even though they are
    // mounted.
    for (const char *never : {"/proc", "/sys", "/dev", "/run"})
        EXPECT_FALSE(mounted.contains(QString::fromLatin1(never))) << never;
    EXPECT_TRUE(mounted.contains(QDir::homePath()));
    // An absolute typed path ignores the base and has its doubled slash collapsed; a relative name
    // is joined to the base.
    EXPECT_EQ(typedPath(u"/home/u"_s, u"/tmp//x.csv"_s), u"/tmp/x.csv"_s);
    EXPECT_EQ(typedPath(u"/home/u"_s, u"x.csv"_s), u"/home/u/x.csv"_s);
}

TEST(CsvFolders, TreeFromTheDriveDownToTheCurrentDirectory)
{
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath(u"a/b/c"_s);
    QDir(tmp.path()).mkpath(u"a/b/d"_s);
    // A hidden folder beside c and d, which the tree is expected to leave out.
    QDir(tmp.path()).mkpath(u"a/b/.e"_s);
    const QString current = tmp.filePath(u"a/b"_s);
    const auto rows = folderTree(current, tmp.path());
    QStringList labels;
    QList<int> depths;
    for (const FolderRow &r : rows) {
        labels << r.label;
        depths << r.depth;
    }
    // Rows run from the drive down through each ancestor to the current folder, then list its
    // children one level deeper. The drive row shows its full path and the others show just their
    // folder name; ".e" is missing.
    EXPECT_EQ(labels, (QStringList{tmp.path(), u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(depths, (QList<int>{0, 1, 2, 3, 3}));
    // Row 2 is "b", the current folder, marked both current and open; its child "c" is a closed
    // row that carries its full path.
    EXPECT_TRUE(rows[2].current);
    EXPECT_TRUE(rows[2].open);
    EXPECT_FALSE(rows[3].open);
    EXPECT_EQ(rows[3].path, tmp.filePath(u"a/b/c"_s));

    // from the root of the whole file system
    const auto fromRoot = folderTree(current, u"/"_s);
    EXPECT_EQ(fromRoot.front().label, u"/"_s);
    // With "/" as the drive, the second row is the first component of the temporary path. For
    // example, for current "/tmp/xyz/a/b", section(u'/', 1, 1) gives "tmp" and the expected path
    // is "/tmp".
    EXPECT_EQ(fromRoot[1].path, u"/"_s + current.section(u'/', 1, 1));
    EXPECT_TRUE(canList(current));
    // canList is true for an existing folder and false for a path that does not exist.
    EXPECT_FALSE(canList(tmp.filePath(u"missing"_s)));
}
