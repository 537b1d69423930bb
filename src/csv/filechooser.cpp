/*
 * Runs a file chooser over controls that belong to another form window, binding them by name. It
 * keeps the current directory, the file-type pattern and each drive's last directory. setDirectory
 * is the common path for every directory change: from the tree by activation or Enter, from the
 * drive box through chooseDrive, and from callers. Each call updates the path label and the drive
 * box, rebuilds the tree and relists both file lists. Clicks, keyboard selection and double-clicks
 * in File1 copy a name into Text1, and a double-click also emits fileActivated. The filling_ flag
 * stops list rebuilding from overwriting a typed name.
 */
#include "csv/filechooser.h"

#include "csv/folders.h"
#include "ui/builder.h"
#include "ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace portome::csv {

namespace {

// Tree rows carry their full path under kPathRole and their nesting under kDepthRole, which is
// read for indentation and for the hover check.
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kPathRole = Qt::UserRole;

// The order matters: chooseType treats index 0 as the CSV type and any other index as all files.
const QString kCsvType = u"CSVﾌｧｲﾙ(*.CSV)"_s;
const QString kAllType = u"すべてのﾌｧｲﾙ(*.*)"_s;

// The directory tree's rows stand indented by their depth.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        // Shifts the row's left edge right by its indent, so icon and text both move.
        o.rect.setLeft(o.rect.left() + indent(option, index));
        QStyledItemDelegate::paint(painter, o, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The hint is widened by the same indent, so a deep row's width covers its shifted text.
        s.rwidth() += indent(option, index);
        return s;
    }

private:
    static int indent(const QStyleOptionViewItem &option, const QModelIndex &index)
    {
        // The indent is depth times two thirds of a line height. For depth 3 and a 15 px font,
        // 3*15*2/3 gives 30 px.
        return index.data(kDepthRole).toInt() * option.fontMetrics.height() * 2 / 3;
    }
};

// Breaks text into lines of at most width, at any character.
QStringList breakLines(const QString &text, const QFontMetrics &fm, int width)
{
    QStringList lines;
    QString line;
    for (const QChar c : text) {
        // A line is closed only when it is non-empty, so a single character wider than width still
        // gets its own line. Empty text gives an empty list.
        if (!line.isEmpty() && fm.horizontalAdvance(line + c) > width) {
            lines << line;
            line.clear();
        }
        line += c;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// A name wider than its list shows whole on hover.
void showWholeNames(QListWidget *list)
{
    // The room is the viewport width less a 4 px margin. Indentation and icon room are added to
    // the text width the same way the delegate draws them.
    const int room = list->viewport()->width() - 4;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        const int indent = item->data(kDepthRole).toInt() * list->fontMetrics().height() * 2 / 3;
        const int iconRoom = item->icon().isNull() ? 0 : list->iconSize().width() + 6;
        if (list->fontMetrics().horizontalAdvance(item->text()) + indent + iconRoom > room)
            item->setToolTip(item->text());
    }
}

} // namespace

FileChooser::FileChooser(ui::FormWindow &window, ui::MessageService &messages, DriveList drives)
    : QObject(&window),
      window_(window),
      messages_(messages),
      drives_(drives ? std::move(drives) : DriveList(mountedDrives))
{
    // the chooser's part of the window it sits in
    window.bind(name_, u"Text1"_s);
    window.bind(files_, u"File1"_s);
    window.bind(allFiles_, u"File2"_s);
    window.bind(types_, u"Combo1"_s);
    window.bind(path_, u"Label5"_s);
    window.bind(tree_, u"Dir1"_s);
    window.bind(driveBox_, u"Drive1"_s);
    // Top alignment makes a path broken over lines start at the label's top.
    path_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tree_->setItemDelegate(new IndentDelegate(tree_));
    tree_->installEventFilter(this);
    name_->installEventFilter(this);

    connect(files_, &QListWidget::itemClicked, this, &FileChooser::fileClicked);
    // a row chosen by the keyboard counts as clicked; the row the list makes
    // current when it gets the focus does not, so a typed name stays
    connect(files_, &QListWidget::itemSelectionChanged, this, [this] {
        const auto chosen = files_->selectedItems();
        if (!chosen.isEmpty())
            fileClicked(chosen.first());
    });
    // The name is copied before fileActivated, so confirm already sees it in the box.
    connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        fileClicked(item);
        emit fileActivated();
    });
    connect(tree_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setDirectory(item->data(kPathRole).toString()); });
    connect(types_, &QComboBox::currentIndexChanged, this, &FileChooser::chooseType);
    // activated fires only for the user's choice. Programmatic changes in fillDrives and
    // selectDriveOf are also blocked, so they never start chooseDrive.
    connect(driveBox_, &QComboBox::activated, this,
            [this](int index) { chooseDrive(driveBox_->itemText(index)); });

    fillDrives();
    // the first type is chosen, which sets the file list's pattern
    types_->addItems({kCsvType, kAllType});
}

bool FileChooser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        // Enter in the directory tree opens the folder instead of pressing OK
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QListWidgetItem *item = tree_->currentItem())
                setDirectory(item->data(kPathRole).toString());
            // Return and Enter are consumed even with no current row, so they never reach the
            // window's default button.
            return true;
        }
    } else if (watched == name_ && event->type() == QEvent::FocusIn) {
        // getting the focus selects the whole name, also when it came by a click
        QTimer::singleShot(0, name_, [name = name_] { name->selectAll(); });
    }
    return QObject::eventFilter(watched, event);
}

// The name box is replaced only when it holds the other type's pattern or nothing. With "*.CSV"
// shown, choosing all files gives "*.*", while a typed name stays as it is.
void FileChooser::chooseType(int index)
{
    const QString text = name_->text();
    if (index == 0) {
        pattern_ = QString::fromLatin1(kCsvPattern);
        if (text == QLatin1String(kAllPattern) || text.isEmpty())
            name_->setText(QString::fromLatin1(kCsvPattern));
    } else {
        pattern_ = QString::fromLatin1(kAllPattern);
        if (text == QLatin1String(kCsvPattern) || text.isEmpty())
            name_->setText(QString::fromLatin1(kAllPattern));
    }
    refreshFiles();
}

void FileChooser::fillDrives()
{
    // The drive list is fetched again on each call. Its result replaces driveList_, which driveOf
    // consults.
    driveList_ = drives_();
    const QSignalBlocker block(driveBox_);
    driveBox_->clear();
    driveBox_->addItems(driveList_);
}

void FileChooser::selectDriveOf(const QString &dir)
{
    // When the drive is not in the box, as when the drive list lacks the "/" that driveOf falls
    // back to, it is added to both the box and driveList_.
    const QString drive = driveOf(dir, driveList_);
    const QSignalBlocker block(driveBox_);
    int index = driveBox_->findText(drive);
    if (index < 0) {
        driveBox_->addItem(drive);
        driveList_ << drive;
        index = driveBox_->count() - 1;
    }
    driveBox_->setCurrentIndex(index);
}

void FileChooser::setDirectory(const QString &dir)
{
    // cleanPath normalises the path first, for example "/home/a/../b/" becomes "/home/b". The
    // cleaned form is what lastDirectoryOn_ and the tree see.
    directory_ = QDir::cleanPath(dir);
    // Records this directory as its drive's last one, for chooseDrive to return to.
    lastDirectoryOn_[driveOf(directory_, driveList_)] = directory_;
    path_->setText(shownPath(directory_, *path_));
    path_->setToolTip(directory_);
    selectDriveOf(directory_);
    fillTree();
    refreshFiles();
}

void FileChooser::fillTree()
{
    const QSignalBlocker block(tree_);
    tree_->clear();
    const QIcon open = tree_->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = tree_->style()->standardIcon(QStyle::SP_DirClosedIcon);
    QListWidgetItem *current = nullptr;
    // Ancestors and the current directory get the open-folder icon, and their subfolders get the
    // closed one.
    for (const FolderRow &row : folderTree(directory_, driveOf(directory_, driveList_))) {
        auto *item = new QListWidgetItem(row.open ? open : closed, row.label, tree_);
        item->setData(kPathRole, row.path);
        item->setData(kDepthRole, row.depth);
        if (row.current)
            current = item;
    }
    // Tooltips are set after all rows exist, since the check needs each row's depth and icon.
    showWholeNames(tree_);
    if (current) {
        tree_->setCurrentItem(current);
        // The current directory is scrolled to the top so that its subfolders show below it.
        tree_->scrollToItem(current, QAbstractItemView::PositionAtTop);
    }
}

void FileChooser::refreshFiles()
{
    // Clearing and refilling File1 can change its selection, which would run fileClicked and
    // overwrite the typed name. The flag makes fileClicked ignore those changes.
    filling_ = true;
    files_->clear();
    files_->addItems(matchingFiles(directory_, pattern_));
    showWholeNames(files_);
    allFiles_->clear();
    // File2 always lists every file, hidden and system ones included, whatever type is chosen.
    allFiles_->addItems(matchingFiles(directory_, QString::fromLatin1(kAllPattern), true));
    filling_ = false;
}

QStringList FileChooser::allFiles() const
{
    QStringList names;
    for (int i = 0; i < allFiles_->count(); ++i)
        names << allFiles_->item(i)->text();
    return names;
}

void FileChooser::fileClicked(QListWidgetItem *item)
{
    if (filling_ || !item)
        return;
    name_->setText(item->text());
}

void FileChooser::chooseDrive(const QString &drive)
{
    for (;;) {
        if (canList(drive)) {
            const auto last = lastDirectoryOn_.find(drive);
            // The drive's last directory is used only while it can still be listed. Otherwise the
            // drive's root is used.
            const QString dir = last != lastDirectoryOn_.end() && canList(last->second) ? last->second : drive;
            setDirectory(dir);
            return;
        }
        const ui::Answer answer =
            messages_.alert(&window_, ui::Icon::Error, ui::Buttons::RetryCancel,
                            drive + u" にアクセスできません。\n\nデバイスの準備ができていません。"_s);
        // Retry loops to test the drive again. Cancel or any other answer puts the box back on the
        // drive of the directory still shown.
        if (answer != ui::Answer::Retry) {
            selectDriveOf(directory_);
            return;
        }
    }
}

QString FileChooser::shownPath(const QString &path, const QLabel &label)
{
    const QFontMetrics fm = label.fontMetrics();
    const int width = label.width() - 2;
    // The line budget is the label's height divided by the font height, at least 1. For a 30 px
    // label and a 15 px font it is 2.
    const int maxLines = std::max(1, label.height() / std::max(1, fm.height()));
    QStringList lines = breakLines(path, fm, width);
    // Drops one more leading character on each pass and puts "…" in front, until the lines fit or
    // the whole path is cut.
    for (qsizetype cut = 1; lines.size() > maxLines && cut < path.size(); ++cut)
        lines = breakLines(u"…"_s + path.mid(cut), fm, width);
    return lines.join(u'\n');
}

} // namespace portome::csv
