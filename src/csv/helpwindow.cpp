#include "csv/helpwindow.h"

#include "ui/forms_csv.h"
#include "ui/icons.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome::csv {

namespace {
const QString kNextPage = u"次のページ"_s;
const QString kPreviousPage = u"前のページ"_s;
} // namespace

ImportHelpWindow::ImportHelpWindow(bool saveMode, QWidget *parent)
    : ui::FormWindow(ui::forms::importHelp(), parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(ui::programIcon());
    for (const char16_t *page : {u"Picture1", u"Picture2", u"Picture3"})
        ctl<QFrame>(QString::fromUtf16(page))->setFrameShape(QFrame::NoFrame);
    for (QLabel *l : findChildren<QLabel *>()) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    for (const auto &[name, colour] : ui::forms::importHelpColours()) {
        auto *l = ctl<QLabel>(name);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
    }

    auto *pager = ctl<QPushButton>(u"Command2"_s);
    setWindowTitle(saveMode ? u"保存ファイルの構成について"_s : u"インポートについて"_s);
    ctl<QWidget>(u"Picture1"_s)->setVisible(!saveMode);
    ctl<QWidget>(u"Picture2"_s)->setVisible(false);
    ctl<QWidget>(u"Picture3"_s)->setVisible(saveMode);
    pager->setText(kNextPage);
    pager->setVisible(!saveMode);

    connect(ctl<QPushButton>(u"Command1"_s), &QPushButton::clicked, this, &QWidget::close);
    connect(pager, &QPushButton::clicked, this, &ImportHelpWindow::turnPage);
}

void ImportHelpWindow::turnPage()
{
    auto *pager = ctl<QPushButton>(u"Command2"_s);
    const bool toSecond = pager->text() == kNextPage;
    ctl<QWidget>(u"Picture1"_s)->setVisible(!toSecond);
    ctl<QWidget>(u"Picture2"_s)->setVisible(toSecond);
    ctl<QWidget>(u"Picture3"_s)->setVisible(false);
    pager->setText(toSecond ? kPreviousPage : kNextPage);
}

int ImportHelpWindow::page() const
{
    for (int k = 1; k <= 3; ++k) {
        if (!ctl<QWidget>(u"Picture%1"_s.arg(k))->isHidden())
            return k;
    }
    return 0;
}

} // namespace portome::csv
