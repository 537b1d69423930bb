/*
 * Saves the book and the settings and carries out the steps of ending the program, showing each
 * failure to the user with its cause. endProgram first settles an unsaved book by asking, then
 * saves the settings with the main window's position, then exits through exitProgram when it is
 * set.
 */
#include "ui/appcontext.h"

#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QDir>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace portome {

bool AppContext::saveBook(QWidget *parent)
{
    std::optional<QString> cause;
    {
        // The wait cursor lasts only for the save, so it is gone before any alert appears.
        ui::WaitCursor wait;
        cause = Document::saveBook();
    }
    return told(parent, cause);
}

bool AppContext::told(QWidget *parent, const std::optional<QString> &cause)
{
    if (!cause)
        return true;
    messages->alert(parent, ui::Icon::Error, ui::Buttons::Ok,
                    u"住所録ファイル %1 を保存できませんでした。\n原因：%2\n\n"
                    "変更した内容は画面の上には残っていますが、ファイルには書かれていません。"_s
                        .arg(QDir::toNativeSeparators(dir.file(QString::fromLatin1(kBookFile))), *cause));
    return false;
}

bool AppContext::saveSettingsAtExit(QWidget *parent)
{
    for (;;) {
        std::optional<QString> cause;
        {
            ui::WaitCursor wait;
            // While settingsDamaged is set, the save is asked to keep the damaged file. Once a
            // save succeeds the flag drops, and later saves replace the file.
            cause = saveSettings(dir, settings, settingsDamaged ? OldSettings::KeepDamaged : OldSettings::Replace);
        }
        if (!cause) {
            settingsDamaged = false;
            return true;
        }
        const auto answer = messages->alert(
            parent, ui::Icon::Error, ui::Buttons::RetryCancel,
            u"設定ファイル %1 を保存できませんでした。\n原因：%2\n\n"
            "［再試行］でもう一度保存します。［キャンセル］で保存せずに終了します。"_s
                .arg(QDir::toNativeSeparators(dir.file(QString::fromLatin1(kSettingsFile))), *cause));
        // Any answer but Retry, including closing the box, ends the loop without saving.
        if (answer != ui::Answer::Retry)
            return false;
    }
}

bool AppContext::settleUnsavedBook(QWidget *parent)
{
    while (bookUnsaved) {
        const auto answer = messages->alert(
            parent, ui::Icon::Warning, ui::Buttons::YesNoCancel,
            u"住所録の変更が、まだ住所録ファイル %1 に保存されていません（保存に失敗しています）。\n"
            "このまま終了すると、その変更は失われます。\n\n"
            "［はい］もう一度保存してから終了します。\n"
            "［いいえ］保存せずに終了します。\n"
            "［キャンセル］終了せずに、ぽるとめに戻ります。"_s
                .arg(QDir::toNativeSeparators(dir.file(QString::fromLatin1(kBookFile)))));
        if (answer == ui::Answer::No)
            return true;
        // Cancel, or a closed box, returns to the program without ending it.
        if (answer != ui::Answer::Yes)
            return false;
        saveBook(parent); // on failure it says why, and the question comes again
    }
    return true;
}

void AppContext::endProgram(QWidget *parent)
{
    // Guards against a second end request while the question is open or after ending has begun.
    if (ending || askingToEnd)
        return;
    askingToEnd = true;
    const bool settled = settleUnsavedBook(parent);
    askingToEnd = false;
    if (!settled)
        return;
    ending = true;
    if (mainMenu) {
        settings.top = ui::windowTop(mainMenu);
        settings.left = ui::windowLeft(mainMenu);
    }
    // The result is not checked, so a settings file that cannot be saved does not stop the exit.
    saveSettingsAtExit(parent);
    // exitProgram may be unset, in which case nothing exits here.
    if (exitProgram)
        exitProgram(0);
}

} // namespace portome
