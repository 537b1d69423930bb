/*
 * Three modal dialogs over the preview, opened through runPlacedDialog. Each constructor binds its
 * form's controls by name and fills them from the AppContext: the addressee style, the working
 * list and address book, or the print settings. Its buttons are then wired up. OK writes the
 * choice back into the context. The honorific and joint-name dialogs then ask the preview to
 * compose the recipient again; the print-position dialog only stores the two offsets.
 */
#include "compose/dialogs.h"

#include "media/mediajob.h"
#include "ui/waitcursor.h"

#include "compose/addresseeedit.h"
#include "compose/dialogrules.h"
#include "compose/directselect.h"
#include "compose/preview.h"
#include "compose/sendereditor.h"
#include "ui/appcontext.h"
#include "ui/rulebinding.h"
#include "ui/forms_dialogs.h"
#include "ui/icons.h"
#include "ui/units.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

// A joint name consisting of this single character is treated as no joint name.
const QString kFullWidthSpace = QString(QChar(0x3000));

// The honorific codes of KSSEL's Option1 to Option9.
constexpr int kOptionCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 0};

// Returns null for a slot outside 0 to kBookSlots - 1, so every caller checks the pointer before
// using the record.
AddressRecord *bookRecordOf(AppContext &ctx, const WorkingEntry &entry)
{
    const int slot = entry.bookSlot;
    if (slot < 0 || slot >= kBookSlots)
        return nullptr;
    return &ctx.book.at(slot);
}

} // namespace

void runPlacedDialog(ui::FormWindow *dialog, double top, double left)
{
    // The dialog is allocated with new by each opener, and this attribute frees it once execModal
    // returns after it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ui::moveWindowTwips(dialog, top, left);
    ui::placeOnScreen(dialog);
    dialog->execModal();
}

// --- KSSEL ----------------------------------------------------------------------

void HonorificDialog::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    // The options array is bound in order, from Option1 to Option9 (i + 1).
    for (size_t i = 0; i < options.size(); ++i)
        w.bind(options[i], u"Option%1"_s.arg(i + 1));
}

HonorificDialog::HonorificDialog(AppContext &ctx, PreviewWindow &preview)
    : ui::FormWindow(ui::forms::honorificDialog(), &preview), ctx_(ctx), preview_(preview)
{
    ui_.bind(*this);
    setWindowIcon(ui::programIcon());
    const int code = ctx_.style.honorificCode;
    // Any stored code outside 1 to 8 checks Option9. Code 0, for example, selects 9, which is
    // index 8.
    const int selected = code >= 1 && code <= 8 ? code : 9;
    ui_.options.at(size_t(selected - 1))->setChecked(true);
    connect(ui_.Command1, &QPushButton::clicked, this, &HonorificDialog::confirm);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);
}

void HonorificDialog::confirm()
{
    // Only the first eight buttons are examined, and each maps through kOptionCodes. When none of
    // them is checked, the code stays 0, which is Option9's code.
    int code = 0; // Option9 unless one of the others is chosen
    for (int k = 0; k < 8; ++k) {
        if (ui_.options[size_t(k)]->isChecked())
            code = kOptionCodes[k];
    }
    // The honorific is set and copied into the suffixes before the recipient is composed, so the
    // new card already carries it.
    ctx_.style.setHonorific(code);
    ctx_.style.useHonorificAsSuffixes();
    preview_.composeRecipient();
    close();
}

// --- Form5 ----------------------------------------------------------------------

void JointNameDialog::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Command3, u"Command3"_s);
    w.bind(Label3, u"Label3"_s);
    w.bind(Label4, u"Label4"_s);
    w.bind(Text1, u"Text1"_s);
}

JointNameDialog::JointNameDialog(AppContext &ctx, PreviewWindow &preview)
    : ui::FormWindow(ui::forms::jointNameDialog(), &preview),
      ctx_(ctx),
      preview_(preview)
{
    ui_.bind(*this);
    setWindowIcon(ui::programIcon());
    // These two captions are sized to their text; they are not reached through the bound controls.
    for (const char16_t *name : {u"Label1", u"Label2"})
        tableControl<QLabel>(QString::fromUtf16(name))->adjustSize();
    auto *nameLabel = ui_.Label3;
    nameLabel->setFrameShape(QFrame::Panel);
    nameLabel->setFrameShadow(QFrame::Sunken);
    nameLabel->setAutoFillBackground(true);
    nameLabel->setBackgroundRole(QPalette::Base);
    ui_.Label4->setWordWrap(true);
    entry::bindWindowRules(this, u"Form5", ctx_);

    // the stored joint name: the list's own for an imported list, else the
    // address book's; one full-width space counts as none
    nameLabel->setText(preview_.currentEntry().name);
    // For an imported list the joint name lives in the working entry. Otherwise it lives in the
    // address-book record, and a slot outside the book yields an empty name.
    QString stored;
    if (WorkingEntry *entry = ctx_.workingList.currentEntry()) {
        const bool imported = ctx_.workingList.origin == ListOrigin::CsvImport;
        AddressRecord *record = imported ? nullptr : bookRecordOf(ctx_, *entry);
        stored = imported ? entry->jointName : record ? record->jointName() : QString();
        // A stored single full-width space is cleared both in the dialog and at its source. The
        // edit box therefore starts empty and the erase button stays hidden.
        if (stored == kFullWidthSpace) {
            stored.clear();
            if (imported)
                entry->jointName = stored;
            else if (record)
                record->set(Fld::JointName, stored);
        }
    }
    // The erase button (Command3) is shown only when a joint name exists.
    if (!stored.isEmpty()) {
        ui_.Text1->setText(stored);
        ui_.Command3->setVisible(true);
    }

    connect(ui_.Command1, &QPushButton::clicked, this, &JointNameDialog::confirm);
    connect(ui_.Command3, &QPushButton::clicked, this, &JointNameDialog::erase);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);
}

void JointNameDialog::store(const QString &jointName)
{
    // Without a current entry nothing is stored.
    WorkingEntry *entry = ctx_.workingList.currentEntry();
    if (!entry)
        return;
    // An imported list keeps the name only in the working list; the address book is neither
    // changed nor saved.
    if (ctx_.workingList.origin == ListOrigin::CsvImport) {
        entry->jointName = jointName;
        return;
    }
    if (AddressRecord *record = bookRecordOf(ctx_, *entry)) {
        record->set(Fld::JointName, jointName);
        // Each stored change to a book record is saved at once.
        ctx_.saveBook(this);
    }
}

void JointNameDialog::confirm()
{
    const QString jointName = ui_.Text1->text();
    // The addressee choice stays usable only while the card has no joint name.
    preview_.setAddresseeChoiceEnabled(jointName.isEmpty());
    ctx_.style.useHonorificAsSuffixes();
    store(jointName);
    preview_.composeRecipient();
    close();
}

void JointNameDialog::erase()
{
    // Erasing empties the preview's second column directly rather than composing the whole
    // recipient again.
    preview_.setAddresseeChoiceEnabled(true);
    store(QString());
    preview_.clearSecondNameColumn();
    close();
}

// --- JOUGE ----------------------------------------------------------------------

void PrintPositionDialog::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Command3, u"Command3"_s);
    w.bind(HScroll1, u"HScroll1"_s);
    w.bind(Label2, u"Label2"_s);
    w.bind(Label4, u"Label4"_s);
    w.bind(VScroll1, u"VScroll1"_s);
}

PrintPositionDialog::PrintPositionDialog(AppContext &ctx, QWidget *parent)
    : ui::FormWindow(ui::forms::printPosition(), parent),
      ctx_(ctx)
{
    ui_.bind(*this);
    setWindowIcon(ui::programIcon());
    for (const char16_t *name : {u"Label1", u"Label3", u"Label5", u"Label8"})
        tableControl<QLabel>(QString::fromUtf16(name))->adjustSize();
    for (const char16_t *name : {u"Label6", u"Label7"}) {
        auto *l = tableControl<QLabel>(QString::fromUtf16(name));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    auto *verticalLabel = ui_.Label2;
    auto *horizontalLabel = ui_.Label4;
    verticalLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    horizontalLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // Scroll values run from -90 to 260 vertically and from -100 to 200 horizontally, in tenths of
    // a millimetre.
    ui_.VScroll1->setRange(kVerticalMin, kVerticalMax);
    ui_.HScroll1->setRange(kHorizontalMin, kHorizontalMax);
    for (QScrollBar *bar : {ui_.VScroll1, ui_.HScroll1}) {
        bar->setSingleStep(1);
        bar->setPageStep(10);
        bar->setTracking(true);
    }
    // an offset whose scroll value lies outside the bar shows at the bar's end
    ui_.VScroll1->setValue(scrollFromVerticalOffset(ctx_.settings.hgkh));
    ui_.HScroll1->setValue(scrollFromHorizontalOffset(ctx_.settings.hgkw));
    // The labels are filled from the bars' values after clamping, so they match what the bars
    // show.
    verticalLabel->setText(verticalMillimetres(ui_.VScroll1->value()));
    horizontalLabel->setText(horizontalMillimetres(ui_.HScroll1->value()));
    // Tracking is on, so the millimetre labels follow the bars while they are being dragged.
    connect(ui_.VScroll1, &QScrollBar::valueChanged, verticalLabel,
            [verticalLabel](int v) { verticalLabel->setText(verticalMillimetres(v)); });
    connect(ui_.HScroll1, &QScrollBar::valueChanged, horizontalLabel,
            [horizontalLabel](int h) { horizontalLabel->setText(horizontalMillimetres(h)); });

    connect(ui_.Command1, &QPushButton::clicked, this, &PrintPositionDialog::confirm);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(ui_.Command3, &QPushButton::clicked, this, &PrintPositionDialog::printTestPage);
}

void PrintPositionDialog::printTestPage()
{
    // The test page uses the bars' current values, not the saved settings. This lets a position be
    // tried before OK; the settings stay untouched until confirm.
    const media::Medium &medium = ctx_.medium();
    CardPrint print;
    print.fontName = ctx_.settings.font;
    print.hgkh = verticalOffsetFromScroll(ui_.VScroll1->value());
    print.hgkw = horizontalOffsetFromScroll(ui_.HScroll1->value());
    bool ok = false;
    {
        // The wait cursor lasts only for this block, so it is gone before the error message can
        // appear.
        ui::WaitCursor wait;
        // With no printer service the job stays null and ok stays false, which leads to the error
        // message.
        std::unique_ptr<Printer> job =
            ctx_.printers ? ctx_.printers->open(medium.paper, u"ぽるとめ - 印刷位置のテスト（%1）"_s.arg(medium.caption))
                          : nullptr;
        if (job && !job->failed()) {
            media::printTestPage(*job, medium, print);
            job->endDocument();
            // Success requires that the job has not failed even after the document is ended.
            ok = !job->failed();
        }
    }
    if (!ok)
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok, u"テストページを印刷できませんでした。"_s);
}

void PrintPositionDialog::confirm()
{
    // Both offsets are recomputed from the bars, so a value that was clamped when the dialog
    // opened is saved at the clamped position.
    ctx_.settings.hgkh = verticalOffsetFromScroll(ui_.VScroll1->value());
    ctx_.settings.hgkw = horizontalOffsetFromScroll(ui_.HScroll1->value());
    close();
}

// --- opening --------------------------------------------------------------------

void openHonorificDialog(AppContext &ctx, PreviewWindow &preview, double top, double left)
{
    // Each opener returns only after its dialog has closed and been deleted.
    runPlacedDialog(new HonorificDialog(ctx, preview), top, left);
}

void openJointNameDialog(AppContext &ctx, PreviewWindow &preview, double top, double left)
{
    runPlacedDialog(new JointNameDialog(ctx, preview), top, left);
}

void openPrintPositionDialog(AppContext &ctx, PreviewWindow &preview, double top, double left)
{
    runPlacedDialog(new PrintPositionDialog(ctx, &preview), top, left);
}


} // namespace portome
