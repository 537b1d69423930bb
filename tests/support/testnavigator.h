/*
 * Wraps the program's navigator so a test can watch and redirect where the program goes. Each
 * overridden route first appends its own name to taken. Routes with a hook then call that hook
 * when it is set, and the program's route otherwise; routes without a hook always go on to the
 * program's route. Because recording comes before that choice, taken also lists routes a hook
 * replaced. Hooks and taken are public fields that a test sets or reads directly between steps.
 */
#pragma once
// The tests' navigator: the program's own routes, any of which a test may
// replace with a hook of its own; every route taken is recorded by name.
#include "app/navigator.h"

#include <QStringList>
#include <functional>
#include <map>

namespace portome::test {

// Inherits the base constructors, so it is built from the same context as the program's navigator
// and can stand in for it.
class TestNavigator : public AppNavigator {
public:
    using AppNavigator::AppNavigator;

    using DialogHook = std::function<void(PreviewWindow &, double top, double left)>;

    // hooks: set, they are taken instead of the program's route
    std::function<void(const QString &caption, const QString &label, double top, double left)> onOpenPreview;
    std::function<void(bool bookChanged)> onReturnToSearch;
    std::function<void()> onOpenListPrint;
    // Holds one hook per dialog kind. A dialog with no entry, or with an entry holding an empty
    // function, opens the program's own dialog.
    std::map<PreviewDialog, DialogHook> onPreviewDialog;
    std::function<SaveResult(PreviewWindow &)> onSaveList;
    std::function<QString(PreviewWindow &, const QString &)> onChoosePdfFile;
    // Single-file and multi-file choices have separate hooks. Setting one leaves the other on the
    // program's route.
    std::function<QString(QWidget &, const FileQuestion &)> onChooseFile;
    std::function<QStringList(QWidget &, const FileQuestion &)> onChooseFiles;

    // the routes taken, in order
    QStringList taken;

    void openList(ListKind kind) override
    {
        taken << QStringLiteral("openList");
        // This route has no hook, so a test can only see that it was taken.
        AppNavigator::openList(kind);
    }
    void openUserListChooser() override
    {
        taken << QStringLiteral("openUserListChooser");
        AppNavigator::openUserListChooser();
    }
    void openNewEntry() override
    {
        taken << QStringLiteral("openNewEntry");
        AppNavigator::openNewEntry();
    }
    void openPrintMenu() override
    {
        taken << QStringLiteral("openPrintMenu");
        AppNavigator::openPrintMenu();
    }
    void openImport() override
    {
        taken << QStringLiteral("openImport");
        AppNavigator::openImport();
    }
    void openContactsImport(QWidget &from) override
    {
        taken << QStringLiteral("openContactsImport");
        AppNavigator::openContactsImport(from);
    }
    void openContactsExport(QWidget &from) override
    {
        taken << QStringLiteral("openContactsExport");
        AppNavigator::openContactsExport(from);
    }
    void openCardRecord(int slot) override
    {
        taken << QStringLiteral("openCardRecord");
        AppNavigator::openCardRecord(slot);
    }
    void openEntryForChange(EntryListWindow &list) override
    {
        taken << QStringLiteral("openEntryForChange");
        AppNavigator::openEntryForChange(list);
    }
    PreviewWindow *openPreview(const QString &caption, const QString &label, double top, double left) override
    {
        taken << QStringLiteral("openPreview");
        // With the hook set no window is made, and the caller receives null instead of a preview.
        if (onOpenPreview) {
            onOpenPreview(caption, label, top, left);
            return nullptr;
        }
        return AppNavigator::openPreview(caption, label, top, left);
    }
    void returnToPrintMenu(double top, double left) override
    {
        taken << QStringLiteral("returnToPrintMenu");
        AppNavigator::returnToPrintMenu(top, left);
    }
    void returnToSearch(bool bookChanged) override
    {
        taken << QStringLiteral("returnToSearch");
        // The conditional expression is allowed here because both branches return void.
        onReturnToSearch ? onReturnToSearch(bookChanged) : AppNavigator::returnToSearch(bookChanged);
    }
    void openListPrint() override
    {
        taken << QStringLiteral("openListPrint");
        onOpenListPrint ? onOpenListPrint() : AppNavigator::openListPrint();
    }
    void openPreviewDialog(PreviewDialog dialog, PreviewWindow &preview, double top, double left) override
    {
        taken << QStringLiteral("openPreviewDialog");
        // Uses find rather than operator[] so that a lookup never adds an empty hook to the map.
        const auto hook = onPreviewDialog.find(dialog);
        if (hook != onPreviewDialog.end() && hook->second)
            hook->second(preview, top, left);
        else
            AppNavigator::openPreviewDialog(dialog, preview, top, left);
    }
    void prepareSenderEditor(PreviewWindow &preview) override
    {
        taken << QStringLiteral("prepareSenderEditor");
        AppNavigator::prepareSenderEditor(preview);
    }
    SaveResult saveList(PreviewWindow &preview) override
    {
        taken << QStringLiteral("saveList");
        // A set hook supplies the SaveResult the caller sees, in place of the program's own save.
        return onSaveList ? onSaveList(preview) : AppNavigator::saveList(preview);
    }
    QString choosePdfFile(PreviewWindow &preview, const QString &suggested) override
    {
        taken << QStringLiteral("choosePdfFile");
        // The suggested name is passed on unchanged, so a hook can check it or return it.
        return onChoosePdfFile ? onChoosePdfFile(preview, suggested) : AppNavigator::choosePdfFile(preview, suggested);
    }
    QStringList chooseFiles(QWidget &parent, const FileQuestion &question) override
    {
        taken << QStringLiteral("chooseFiles");
        return onChooseFiles ? onChooseFiles(parent, question) : AppNavigator::chooseFiles(parent, question);
    }
    void openPostalDataImport(QWidget &from) override
    {
        taken << QStringLiteral("openPostalDataImport");
        AppNavigator::openPostalDataImport(from);
    }
    void openPostalCheck(QWidget &from) override
    {
        taken << QStringLiteral("openPostalCheck");
        AppNavigator::openPostalCheck(from);
    }
    QString chooseFile(QWidget &parent, const FileQuestion &question) override
    {
        taken << QStringLiteral("chooseFile");
        return onChooseFile ? onChooseFile(parent, question) : AppNavigator::chooseFile(parent, question);
    }
};

} // namespace portome::test
