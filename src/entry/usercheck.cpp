/*
 * Runs the dialog that renames or resets one user check column of the entry window, and the help
 * dialog that goes with it. The column number is 1-based and indexes `checkNames` and
 * `previousColumnNames` at column − 1. OK calls `rename`, which stores the typed name in the
 * settings and keeps the old one. 初期化 calls `reset`, which asks first, then restores the default
 * name, clears that column's mark in every book slot and saves the book. `openUserCheck` builds a
 * dialog that deletes itself on close and runs it modally.
 */
#include "usercheck.h"

#include "ui/appcontext.h"
#include "entry/entrylogic.h"
#include "entry/entrywindow.h"
#include "ui/forms_entry.h"
#include "ui/icons.h"
#include "ui/messages.h"
#include "ui/units.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome {

QString previousColumnName(const AppContext &ctx, int column)
{
    // Column 1 reads index 0; nothing checks the range, so callers must pass 1 up to the array's
    // size.
    return ctx.previousColumnNames[size_t(column - 1)];
}

void UserCheckWindow::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Command3, u"Command3"_s);
    w.bind(Label1, u"Label1"_s);
    w.bind(Label3, u"Label3"_s);
    w.bind(Text1, u"Text1"_s);
}

UserCheckWindow::UserCheckWindow(AppContext &ctx, EntryWindow &entry, int column, bool withReset)
    : ui::FormWindow(ui::forms::useCheck(), &entry),
      ctx_(ctx),
      nameLabel_(entry.columnLabel(column)),
      markBox_(entry.markBox(column)),
      column_(column)
{
    // Binding must come first, because every `ui_` pointer stays null until it has run.
    ui_.bind(*this);
    setWindowIcon(ui::programIcon());
    auto *label1 = ui_.Label1;
    label1->setWordWrap(true);
    label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text takes the name the entry window's label shows when the dialog opens.
    label1->setText(u"チェック欄『"_s + nameLabel_->text() + u"』を，"_s);
    auto *warning = ui_.Label3;
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette pal = warning->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    warning->setPalette(pal);
    // With `withReset` false, the warning and the 初期化 button are both hidden, so the dialog only
    // renames or closes.
    warning->setVisible(withReset);
    ui_.Command3->setVisible(withReset);

    connect(ui_.Command1, &QPushButton::clicked, this, &UserCheckWindow::rename);
    connect(ui_.Command3, &QPushButton::clicked, this, &UserCheckWindow::reset);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);
}

void UserCheckWindow::rename()
{
    const QString name = ui_.Text1->text();
    // An empty name changes nothing and leaves the dialog open for another try.
    if (name.isEmpty()) {
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"変更するチェック欄の名前を入力して下さい！"_s);
        return;
    }
    nameLabel_->setText(name);
    // `current` refers into the settings, so assigning to it renames the column there directly.
    QString &current = ctx_.settings.checkNames[size_t(column_ - 1)];
    // The old name must be saved before it is overwritten; in the other order both arrays would
    // hold the new name.
    ctx_.previousColumnNames[size_t(column_ - 1)] = current;
    current = name;
    close();
}

void UserCheckWindow::reset()
{
    if (ctx_.messages->alert(this, ui::Icon::Question, ui::Buttons::OkCancel,
                             u"チェック欄『"_s + nameLabel_->text()
                                 + u"』を削除して、初期状態に戻してもいいですか？"_s)
        != ui::Answer::Ok)
        return;
    QString &current = ctx_.settings.checkNames[size_t(column_ - 1)];
    ctx_.previousColumnNames[size_t(column_ - 1)] = current;
    current = defaultColumnName(column_);
    // Mark fields follow each other from `UserMark1`, so column 3 gives `UserMark1` + 2.
    const Fld mark = Fld(int(Fld::UserMark1) + column_ - 1);
    // Slots 0 through `entryCount` inclusive are cleared, which is `entryCount` + 1 slots.
    for (int slot = 0; slot <= ctx_.book.entryCount; ++slot)
        ctx_.book.at(slot).set(mark, QString());
    nameLabel_->setText(current);
    markBox_->setText(QString());
    // Saving after clearing makes the emptied marks last.
    ctx_.saveBook(this);
    close();
}

void openUserCheck(AppContext &ctx, EntryWindow &entry, int column, bool withReset)
{
    auto *w = new UserCheckWindow(ctx, entry, column, withReset);
    w->setAttribute(Qt::WA_DeleteOnClose);
    ui::moveWindowTwips(w, ui::windowTop(&entry) + 1900, ui::windowLeft(&entry) + 3000);
    w->execModal();
}

void UserCheckHelpWindow::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    for (size_t i = 0; i < texts.size(); ++i)
        w.bind(texts[i], u"Label%1"_s.arg(i + 1));
}

UserCheckHelpWindow::UserCheckHelpWindow(QWidget *parent) : ui::FormWindow(ui::forms::useHelp(), parent)
{
    ui_.bind(*this);
    setWindowIcon(ui::programIcon());
    const QColor darkRed(128, 0, 0);
    for (int i = 1; i <= 8; ++i) {
        QLabel *l = ui_.texts[size_t(i - 1)];
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Only Label1 to Label4 are drawn in dark red; Label5 to Label8 keep the default colour.
        if (i <= 4) {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, darkRed);
            l->setPalette(pal);
        }
    }
    connect(ui_.Command1, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace portome
