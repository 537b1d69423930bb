#pragma once
#include "formdef.h"

#include <QFont>
#include <QMainWindow>
#include <functional>

class QAbstractButton;
class QAction;
class QKeyEvent;
class QPushButton;
class QLineEdit;
class QScrollBar;

namespace portome::ui {

QFont fontFor(const FontDef &f);

// Creates the controls of a definition on a surface.
//
// Its text boxes put the caret at the start whenever the program sets their
// text (a long text shows its beginning), and leave it where the user's
// typing puts it; an input rule bound later may still place it (rulebinding).
void buildControls(QWidget *surface, const FormDef &def);

// Sets a box's text as the program does, the caret at the start, also when
// the text is the one the box already holds (where Qt would move the caret
// to the end without any change to tell).
void setBoxText(QLineEdit *box, const QString &text);

// A spin button: a small vertical scroll bar from -1 to 1 that rests at 0.
// Each click calls step with +1 for the upper arrow and -1 for the lower,
// and the bar goes back to 0, ready for the next click.
void makeSpinButton(QScrollBar *bar, std::function<void(int step)> step);

// A box for a number from 1 to high: a text whose leading number is below 1
// becomes "1", one above high becomes high, and the whole text is then
// selected; any other text stays as typed.
void keepFromOneTo(QLineEdit *box, int high);

// A fixed-size window built from its definition. The controls sit on the
// central widget; menus, when the definition has any, on the menu bar.
class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit FormWindow(const FormDef &def, QWidget *parent = nullptr);

    // Binds the control of that name to a typed member, once, as the window
    // is built. A name the window lacks or holds twice, or a control of
    // another type, is a mistake of the program, stopped loudly in every build.
    void bind(QAction *&slot, const QString &name) const;
    template <class T> void bind(T *&slot, const QString &name) const
    {
        slot = qobject_cast<T *>(uniqueControl(name));
        if (!slot)
            wrongType(name, T::staticMetaObject.className());
    }
    QWidget *surface() const { return surface_; }

protected:
    // A control named in a table of the window's own (a layout adjusted
    // control by control, a row of alike boxes). Behaviour code uses the
    // members it bound; a name the window lacks stops loudly, as above.
    template <class T = QWidget> T *tableControl(const QString &name) const
    {
        T *c = qobject_cast<T *>(uniqueControl(name));
        if (!c)
            wrongType(name, T::staticMetaObject.className());
        return c;
    }

public:

    // Shows the window modally and returns when it is hidden or closed.
    void execModal();

signals:
    void hidden();

protected:
    void hideEvent(QHideEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QWidget *uniqueControl(const QString &name) const;
    [[noreturn]] void wrongType(const QString &name, const char *type) const;
    void installRoles(const FormDef &def);
    QWidget *surface_ = nullptr;
    QPushButton *defaultButton_ = nullptr; // Enter
    QPushButton *cancelButton_ = nullptr;  // Esc
    bool minimizeButton_ = false;
};

} // namespace portome::ui
