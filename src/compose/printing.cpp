/*
 * Prints from the preview: either the card on show or a range of the working list, on the medium
 * chosen in the settings, and provides the range dialog that asks for that range. Each print opens
 * one job on the medium's paper. A postcard goes through a filled template and printCard; an
 * envelope or label sheet goes through MediumPages with the addressee's label text. A range run
 * composes each addressee through the preview and draws only some of them on screen. A progress
 * window carries a cancel token, which is checked between cards. RangeDialog reads the range, asks
 * about text that does not fit, hides itself and prints, then offers to record the cards as sent
 * if every card printed.
 */
#include "compose/printing.h"

#include "media/mediajob.h"

#include "compose/preview.h"
#include "compose/recordsent.h"
#include "ui/appcontext.h"
#include "core/settings.h"
#include "print/printer.h"
#include "print/template.h"
#include "ui/forms_print.h"
#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

const QString kDocumentName = u"ぽるとめ - はがき印刷"_s;

} // namespace

// The progress window is registered with the preview so that it closes together with it.
// processEvents lets the window paint before the blocking print work starts. The result is a
// QPointer because the window can disappear while printing runs.
QPointer<ui::PrintProgress> showPrintProgress(PreviewWindow &preview, const ui::CancelToken &cancel,
                                              const QString &activity)
{
    auto *progress = new ui::PrintProgress(&preview, cancel);
    if (!activity.isEmpty())
        progress->setActivity(activity);
    ui::centreWindowOn(progress, &preview);
    preview.setProgressWindow(progress);
    progress->show();
    QCoreApplication::processEvents();
    return progress;
}

namespace {

// Takes a 0-based position and returns an empty name for any position outside the list, such as -1
// on an empty list.
QString addresseeName(const AppContext &ctx, int position)
{
    const WorkingList &list = ctx.workingList;
    return position >= 0 && position < list.count() ? list.entries[size_t(position)].name : QString();
}

} // namespace

// Combines the preview's chosen font name with the settings' hgkh, hgkw and long vowel mark.
CardPrint cardPrint(const AppContext &ctx, const PreviewWindow &preview)
{
    return {preview.chosenFontName(), ctx.settings.hgkh, ctx.settings.hgkw, ctx.settings.longVowelMark};
}

// Gathers everything findOverflowingCards needs to compose any card of the list off screen, using
// the preview's current font and sender mode.
CardRun listCardRun(const AppContext &ctx, const PreviewWindow &preview)
{
    return CardRun{ctx.workingList,     ctx.book,        ctx.style,    ctx.settings.longVowelMark,
                   preview.fonts(),     preview.fontIndex(), preview.senderMode(), ctx.card,
                   cardPrint(ctx, preview)};
}

void chooseMedium(AppContext &ctx, QWidget *parent, const QString &medium, int firstLabel)
{
    ctx.media.medium = medium;
    // Keeps the first label between 1 and the sheet's label count, and at 1 for a medium without
    // labels. On a 10-label sheet, 0 becomes 1 and 12 becomes 10. If saving fails, the choice
    // still stays in memory.
    ctx.media.firstLabel = std::clamp(firstLabel, 1, std::max(1, ctx.medium().labels.count()));
    if (const auto failed = media::saveMediaSettings(ctx.dir, ctx.media))
        ctx.messages->alert(parent, ui::Icon::Error, ui::Buttons::Ok,
                            u"用紙の設定を %1 に保存できませんでした。\n原因：%2"_s.arg(
                                QString::fromLatin1(media::kMediaSettingsFile), *failed));
}

bool confirmOverflowingCards(AppContext &ctx, QWidget *parent, const OverflowingCards &cards,
                             const QString &action)
{
    // An empty count passes without asking. cards.first is 0-based and is shown 1-based, so a
    // first value of 4 reads as the 5th entry. Only Yes lets the action go on.
    if (cards.count == 0)
        return true;
    const QString text =
        u"文字が欄に収まらないはがきが %1 枚あります（最初は %2 番目のデータです）。\n"
        "収まらない文字は印刷されません。このまま%3しますか？"_s.arg(cards.count).arg(cards.first + 1).arg(action);
    return ctx.messages->alert(parent, ui::Icon::Question, ui::Buttons::YesNo, text) == ui::Answer::Yes;
}

// --- printing ------------------------------------------------------------------------

PrintResult printShownCard(AppContext &ctx, PreviewWindow &preview)
{
    // An empty list is refused before any job is opened.
    if (preview.refuseEmptyList())
        return PrintResult::Refused;
    Template tpl;
    {
        ui::WaitCursor wait;
        tpl = fillTemplate(ctx.card, preview.senderMode());
    }
    const ui::CancelToken cancel;
    QPointer<ui::PrintProgress> progress = showPrintProgress(preview, cancel);
    if (progress)
        progress->setAddressee(addresseeName(ctx, ctx.workingList.current));

    bool ok = false;
    {
        ui::WaitCursor wait;
        const media::Medium &medium = ctx.medium();
        // If there are no printers or the job does not open, job stays null, ok stays false and
        // the stop message is shown.
        std::unique_ptr<Printer> job = ctx.printers ? ctx.printers->open(medium.paper, kDocumentName) : nullptr;
        if (job && medium.kind != media::Kind::Postcard) {
            // the shown addressee on its envelope (and its back), or on the
            // first label of the sheet
            media::MediumPages pages(medium, *job, cardPrint(ctx, preview), preview.senderMode() != SenderMode::None,
                                     ctx.media.firstLabel);
            ok = !job->failed()
                && pages.print(ctx.card, media::labelText(ctx.workingList, ctx.book, ctx.workingList.current,
                                                          ctx.style.honorific));
            // endDocument runs even after a failed print so the job is closed, and a failure
            // reported at the end also counts.
            job->endDocument();
            ok = ok && !job->failed();
        } else if (job) {
            ok = !job->failed() && printCard(tpl, *job, *ctx.measure, cardPrint(ctx, preview));
            job->endDocument();
            ok = ok && !job->failed();
        }
    }
    if (!ok)
        ctx.messages->alert(&preview, ui::Icon::Error, ui::Buttons::Ok, kPrintStopped);
    if (progress)
        progress->finish();
    return ok ? PrintResult::Printed : PrintResult::Failed;
}

// how often the preview's card is drawn while a range prints
constexpr qint64 kShowEveryMs = 150;

PrintResult printRange(AppContext &ctx, PreviewWindow &previewRef, int start, int end)
{
    // start and end are 1-based and inclusive; a range outside the list is refused before any
    // progress window appears.
    if (start < 1 || end > ctx.workingList.count() || end < start)
        return PrintResult::Refused;
    // Events are processed inside the loop and can close the preview, so every later use checks
    // this pointer.
    QPointer<PreviewWindow> preview(&previewRef);
    const ui::CancelToken cancel;
    QPointer<ui::PrintProgress> progress = showPrintProgress(previewRef, cancel);

    PrintResult result = PrintResult::Printed;
    QString failure;
    {
        ui::WaitCursor wait;
        const media::Medium &medium = ctx.medium();
        std::unique_ptr<Printer> job = ctx.printers ? ctx.printers->open(medium.paper, kDocumentName) : nullptr;
        // MediumPages is used only for envelopes and labels; postcards are separated by newPage
        // instead.
        std::optional<media::MediumPages> pages;
        if (job && medium.kind != media::Kind::Postcard)
            pages.emplace(medium, *job, cardPrint(ctx, previewRef), previewRef.senderMode() != SenderMode::None,
                          ctx.media.firstLabel);
        bool ended = false;
        // Without a working job the failure is set, so the loop never starts.
        if (!job || job->failed())
            failure = kPrintStopped;
        // The preview follows the printing, its card drawn anew a few times
        // a second rather than for every card: drawing the picture costs
        // more than printing the card.
        QPointer<QWidget> face = previewRef.findChild<QWidget *>(u"CardFace"_s);
        QElapsedTimer sinceShown;
        sinceShown.start();
        int composedAt = -1, shownAt = -1;
        // p is 0-based: start 3 and end 5 give p = 2, 3, 4.
        for (int p = start - 1; failure.isEmpty() && p <= end - 1; ++p) {
            // a cancel takes effect between cards: the cards so far are sent,
            // without a blank page after them
            QCoreApplication::processEvents();
            // Updates are switched off while composing so that each composed card does not repaint
            // the picture.
            if (face)
                face->setUpdatesEnabled(false);
            // A closed preview is treated like a cancel. The job is non-null here because an empty
            // failure implies it opened.
            if (cancel.requested() || !preview) {
                job->endDocument();
                ended = true;
                if (job->failed())
                    failure = kPrintStopped;
                else
                    result = PrintResult::Cancelled;
                break;
            }
            // Every postcard after the first needs its own page, while MediumPages does its own
            // paging.
            if (p > start - 1 && !pages) {
                job->newPage();
                if (job->failed()) {
                    failure = kPrintStopped;
                    break;
                }
            }
            // the preview and the progress window show a card now and then,
            // and the last one; the others are only composed
            const bool shown = p == start - 1 || p == end - 1 || sinceShown.elapsed() >= kShowEveryMs;
            if (shown && progress)
                progress->setAddressee(addresseeName(ctx, p));
            // No box is shown on failure; the message becomes the run's failure and stops the run.
            const ComposeResult composed = shown ? preview->showEntry(p, false) : preview->composeEntry(p);
            composedAt = p;
            if (shown)
                shownAt = p;
            if (shown && face) {
                face->setUpdatesEnabled(true); // drawn at the next look at the events
                sinceShown.restart();
            }
            if (!composed.ok()) {
                failure = composed.message;
                break;
            }
            const bool printed =
                pages ? pages->print(ctx.card, media::labelText(ctx.workingList, ctx.book, p, ctx.style.honorific))
                      : printCard(fillTemplate(ctx.card, preview->senderMode()), *job, *ctx.measure,
                                  cardPrint(ctx, *preview));
            if (!printed) {
                failure = kPrintStopped;
                break;
            }
            // The last card ends the document here, which marks it as ended.
            if (p + 1 == end) {
                job->endDocument();
                ended = true;
                if (job->failed())
                    failure = kPrintStopped;
            }
        }
        // Runs that broke off early still close their job.
        if (job && !ended)
            job->endDocument();
        if (face)
            face->setUpdatesEnabled(true);
        // a run that stopped shows the card it stopped at
        if (preview && composedAt >= 0 && composedAt != shownAt)
            preview->showEntry(composedAt, false);
    }
    if (!failure.isEmpty()) {
        // The preview may be gone by now, in which case the box has no parent.
        ctx.messages->alert(preview, ui::Icon::Error, ui::Buttons::Ok, failure);
        result = PrintResult::Failed;
    }
    if (progress)
        progress->finish();
    return result;
}

// --- RENHGK --------------------------------------------------------------------------

void RangeDialog::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Label1, u"Label1"_s);
    w.bind(Text1, u"Text1"_s);
    w.bind(Text2, u"Text2"_s);
    w.bind(VScroll1, u"VScroll1"_s);
    w.bind(VScroll2, u"VScroll2"_s);
}

RangeDialog::RangeDialog(AppContext &ctx, PreviewWindow &preview)
    : ui::FormWindow(ui::forms::printRange(), &preview), ctx_(ctx), preview_(&preview)
{
    ui_.bind(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The count is fixed when the dialog is created; both boxes are kept between 1 and this count.
    count_ = ctx.workingList.count();
    ui_.Label1->setText(preview.listLabel());
    for (const char16_t *label : {u"Label2", u"Label3"})
        tableControl<QLabel>(QString::fromUtf16(label))->adjustSize();

    auto *from = ui_.Text1;
    auto *to = ui_.Text2;
    const std::pair<QScrollBar *, QLineEdit *> spinners[] = {
        {ui_.VScroll1, from}, {ui_.VScroll2, to}};
    for (auto [spinner, box] : spinners) {
        box->setAlignment(Qt::AlignCenter);
        connect(box, &QLineEdit::textChanged, this, [this, box = box] { ui::keepFromOneTo(box, count_); });
        ui::makeSpinButton(spinner, [this, box = box](int step) { spin(box, step); });
    }
    // The range defaults to running from the current entry (shown 1-based) to the end of the list.
    from->setText(QString::number(ctx.workingList.current + 1));
    to->setText(QString::number(count_));

    connect(ui_.Command1, &QPushButton::clicked, this, &RangeDialog::execute);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);

    ui::centreWindowOn(this, &preview);
    ui::placeOnScreen(this);
}

void RangeDialog::spin(QLineEdit *box, int step)
{
    // A step that leaves 1..count beeps and leaves the text unchanged; with 20 entries, "20" plus
    // one beeps.
    const double wanted = leadingNumber(box->text()) + step;
    if (wanted < 1 || wanted > count_) {
        ctx_.messages->beep();
        return;
    }
    box->setText(QString::number(wanted));
    box->setFocus();
    box->selectAll();
}

void RangeDialog::execute()
{
    const double start = leadingNumber(ui_.Text1->text());
    const double end = leadingNumber(ui_.Text2->text());
    if (end < start) {
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"開始番号は、終了番号より小さい数字にしてください！"_s);
        return;
    }
    // A start that does not convert becomes 1, and an end that does not convert takes the start,
    // printing a single card.
    const int first = toInt16(start).value_or(1);
    const int last = toInt16(end).value_or(first);
    // nothing is cut off without the user knowing
    if (preview_) {
        const OverflowingCards cut = findOverflowingCards(listCardRun(ctx_, *preview_), first - 1, last - 1);
        if (!confirmOverflowingCards(ctx_, this, cut, u"印刷"_s))
            return;
    }
    // the dialog goes out of sight now and away once the printing is over
    QPointer<RangeDialog> self(this);
    hide();
    // Only a run that printed every card leads to the offer to record them as sent, with the range
    // passed 0-based.
    if (preview_ && printRange(ctx_, *preview_, first, last) == PrintResult::Printed)
        offerToRecordSent(ctx_, preview_, first - 1, last - 1);
    if (self)
        self->deleteLater();
}

RangeDialog *openRangeDialog(AppContext &ctx, PreviewWindow &preview)
{
    // Each preview has at most one visible range dialog; asking again raises it instead of opening
    // a second one.
    if (auto *open = qobject_cast<RangeDialog *>(preview.rangeDialog()); open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto *dialog = new RangeDialog(ctx, preview);
    preview.setRangeDialog(dialog);
    dialog->show();
    return dialog;
}

} // namespace portome
