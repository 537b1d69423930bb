#pragma once
// The program's ways between its windows: each route opens the window that
// the subsystem owning it provides. The windows the program has open at most
// once are known here, as the routes open them.
#include "ui/navigator.h"

#include <QPointer>

namespace portome {

struct AppContext;
class PrintMenu;
class SearchWindow;
namespace record {
class RecordWindow;
}

class AppNavigator : public Navigator {
public:
    explicit AppNavigator(AppContext &ctx) : ctx_(ctx) {}

    void openList(ListKind kind) override;
    void openUserListChooser() override;
    void openNewEntry() override;
    void openPrintMenu() override;
    void openImport() override;
    void openCardRecord(int slot) override;
    void openContactsImport(QWidget &from) override;
    void openContactsExport(QWidget &from) override;
    void openEntryForChange(EntryListWindow &list) override;
    PreviewWindow *openPreview(const QString &caption, const QString &listLabel, double top, double left) override;
    bool previewOpen() const override;
    void returnToPrintMenu(double top, double left) override;
    void returnToSearch(bool bookChanged) override;
    void openListPrint() override;
    QWidget *searchWindow() const override;
    void openPreviewDialog(PreviewDialog dialog, PreviewWindow &preview, double top, double left) override;
    void prepareSenderEditor(PreviewWindow &preview) override;
    SaveResult saveList(PreviewWindow &preview) override;
    QString choosePdfFile(PreviewWindow &preview, const QString &suggested) override;
    QString chooseFile(QWidget &parent, const FileQuestion &question) override;
    QStringList chooseFiles(QWidget &parent, const FileQuestion &question) override;
    void openPostalDataImport(QWidget &from) override;
    void openPostalCheck(QWidget &from) override;

private:
    AppContext &ctx_;
    QPointer<SearchWindow> search_;
    QPointer<PrintMenu> printMenu_;
    QPointer<PreviewWindow> preview_;
    QPointer<record::RecordWindow> record_;
    QString lastFolder_; // the folder of the file last chosen
    // the first entry window of a run shows the user columns' names as the
    // start-up set them
    bool entryWindowOpened_ = false;
};

} // namespace portome
