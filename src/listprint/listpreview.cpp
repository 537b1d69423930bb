/*
 * Shows the address list one page at a time and prints all of it or a chosen range of pages.
 * `openListPrint` builds the rows, reports a working-file failure in an error box, opens the
 * window and hides the search window. The picture widget's paint events redraw the current page
 * through a `PagePainter`, using `page_`, `enlarged_` and the scroll values, so every change of
 * these only needs `update()`. `printList` shows a progress window, opens a printer job and runs
 * `printListRows`. Its cancel check processes events, so a click on cancel or the preview closing
 * mid-print is noticed between rows. Closing the preview returns to the search window unless the
 * program is ending.
 */
#include "listprint/listpreview.h"

#include "ui/appcontext.h"
#include "core/settings.h"
#include "listprint/pagepainter.h"
#include "print/printer.h"
#include "ui/forms_listprint.h"
#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

const QString kEnlarge = u"拡 大"_s;
const QString kReduce = u"縮 小"_s;
const QString kOutOfRange = u"ページ数に、0以下の数字か全ページ数より大きい数字が入力されました！"_s;
const QString kStartAfterEnd = u"印刷開始ページに、印刷終了ページより大きい数字が入力されました！"_s;

// The scroll bars of the enlarged view: range, small step, large step.
struct ScrollDef {
    int max, step, page;
};
// The horizontal maximum of 45 steps moves the enlarged page by 45 × 300 = 13500 units; the
// vertical maximum of 27 moves it by 27 × 600 = 16200.
constexpr ScrollDef kHorizontal{45, 3, 15};
constexpr ScrollDef kVertical{27, 2, 8};

void setUp(QScrollBar *bar, ScrollDef d)
{
    bar->setRange(0, d.max);
    bar->setSingleStep(d.step);
    bar->setPageStep(d.page);
    bar->setValue(0);
}

} // namespace

QString listPreviewCaption(const QString &title)
{
    return u"住所録一覧の印刷（A4縦）･･･"_s + title;
}

// --- PRNTPV ------------------------------------------------------------------------

void ListPreviewWindow::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Command3, u"Command3"_s);
    w.bind(Command5, u"Command5"_s);
    w.bind(Command6, u"Command6"_s);
    w.bind(HScroll1, u"HScroll1"_s);
    w.bind(Label4, u"Label4"_s);
    w.bind(Label5, u"Label5"_s);
    w.bind(Label6, u"Label6"_s);
    w.bind(Label7, u"Label7"_s);
    w.bind(Option1, u"Option1"_s);
    w.bind(Option2, u"Option2"_s);
    w.bind(Picture1, u"Picture1"_s);
    w.bind(Picture2, u"Picture2"_s);
    w.bind(Text1, u"Text1"_s);
    w.bind(Text2, u"Text2"_s);
    w.bind(VScroll1, u"VScroll1"_s);
    w.bind(VScroll2, u"VScroll2"_s);
    w.bind(VScroll3, u"VScroll3"_s);
}

ListPreviewWindow::ListPreviewWindow(AppContext &ctx, ListRows rows)
    : ui::FormWindow(ui::forms::listPreview()), ctx_(ctx), rows_(std::move(rows))
{
    ui_.bind(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the preview alone does not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(listPreviewCaption(rows_.title));

    // the page is drawn on the system's colour for window contents (white,
    // as paper), inside the picture's sunken border; the controls in it are
    // placed from the inside of that border, where the drawing's units start
    picture_ = ui_.Picture1;
    picture_->setBackgroundRole(QPalette::Base);
    picture_->installEventFilter(this);
    const int border = static_cast<QFrame *>(picture_)->frameWidth();
    hScroll_ = ui_.HScroll1;
    vScroll_ = ui_.VScroll1;
    // the corner square between the scroll bars in their own colour, not the
    // paper's
    QWidget *corner = ui_.Picture2;
    corner->setBackgroundRole(QPalette::Button);
    corner->setAutoFillBackground(true);
    for (QWidget *w : {static_cast<QWidget *>(hScroll_), static_cast<QWidget *>(vScroll_), corner})
        w->move(w->pos() + QPoint(border, border));
    setUp(hScroll_, kHorizontal);
    setUp(vScroll_, kVertical);
    for (QScrollBar *bar : {hScroll_, vScroll_})
        connect(bar, &QScrollBar::valueChanged, picture_, qOverload<>(&QWidget::update));

    connect(ui_.Command5, &QPushButton::clicked, this, &ListPreviewWindow::nextPage);
    connect(ui_.Command6, &QPushButton::clicked, this, &ListPreviewWindow::previousPage);
    connect(ui_.Command3, &QPushButton::clicked, this, &ListPreviewWindow::toggleEnlarged);
    connect(ui_.Command1, &QPushButton::clicked, this, &ListPreviewWindow::printChosen);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);

    auto *from = ui_.Text1;
    auto *to = ui_.Text2;
    const std::pair<QScrollBar *, QLineEdit *> spinners[] = {
        {ui_.VScroll2, from}, {ui_.VScroll3, to}};
    for (auto [spinner, box] : spinners) {
        box->setAlignment(Qt::AlignCenter);
        // Each connection holds its own copy of the box pointer, and every edit is checked against
        // the page count at that moment.
        connect(box, &QLineEdit::textChanged, this, [this, box = box] { ui::keepFromOneTo(box, pageCount()); });
        // The step from the spin button goes to `spin`, which adds it to the number in that box.
        ui::makeSpinButton(spinner, [this, box = box](int step) { spin(box, step); });
    }
    connect(ui_.Option1, &QRadioButton::toggled, this,
            [this](bool on) { if (on) choosePages(false); });
    connect(ui_.Option2, &QRadioButton::toggled, this,
            [this](bool on) { if (on) choosePages(true); });

    // opening: page 1 of N, every page to print, the reduced view
    ui_.Label4->setText(QString::number(pageCount()));
    ui_.Label4->adjustSize();
    from->setText(u"1"_s);
    to->setText(QString::number(pageCount()));
    ui_.Option1->setChecked(true);
    // Called directly so that the range controls start disabled whether or not `setChecked`
    // changed the state and fired `toggled`.
    choosePages(false);
    showPage(1);
}

void ListPreviewWindow::setProgressWindow(ui::PrintProgress *progress) { progress_ = progress; }

void ListPreviewWindow::showPage(int page)
{
    page_ = page;
    // another page is read from its top: a short last page would otherwise
    // show only the paper below its rows (the column in view stays)
    vScroll_->setValue(0);
    auto *label = ui_.Label5;
    label->setText(QString::number(page_));
    label->adjustSize();
    picture_->update();
}

void ListPreviewWindow::nextPage()
{
    // A full page ends at its first row + 49. When that reaches the row count, this is the last
    // page. With 100 rows, page 2 gives 51 + 49 = 100, so the call beeps; with 101 rows it moves
    // on to page 3.
    if (firstRowOfPage(page_) + kRowsPerPage - 1 >= rows_.count()) {
        ctx_.messages->beep();
        return;
    }
    showPage(page_ + 1);
}

void ListPreviewWindow::previousPage()
{
    if (page_ <= 1) {
        ctx_.messages->beep();
        return;
    }
    showPage(page_ - 1);
}

void ListPreviewWindow::toggleEnlarged()
{
    enlarged_ = !enlarged_;
    if (enlarged_) {
        // The blockers stop the two resets from each scheduling a repaint; the single update at
        // the end draws the page. They lift when this block ends.
        const QSignalBlocker h(hScroll_);
        const QSignalBlocker v(vScroll_);
        hScroll_->setValue(0);
        vScroll_->setValue(0);
    }
    for (QWidget *w : {static_cast<QWidget *>(hScroll_), static_cast<QWidget *>(vScroll_), ui_.Picture2})
        w->setVisible(enlarged_);
    ui_.Command3->setText(enlarged_ ? kReduce : kEnlarge);
    picture_->update();
}

void ListPreviewWindow::drawCurrentPage(Printer &out) const
{
    // The reduced view ignores the scroll values, which stay as they were while the bars are
    // hidden.
    const ListPageGeometry g = enlarged_ ? enlargedView(hScroll_->value(), vScroll_->value()) : reducedView();
    drawListPage(out, g, rows_.rows, page_);
}

void ListPreviewWindow::paintPicture()
{
    QPainter p(picture_);
    const QRect inside = static_cast<QFrame *>(picture_)->contentsRect();
    // the enlarged page shows only between the scroll bars
    QRect shown = inside;
    if (enlarged_) {
        // The clip stops the enlarged page one pixel short of each bar, so it is never drawn under
        // the scroll bars or the corner.
        shown.setRight(std::min(shown.right(), vScroll_->x() - 1));
        shown.setBottom(std::min(shown.bottom(), hScroll_->y() - 1));
    }
    p.setClipRect(shown);
    p.setRenderHint(QPainter::TextAntialiasing);
    PagePainter surface(p, inside.topLeft(), kPreviewTwipsPerUnitX, kPreviewTwipsPerUnitY,
                        picture_->logicalDpiX());
    drawCurrentPage(surface);
}

bool ListPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    // the page is drawn whenever the picture is painted (on showing, on
    // activation, when uncovered, after every change of page or view); the
    // picture's own painting (its border) follows
    if (watched == picture_ && event->type() == QEvent::Paint)
        paintPicture();
    // The base class's answer is returned instead of true, so the picture still gets its own paint
    // event after the page is drawn.
    return ui::FormWindow::eventFilter(watched, event);
}

// --- print choice --------------------------------------------------------------------

void ListPreviewWindow::choosePages(bool pages)
{
    // The range labels, boxes and spin buttons can be used only while ページ指定印刷 is chosen.
    for (QWidget *w : std::initializer_list<QWidget *>{ui_.Label6, ui_.Label7, ui_.Text1, ui_.Text2, ui_.VScroll2,
                                                       ui_.VScroll3})
        w->setEnabled(pages);
    if (pages) {
        // Selecting the text lets typing replace the number.
        ui_.Text1->selectAll();
        ui_.Text2->selectAll();
    }
}

void ListPreviewWindow::spin(QLineEdit *box, int step)
{
    // For example, "3" with a step of 1 becomes 4. A result of 0 or less, or one above the page
    // count, beeps and leaves the text as it is.
    const double wanted = leadingNumber(box->text()) + step;
    if (wanted <= 0 || wanted > pageCount())
        ctx_.messages->beep();
    else
        box->setText(QString::number(wanted));
}

void ListPreviewWindow::printChosen()
{
    if (ui_.Option1->isChecked()) {
        printList(ctx_, *this, wholeList(rows_.count()));
        return;
    }
    const double start = leadingNumber(ui_.Text1->text());
    const double end = leadingNumber(ui_.Text2->text());
    switch (checkPageRange(start, end, pageCount())) {
    case PageRangeCheck::OutOfRange:
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok, kOutOfRange);
        return;
    case PageRangeCheck::StartAfterEnd:
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok, kStartAfterEnd);
        return;
    case PageRangeCheck::Ok:
        break;
    }
    // After the check, both numbers lie within 1 and the page count. If `toInt16` gives nothing,
    // the start falls back to 1 and the end to the start.
    const int s = toInt16(start).value_or(1);
    const int e = toInt16(end).value_or(s);
    printList(ctx_, *this, pageRange(s, e, rows_.count()));
}

void ListPreviewWindow::closeEvent(QCloseEvent *event)
{
    // The `QPointer` is null once the progress window has gone, so a finished print leaves nothing
    // to close here.
    if (progress_)
        progress_->close();
    // `openListPrint` hid the search window, so it is brought back here unless the whole program
    // is closing.
    if (!ctx_.ending) {
        ctx_.nav->returnToSearch(false);
    }
    ui::FormWindow::closeEvent(event);
}

// --- opening and printing ------------------------------------------------------------

ListPreviewWindow *openListPrint(AppContext &ctx, QWidget *search)
{
    ListRows rows;
    std::optional<ListBuildFailure> failure;
    {
        // The wait cursor covers only the row building and ends before any error box appears.
        ui::WaitCursor wait;
        failure = buildListRows(ctx.dir, ctx.book, ctx.listKind, ctx.settings, rows);
    }
    if (failure) {
        const QString text = failure->reading
            ? u"住所録一覧の作業ファイル %1 を読み戻せませんでした。\n原因：%2"_s
            : u"住所録一覧の作業ファイル %1 に書き込めませんでした。\n原因：%2"_s;
        ctx.messages->alert(search, ui::Icon::Error, ui::Buttons::Ok, text.arg(failure->path, failure->cause));
        return nullptr;
    }
    ui::WaitCursor wait;
    auto *w = new ListPreviewWindow(ctx, std::move(rows));
    // With a null `search`, the window is neither centred on it nor hides it.
    if (search)
        ui::centreWindowOn(w, search);
    ui::placeOnScreen(w);
    w->show();
    if (search)
        search->hide();
    return w;
}

ListPrintOutcome printList(AppContext &ctx, ListPreviewWindow &previewRef, ListPrintRange range)
{
    // The preview deletes itself when closed, and events run during printing. This pointer becomes
    // null if that happens, so after printing only `preview` is used, never `previewRef`.
    QPointer<ListPreviewWindow> preview(&previewRef);
    const ListRows rows = previewRef.listRows(); // the rows outlive a window closed mid-print
    const ui::CancelToken cancel;

    ListPrintOutcome outcome = ListPrintOutcome::Failed;
    QString why;
    {
        ui::WaitCursor wait;
        QPointer<ui::PrintProgress> progress = new ui::PrintProgress(&previewRef, cancel);
        progress->setSubject(u"住所録一覧（"_s + rows.title + u"）を"_s);
        progress->setActivity(u"印刷中…"_s);
        ui::centreWindowOn(progress, &previewRef);
        previewRef.setProgressWindow(progress);
        progress->show();
        // Processing events lets the progress window appear before printing blocks the loop.
        QCoreApplication::processEvents();

        // With no printer service, or when opening fails, `job` is null. The outcome then stays
        // Failed with an empty `why`, and the generic message is shown.
        std::unique_ptr<Printer> job = ctx.printers
            ? ctx.printers->open(Paper::A4Portrait, u"ぽるとめ - 住所録一覧（"_s + rows.title + u"）"_s)
            : nullptr;
        if (job) {
            // a cancel (the progress window's button or closing it) is
            // noticed before the next row
            outcome = printListRows(*job, rows.rows, range, [&cancel, &preview] {
                QCoreApplication::processEvents();
                // A preview closed mid-print counts as a cancel.
                return cancel.requested() || !preview;
            });
            why = job->errorText();
        }
        if (progress)
            progress->finish();
    }
    // `preview` may be null here, in which case the error box has no owner window.
    if (outcome == ListPrintOutcome::Failed) {
        ctx.messages->alert(preview, ui::Icon::Error, ui::Buttons::Ok,
                            why.isEmpty() ? u"印刷できませんでした。"_s : why);
    } else if (outcome == ListPrintOutcome::Printed && preview) {
        preview->close();
    }
    return outcome;
}


} // namespace portome
