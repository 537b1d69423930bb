/*
 * Implements the Navigator routes by forwarding each one to a free function of the subsystem that
 * owns the window, passing the shared AppContext. Windows the program keeps at most once are held
 * in QPointer fields. The current pointer goes in and the window to keep comes back, and a pointer
 * turns null once its window is deleted. The two file-choosing methods share lastFolder_, so each
 * dialog starts in the folder of the last file chosen through either of them.
 */
#include "app/navigator.h"

#include "ui/appcontext.h"
#include "browse/lists.h"
#include "compose/addresseeedit.h"
#include "compose/dialogs.h"
#include "compose/directselect.h"
#include "compose/preview.h"
#include "compose/sendereditor.h"
#include "contacts/reviewwindow.h"
#include "postaldata/postalwindows.h"
#include "csv/exchangedialog.h"
#include "entry/entrywindow.h"
#include "listprint/listpreview.h"
#include "compose/pdfsave.h"
#include "compose/printmenu.h"
#include "record/recordwindow.h"
#include "browse/searchwindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <utility>

namespace portome {

void AppNavigator::openList(ListKind kind)
{
    // search_ is replaced by whatever showList returns on every call.
    search_ = showList(ctx_, kind);
}

void AppNavigator::openUserListChooser()
{
    portome::openUserListChooser(ctx_);
}

void AppNavigator::openNewEntry()
{
    // std::exchange returns the old flag and sets it to true, so only the first call passes true.
    // openEntryForChange shares the flag, so whichever of the two opens an entry window first gets
    // true.
    openNewEntryWindow(ctx_, !std::exchange(entryWindowOpened_, true));
}

void AppNavigator::openPrintMenu()
{
    // The existing print menu, possibly null, is passed in so it can be reused; the returned one
    // is kept.
    printMenu_ = portome::openPrintMenu(ctx_, printMenu_);
}

void AppNavigator::openImport()
{
    csv::openImportDialog(ctx_);
}

void AppNavigator::openCardRecord(int slot)
{
    // The main menu's route passes slot 0.
    record_ = record::openRecordWindow(ctx_, record_, slot);
}

void AppNavigator::openContactsImport(QWidget &from)
{
    contacts::importContacts(ctx_, from);
}

void AppNavigator::openContactsExport(QWidget &from)
{
    contacts::exportContacts(ctx_, from);
}

void AppNavigator::openEntryForChange(EntryListWindow &list)
{
    openEntryWindowForChange(ctx_, list, !std::exchange(entryWindowOpened_, true));
}

PreviewWindow *AppNavigator::openPreview(const QString &caption, const QString &listLabel, double top, double left)
{
    // Each call replaces preview_ with the newly opened preview, which is also returned.
    preview_ = portome::openPreview(ctx_, caption, listLabel, top, left);
    return preview_;
}

bool AppNavigator::previewOpen() const
{
    // A deleted preview reads as null. isClosed covers a preview that is closed but still exists.
    return preview_ && !preview_->isClosed();
}

void AppNavigator::returnToPrintMenu(double top, double left)
{
    printMenu_ = portome::returnToPrintMenu(ctx_, printMenu_, top, left);
}

void AppNavigator::returnToSearch(bool bookChanged)
{
    // search_ is passed even when it is null because the search window has gone.
    portome::returnToSearch(ctx_, search_, bookChanged);
}

void AppNavigator::openListPrint()
{
    portome::openListPrint(ctx_, search_);
}

QWidget *AppNavigator::searchWindow() const
{
    return search_;
}

void AppNavigator::openPreviewDialog(PreviewDialog dialog, PreviewWindow &preview, double top, double left)
{
    // Each dialog kind has its own opener. Only the addressee editor takes no position.
    switch (dialog) {
    case PreviewDialog::DirectSelection:
        openDirectSelection(ctx_, preview, top, left);
        break;
    case PreviewDialog::Honorific:
        openHonorificDialog(ctx_, preview, top, left);
        break;
    case PreviewDialog::JointName:
        openJointNameDialog(ctx_, preview, top, left);
        break;
    case PreviewDialog::PrintPosition:
        openPrintPositionDialog(ctx_, preview, top, left);
        break;
    case PreviewDialog::EditAddressee:
        openAddresseeEditor(ctx_, preview);
        break;
    case PreviewDialog::SenderEditor:
        openSenderEditor(ctx_, preview, top, left);
        break;
    }
}

void AppNavigator::prepareSenderEditor(PreviewWindow &preview)
{
    portome::prepareSenderEditor(ctx_, preview);
}

SaveResult AppNavigator::saveList(PreviewWindow &preview)
{
    return csv::runSaveDialog(ctx_, preview);
}

QString AppNavigator::choosePdfFile(PreviewWindow &preview, const QString &suggested)
{
    return askPdfFileName(&preview, suggested);
}

QStringList AppNavigator::chooseFiles(QWidget &parent, const FileQuestion &question)
{
    // Home is used when no file has been chosen yet or the remembered folder is no longer a
    // directory.
    const QString folder = lastFolder_.isEmpty() || !QFileInfo(lastFolder_).isDir() ? QDir::homePath() : lastFolder_;
    const QStringList paths = QFileDialog::getOpenFileNames(&parent, question.caption, folder, question.filter);
    // Only the first chosen file's folder is remembered. A cancelled dialog returns an empty list
    // and leaves lastFolder_ unchanged.
    if (!paths.isEmpty())
        lastFolder_ = QFileInfo(paths.front()).absolutePath();
    return paths;
}

void AppNavigator::openPostalDataImport(QWidget &from)
{
    postaldata::importPostalData(ctx_, from);
}

void AppNavigator::openPostalCheck(QWidget &from)
{
    postaldata::openPostalCheck(ctx_, from);
}

QString AppNavigator::chooseFile(QWidget &parent, const FileQuestion &question)
{
    const QString folder = lastFolder_.isEmpty() || !QFileInfo(lastFolder_).isDir() ? QDir::homePath() : lastFolder_;
    // Save dialogs propose the suggested name inside the folder; open dialogs start in the folder
    // itself. For example, folder /home/u/docs and suggested name list.csv propose
    // /home/u/docs/list.csv.
    const QString path =
        question.mode == FileQuestion::Mode::Save
            ? QFileDialog::getSaveFileName(&parent, question.caption, QDir(folder).filePath(question.suggestedName),
                                           question.filter)
            : QFileDialog::getOpenFileName(&parent, question.caption, folder, question.filter);
    // A cancelled dialog returns an empty path and leaves the remembered folder as it was.
    if (!path.isEmpty())
        lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

} // namespace portome
