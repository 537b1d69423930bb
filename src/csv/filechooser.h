#pragma once
// The import and export dialog's own file chooser: the file name box Text1,
// the file list File1 (the files of the current directory that match the
// chosen type), the hidden list File2 (every file there), the type list
// Combo1, the path Label5, the directory tree Dir1 and the drive list Drive1.
// Drives are the mounted file systems, shown by their mount points.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace portome {
namespace ui {
class FormWindow;
class MessageService;
} // namespace ui

namespace csv {

using DriveList = std::function<QStringList()>;

class FileChooser : public QObject {
    Q_OBJECT
public:
    // Works on the controls of window; drives lists the mount points.
    FileChooser(ui::FormWindow &window, ui::MessageService &messages, DriveList drives);

    // Makes dir the directory list's directory: the tree, Label5, File1
    // and File2 follow it, and the drive list shows its drive.
    void setDirectory(const QString &dir);
    const QString &directory() const { return directory_; }

    // Lists the directory's files again (File1 and File2).
    void refreshFiles();
    // The names File2 holds: every file of the directory, hidden ones too.
    QStringList allFiles() const;

    // Chooses a drive as the user does in the drive list: its last
    // directory becomes current, or, when it cannot be read, the Retry/Cancel
    // box until it can or the user cancels.
    void chooseDrive(const QString &drive);

    // Text of the path label for a directory: broken over its two lines where
    // needed, and shortened at the front when even two are too few.
    static QString shownPath(const QString &path, const QLabel &label);

signals:
    // A double-click in the file list.
    void fileActivated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseType(int index);
    void fillDrives();
    void fillTree();
    void fileClicked(QListWidgetItem *item);
    void selectDriveOf(const QString &dir);

    ui::FormWindow &window_;
    ui::MessageService &messages_;
    DriveList drives_;
    QLineEdit *name_ = nullptr;
    QListWidget *files_ = nullptr;
    QListWidget *allFiles_ = nullptr;
    QComboBox *types_ = nullptr;
    QLabel *path_ = nullptr;
    QListWidget *tree_ = nullptr;
    QComboBox *driveBox_ = nullptr;
    QString directory_;
    QString pattern_;
    QStringList driveList_;
    std::map<QString, QString> lastDirectoryOn_; // each drive's current directory
    bool filling_ = false;
};

} // namespace csv
} // namespace portome
