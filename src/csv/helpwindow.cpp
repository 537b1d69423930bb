/*
 * Builds the import help window from its form and shows either the import pages or the save-layout
 * page. The constructor binds the two buttons and three page frames by name, wraps and top-aligns
 * every label, and colours the labels listed in the form's colour table. The page button's own
 * caption is the window's page state: turnPage reads it to choose the next page, and page()
 * reports the first frame that is not hidden.
 */
#include "csv/helpwindow.h"

#include "ui/forms_csv.h"
#include "ui/icons.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome::csv {

namespace {
// turnPage compares the button's caption with this text, so only these two strings may ever be set
// on the button.
const QString kNextPage = u"次のページ"_s;
const QString kPreviousPage = u"前のページ"_s;
} // namespace

void ImportHelpWindow::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Picture1, u"Picture1"_s);
    w.bind(Picture2, u"Picture2"_s);
    w.bind(Picture3, u"Picture3"_s);
}

ImportHelpWindow::ImportHelpWindow(bool saveMode, QWidget *parent)
    : ui::FormWindow(ui::forms::importHelp(), parent)
{
    ui_.bind(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(ui::programIcon());
    for (QFrame *page : {ui_.Picture1, ui_.Picture2, ui_.Picture3})
        page->setFrameShape(QFrame::NoFrame);
    for (QLabel *l : findChildren<QLabel *>()) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    for (const auto &[name, colour] : ui::forms::importHelpColours()) {
        auto *l = tableControl<QLabel>(name);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
    }

    auto *pager = ui_.Command2;
    setWindowTitle(saveMode ? u"保存ファイルの構成について"_s : u"インポートについて"_s);
    // Import mode starts on page 1 with the page button, and save mode shows page 3 with no
    // button, so turnPage is reachable only in import mode.
    ui_.Picture1->setVisible(!saveMode);
    ui_.Picture2->setVisible(false);
    ui_.Picture3->setVisible(saveMode);
    pager->setText(kNextPage);
    pager->setVisible(!saveMode);

    connect(ui_.Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(pager, &QPushButton::clicked, this, &ImportHelpWindow::turnPage);
}

void ImportHelpWindow::turnPage()
{
    auto *pager = ui_.Command2;
    // Caption "next" means page 1 is shown, so the click goes to page 2; any other caption goes
    // back to page 1. Page 3 is always hidden here.
    const bool toSecond = pager->text() == kNextPage;
    ui_.Picture1->setVisible(!toSecond);
    ui_.Picture2->setVisible(toSecond);
    ui_.Picture3->setVisible(false);
    pager->setText(toSecond ? kPreviousPage : kNextPage);
}

int ImportHelpWindow::page() const
{
    int k = 0;
    // Pages count from 1 in frame order, and the first frame not hidden wins; 0 comes back only
    // when all three are hidden.
    for (const QWidget *picture : {ui_.Picture1, ui_.Picture2, ui_.Picture3}) {
        ++k;
        if (!picture->isHidden())
            return k;
    }
    return 0;
}

} // namespace portome::csv
