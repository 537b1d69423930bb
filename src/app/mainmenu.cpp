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
struct Hint {
    const char *button;
    const char16_t *text;
};
const Hint kHints[] = {
    {"Command1", u"登録している全住所録リストを見る"},
    {"Command2", u"年賀状を出す人のリストを見る"},
    {"Command3", u"お中元･お歳暮を出す人のリストを見る"},
    {"Command4", u"ユーザー設定チェック欄のリストを見る"},
    {"Command5", u"住所録へ新規登録する"},
    {"Command6", u"はがき印刷メニューに行く"},
    {"Command7", u"ぽるとめを終了する"},
};
} // namespace

MainMenu::MainMenu(AppContext &ctx) : ui::FormWindow(ui::forms::mainMenu()), ctx_(ctx)
{
    setWindowIcon(ui::programIcon());
    setAttribute(Qt::WA_QuitOnClose, false);
    surface()->setMouseTracking(true);
    surface()->installEventFilter(this);
    for (int i = 0; i < 7; ++i) {
        auto *b = ctl<QPushButton>(QString::fromLatin1(kHints[i].button));
        b->setIcon(ui::menuButtonIcon(i + 1));
        b->setIconSize(QSize(24, 24));
        b->installEventFilter(this);
    }
    ctl<QLabel>(u"Label2"_s)->setAttribute(Qt::WA_TranslucentBackground);

    for (int i = 1; i <= 4; ++i) {
        connect(ctl<QPushButton>(u"Command%1"_s.arg(i)), &QPushButton::clicked, this, [this, i] {
            ctx_.nav->openList(i);
        });
    }
    connect(ctl<QPushButton>(u"Command5"_s), &QPushButton::clicked, this, &MainMenu::newEntry);
    connect(ctl<QPushButton>(u"Command6"_s), &QPushButton::clicked, this, [this] {
        ui::WaitCursor wait;
        ctx_.nav->openPrintMenu();
    });
    connect(ctl<QPushButton>(u"Command7"_s), &QPushButton::clicked, this, [this] {
        ctx_.endProgram(this);
    });
    connect(findChild<QAction *>(u"INPRT"_s), &QAction::triggered, this, [this] {
        ctx_.nav->openImport();
    });
    connect(findChild<QAction *>(u"VINF"_s), &QAction::triggered, this, &MainMenu::showAbout);
}

bool MainMenu::eventFilter(QObject *watched, QEvent *event)
{
    auto *status = ctl<QLabel>(u"Label2"_s);
    if (event->type() == QEvent::Enter) {
        for (const Hint &h : kHints) {
            if (watched->objectName() == QLatin1String(h.button)) {
                status->setText(QString::fromUtf16(h.text));
                break;
            }
        }
    } else if (event->type() == QEvent::MouseMove && watched == surface()) {
        status->clear();
    }
    return ui::FormWindow::eventFilter(watched, event);
}

void MainMenu::closeEvent(QCloseEvent *event)
{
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
    if (target->isMinimized())
        target->showNormal();
    target->show();
    target->raise();
    target->activateWindow();
}

void MainMenu::newEntry()
{
    ui::WaitCursor wait;
    if (ctx_.book.entryCount >= kMaxNewEntries) {
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok, u"1500件以上は登録できません！"_s);
        return;
    }
    ctx_.editMode = EditMode::NewEntry;
    ctx_.nav->openNewEntry();
}

void MainMenu::showAbout()
{
    auto *about = new AboutWindow();
    about->setAttribute(Qt::WA_DeleteOnClose);
    ui::moveWindowTwips(about, ui::windowTop(this), ui::windowLeft(this));
    ui::placeOnScreen(about);
    // the main menu comes back where the version window is when it closes
    connect(about, &AboutWindow::closed, this, [this, about] {
        if (!ctx_.ending)
            showAgainAt(ui::windowTop(about), ui::windowLeft(about));
    });
    about->show();
    hide();
}

AboutWindow::AboutWindow(QWidget *parent) : ui::FormWindow(ui::forms::about(), parent)
{
    setWindowIcon(ui::programIcon());
    auto *pic = ctl<QWidget>(u"Picture1"_s);
    auto *icon = new QLabel(pic);
    icon->setPixmap(ui::programIcon().pixmap(pic->size()));
    icon->resize(pic->size());
    connect(ctl<QPushButton>(u"Command1"_s), &QPushButton::clicked, this, &QWidget::close);
}

void AboutWindow::closeEvent(QCloseEvent *event)
{
    ui::FormWindow::closeEvent(event);
    emit closed();
}

} // namespace portome
