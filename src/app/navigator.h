#pragma once
// The program's ways between its windows: each route opens the window that
// the subsystem owning it provides.
#include "ui/navigator.h"

namespace portome {

struct AppContext;

class AppNavigator : public Navigator {
public:
    explicit AppNavigator(AppContext &ctx) : ctx_(ctx) {}

    void openList(int listButton) override;
    void openNewEntry() override;
    void openPrintMenu() override;
    void openImport() override;
    void openEntryForChange(EntryListWindow &list) override;
    void openPreview(const QString &caption, const QString &listLabel, double top, double left) override;
    void returnToSearch(bool bookChanged) override;
    void openListPrint() override;
    void openPreviewDialog(PreviewDialog dialog, PreviewWindow &preview, double top, double left) override;
    void prepareSenderEditor(PreviewWindow &preview) override;
    SaveResult saveList(PreviewWindow &preview) override;
    QString choosePdfFile(PreviewWindow &preview, const QString &suggested) override;

private:
    AppContext &ctx_;
};

} // namespace portome
