#include "ui/printprogress.h"

#include "ui/forms_print.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome::ui {

PrintProgress::PrintProgress(QWidget *owner, CancelToken cancel)
    : FormWindow(forms::printProgress(), owner), cancel_(std::move(cancel))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    // the rest of the program waits; this window alone takes clicks
    setWindowModality(Qt::ApplicationModal);
    ctl<QLabel>(u"Label2"_s)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ctl<QLabel>(u"Label2"_s)->setWordWrap(true);
    connect(ctl<QPushButton>(u"Command1"_s), &QPushButton::clicked, this, [this] { cancel_.request(); });
}

void PrintProgress::setAddressee(const QString &name)
{
    ctl<QLabel>(u"Label2"_s)->setText(u"『"_s + name + u"』さんのデータを"_s);
}

void PrintProgress::setActivity(const QString &text)
{
    ctl<QLabel>(u"Label1"_s)->setText(text);
}

void PrintProgress::finish()
{
    finishing_ = true;
    close();
}

void PrintProgress::closeEvent(QCloseEvent *e)
{
    if (!finishing_)
        cancel_.request();
    FormWindow::closeEvent(e);
}

} // namespace portome::ui
