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
    return ctx.previousColumnNames[size_t(column - 1)];
}

UserCheckWindow::UserCheckWindow(AppContext &ctx, EntryWindow &entry, int column, bool withReset)
    : ui::FormWindow(ui::forms::useCheck(), &entry),
      ctx_(ctx),
      nameLabel_(entry.columnLabel(column)),
      markBox_(entry.markBox(column)),
      column_(column)
{
    setWindowIcon(ui::programIcon());
    auto *label1 = ctl<QLabel>(u"Label1"_s);
    label1->setWordWrap(true);
    label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1->setText(u"チェック欄『"_s + nameLabel_->text() + u"』を，"_s);
    auto *warning = ctl<QLabel>(u"Label3"_s);
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette pal = warning->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    warning->setPalette(pal);
    warning->setVisible(withReset);
    ctl<QPushButton>(u"Command3"_s)->setVisible(withReset);

    connect(ctl<QPushButton>(u"Command1"_s), &QPushButton::clicked, this, &UserCheckWindow::rename);
    connect(ctl<QPushButton>(u"Command3"_s), &QPushButton::clicked, this, &UserCheckWindow::reset);
    connect(ctl<QPushButton>(u"Command2"_s), &QPushButton::clicked, this, &QWidget::close);
}

void UserCheckWindow::rename()
{
    const QString name = ctl<QLineEdit>(u"Text1"_s)->text();
    if (name.isEmpty()) {
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"変更するチェック欄の名前を入力して下さい！"_s);
        return;
    }
    nameLabel_->setText(name);
    QString &current = ctx_.settings.checkNames[size_t(column_ - 1)];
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
    const Fld mark = Fld(int(Fld::UserMark1) + column_ - 1);
    for (int slot = 0; slot <= ctx_.book.entryCount; ++slot)
        ctx_.book.at(slot).set(mark, QString());
    nameLabel_->setText(current);
    markBox_->setText(QString());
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

UserCheckHelpWindow::UserCheckHelpWindow(QWidget *parent) : ui::FormWindow(ui::forms::useHelp(), parent)
{
    setWindowIcon(ui::programIcon());
    const QColor darkRed(128, 0, 0);
    for (int i = 1; i <= 8; ++i) {
        auto *l = ctl<QLabel>(u"Label%1"_s.arg(i));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (i <= 4) {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, darkRed);
            l->setPalette(pal);
        }
    }
    connect(ctl<QPushButton>(u"Command1"_s), &QPushButton::clicked, this, &QWidget::close);
}

} // namespace portome
