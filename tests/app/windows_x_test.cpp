// Windows on a real X server with a window manager: a window's place in
// twips is its frame's corner, shown or not, and every place read back is the
// place set; fixed windows ask the window manager for the buttons they have.
// Runs under tests/support/under_x.sh; the offscreen platform has no frames.
#include "xprogram.h"

#include "support/controls.h"
#include "support/windows.h"
#include "ui/builder.h"
#include "ui/forms.h"
#include "ui/forms_browse.h"
#include "ui/forms_compose.h"
#include "ui/forms_csv.h"
#include "ui/forms_entry.h"
#include "ui/forms_listprint.h"
#include "ui/forms_print.h"
#include "ui/messages.h"
#include "ui/units.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Real message boxes over their windows (they give their parent window a
// native window of its own before it is shown), each closed with OK as soon
// as it is up.
struct DismissedBoxes {
    ui::QtMessageService service;
    QTimer timer;
    int count = 0;
    DismissedBoxes()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                if (box->isVisible()) {
                    ++count;
                    box->done(QMessageBox::Ok);
                }
            }
        });
        timer.start();
    }
};

// A fixed window of the program (the version window's definition).
ui::FormWindow *newWindow() { return new ui::FormWindow(ui::forms::about()); }

// Asks the window manager to draw only a border around a shown window, no
// title bar (the Motif hints: decorations, the border).
void askForBorderOnly(QWidget *w)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    QVERIFY(c);
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    QVERIFY(reply);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    const uint32_t hints[5] = {2, 0, 2, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(w->winId()), atom, atom, 32, 5, hints);
    xcb_flush(c);
}

} // namespace

class WindowsXTest : public QObject {
    Q_OBJECT
private slots:
    void returnFromTheEntryWindowLandsAtItsPlace();
    void changeWindowAfterWarningsLandsOnTheSearchWindow();
    void placedInEveryState();
    void movedByTheUserReadsWhereItWasLeft();
    void sizesInFormulasAreOuterSizes();
    void fixedWindowsAskForTheirButtonsOnly();
};

// The main menu at 1000, 1000 opens a new entry at 0, 0 (clamped); Esc, Esc:
// the main menu comes back at 1400, 2400, and the file says so.
void WindowsXTest::returnFromTheEntryWindowLandsAtItsPlace()
{
    Run run;
    writeSettings(run, 1000, 1000);
    QVERIFY(run.start());
    MainMenu *menu = run.menu();
    QCOMPARE(waitFrameAt(menu, px(1000, 1000)), px(1000, 1000));

    child<QPushButton>(menu, u"Command5"_s)->click();
    QWidget *entry = visibleWindow(u"DAT"_s);
    QVERIFY(entry);
    QCOMPARE(waitFrameAt(entry, QPoint(0, 0)), QPoint(0, 0));
    QCOMPARE(ui::windowTop(entry), 0.0);
    QCOMPARE(ui::windowLeft(entry), 0.0);

    press(entry, Qt::Key_Escape);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(waitFrameAt(menu, px(1400, 2400)), px(1400, 2400));
    press(menu, Qt::Key_Escape);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(topAndLeft(run), u"TOP=1400 LEFT=2400"_s);
}

// An entry whose third address line holds half-width katakana: the change
// window warns while it fills its boxes, before it is shown. It still opens
// with its frame on the search window's, and three Esc later the main menu
// is where it started.
void WindowsXTest::changeWindowAfterWarningsLandsOnTheSearchWindow()
{
    Run run;
    DismissedBoxes boxes;
    run.ctx.messages = &boxes.service;
    writeBytes(run.d.file(kBookFile),
               sjis(u",,,,,,,,,,,,,,,\r\n\"100-0001\",\"東京都千代田区\",\"\",\"ｱﾊﾟｰﾄ\",\"山田太郎\","
                    "\"やまだたろう\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\r\n"_s));
    QVERIFY(run.start());
    MainMenu *menu = run.menu();
    QCOMPARE(waitFrameAt(menu, px(1450, 2450)), px(1450, 2450));

    child<QPushButton>(menu, u"Command1"_s)->click();
    QWidget *search = visibleWindow(u"KENSAKU"_s);
    QVERIFY(search);
    QCOMPARE(waitFrameAt(search, px(50, 50)), px(50, 50));

    press(search, Qt::Key_Return);
    QVERIFY2(boxes.count > 0, "the half-width katakana were not refused");
    QWidget *change = visibleWindow(u"DAT"_s);
    QVERIFY(change);
    QCOMPARE(waitFrameAt(change, px(50, 50)), px(50, 50));

    press(change, Qt::Key_Escape);
    QTRY_VERIFY(search->isVisible());
    QCOMPARE(waitFrameAt(search, px(50, 50)), px(50, 50));
    press(search, Qt::Key_Escape);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(waitFrameAt(menu, px(1450, 2450)), px(1450, 2450));
    press(menu, Qt::Key_Escape);
    QCOMPARE(topAndLeft(run), u"TOP=1450 LEFT=2450"_s);
}

// Placed before it was ever made, made but not shown, placed and then made,
// shown and hidden, or shown: the frame lands where it was put, and the place reads back as the
// twips it was given, before and after it is shown.
void WindowsXTest::placedInEveryState()
{
    enum State { NeverMade, MadeNotShown, PlacedThenMade, Hidden, Shown };
    for (State state : {NeverMade, MadeNotShown, PlacedThenMade, Hidden, Shown}) {
        const QByteArray tag = QByteArray::number(int(state));
        std::unique_ptr<ui::FormWindow> w(newWindow());
        if (state == MadeNotShown) {
            w->winId();
        } else if (state == PlacedThenMade) { // as a box over a window not shown yet makes it
            ui::moveWindowTwips(w.get(), 3000, 3000);
            w->winId();
        } else if (state == Hidden || state == Shown) {
            ui::moveWindowTwips(w.get(), 3000, 3000);
            w->show();
            QVERIFY(waitFramed(w.get()));
            if (state == Hidden) {
                w->hide();
                QTest::qWait(100);
            }
        }
        const double top = 1501, left = 2999; // between two pixels
        ui::moveWindowTwips(w.get(), top, left);
        QCOMPARE(ui::windowTop(w.get()), top);
        QCOMPARE(ui::windowLeft(w.get()), left);
        w->show();
        QVERIFY2(waitFrameAt(w.get(), px(top, left)) == px(top, left), tag);
        QCOMPARE(ui::windowTop(w.get()), top);
        QCOMPARE(ui::windowLeft(w.get()), left);
        w->hide();
        QTest::qWait(100);
        QCOMPARE(ui::windowTop(w.get()), top);
        QCOMPARE(ui::windowLeft(w.get()), left);
    }
}

// A window the user moved (here the window manager moves it, as a drag
// does) reads back where the user left it, shown and once hidden.
void WindowsXTest::movedByTheUserReadsWhereItWasLeft()
{
    std::unique_ptr<ui::FormWindow> w(newWindow());
    ui::moveWindowTwips(w.get(), 1500, 1500);
    w->show();
    QVERIFY(waitFramed(w.get()));
    runX(u"xdotool"_s, {u"windowmove"_s, windowId(w.get()), u"400"_s, u"300"_s});
    QPoint left;
    for (int i = 0; i < 100 && left.y() < 250; ++i) {
        QTest::qWait(30);
        if (const auto f = xFrame(w.get()))
            left = f->outer.topLeft();
    }
    QVERIFY2(left.y() >= 250, "the window manager did not move the window");
    QTest::qWait(100);
    QCOMPARE(ui::twipsToPx(ui::windowTop(w.get())), left.y());
    QCOMPARE(ui::twipsToPx(ui::windowLeft(w.get())), left.x());
    w->hide();
    QTest::qWait(100);
    QCOMPARE(ui::twipsToPx(ui::windowTop(w.get())), left.y());
    QCOMPARE(ui::twipsToPx(ui::windowLeft(w.get())), left.x());
    // and the next window placed at its corner lands there
    std::unique_ptr<ui::FormWindow> next(newWindow());
    ui::moveWindowTwips(next.get(), ui::windowTop(w.get()), ui::windowLeft(w.get()));
    next->show();
    QCOMPARE(waitFrameAt(next.get(), left), left);
}

// Width and height are the outer size, frame included, shown or not: the
// bottom-right rule of placeOnScreen puts the frame's edge on the screen's,
// and a window centred on another has its frame centred on the other's.
void WindowsXTest::sizesInFormulasAreOuterSizes()
{
    std::unique_ptr<ui::FormWindow> shown(newWindow());
    ui::moveWindowTwips(shown.get(), 600, 600);
    shown->show();
    const auto frame = waitFramed(shown.get());
    QVERIFY(frame);
    QVERIFY2(frame->extents.top() > 0, "the window manager draws no title bar");
    QCOMPARE(ui::twipsToPx(ui::windowWidth(shown.get())), frame->outer.width());
    QCOMPARE(ui::twipsToPx(ui::windowHeight(shown.get())), frame->outer.height());

    const QRect screen = shown->screen()->geometry();
    for (bool shownBefore : {false, true}) {
        std::unique_ptr<ui::FormWindow> w(newWindow());
        if (shownBefore) {
            w->show();
            QVERIFY(waitFramed(w.get()));
            w->hide();
            QTest::qWait(100);
        }
        // outer size before the window (re)appears
        QCOMPARE(ui::twipsToPx(ui::windowHeight(w.get())), frame->outer.height());
        ui::moveWindowTwips(w.get(), 99999, 99999);
        ui::placeOnScreen(w.get());
        w->show();
        QVERIFY(waitFramed(w.get()));
        const auto placed = xFrame(w.get());
        QVERIFY(placed);
        QVERIFY2(qAbs(placed->outer.right() - screen.right()) <= 1, QByteArray::number(placed->outer.right()));
        QVERIFY2(qAbs(placed->outer.bottom() - screen.bottom()) <= 1, QByteArray::number(placed->outer.bottom()));

        // centred, frame on frame, on a window of another size and with a
        // frame of another height (a border without a title bar, as the
        // window manager draws it for the Motif hints asking for no title):
        // sizes without the frames would put it half a title bar off
        QWidget on;
        on.setFixedSize(700, 500);
        ui::moveWindowTwips(&on, 1500, 1500);
        on.show();
        QVERIFY(waitFramed(&on));
        askForBorderOnly(&on);
        QTRY_VERIFY2(xFrame(&on) && xFrame(&on)->extents.top() != frame->extents.top(),
                     "the window manager kept the title bar");
        w->hide();
        QTest::qWait(100);
        ui::centreWindowOn(w.get(), &on);
        w->show();
        QVERIFY(waitFramed(w.get()));
        const auto a = xFrame(w.get()), b = xFrame(&on);
        QVERIFY(a && b);
        QVERIFY2((a->outer.center() - b->outer.center()).manhattanLength() <= 2, "not centred frame on frame");
    }
}

// Fixed windows tell the window manager, in their flags and the Motif hints,
// that they move and close, never resize or maximise, and minimise only with
// a minimise button (the main menu). openbox honours no more than the
// resizing: it still offers to minimise any window (checked as it stands).
void WindowsXTest::fixedWindowsAskForTheirButtonsOnly()
{
    enum : qint64 { FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32,
                    DecorResize = 4, DecorMinimize = 32, DecorMaximize = 64 };
    const struct {
        const ui::FormDef &def;
        bool minimise;
    } cases[] = {
        {ui::forms::mainMenu(), true},  {ui::forms::about(), false},     {ui::forms::dat(), false},
        {ui::forms::useCheck(), false}, {ui::forms::kensaku(), false},   {ui::forms::printMenu(), false},
        {ui::forms::preview(), false},  {ui::forms::listPreview(), false}, {ui::forms::exchangeDialog(), false},
        {ui::forms::importHelp(), false}, {ui::forms::postalChoice(), false},
    };
    for (const auto &c : cases) {
        const QByteArray name = c.def.name.toLatin1();
        ui::FormWindow w(c.def);
        w.show();
        QVERIFY2(waitFramed(&w), name);
        QVERIFY2(!(w.windowFlags() & Qt::WindowMaximizeButtonHint), name);
        QCOMPARE(bool(w.windowFlags() & Qt::WindowMinimizeButtonHint), c.minimise);

        const QList<qint64> motif = xpropNumbers(&w, "_MOTIF_WM_HINTS"); // flags, functions, decorations...
        QVERIFY2(motif.size() == 5 && (motif[0] & 3) == 3, name);
        const qint64 functions = motif[1], decorations = motif[2];
        QVERIFY2((functions & (FuncMove | FuncClose)) == (FuncMove | FuncClose), name);
        QVERIFY2(!(functions & (FuncResize | FuncMaximize)), name);
        QCOMPARE(bool(functions & FuncMinimize), c.minimise);
        QVERIFY2(!(decorations & (DecorResize | DecorMaximize)), name);
        QCOMPARE(bool(decorations & DecorMinimize), c.minimise);

        const QString allowed = xprop(&w, "_NET_WM_ALLOWED_ACTIONS");
        QVERIFY2(allowed.contains(u"_NET_WM_ACTION_MOVE"_s), name);
        QVERIFY2(!allowed.contains(u"_NET_WM_ACTION_RESIZE"_s), name);
        QVERIFY2(!allowed.contains(u"_NET_WM_ACTION_MAXIMIZE"_s), name);
    }
}

QTEST_MAIN(WindowsXTest)
#include "windows_x_test.moc"
