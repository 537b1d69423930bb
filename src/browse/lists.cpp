/*
 * Opens the address lists and the chooser of the user lists, and takes the user back from them.
 * showList fills a new search window from listlogic's rows, while the chooser opens user lists
 * through the navigator. The main menu is hidden while these windows are up and shown again when
 * the user backs out. The context's ending flag stops menus and message boxes from appearing
 * during shutdown.
 */
#include "lists.h"

#include "browse/searchwindow.h"
#include "ui/appcontext.h"
#include "entry/entrylogic.h"
#include "ui/forms_browse.h"
#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome {

SearchWindow *showList(AppContext &ctx, ListKind kind)
{
    ui::WaitCursor wait;
    ctx.listKind = kind;

    auto *w = new SearchWindow(ctx);
    QStringList rows = listRows(ctx.book, kind);
    sortRows(rows);
    w->setRows(rows);
    // All counts every entry from entryCount, so entries without a reading, which listRows skips,
    // still count there.
    const int count = kind == ListKind::All ? ctx.book.entryCount : int(rows.size());
    w->setWindowTitle(listCaption(listTitle(kind, ctx.settings), count));

    QWidget *menu = ctx.mainMenu;
    if (menu) {
        const ui::WindowPlace at = ui::placeAboveMenu(ui::placeOf(menu));
        ui::moveWindowTwips(w, at.top, at.left);
        ui::placeOnScreen(w);
    }
    const bool any = kind == ListKind::All ? ctx.book.entryCount != 0 : !rows.isEmpty();
    if (any && w->rowCount() > 0)
        w->selectRow(0);
    w->list()->setFocus(); // arrows and Enter work at once
    w->show();
    // the user lists' chooser closes itself once the list is open
    if (menu && int(kind) <= int(ListKind::Gift))
        menu->hide();
    return w;
}

void UserListChooser::Controls::bind(const FormWindow &w)
{
    w.bind(Command4, u"Command4"_s);
    // Buttons Command1 to Command3 fill columns[0] to [2] in that order.
    for (size_t i = 0; i < columns.size(); ++i)
        w.bind(columns[i], u"Command%1"_s.arg(i + 1));
}

UserListChooser::UserListChooser(AppContext &ctx) : ui::FormWindow(ui::forms::useBotan()), ctx_(ctx)
{
    ui_.bind(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    for (int k = 1; k <= 3; ++k) {
        QPushButton *b = ui_.columns[size_t(k - 1)];
        b->setText(chooserButtonCaption(ctx_.settings.checkNames[size_t(k - 1)]).replace(u'&', u"&&"_s)); // a name, not a shortcut
        // A column not in use leaves its button disabled.
        b->setEnabled(columnInUse(ctx_.settings, k));
        connect(b, &QPushButton::clicked, this, [this, k] {
            // Set before close() so closeEvent leaves the main menu hidden.
            toList_ = true;
            ctx_.nav->openList(ListKind(int(ListKind::User1) + k - 1));
            close();
        });
    }
    connect(ui_.Command4, &QPushButton::clicked, this, &QWidget::close);
    tellNoColumn_ = !columnInUse(ctx_.settings, 1) && !columnInUse(ctx_.settings, 2)
        && !columnInUse(ctx_.settings, 3);
}

bool UserListChooser::event(QEvent *event)
{
    // the box comes once the chooser is the active window, over it alone
    if (event->type() == QEvent::WindowActivate && tellNoColumn_) {
        // Cleared at once so the box comes on the first activation only.
        tellNoColumn_ = false;
        // Queued so the box opens after the activation has finished; the lambda checks again that
        // the chooser is visible and the program is not ending.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible() && !ctx_.ending)
                    ctx_.messages->alert(
                        this, ui::Icon::Information, ui::Buttons::Ok,
                        u"ここを使用する場合は、まずメインメニューに戻って新規登録ボタンを押してください。"
                        "新規登録画面内で、チェック項目のところの点線内の？ボタンを押すと、使い方が分かります。"_s);
            },
            Qt::QueuedConnection);
    }
    return ui::FormWindow::event(event);
}

void UserListChooser::closeEvent(QCloseEvent *event)
{
    // Cancelling the chooser brings the main menu back; opening a list or ending does not.
    if (!toList_ && !ctx_.ending && ctx_.mainMenu)
        ctx_.mainMenu->show();
    ui::FormWindow::closeEvent(event);
}

UserListChooser *openUserListChooser(AppContext &ctx)
{
    ui::WaitCursor wait;
    auto *w = new UserListChooser(ctx);
    if (QWidget *menu = ctx.mainMenu)
        ui::moveWindowTwips(w, ui::windowTop(menu), ui::windowLeft(menu));
    w->show();
    if (ctx.mainMenu)
        ctx.mainMenu->hide();
    // Activation sends the WindowActivate that event() waits for before it tells about unnamed
    // columns.
    w->activateWindow();
    return w;
}

void returnToSearch(AppContext &ctx, SearchWindow *w, bool bookChanged)
{
    if (!w) {
        if (ctx.mainMenu)
            ctx.mainMenu->show();
        return;
    }
    if (bookChanged) {
        // A changed book makes this window's rows stale, so it is closed rather than shown again.
        w->close();
    } else {
        w->show();
        w->activateWindow();
    }
}

} // namespace portome
