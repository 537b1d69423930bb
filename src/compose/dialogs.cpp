#include "compose/dialogs.h"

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

const QString kFullWidthSpace = QString(QChar(0x3000));

// The honorific codes of KSSEL's Option1 to Option9.
constexpr int kOptionCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 0};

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
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ui::moveWindowTwips(dialog, top, left);
    ui::placeOnScreen(dialog);
    dialog->execModal();
}

// --- KSSEL ----------------------------------------------------------------------

HonorificDialog::HonorificDialog(AppContext &ctx, PreviewWindow &preview)
    : ui::FormWindow(ui::forms::honorificDialog(), &preview), ctx_(ctx), preview_(preview)
{
    setWindowIcon(ui::programIcon());
    const int code = ctx_.style.honorificCode;
    const int selected = code >= 1 && code <= 8 ? code : 9;
    ctl<QRadioButton>(u"Option%1"_s.arg(selected))->setChecked(true);
    connect(ctl<QPushButton>(u"Command1"_s), &QPushButton::clicked, this, &HonorificDialog::confirm);
    connect(ctl<QPushButton>(u"Command2"_s), &QPushButton::clicked, this, &QWidget::close);
}

void HonorificDialog::confirm()
{
    int code = 0; // Option9 unless one of the others is chosen
    for (int k = 0; k < 8; ++k) {
        if (ctl<QRadioButton>(u"Option%1"_s.arg(k + 1))->isChecked())
            code = kOptionCodes[k];
    }
    ctx_.style.setHonorific(code);
    ctx_.style.useHonorificAsSuffixes();
    preview_.composeRecipient();
    close();
}

// --- Form5 ----------------------------------------------------------------------

JointNameDialog::JointNameDialog(AppContext &ctx, PreviewWindow &preview)
    : ui::FormWindow(ui::forms::jointNameDialog(), &preview),
      ctx_(ctx),
      preview_(preview),
      box_(ctl<QLineEdit>(u"Text1"_s))
{
    setWindowIcon(ui::programIcon());
    for (const char16_t *name : {u"Label1", u"Label2"})
        ctl<QLabel>(QString::fromUtf16(name))->adjustSize();
    auto *nameLabel = ctl<QLabel>(u"Label3"_s);
    nameLabel->setFrameShape(QFrame::Panel);
    nameLabel->setFrameShadow(QFrame::Sunken);
    nameLabel->setAutoFillBackground(true);
    nameLabel->setBackgroundRole(QPalette::Base);
    ctl<QLabel>(u"Label4"_s)->setWordWrap(true);
    entry::bindWindowRules(this, u"Form5", ctx_);

    // the stored joint name: the list's own for an imported list, else the
    // address book's; one full-width space counts as none
    nameLabel->setText(preview_.currentEntry().name);
    QString stored;
    if (WorkingEntry *entry = ctx_.workingList.currentEntry()) {
        const bool imported = ctx_.workingList.origin == ListOrigin::CsvImport;
        AddressRecord *record = imported ? nullptr : bookRecordOf(ctx_, *entry);
        stored = imported ? entry->jointName : record ? record->jointName() : QString();
        if (stored == kFullWidthSpace) {
            stored.clear();
            if (imported)
                entry->jointName = stored;
            else if (record)
                record->set(Fld::JointName, stored);
        }
    }
    if (!stored.isEmpty()) {
        box_->setText(stored);
        ctl<QPushButton>(u"Command3"_s)->setVisible(true);
    }

    connect(ctl<QPushButton>(u"Command1"_s), &QPushButton::clicked, this, &JointNameDialog::confirm);
    connect(ctl<QPushButton>(u"Command3"_s), &QPushButton::clicked, this, &JointNameDialog::erase);
    connect(ctl<QPushButton>(u"Command2"_s), &QPushButton::clicked, this, &QWidget::close);
}

void JointNameDialog::store(const QString &jointName)
{
    WorkingEntry *entry = ctx_.workingList.currentEntry();
    if (!entry)
        return;
    if (ctx_.workingList.origin == ListOrigin::CsvImport) {
        entry->jointName = jointName;
        return;
    }
    if (AddressRecord *record = bookRecordOf(ctx_, *entry)) {
        record->set(Fld::JointName, jointName);
        ctx_.saveBook(this);
    }
}

void JointNameDialog::confirm()
{
    const QString jointName = box_->text();
    preview_.setAddresseeChoiceEnabled(jointName.isEmpty());
    ctx_.style.useHonorificAsSuffixes();
    store(jointName);
    preview_.composeRecipient();
    close();
}

void JointNameDialog::erase()
{
    preview_.setAddresseeChoiceEnabled(true);
    store(QString());
    preview_.clearSecondNameColumn();
    close();
}

// --- JOUGE ----------------------------------------------------------------------

PrintPositionDialog::PrintPositionDialog(AppContext &ctx, QWidget *parent)
    : ui::FormWindow(ui::forms::printPosition(), parent),
      ctx_(ctx),
      vertical_(ctl<QScrollBar>(u"VScroll1"_s)),
      horizontal_(ctl<QScrollBar>(u"HScroll1"_s))
{
    setWindowIcon(ui::programIcon());
    for (const char16_t *name : {u"Label1", u"Label3", u"Label5", u"Label8"})
        ctl<QLabel>(QString::fromUtf16(name))->adjustSize();
    for (const char16_t *name : {u"Label6", u"Label7"}) {
        auto *l = ctl<QLabel>(QString::fromUtf16(name));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    auto *verticalLabel = ctl<QLabel>(u"Label2"_s);
    auto *horizontalLabel = ctl<QLabel>(u"Label4"_s);
    verticalLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    horizontalLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);

    vertical_->setRange(kVerticalMin, kVerticalMax);
    horizontal_->setRange(kHorizontalMin, kHorizontalMax);
    for (QScrollBar *bar : {vertical_, horizontal_}) {
        bar->setSingleStep(1);
        bar->setPageStep(10);
        bar->setTracking(true);
    }
    // an offset whose scroll value lies outside the bar shows at the bar's end
    vertical_->setValue(scrollFromVerticalOffset(ctx_.settings.hgkh));
    horizontal_->setValue(scrollFromHorizontalOffset(ctx_.settings.hgkw));
    verticalLabel->setText(verticalMillimetres(vertical_->value()));
    horizontalLabel->setText(horizontalMillimetres(horizontal_->value()));
    connect(vertical_, &QScrollBar::valueChanged, verticalLabel,
            [verticalLabel](int v) { verticalLabel->setText(verticalMillimetres(v)); });
    connect(horizontal_, &QScrollBar::valueChanged, horizontalLabel,
            [horizontalLabel](int h) { horizontalLabel->setText(horizontalMillimetres(h)); });

    connect(ctl<QPushButton>(u"Command1"_s), &QPushButton::clicked, this, &PrintPositionDialog::confirm);
    connect(ctl<QPushButton>(u"Command2"_s), &QPushButton::clicked, this, &QWidget::close);
}

void PrintPositionDialog::confirm()
{
    ctx_.settings.hgkh = verticalOffsetFromScroll(vertical_->value());
    ctx_.settings.hgkw = horizontalOffsetFromScroll(horizontal_->value());
    close();
}

// --- opening --------------------------------------------------------------------

void openHonorificDialog(AppContext &ctx, PreviewWindow &preview, double top, double left)
{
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
