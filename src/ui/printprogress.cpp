/*
 * Drives the progress window of a print job: it binds the form's three controls by name, shows who
 * and what is being printed, and turns the cancel button or any close into a request on the cancel
 * token it shares with the job. finish() sets a flag before closing, so the job's own close is not
 * taken as a cancel.
 */
#include "ui/printprogress.h"

#include "ui/forms_print.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome::ui {

void PrintProgress::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Label1, u"Label1"_s);
    w.bind(Label2, u"Label2"_s);
}

PrintProgress::PrintProgress(QWidget *owner, CancelToken cancel)
    : FormWindow(forms::printProgress(), owner), cancel_(std::move(cancel))
{
    ui_.bind(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this window never quits the application, even when it is the last one shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    // the rest of the program waits; this window alone takes clicks
    setWindowModality(Qt::ApplicationModal);
    ui_.Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui_.Label2->setWordWrap(true);
    connect(ui_.Command1, &QPushButton::clicked, this, [this] { cancel_.request(); });
}

void PrintProgress::setAddressee(const QString &name)
{
    ui_.Label2->setText(u"『"_s + name + u"』さんのデータを"_s);
}

void PrintProgress::setSubject(const QString &text)
{
    ui_.Label2->setText(text);
}

void PrintProgress::setActivity(const QString &text)
{
    ui_.Label1->setText(text);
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
