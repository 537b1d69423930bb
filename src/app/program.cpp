#include "program.h"

#include "app/appcontext.h"
#include "app/mainmenu.h"
#include "app/routes.h"
#include "core/safesave.h"
#include "app/singleinstance.h"
#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace portome {

namespace {
QString nativePath(const DataDir &dir, const char *name)
{
    return QDir::toNativeSeparators(dir.file(QString::fromLatin1(name)));
}
} // namespace

Program::Program(AppContext &ctx, InstanceChannel &channel) : ctx_(ctx), channel_(channel) {}

Program::~Program()
{
    delete menu_.data();
}

void Program::stop(int code)
{
    ctx_.ending = true;
    exitCode_ = code;
    if (menu_)
        menu_->hide();
}

bool Program::start()
{
    // 1. one copy only: a second start hands over before it touches any file
    if (!channel_.acquire([this] {
            if (menu_)
                menu_->bringCurrentWindowForward();
        })) {
        exitCode_ = 0;
        return false;
    }
    ui::WaitCursor wait;

    // the data directory given on the command line or the user's data
    // folder exists from the first start on
    if (!makeDataDir())
        return false;

    // 2. the settings, before the main menu is first shown
    SettingsLoadResult loaded = loadSettings(ctx_.dir);
    ctx_.settings = loaded.settings;

    // 3. the main menu at its stored place
    menu_ = new MainMenu(ctx_);
    ctx_.mainMenu = menu_;
    installRoutes(ctx_);
    ui::moveWindowTwips(menu_, ctx_.settings.top, ctx_.settings.left);
    menu_->show();

    if (loaded.createError) {
        ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                             u"設定ファイル %1 を作成できませんでした。\n原因：%2"_s.arg(
                                 nativePath(ctx_.dir, kSettingsFile), *loaded.createError));
    }

    // 4. the address book, while the user sees the window and the hourglass
    return loadBook();
}

bool Program::makeDataDir()
{
    const QString path = ctx_.dir.path();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), ec);
    if (!ec && QFileInfo(path).isDir())
        return true;
    const QString cause = QFileInfo(path).exists() && !QFileInfo(path).isDir()
                              ? u"同じ名前のファイルがあります"_s
                              : describeErrno(ec.value());
    ctx_.messages->alert(nullptr, ui::Icon::Error, ui::Buttons::Ok,
                         u"データフォルダ %1 を作成できませんでした。\n原因：%2\n\nぽるとめを終了します。"_s.arg(
                             QDir::toNativeSeparators(path), cause));
    stop(1);
    return false;
}

bool Program::loadBook()
{
    const BookLoadResult r = loadAddressBook(ctx_.dir, ctx_.book);
    switch (r.status) {
    case BookLoadStatus::Loaded:
    case BookLoadStatus::Created:
        ctx_.bookConverted = false;
        return true;
    case BookLoadStatus::Converted:
        ctx_.bookConverted = true;
        return true;
    case BookLoadStatus::WriteFailed:
        ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                             u"住所録ファイル %1 を書き込めませんでした。\n原因：%2"_s.arg(
                                 nativePath(ctx_.dir, kBookFile), r.cause));
        return true;
    case BookLoadStatus::TooMany:
        ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                             u"ぽるとめは、1500件分までの住所録しか対応できません！"_s);
        stop(1);
        return false;
    case BookLoadStatus::Unreadable:
        ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                             u"住所録ファイル %1 を読み込めませんでした。\n原因：%2\n\nぽるとめを終了します。"_s
                                 .arg(nativePath(ctx_.dir, kBookFile), r.cause));
        stop(1);
        return false;
    case BookLoadStatus::Damaged:
        return offerBackup(r.cause);
    }
    return true;
}

bool Program::offerBackup(const QString &cause)
{
    const QString dat = nativePath(ctx_.dir, kBookFile);
    const QString oldPath = ctx_.dir.file(QString::fromLatin1(kBookBackupFile));
    bool usable = false;
    if (QFileInfo::exists(oldPath)) {
        if (const auto bytes = readWholeFile(oldPath)) {
            AddressBook probe;
            const auto st = parseAddressBook(*bytes, probe).status;
            usable = st == BookLoadStatus::Loaded || st == BookLoadStatus::Converted;
        }
    }
    if (!usable) {
        ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                             u"住所録ファイル %1 は壊れているため読み込めません。\n（%2）\n\n"
                             "元に戻せる PORTOME0.OLD もありません。"
                             "ファイルには何も手を付けずに、ぽるとめを終了します。"_s.arg(dat, cause));
        stop(1);
        return false;
    }
    const auto answer = ctx_.messages->alert(
        menu_, ui::Icon::Warning, ui::Buttons::YesNo,
        u"住所録ファイル %1 は壊れているため読み込めません。\n（%2）\n\n"
        "前回保存する前の住所録（PORTOME0.OLD）に戻しますか？\n\n"
        "［はい］壊れたファイルを PORTOME0.BAD として残し、PORTOME0.OLD の内容で始めます。\n"
        "［いいえ］ファイルには何も手を付けずに、ぽるとめを終了します。"_s.arg(dat, cause));
    if (answer != ui::Answer::Yes) {
        stop(1);
        return false;
    }
    if (const auto failed = restoreBookFromBackup(ctx_.dir)) {
        ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                             u"PORTOME0.OLD から住所録を戻せませんでした。\n原因：%1\n\nぽるとめを終了します。"_s
                                 .arg(*failed));
        stop(1);
        return false;
    }
    return loadBook();
}

} // namespace portome
