/*
 * Runs the preview window, where the working list is browsed one card at a time. The constructor
 * swaps placeholder form controls for drawings, binds the controls that remain, and connects
 * buttons and menu entries. startUpSteps then fills the font list from the printer and composes
 * the first card. Composing goes through the layout functions into ctx_.card; the show*Texts
 * methods copy those texts to controls, and refreshCard redraws the card face and, for envelopes
 * or label sheets, the medium face. The state is kept in the shared AppContext: the working list
 * and its position, the addressee style, the settings and the senders. Closing empties the list
 * and returns to the window the list came from.
 */
#include "compose/preview.h"

#include "compose/mediumface.h"

#include "compose/recordsent.h"

#include "compose/cardpicture.h"
#include "compose/layout.h"
#include "compose/senderload.h"
#include "ui/appcontext.h"
#include "print/printer.h"
#include "compose/pdfsave.h"
#include "compose/printing.h"
#include "compose/printmenu.h"
#include "ui/fonts.h"
#include "ui/forms.h"
#include "ui/forms_compose.h"
#include "ui/icons.h"
#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

const QString kEmptyListMessage = u"まずはメインメニューに戻って、住所録を作成して下さい。"_s;
const QString kNoPrinterMessage =
    u"プリンタを認識できません。プリンタが正しくインストールされているかどうか確認して下さい！"
    "\n\n"
    "もし、プリンタが正しく接続されているにも関わらず、このメッセージが出た場合は、"
    "是非とも詳しい状況を作者までお知らせ下さい！"_s;
const QString kDefaultFont = u"ＭＳ 明朝"_s;

// The seven recipient postal boxes, in the order showRecipientTexts pairs them with the card's
// recipient postal boxes.
const char16_t *const kRecipientBoxes[] = {u"Label3", u"Label4", u"Label5", u"Label6",
                                           u"Label7", u"Label32", u"Label33"};
const char16_t *const kSenderBoxes[] = {u"Label14", u"Label15", u"Label16", u"Label17",
                                        u"Label18", u"Label19", u"Label28"};
// The address and name columns of both halves. Together with the boxes and Label26 they become
// CardText controls in buildCardPicture.
const char16_t *const kColumns[] = {u"Label1",  u"Label8",  u"Label9",  u"Label2",  u"Label30",
                                    u"Label11", u"Label12", u"Label24", u"Label13", u"Label29"};

// Puts fresh in old's place: same name, place, font and stacking; old goes.
template <class W> W *replaceControl(QWidget *old, W *fresh)
{
    fresh->setObjectName(old->objectName());
    fresh->setGeometry(old->geometry());
    fresh->setFont(old->font());
    // The fresh control takes the old one's depth before the old one is deleted; both share the
    // same parent.
    fresh->stackUnder(old);
    fresh->setVisible(!old->isHidden());
    delete old;
    return fresh;
}

void deselect(QRadioButton *a, QRadioButton *b)
{
    for (QRadioButton *r : {a, b}) {
        // An auto-exclusive radio button cannot be unchecked while it is the checked one. Turning
        // exclusivity off for the moment lets both end up unchecked.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

const WorkingEntry &emptyEntry()
{
    // A static empty entry lets currentEntry return a reference even when the list has no current
    // entry.
    static const WorkingEntry e;
    return e;
}

} // namespace

// --- PreviewWindow -------------------------------------------------------------

void PreviewWindow::Controls::bind(const FormWindow &w)
{
    w.bind(ATEDAT, u"ATEDAT"_s);
    w.bind(ATENASAKI, u"ATENASAKI"_s);
    w.bind(ATEREN, u"ATEREN"_s);
    w.bind(Combo1, u"Combo1"_s);
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Command3, u"Command3"_s);
    w.bind(Command4, u"Command4"_s);
    w.bind(Command5, u"Command5"_s);
    w.bind(Command6, u"Command6"_s);
    w.bind(Command7, u"Command7"_s);
    w.bind(Command8, u"Command8"_s);
    w.bind(Command9, u"Command9"_s);
    w.bind(Command10, u"Command10"_s);
    w.bind(Command11, u"Command11"_s);
    w.bind(Command12, u"Command12"_s);
    w.bind(DIRECT, u"DIRECT"_s);
    w.bind(Image1, u"Image1"_s);
    w.bind(Image2, u"Image2"_s);
    w.bind(Image3, u"Image3"_s);
    w.bind(KEISENTAKU, u"KEISENTAKU"_s);
    w.bind(KOJINKAISHA_0, u"KOJINKAISHA(0)"_s);
    w.bind(KOJINKAISHA_1, u"KOJINKAISHA(1)"_s);
    w.bind(Label2, u"Label2"_s);
    w.bind(Label20, u"Label20"_s);
    w.bind(Label22, u"Label22"_s);
    w.bind(Label25, u"Label25"_s);
    w.bind(Label30, u"Label30"_s);
    w.bind(Label31, u"Label31"_s);
    w.bind(Option1, u"Option1"_s);
    w.bind(Option2, u"Option2"_s);
    w.bind(Option3, u"Option3"_s);
    w.bind(Option4, u"Option4"_s);
    w.bind(PDFSAVE, u"PDFSAVE"_s);
    w.bind(PRNTCHOU, u"PRNTCHOU"_s);
    w.bind(LABELSTART, u"LABELSTART"_s);
    // One menu action per medium, bound by index as YOUSHI(i).
    media.resize(media::media().size());
    for (size_t i = 0; i < media.size(); ++i)
        w.bind(media[i], u"YOUSHI(%1)"_s.arg(i));
    // labels is sized for the medium with the most labels, and at least one, so every label sheet
    // has an action for each position. showMediumChoice hides the actions a sheet does not use.
    int most = 1;
    for (const media::Medium &m : media::media())
        most = std::max(most, m.labels.count());
    labels.resize(size_t(most));
    for (size_t i = 0; i < labels.size(); ++i)
        w.bind(labels[i], u"LABELNO(%1)"_s.arg(i));
    w.bind(RENHGKPRNT, u"RENHGKPRNT"_s);
    w.bind(Shape1, u"Shape1"_s);
}

PreviewWindow::PreviewWindow(AppContext &ctx) : ui::FormWindow(ui::forms::preview()), ctx_(ctx)
{
    // The window deletes itself once closed, and closing it does not end the application.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(ui::programIcon());
    // the card's placeholders give way to drawings first: the members bind
    // to what stays
    buildCardPicture();
    ui_.bind(*this);
    styleTitles();
    combo_ = ui_.Combo1;
    buildMenu();
    connectControls();
    // startUp runs last because it fills the font combo and composes the card, which needs the
    // bound and connected controls.
    startUp();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::buildCardPicture()
{
    using cardpicture::Drawing;
    replaceControl(tableControl(u"Shape1"_s), new Drawing(surface(), cardpicture::paintCard));
    for (const char16_t *line : {u"Line1", u"Line2"})
        replaceControl(tableControl(QString::fromUtf16(line)), new Drawing(surface(), cardpicture::paintShadow));
    replaceControl(tableControl(u"Image1"_s), new Drawing(surface(), cardpicture::paintStamp));
    replaceControl(tableControl(u"Image2"_s), new Drawing(surface(), cardpicture::paintPostmark));
    replaceControl(tableControl(u"Image3"_s), new Drawing(surface(), cardpicture::paintLotteryStrip));
    for (int k = 0; k < 7; ++k) {
        // The first three postal boxes get line width 2 and the rest width 1. The Shape6 boxes
        // always use width 1 with the last flag set.
        const double width = k < 3 ? 2 : 1;
        replaceControl(tableControl(u"Shape5(%1)"_s.arg(k)),
                       new Drawing(surface(), [width](QPainter &p, const QRectF &r) {
                           cardpicture::paintPostalBox(p, r, width, false);
                       }));
        replaceControl(tableControl(u"Shape6(%1)"_s.arg(k)),
                       new Drawing(surface(), [](QPainter &p, const QRectF &r) {
                           cardpicture::paintPostalBox(p, r, 1, true);
                       }));
    }
    // the texts of the card: held by their controls, drawn by the card face
    QStringList texts;
    for (const char16_t *name : kColumns)
        texts << QString::fromUtf16(name);
    for (const char16_t *name : kRecipientBoxes)
        texts << QString::fromUtf16(name);
    for (const char16_t *name : kSenderBoxes)
        texts << QString::fromUtf16(name);
    texts << u"Label26"_s;
    for (const QString &name : texts)
        replaceControl(tableControl(name), new cardpicture::CardText(surface()));
    cardFace_ = new cardpicture::CardFace(surface());
    cardFace_->setObjectName(u"CardFace"_s);
    // The card face covers Shape1's area and is raised above the CardText controls, which hold the
    // texts that the face draws.
    cardFace_->setGeometry(tableControl(u"Shape1"_s)->geometry());
    cardFace_->raise();
    mediumFace_ = new media::MediumFace(surface());
    mediumFace_->setObjectName(u"MediumFace"_s);
    // over the card and its shadow, so that only the medium's page shows
    mediumFace_->setGeometry(tableControl(u"Shape1"_s)->geometry().adjusted(0, 0, 6, 8));
    // A filled background hides the card drawings underneath while a medium is shown.
    mediumFace_->setAutoFillBackground(true);
    mediumFace_->hide();
}

void PreviewWindow::styleTitles()
{
    auto *title = ui_.Label31;
    QPalette red = title->palette();
    red.setColor(QPalette::WindowText, cardpicture::kPostRed);
    title->setPalette(red);
    title->adjustSize();
    ui_.Label20->setAlignment(Qt::AlignRight | Qt::AlignTop);
    ui_.Label22->setAlignment(Qt::AlignRight | Qt::AlignTop);
    for (const char16_t *name : {u"Label27(0)", u"Label27(1)", u"Label10"}) {
        auto *l = tableControl<QLabel>(QString::fromUtf16(name));
        l->setAutoFillBackground(true); // the title breaks its frame's line
        l->adjustSize();
    }
    for (const char16_t *name : {u"Shape2", u"Shape3", u"Shape4"})
        tableControl<QFrame>(QString::fromUtf16(name))->setFrameShadow(QFrame::Sunken);
}

void PreviewWindow::buildMenu()
{
    ui_.KOJINKAISHA_0->setChecked(true);
}

void PreviewWindow::connectControls()
{
    ui_.Option3->setChecked(true);

    connect(ui_.Command1, &QPushButton::clicked, this, &PreviewWindow::next);
    connect(ui_.Command2, &QPushButton::clicked, this, &PreviewWindow::previous);

    // the dialogs: a guarded button and an unguarded menu entry each
    struct DialogEntry {
        // Pointers to members let a single loop connect each button and its menu entry from one
        // table row.
        QPushButton *Controls::*button;
        QAction *Controls::*menu;
        PreviewDialog dialog;
        double dy, dx;
    };
    static const DialogEntry dialogs[] = {
        {&Controls::Command7, &Controls::DIRECT, PreviewDialog::DirectSelection, 645, 4550},
        {&Controls::Command8, &Controls::KEISENTAKU, PreviewDialog::Honorific, 1800, 3200},
        {&Controls::Command9, &Controls::ATEREN, PreviewDialog::JointName, 1800, 3200},
        {&Controls::Command10, &Controls::PRNTCHOU, PreviewDialog::PrintPosition, 1800, 3200},
        {&Controls::Command11, &Controls::ATEDAT, PreviewDialog::EditAddressee, 0, 0},
    };
    for (const DialogEntry &d : dialogs) {
        // The lambda captures d by reference. d is in a static array, so the reference stays valid
        // as long as the connections exist.
        auto open = [this, &d] { openDialog(d.dialog, d.dy, d.dx); };
        connect(ui_.*d.button, &QPushButton::clicked, this, [this, open] {
            if (!refuseEmptyList())
                open();
        });
        connect(ui_.*d.menu, &QAction::triggered, this, open);
    }
    connect(ui_.Command5, &QPushButton::clicked, this, [this] {
        openDialog(PreviewDialog::SenderEditor, 1000, 2300);
    });

    connect(ui_.Command12, &QPushButton::clicked, this, [this] {
        if (!refuseEmptyList())
            openRangeDialog(ctx_, *this);
    });
    connect(ui_.RENHGKPRNT, &QAction::triggered, this, [this] { openRangeDialog(ctx_, *this); });
    connect(ui_.PDFSAVE, &QAction::triggered, this, [this] {
        // Only a save that reaches the end offers to record the whole list, 0..count−1, as sent.
        if (saveCardsAsPdf(ctx_, *this) == PrintResult::Printed)
            offerToRecordSent(ctx_, this, 0, ctx_.workingList.count() - 1);
    });
    connect(ui_.Command3, &QPushButton::clicked, this, [this] { printShownCard(ctx_, *this); });

    connect(ui_.Command6, &QPushButton::clicked, this, [this] {
        // The mode is set to none first, so the following composeSender builds an empty sender
        // half.
        switchSenderOff();
        composeSender();
    });
    connect(ui_.Option1, &QRadioButton::clicked, this, [this] {
        // The mode is stored in the settings before composing, because composeSender reads it back
        // through senderMode().
        ctx_.settings.senderMode = settingOf(SenderMode::PostalLine);
        composeSender();
    });
    connect(ui_.Option2, &QRadioButton::clicked, this, [this] {
        ctx_.settings.senderMode = settingOf(SenderMode::NewYearBoxes);
        composeSender();
    });
    connect(ui_.Option3, &QRadioButton::clicked, this, &PreviewWindow::individualAddressing);
    connect(ui_.KOJINKAISHA_0, &QAction::triggered, this, &PreviewWindow::individualAddressing);
    connect(ui_.Option4, &QRadioButton::clicked, this, &PreviewWindow::companyAddressing);
    connect(ui_.KOJINKAISHA_1, &QAction::triggered, this, &PreviewWindow::companyAddressing);
    // The connection uses activated, so only a choice made by the user reaches chooseFont;
    // startUpSteps calls chooseFont itself.
    connect(combo_, &QComboBox::activated, this, &PreviewWindow::chooseFont);
    for (size_t i = 0; i < ui_.media.size(); ++i)
        connect(ui_.media[i], &QAction::triggered, this, [this, i] { chooseMedium(int(i)); });
    for (size_t i = 0; i < ui_.labels.size(); ++i)
        connect(ui_.labels[i], &QAction::triggered, this, [this, i] { chooseFirstLabel(int(i) + 1); });
    showMediumChoice();
    connect(ui_.Command4, &QPushButton::clicked, this, &QWidget::close);
}

void PreviewWindow::setListLabel(const QString &label)
{
    auto *l = ui_.Label25;
    l->setText(label);
    l->adjustSize();
}

QString PreviewWindow::listLabel() const
{
    return ui_.Label25->text();
}

bool PreviewWindow::listIsEmpty() const
{
    // Emptiness is read from the total counter Label20, which startUpSteps sets to the list's
    // count.
    return ui_.Label20->text() == u"0"_s;
}

QStringList PreviewWindow::fonts() const
{
    QStringList out;
    for (int i = 0; i < combo_->count(); ++i)
        out << combo_->itemText(i);
    return out;
}

QString PreviewWindow::chosenFontName() const
{
    // An index outside the combo gives an empty name. This happens when start-up found no fonts.
    return fontIndex_ >= 0 && fontIndex_ < combo_->count() ? combo_->itemText(fontIndex_)
                                                                     : QString();
}

SenderMode PreviewWindow::senderMode() const
{
    return senderModeOf(ctx_.settings.senderMode);
}

const WorkingEntry &PreviewWindow::currentEntry() const
{
    if (const WorkingEntry *e = ctx_.workingList.currentEntry())
        return *e;
    return emptyEntry();
}

SenderRecord &PreviewWindow::currentSender()
{
    const int no = ctx_.settings.senderNo;
    // A senderNo out of range falls back to sender 0.
    return ctx_.senders[size_t(no >= 0 && no < kSenderCount ? no : 0)];
}

bool PreviewWindow::hasJointName(const WorkingEntry &entry, bool includeListJointName) const
{
    const int slot = entry.bookSlot;
    // The book entry's joint name counts only for a valid slot. The entry's own joint name counts
    // only when includeListJointName is true.
    const bool inBook = slot >= 0 && slot < kBookSlots
        && !ctx_.book.at(slot).jointName().isEmpty();
    return inBook || (includeListJointName && !entry.jointName.isEmpty());
}

// --- start-up ----------------------------------------------------------------

void PreviewWindow::startUp()
{
    if (startUpSteps())
        return;
    ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok, kNoPrinterMessage);
    // loadFailed_ makes showEvent close the window, and makes finishClosing store the default
    // font.
    loadFailed_ = true;
}

bool PreviewWindow::startUpSteps()
{
    WorkingList &list = ctx_.workingList;
    // 様 and individual addressing
    ctx_.style.reset();
    // Selecting addressees directly is enabled only when the first entry has a name.
    ui_.DIRECT->setEnabled(list.count() > 0 && !list.entries[0].name.isEmpty());

    // the printer's vertical fonts
    if (!ctx_.printers || !ctx_.printers->hasPrinter())
        return false;
    const QStringList printerFonts = ctx_.printers->verticalFonts();
    if (printerFonts.isEmpty())
        return false;
    {
        // Signals are blocked while items are added, so no connected slot reacts as the first item
        // becomes current.
        const QSignalBlocker block(combo_);
        combo_->addItems(printerFonts);
    }

    // the position and the counter
    list.current = list.origin == ListOrigin::SearchWindow ? list.startPosition : 0;
    if (list.current < 0 || list.current >= list.count())
        list.current = 0;
    list.startPosition = 0;
    ui_.Label20->setText(QString::number(list.count()));
    // The counter counts from 1, and shows 0 for an empty list.
    ui_.Label22->setText(QString::number(list.count() > 0 ? list.current + 1 : 0));

    // no company addressing for a card with a joint name
    if (hasJointName(currentEntry(), false)) {
        ui_.ATENASAKI->setEnabled(false);
        ui_.Option3->setEnabled(false);
        ui_.Option4->setEnabled(false);
    }

    // the sender
    const SenderMode mode = senderMode();
    if (mode != SenderMode::None) {
        showSenderModeChoice(mode);
        loadSendersForPreview();
    } else {
        ui_.Option1->setEnabled(false);
        ui_.Option2->setEnabled(false);
        deselect(ui_.Option1, ui_.Option2);
    }

    // the saved font, else ＭＳ 明朝, else VFONT, else the first
    const int index = startingFontIndex(printerFonts, ctx_.settings.font);
    {
        const QSignalBlocker block(combo_);
        combo_->setCurrentIndex(index);
    }
    // chooseFont stores the index and composes both halves with that font.
    chooseFont(index);

    // the first card
    composeRecipient();
    return true;
}

void PreviewWindow::showEvent(QShowEvent *e)
{
    ui::FormWindow::showEvent(e);
    // a window whose start-up failed closes itself as soon as it is up
    if (loadFailed_ && !closed_)
        QTimer::singleShot(0, this, [this] { close(); });
}

void PreviewWindow::chooseFont(int index)
{
    fontIndex_ = index;
    composeRecipient();
    composeSender();
}

// --- composing ---------------------------------------------------------------

void PreviewWindow::setControlText(const QString &name, const QString &text)
{
    QWidget *w = tableControl(name);
    // CardText is tested first; other labels take the text directly.
    if (auto *held = qobject_cast<cardpicture::CardText *>(w))
        held->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
}

void PreviewWindow::showRecipientTexts()
{
    const ComposedCard &c = ctx_.card;
    for (int k = 0; k < kPostalBoxes; ++k)
        setControlText(QString::fromUtf16(kRecipientBoxes[k]), c.recipientPostalBoxes[size_t(k)]);
    setControlText(u"Label1"_s, c.addressColumn1);
    setControlText(u"Label8"_s, c.addressColumn2);
    setControlText(u"Label9"_s, c.addressColumn3);
    setControlText(u"Label2"_s, c.nameColumn);
    setControlText(u"Label30"_s, c.secondNameColumn);
    refreshCard();
}

void PreviewWindow::showSenderTexts()
{
    const ComposedCard &c = ctx_.card;
    for (int k = 0; k < kPostalBoxes; ++k)
        setControlText(QString::fromUtf16(kSenderBoxes[k]), c.senderPostalBoxes[size_t(k)]);
    setControlText(u"Label26"_s, c.senderPostalLine);
    setControlText(u"Label11"_s, c.senderAddressColumn1);
    setControlText(u"Label12"_s, c.senderAddressColumn2);
    setControlText(u"Label24"_s, c.senderAddressColumn3);
    setControlText(u"Label13"_s, c.senderNameColumn);
    setControlText(u"Label29"_s, c.senderSecondNameColumn);
    refreshCard();
}

void PreviewWindow::refreshCard()
{
    // The last flag tells the face whether the name column is visible, which applyEmptyListRule
    // turns off.
    cardFace_->setContent({ctx_.card, senderMode(), cardPrint(ctx_, *this), !ui_.Label2->isHidden()});
    const media::Medium &medium = ctx_.medium();
    // For a postcard only the card face shows.
    if (medium.kind == media::Kind::Postcard) {
        mediumFace_->hide();
        return;
    }
    // An empty list, or one with no current entry, gets empty label text.
    const media::LabelText label = listIsEmpty() || !ctx_.workingList.currentEntry()
                                       ? media::LabelText()
                                       : media::labelText(ctx_.workingList, ctx_.book, ctx_.workingList.current,
                                                          ctx_.style.honorific);
    mediumFace_->setContent(medium, ctx_.card, cardPrint(ctx_, *this), label, ctx_.media.firstLabel);
    mediumFace_->show();
    mediumFace_->raise();
}

void PreviewWindow::showMediumChoice()
{
    const QString chosen = ctx_.medium().id;
    for (size_t i = 0; i < ui_.media.size(); ++i)
        ui_.media[i]->setChecked(media::media()[i].id == chosen);
    const media::Medium &m = ctx_.medium();
    ui_.LABELSTART->setEnabled(m.kind == media::Kind::LabelSheet);
    for (size_t i = 0; i < ui_.labels.size(); ++i) {
        // Label actions beyond the medium's count are hidden. The checked action matches the
        // 1-based firstLabel.
        ui_.labels[i]->setVisible(int(i) < m.labels.count());
        ui_.labels[i]->setChecked(int(i) + 1 == ctx_.media.firstLabel);
    }
}

void PreviewWindow::chooseMedium(int index)
{
    // Changing the medium keeps the first label, and chooseFirstLabel keeps the medium.
    portome::chooseMedium(ctx_, this, media::media()[size_t(index)].id, ctx_.media.firstLabel);
    showMediumChoice();
    refreshCard();
}

void PreviewWindow::chooseFirstLabel(int label)
{
    portome::chooseMedium(ctx_, this, ctx_.media.medium, label);
    showMediumChoice();
    refreshCard();
}

void PreviewWindow::applyFonts(const ComposeResult &r)
{
    for (const ControlFont &f : r.fonts) {
        QWidget *w = tableControl(f.control);
        if (!w)
            continue;
        // Each control keeps its own boldness; only the family and size come from the result.
        w->setFont(uiFont(f.fontName, f.pointSize, w->font().bold()));
    }
}

// Moves to entry p and composes it into ctx_.card without touching the controls or showing any
// message. Like showEntry, it first resets the previous addressee's style and second name column.
ComposeResult PreviewWindow::composeEntry(int p)
{
    ctx_.style.resetForNewEntry();
    ctx_.card.secondNameColumn.clear();
    ctx_.workingList.current = p;
    const WorkingEntry &entry = currentEntry();
    const QString joint = resolveJointName(entry, ctx_.workingList.origin, ctx_.book);
    return portome::composeRecipient(entry, joint, ctx_.style, ctx_.settings.longVowelMark, fonts(), fontIndex_,
                                     ctx_.card);
}

ComposeResult PreviewWindow::composeRecipient(bool reportFailure)
{
    ComposeResult r;
    {
        ui::WaitCursor wait;
        const WorkingEntry &entry = currentEntry();
        const QString joint = resolveJointName(entry, ctx_.workingList.origin, ctx_.book);
        r = portome::composeRecipient(entry, joint, ctx_.style, ctx_.settings.longVowelMark, fonts(),
                                      fontIndex_, ctx_.card);
        // The texts are shown even on failure, so the recipient half that was emptied becomes
        // visible.
        showRecipientTexts();
        if (r.ok()) {
            applyFonts(r);
            applyEmptyListRule();
        }
    }
    // The alert comes after the wait cursor's scope ends, so the box is not shown under the wait
    // cursor. A caller can turn it off with reportFailure.
    if (!r.ok() && reportFailure)
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok, r.message);
    return r;
}

ComposeResult PreviewWindow::composeSender()
{
    ComposeResult r;
    {
        ui::WaitCursor wait;
        r = portome::composeSender(currentSender(), senderMode(), ctx_.settings.longVowelMark, fonts(),
                                   fontIndex_, ctx_.card);
        showSenderTexts();
        if (r.ok())
            applyFonts(r);
    }
    // Unlike the recipient, a failure in the sender half is always reported.
    if (!r.ok())
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok, r.message);
    return r;
}

void PreviewWindow::applyEmptyListRule()
{
    if (!listIsEmpty())
        return;
    ui_.Label2->hide();
    ui_.Label30->hide();
    // On an empty list the card-related actions and addressing choices are disabled, and the name
    // columns are hidden.
    for (QAction *a : {ui_.PRNTCHOU, ui_.KEISENTAKU, ui_.ATEREN, ui_.ATENASAKI, ui_.RENHGKPRNT, ui_.PDFSAVE, ui_.ATEDAT})
        a->setEnabled(false);
    ui_.Option3->setEnabled(false);
    ui_.Option4->setEnabled(false);
    refreshCard();
}

// --- the sender ----------------------------------------------------------------

void PreviewWindow::loadSendersForPreview()
{
    // If the senders do not load, the sender is switched off and its half of the card is emptied.
    if (loadSendersTellingDamage(ctx_, this).status != SendersLoad::Loaded) {
        switchSenderOff();
        ctx_.card.clearSender();
        showSenderTexts();
        return;
    }
    ctx_.nav->prepareSenderEditor(*this);
    composeSender();
    markSenderShown();
}

void PreviewWindow::switchSenderOff()
{
    ctx_.settings.senderMode = settingOf(SenderMode::None);
    ui_.Command6->setEnabled(false);
    ui_.Command5->setEnabled(true);
    ui_.Command5->setText(u"差出人を表示する"_s);
    ui_.Option1->setEnabled(false);
    ui_.Option2->setEnabled(false);
    deselect(ui_.Option1, ui_.Option2);
    // The slot chosen by senderNo is reset to an empty record.
    currentSender() = SenderRecord{};
}

void PreviewWindow::markSenderShown()
{
    ui_.Command6->setEnabled(true);
    ui_.Command5->setText(u"差出人データの変更"_s);
}

void PreviewWindow::showSenderModeChoice(SenderMode mode)
{
    ui_.Option1->setEnabled(true);
    ui_.Option2->setEnabled(true);
    if (mode == SenderMode::NewYearBoxes)
        ui_.Option2->setChecked(true);
    else if (mode == SenderMode::PostalLine)
        ui_.Option1->setChecked(true);
}

// --- moving through the list -------------------------------------------------------

bool PreviewWindow::refuseEmptyList()
{
    if (!listIsEmpty())
        return false;
    ctx_.messages->alert(this, ui::Icon::Information, ui::Buttons::Ok, kEmptyListMessage);
    return true;
}

void PreviewWindow::setAddresseeChoiceEnabled(bool enabled)
{
    ui_.ATENASAKI->setEnabled(enabled);
    ui_.Option3->setEnabled(enabled);
    ui_.Option4->setEnabled(enabled);
}

void PreviewWindow::clearSecondNameColumn()
{
    ctx_.card.secondNameColumn.clear();
    setControlText(u"Label30"_s, QString());
    refreshCard();
}

void PreviewWindow::next()
{
    const WorkingList &list = ctx_.workingList;
    // At the last card this beeps, or shows the empty-list message; an empty list has current 0 ≥
    // count−1 = −1.
    if (list.current >= list.count() - 1) {
        if (!refuseEmptyList())
            ctx_.messages->beep();
        return;
    }
    showEntry(list.current + 1);
}

void PreviewWindow::previous()
{
    const WorkingList &list = ctx_.workingList;
    // Before the first card this beeps, or shows the empty-list message on an empty list.
    if (list.current <= 0) {
        if (!refuseEmptyList())
            ctx_.messages->beep();
        return;
    }
    showEntry(list.current - 1);
}

ComposeResult PreviewWindow::showEntry(int p, bool reportFailure)
{
    // individual addressing, every choice open again
    setAddresseeChoice(true);
    for (QAction *a : {ui_.ATEREN, ui_.KEISENTAKU, ui_.ATENASAKI})
        a->setEnabled(true);
    for (QRadioButton *o : {ui_.Option3, ui_.Option4})
        o->setEnabled(true);
    ui_.Command8->setEnabled(true);
    ui_.Command9->setEnabled(true);
    // the honorific and joint name of the last addressee go
    ctx_.style.resetForNewEntry();
    ctx_.card.secondNameColumn.clear();
    // the list's place and its counter
    ctx_.workingList.current = p;
    // The counter counts from 1, so position 0 shows 1.
    ui_.Label22->setText(QString::number(p + 1));
    // a joint name rules out addressing to the company
    if (hasJointName(currentEntry(), true)) {
        ui_.ATENASAKI->setEnabled(false);
        ui_.Option3->setEnabled(false);
        ui_.Option4->setEnabled(false);
    }
    // the card of the new addressee
    return composeRecipient(reportFailure);
}

// --- individual and company addressing ---------------------------------------------

void PreviewWindow::setAddresseeChoice(bool individual)
{
    ui_.KOJINKAISHA_0->setChecked(individual);
    ui_.KOJINKAISHA_1->setChecked(!individual);
    (individual ? ui_.Option3 : ui_.Option4)->setChecked(true);
}

void PreviewWindow::individualAddressing()
{
    setAddresseeChoice(true);
    for (QAction *a : {ui_.ATEREN, ui_.KEISENTAKU})
        a->setEnabled(true);
    ui_.Command8->setEnabled(true);
    ui_.Command9->setEnabled(true);
    ctx_.style.switchToIndividual();
    composeRecipient();
}

void PreviewWindow::companyAddressing()
{
    setAddresseeChoice(false);
    for (QAction *a : {ui_.ATEREN, ui_.KEISENTAKU})
        a->setEnabled(false);
    ui_.Command8->setEnabled(false);
    ui_.Command9->setEnabled(false);
    // The company mode is set before the split. When the name is refused, the card is not composed
    // again.
    ctx_.style.companyMode = true;
    if (const auto refused = splitCompanyName(currentEntry().name, ctx_.style)) {
        ctx_.messages->alert(this, ui::Icon::None, ui::Buttons::Ok, *refused);
        return;
    }
    composeRecipient();
}

// --- the dialogs ---------------------------------------------------------------------

void PreviewWindow::openDialog(PreviewDialog dialog, double dy, double dx)
{
    // The offsets from the dialog table are added to the window's top and left.
    const double top = ui::windowTop(this) + dy;
    const double left = ui::windowLeft(this) + dx;
    ctx_.nav->openPreviewDialog(dialog, *this, top, left);
    // the print position, the sender or the addressee may have changed
    refreshCard();
}

// --- closing -------------------------------------------------------------------------

bool PreviewWindow::askToSaveChangedList()
{
    // Only an imported list is offered for saving. No closes without saving, Yes closes only if
    // the save succeeds, and any other answer keeps the window open.
    if (ctx_.workingList.change != ListChange::ImportedList)
        return true;
    const ui::Answer answer = ctx_.messages->alert(this, ui::Icon::Question, ui::Buttons::YesNoCancel,
                                                   listLabel() + u"は更新されています。保存しますか？"_s);
    if (answer == ui::Answer::No)
        return true;
    if (answer != ui::Answer::Yes)
        return false;
    return ctx_.nav->saveList(*this) == SaveResult::Saved;
}

void PreviewWindow::closeEvent(QCloseEvent *e)
{
    // A second close after closing has run is accepted without asking or cleaning up again.
    if (closed_) {
        e->accept();
        return;
    }
    // While the application is ending, the question is skipped.
    if (!ctx_.ending && !askToSaveChangedList()) {
        e->ignore();
        return;
    }
    closed_ = true;
    finishClosing();
    ui::FormWindow::closeEvent(e);
}

void PreviewWindow::finishClosing()
{
    WorkingList &list = ctx_.workingList;
    // The origin and the window position are read before the list is emptied.
    const ListOrigin origin = list.origin;
    const double top = ui::windowTop(this);
    const double left = ui::windowLeft(this);

    // the addressees and the current sender leave memory
    list.entries.clear();
    currentSender() = SenderRecord{};
    // the chosen font is kept for the next preview and the settings file
    ctx_.settings.font = chosenFontName();
    // the sender choices off until the next preview
    ui_.Option1->setEnabled(false);
    ui_.Option2->setEnabled(false);
    deselect(ui_.Option1, ui_.Option2);
    // the preview's own dialogs close with it
    if (progress_)
        progress_->close();
    if (rangeDialog_)
        rangeDialog_->close();
    // back to where the list came from
    if (loadFailed_) {
        // After a failed start-up the combo is empty, so the default font name replaces the empty
        // one just stored.
        ctx_.settings.font = kDefaultFont;
        loadFailed_ = false;
    }
    if (!ctx_.ending) {
        switch (origin) {
        case ListOrigin::SearchWindow: {
            // The search window is told whether the address book changed, and the flag is reset.
            const bool bookChanged = ctx_.workingList.change == ListChange::Book;
            if (bookChanged)
                ctx_.workingList.change = ListChange::None;
            ctx_.nav->returnToSearch(bookChanged);
            break;
        }
        case ListOrigin::CsvImport:
            ctx_.workingList.change = ListChange::None;
            if (ctx_.mainMenu)
                ctx_.mainMenu->show();
            break;
        case ListOrigin::PrintMenu: {
            // The print menu is placed relative to where the preview stood.
            const ui::WindowPlace at = ui::menuPlaceInPreview({top, left});
            ctx_.nav->returnToPrintMenu(at.top, at.left);
            break;
        }
        case ListOrigin::CardRecord:
            break;
        }
    }
    // the working list is emptied
    list.clear();
}

// --- opening ---------------------------------------------------------------------------

PreviewWindow *openPreview(AppContext &ctx, const QString &caption, const QString &listLabel,
                           double top, double left)
{
    // The window deletes itself when closed, so the returned pointer is only valid until then.
    auto *w = new PreviewWindow(ctx);
    w->setWindowTitle(caption);
    w->setListLabel(listLabel);
    ui::moveWindowTwips(w, top, left);
    ui::placeOnScreen(w);
    w->show();
    return w;
}


} // namespace portome
