#include "builder.h"

#include "core/settings.h"

#include "units.h"
#include "wmhints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QKeyEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QApplication>
#include <map>
#include <memory>
#include <utility>

namespace portome::ui {

namespace {

// A straight line between two corners of its box.
class LineWidget : public QWidget {
public:
    LineWidget(QWidget *parent, bool rising) : QWidget(parent), rising_(rising)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QRect r = rect().adjusted(0, 0, -1, -1);
        if (rising_)
            p.drawLine(r.bottomLeft(), r.topRight());
        else
            p.drawLine(r.topLeft(), r.bottomRight());
    }

private:
    bool rising_;
};

QWidget *make(const ControlDef &c, QWidget *parent)
{
    switch (c.kind) {
    case Kind::Label: {
        auto *l = new QLabel(c.caption, parent);
        l->setTextFormat(Qt::PlainText); // entries are shown as typed, never as markup
        l->setProperty("autoSize", c.autoSize);
        return l;
    }
    case Kind::Button: {
        auto *b = new QPushButton(c.caption, parent);
        b->setAutoDefault(true); // a focused command button takes Enter
        return b;
    }
    case Kind::TextBox: {
        auto *e = new QLineEdit(c.caption, parent);
        // the user's own edits announce themselves just before the change;
        // any other change of text is the program's: caret to the start
        auto typed = std::make_shared<bool>(false);
        QObject::connect(e, &QLineEdit::textEdited, e, [typed] { *typed = true; });
        QObject::connect(e, &QLineEdit::textChanged, e, [e, typed] {
            if (!std::exchange(*typed, false))
                e->setCursorPosition(0);
        });
        return e;
    }
    case Kind::MemoBox: {
        auto *t = new QPlainTextEdit(c.caption, parent);
        t->setTabChangesFocus(true);
        return t;
    }
    case Kind::CheckBox:
        return new QCheckBox(c.caption, parent);
    case Kind::Option:
        return new QRadioButton(c.caption, parent);
    case Kind::Frame:
        return new QGroupBox(c.caption, parent);
    case Kind::Panel: {
        auto *f = new QFrame(parent);
        f->setFrameShape(QFrame::Panel);
        f->setFrameShadow(QFrame::Sunken);
        f->setAutoFillBackground(true);
        return f;
    }
    case Kind::Combo:
        return new QComboBox(parent);
    case Kind::ListBox: {
        // a row wider than the list keeps its whole text: the list scrolls
        // sideways to it, never shows an "…" of its own
        auto *l = new QListWidget(parent);
        l->setTextElideMode(Qt::ElideNone);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return l;
    }
    case Kind::HScroll:
        return new QScrollBar(Qt::Horizontal, parent);
    case Kind::VScroll:
        return new QScrollBar(Qt::Vertical, parent);
    case Kind::Picture: {
        auto *w = new QWidget(parent);
        return w;
    }
    case Kind::Line: {
        const bool rising = (c.width < 0) != (c.height < 0);
        return new LineWidget(parent, rising);
    }
    case Kind::Shape: {
        auto *f = new QFrame(parent);
        f->setFrameShape(QFrame::Box);
        return f;
    }
    }
    return new QWidget(parent);
}

} // namespace

void setBoxText(QLineEdit *box, const QString &text)
{
    if (box->text() == text)
        box->setCursorPosition(0);
    else
        box->setText(text);
}

void makeSpinButton(QScrollBar *bar, std::function<void(int step)> step)
{
    bar->setRange(-1, 1);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(0);
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar, step = std::move(step)](int value) {
        if (value == 0)
            return;
        {
            const QSignalBlocker block(bar);
            bar->setValue(0);
        }
        // the upper arrow lowers a vertical bar's value: it asks for one more
        step(value < 0 ? 1 : -1);
    });
}

void keepFromOneTo(QLineEdit *box, int high)
{
    const double value = leadingNumber(box->text());
    if (value < 1)
        box->setText(QStringLiteral("1"));
    else if (value > high)
        box->setText(QString::number(high));
    else
        return;
    box->selectAll();
}

QFont fontFor(const FontDef &f)
{
    QFont font(f.name.isEmpty() ? QStringLiteral("ＭＳ Ｐゴシック") : f.name);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    return font;
}

void buildControls(QWidget *surface, const FormDef &def)
{
    surface->setFont(fontFor(def.font));
    std::map<QString, QWidget *> made;
    for (const ControlDef &c : def.controls) {
        QWidget *parent = surface;
        if (!c.parent.isEmpty()) {
            auto it = made.find(c.parent);
            // a table mistake, in every build: a control placed nowhere
            // would be a window with a hole in it
            if (it == made.end())
                qFatal("form %s: control %s names the parent %s, which is not declared before it",
                       qPrintable(def.name), qPrintable(c.name), qPrintable(c.parent));
            parent = it->second;
        }
        QWidget *w = make(c, parent);
        w->setObjectName(c.name);
        if (!c.font.name.isEmpty())
            w->setFont(fontFor(c.font));
        // lines may run upward: their box is normalised
        int left = c.left, top = c.top, width = c.width, height = c.height;
        if (c.kind == Kind::Line) {
            if (width < 0) {
                left += width;
                width = -width;
            }
            if (height < 0) {
                top += height;
                height = -height;
            }
        }
        w->setGeometry(twipsToPx(left), twipsToPx(top), std::max(1, twipsToPx(width)),
                       std::max(1, twipsToPx(height)));
        if (c.autoSize)
            w->adjustSize(); // the label sizes itself to its text
        w->setVisible(c.visible);
        w->setEnabled(c.enabled);
        made[c.name] = w;
    }
}

FormWindow::FormWindow(const FormDef &def, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(def.name);
    setWindowTitle(def.caption);
    Qt::WindowFlags flags = (def.dialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (def.minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    minimizeButton_ = def.minimizeButton;
    trackPlacement(this);

    surface_ = new QWidget(this);
    surface_->setObjectName(def.name + QStringLiteral("_surface"));
    surface_->setFixedSize(twipsToPx(def.width), twipsToPx(def.height));
    setCentralWidget(surface_);
    buildControls(surface_, def);

    if (!def.menus.empty()) {
        QMenuBar *bar = menuBar();
        bar->setFont(fontFor(def.font));
        std::function<void(QWidget *, const MenuDef &)> add = [&](QWidget *into, const MenuDef &m) {
            if (m.items.empty()) {
                // "-" is a separator: a plain line, no text for the style to draw
                const bool separator = m.caption == u"-";
                auto *a = new QAction(separator ? QString() : m.caption, this);
                a->setSeparator(separator);
                a->setObjectName(m.name);
                a->setCheckable(m.checkable);
                a->setVisible(m.visible);
                into->addAction(a);
                return;
            }
            auto *menu = new QMenu(m.caption, into);
            menu->setObjectName(m.name);
            menu->menuAction()->setObjectName(m.name);
            menu->menuAction()->setVisible(m.visible);
            into->addAction(menu->menuAction());
            for (const MenuDef &sub : m.items)
                add(menu, sub);
        };
        for (const MenuDef &m : def.menus)
            add(bar, m);
    }
    installRoles(def);
    adjustSize();
    setFixedSize(sizeHint());
}

namespace {

// Whether the object is this window's own: windows opened over it are its
// children too, and their controls carry names of their own forms.
bool ownedBy(const QObject *o, const FormWindow *window)
{
    for (const QObject *p = o->parent(); p; p = p->parent()) {
        if (qobject_cast<const FormWindow *>(p))
            return p == window;
    }
    return false;
}

template <class T> QList<T *> ownChildren(const FormWindow *window, const QString &name)
{
    QList<T *> found = window->findChildren<T *>(name);
    found.removeIf([window](const T *c) { return !ownedBy(c, window); });
    return found;
}

} // namespace

QWidget *FormWindow::uniqueControl(const QString &name) const
{
    const QList<QWidget *> found = ownChildren<QWidget>(this, name);
    if (found.size() != 1)
        qFatal("window %s has %d controls named %s, not one", qPrintable(objectName()), int(found.size()),
               qPrintable(name));
    return found.front();
}

void FormWindow::bind(QAction *&slot, const QString &name) const
{
    // a menu's own action carries the menu's name too: it is the one
    const QList<QAction *> found = ownChildren<QAction>(this, name);
    if (found.size() != 1)
        qFatal("window %s has %d menu items named %s, not one", qPrintable(objectName()), int(found.size()),
               qPrintable(name));
    slot = found.front();
}

void FormWindow::wrongType(const QString &name, const char *type) const
{
    qFatal("window %s: control %s is no %s", qPrintable(objectName()), qPrintable(name), type);
}

void FormWindow::installRoles(const FormDef &def)
{
    for (const ControlDef &c : def.controls) {
        if (c.kind != Kind::Button || c.roles == NoRole)
            continue;
        QPushButton *button = nullptr;
        bind(button, c.name);
        if (c.roles & CancelButton)
            cancelButton_ = button;
        if (c.roles & DefaultButton) {
            button->setDefault(true);
            defaultButton_ = button;
        }
    }
}

void FormWindow::keyPressEvent(QKeyEvent *e)
{
    // Enter and Esc that no control took for itself, as in a dialog: an
    // open list or menu keeps its own keys (they never reach the window),
    // a focused command button presses itself on Enter
    QPushButton *target = nullptr;
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            target = defaultButton_;
        else if (e->key() == Qt::Key_Escape)
            target = cancelButton_;
    }
    if (!target) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    if (target->isVisible() && target->isEnabled())
        target->click();
    e->accept();
}

void FormWindow::hideEvent(QHideEvent *e)
{
    QMainWindow::hideEvent(e);
    if (!e->spontaneous())
        emit hidden();
}

void FormWindow::showEvent(QShowEvent *e)
{
    // before the window manager sees the window: it is fixed in size
    if (!e->spontaneous())
        setFixedWindowHints(this, minimizeButton_);
    QMainWindow::showEvent(e);
}

void FormWindow::execModal()
{
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &FormWindow::hidden, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    loop.exec(QEventLoop::DialogExec);
}

} // namespace portome::ui
