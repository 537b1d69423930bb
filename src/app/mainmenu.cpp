/*
 * Holds the main menu window and the version window. The menu binds its form's controls by object
 * name and wires each command button and menu action to a route of ctx_.nav. An event filter on
 * the buttons and the form surface drives the status line's hints. Closing the menu never closes
 * it directly: the close becomes a request to ctx_.endProgram, until ctx_.ending is set. Opening
 * the version window hides the menu and brings it back where the version window was when it
 * closed.
 */
#include "mainmenu.h"

#include "ui/appcontext.h"
#include "ui/forms.h"
#include "ui/icons.h"
#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome {

namespace {
// what the status line says while the mouse is on Command1 to Command7
const char16_t *const kHints[] = {
    u"登録している全住所録リストを見る",
    u"年賀状を出す人のリストを見る",
    u"お中元･お歳暮を出す人のリストを見る",
    u"ユーザー設定チェック欄のリストを見る",
    u"住所録へ新規登録する",
    u"はがき印刷メニューに行く",
    u"ぽるとめを終了する",
};
} // namespace

// Each control is looked up by its form name. Command5 to Command7 are bound twice: as named
// members, and as commands[4] to commands[6].
void MainMenu::Controls::bind(const FormWindow &w)
{
    w.bind(Command5, u"Command5"_s);
    w.bind(Command6, u"Command6"_s);
    w.bind(Command7, u"Command7"_s);
    w.bind(INPRTCSV, u"INPRTCSV"_s);
    w.bind(RENRAKUIN, u"RENRAKUIN"_s);
    w.bind(RENRAKUEXP, u"RENRAKUEXP"_s);
    w.bind(Label2, u"Label2"_s);
    w.bind(NENGAKIROKU, u"NENGAKIROKU"_s);
    w.bind(VINF, u"VINF"_s);
    w.bind(YUBINREAD, u"YUBINREAD"_s);
    w.bind(YUBINCHECK, u"YUBINCHECK"_s);
    // Form names count from 1, so index 0 builds "Command1" and index 6 builds "Command7".
    for (size_t i = 0; i < commands.size(); ++i)
        w.bind(commands[i], u"Command%1"_s.arg(i + 1));
}

MainMenu::MainMenu(AppContext &ctx) : ui::FormWindow(ui::forms::mainMenu()), ctx_(ctx)
{
    ui_.bind(*this);
    setWindowIcon(ui::programIcon());
    setAttribute(Qt::WA_QuitOnClose, false);
    // Mouse tracking makes MouseMove reach the filter without a pressed button. That lets the hint
    // clear as soon as the pointer moves over the bare form.
    surface()->setMouseTracking(true);
    surface()->installEventFilter(this);
    // Seven matches both the size of commands and the number of hints. menuButtonIcon is numbered
    // 1 to 7.
    for (int i = 0; i < 7; ++i) {
        QPushButton *b = ui_.commands[size_t(i)];
        b->setIcon(ui::menuButtonIcon(i + 1));
        b->setIconSize(QSize(24, 24));
        b->installEventFilter(this);
    }
    // Lets the form's background show behind the status text.
    ui_.Label2->setAttribute(Qt::WA_TranslucentBackground);

    // The first three buttons open these lists in order. The fourth, commands[3], opens the
    // chooser for user lists instead.
    const ListKind lists[] = {ListKind::All, ListKind::NewYear, ListKind::Gift};
    for (size_t i = 0; i < 3; ++i)
        connect(ui_.commands[i], &QPushButton::clicked, this, [this, kind = lists[i]] { ctx_.nav->openList(kind); });
    connect(ui_.commands[3], &QPushButton::clicked, this, [this] { ctx_.nav->openUserListChooser(); });
    connect(ui_.Command5, &QPushButton::clicked, this, &MainMenu::newEntry);
    connect(ui_.Command6, &QPushButton::clicked, this, [this] {
        // The wait cursor lasts until the lambda returns, which covers all of openPrintMenu's
        // work.
        ui::WaitCursor wait;
        ctx_.nav->openPrintMenu();
    });
    connect(ui_.Command7, &QPushButton::clicked, this, [this] {
        // Ending goes the same way as closing the window, through ctx_.endProgram.
        ctx_.endProgram(this);
    });
    connect(ui_.INPRTCSV, &QAction::triggered, this, [this] {
        ctx_.nav->openImport();
    });
    connect(ui_.RENRAKUIN, &QAction::triggered, this, [this] { ctx_.nav->openContactsImport(*this); });
    connect(ui_.RENRAKUEXP, &QAction::triggered, this, [this] { ctx_.nav->openContactsExport(*this); });
    connect(ui_.YUBINREAD, &QAction::triggered, this, [this] { ctx_.nav->openPostalDataImport(*this); });
    connect(ui_.YUBINCHECK, &QAction::triggered, this, [this] { ctx_.nav->openPostalCheck(*this); });
    connect(ui_.VINF, &QAction::triggered, this, &MainMenu::showAbout);
    connect(ui_.NENGAKIROKU, &QAction::triggered, this, [this] { ctx_.nav->openCardRecord(0); });
}

bool MainMenu::eventFilter(QObject *watched, QEvent *event)
{
    auto *status = ui_.Label2;
    if (event->type() == QEvent::Enter) {
        for (size_t i = 0; i < ui_.commands.size(); ++i) {
            // The hint is chosen by the button's index. For example, the pointer entering
            // commands[5] (Command6) shows the sixth hint, the one for the print menu.
            if (watched == ui_.commands[i]) {
                status->setText(QString::fromUtf16(kHints[i]));
                break;
            }
        }
    } else if (event->type() == QEvent::MouseMove && watched == surface()) {
        status->clear();
    }
    // The filter never consumes an event; every event also goes on to the base class.
    return ui::FormWindow::eventFilter(watched, event);
}

void MainMenu::closeEvent(QCloseEvent *event)
{
    // Once the program is ending, closes are accepted so the window can go. Before that, the close
    // is refused and endProgram decides what happens.
    if (ctx_.ending) {
        event->accept();
        return;
    }
    event->ignore();
    ctx_.endProgram(this);
}

void MainMenu::showAgainAt(double top, double left)
{
    ui::showWindowAt(this, top, left);
}

void MainMenu::bringCurrentWindowForward()
{
    // The target is chosen in order: the menu if it is visible, then the active modal dialog, then
    // the first visible non-popup top-level window in Qt's list. If none of these exist, the menu
    // itself is used.
    QWidget *target = nullptr;
    if (isVisible()) {
        target = this;
    } else if (QWidget *modal = QApplication::activeModalWidget()) {
        target = modal;
    } else {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->isWindow() && !(w->windowFlags() & Qt::Popup)) {
                target = w;
                break;
            }
        }
    }
    if (!target)
        target = this;
    // A minimized window is restored first. show, raise and activateWindow then bring it to the
    // front with focus.
    if (target->isMinimized())
        target->showNormal();
    target->show();
    target->raise();
    target->activateWindow();
}

void MainMenu::newEntry()
{
    ui::WaitCursor wait;
    // The limit is checked against the book's entry count. At or above kMaxNewEntries, only the
    // error is shown and no entry window opens.
    if (ctx_.book.entryCount >= kMaxNewEntries) {
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok, u"1500件以上は登録できません！"_s);
        return;
    }
    ctx_.nav->openNewEntry();
}

void MainMenu::showAbout()
{
    // The version window has no parent and deletes itself on close. It starts at the menu's
    // position and is then kept on the screen.
    auto *about = new AboutWindow();
    about->setAttribute(Qt::WA_DeleteOnClose);
    ui::moveWindowTwips(about, ui::windowTop(this), ui::windowLeft(this));
    ui::placeOnScreen(about);
    // the main menu comes back where the version window is when it closes
    connect(about, &AboutWindow::closed, this, [this, about] {
        // While the program is ending, the menu stays hidden.
        if (!ctx_.ending)
            showAgainAt(ui::windowTop(about), ui::windowLeft(about));
    });
    about->show();
    hide();
}

void AboutWindow::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Picture1, u"Picture1"_s);
}

AboutWindow::AboutWindow(QWidget *parent) : ui::FormWindow(ui::forms::about(), parent)
{
    ui_.bind(*this);
    setWindowIcon(ui::programIcon());
    auto *pic = ui_.Picture1;
    // A child label the size of the picture control shows the program icon scaled to that size.
    auto *icon = new QLabel(pic);
    icon->setPixmap(ui::programIcon().pixmap(pic->size()));
    icon->resize(pic->size());
    // The button goes through close(), so closeEvent runs and emits closed.
    connect(ui_.Command1, &QPushButton::clicked, this, &QWidget::close);
}

void AboutWindow::closeEvent(QCloseEvent *event)
{
    ui::FormWindow::closeEvent(event);
    // closed is emitted after the base handler, whatever that handler decided about the event.
    emit closed();
}

} // namespace portome
