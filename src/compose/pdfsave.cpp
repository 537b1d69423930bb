/*
 * Writes every card of the working list into one PDF file. saveCardsAsPdf works in a fixed order:
 * it refuses an empty list, asks for a path suggested from the list's title, adds the extension,
 * and asks before replacing an existing file. It then asks before printing cards whose text
 * overflows, and finally prints all cards into a PDF printer job while a progress window is shown.
 * The cancel button of that window is checked between cards. askPdfFileName turns off the dialog's
 * own overwrite question, because saveCardsAsPdf asks that itself once the extension has been
 * added.
 */
#include "compose/pdfsave.h"

#include "media/mediajob.h"

#include "ui/appcontext.h"
#include "compose/preview.h"
#include "print/cairoprinter.h"
#include "ui/messages.h"
#include "ui/waitcursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

QString choosePath(AppContext &ctx, PreviewWindow &preview, const QString &suggested)
{
    return ctx.nav->choosePdfFile(preview, suggested);
}

} // namespace

QString askPdfFileName(QWidget *parent, const QString &suggested)
{
    return QFileDialog::getSaveFileName(parent, u"PDFファイルに保存"_s, suggested, u"PDFファイル (*.pdf)"_s,
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

QString suggestedPdfPath(const QString &listTitle)
{
    QString name = listTitle.trimmed();
    // a list's name may hold what a file name cannot
    for (QChar &c : name) {
        // Separators and control characters become underscores, so a title such as a/b gives
        // a_b.pdf instead of a path into a subfolder.
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20)
            c = u'_';
    }
    // A fixed prefix is added to an empty name or one starting with a dot, so the file is never
    // just ".pdf" or a hidden dot-file.
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u"はがき"_s);
    return QDir(QDir::homePath()).filePath(name + u".pdf"_s);
}

PrintResult saveCardsAsPdf(AppContext &ctx, PreviewWindow &preview)
{
    if (preview.refuseEmptyList())
        return PrintResult::Refused;
    QString path = choosePath(ctx, preview, suggestedPdfPath(ctx.workingList.title));
    if (path.isEmpty())
        return PrintResult::Cancelled;
    // The extension is added after the dialog, so the existence check below tests the name that is
    // actually written. A name ending in .PDF is kept as it is.
    if (!path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo::exists(path)
        && ctx.messages->alert(&preview, ui::Icon::Question, ui::Buttons::YesNo,
                               u"%1 は既にあります。\n置き換えますか？"_s.arg(shown))
            != ui::Answer::Yes)
        return PrintResult::Cancelled;

    const CardRun run = listCardRun(ctx, preview);
    // last is the final index; the save always covers entries 0..last.
    const int last = ctx.workingList.count() - 1;
    {
        ui::WaitCursor wait;
        const OverflowingCards cut = findOverflowingCards(run, 0, last);
        // The user is asked only when some card overflows. Declining returns before any file is
        // opened.
        if (cut.count > 0 && !confirmOverflowingCards(ctx, &preview, cut, u"保存"_s))
            return PrintResult::Cancelled;
    }

    const ui::CancelToken cancel;
    // A QPointer is used because the progress window may be destroyed while events are processed;
    // it becomes null then, and each use checks it first.
    QPointer<ui::PrintProgress> progress = showPrintProgress(preview, cancel, u"PDF保存中・・・・・"_s);
    QString failure;
    bool cancelled = false;
    {
        ui::WaitCursor wait;
        PdfFilePrinterProvider file(path);
        const media::Medium &medium = ctx.medium();
        std::unique_ptr<Printer> job =
            file.open(medium.paper, u"%1印刷（%2）"_s.arg(medium.caption, ctx.workingList.title));
        // A job that fails to open skips printing altogether, and its error text becomes the
        // reported cause.
        if (job->failed()) {
            failure = job->errorText();
        } else {
            const CardsPrinted printed =
                media::printMediumCards(run, medium, *job, *ctx.measure, 0, last, ctx.media.firstLabel, [&](int p) {
                    // a cancel takes effect between cards; the file is then not written
                    QCoreApplication::processEvents();
                    if (cancel.requested())
                        return false;
                    if (progress)
                        progress->setAddressee(ctx.workingList.entries[size_t(p)].name);
                    return true;
                });
            // Stopped and Failed both skip endDocument. Only a run that completes finishes the
            // document.
            if (printed.result == CardsPrinted::Stopped) {
                cancelled = true;
            } else if (printed.result == CardsPrinted::Failed) {
                failure = printed.message;
            } else {
                job->endDocument();
                // Finishing the document can fail too, so its error is checked separately.
                if (job->failed())
                    failure = job->errorText();
            }
        }
    }
    if (progress)
        progress->finish();
    // A failure is reported even if a cancel was also requested, and it returns Failed.
    if (!failure.isEmpty()) {
        ctx.messages->alert(&preview, ui::Icon::Error, ui::Buttons::Ok,
                            u"PDFファイル %1 を保存できませんでした。\n原因：%2"_s.arg(shown, failure));
        return PrintResult::Failed;
    }
    return cancelled ? PrintResult::Cancelled : PrintResult::Printed;
}

} // namespace portome
